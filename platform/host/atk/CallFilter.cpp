/*
 * Screens D-Bus calls before the ATK adaptor handles them. A GetStringAtOffset call with a
 * granularity beyond ATK's last one is answered here with an invalid-arguments error; other
 * messages pass on.
 */
#include "host/atk/internal/CallFilter.h"

#include <atk/atk.h>
#include <atspi/atspi.h>
#include <dbus/dbus.h>

namespace host::atk {

namespace {

DBusConnection* g_filtered = nullptr;

bool unknown_granularity(DBusMessage* message)
{
    if (!dbus_message_is_method_call(message, "org.a11y.atspi.Text", "GetStringAtOffset"))
        return false;
    dbus_int32_t offset = 0;
    dbus_uint32_t granularity = 0;
    // Paragraph is the last value let through. Arguments of other types make this false, so that
    // call passes on too.
    return dbus_message_get_args(message, nullptr, DBUS_TYPE_INT32, &offset, DBUS_TYPE_UINT32,
               &granularity, DBUS_TYPE_INVALID)
        && granularity > ATK_TEXT_GRANULARITY_PARAGRAPH;
}

DBusHandlerResult filter(DBusConnection* bus, DBusMessage* message, void*)
{
    if (!unknown_granularity(message))
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    if (DBusMessage* error
        = dbus_message_new_error(message, DBUS_ERROR_INVALID_ARGS, "No such text granularity")) {
        dbus_connection_send(bus, error, nullptr);
        dbus_message_unref(error);
    }
    // Handled even if no error could be built, so the adaptor does not see the value.
    return DBUS_HANDLER_RESULT_HANDLED;
}

}

void StartCallFilter()
{
    // The adaptor's connection: libatspi's one accessibility bus of the process.
    g_filtered = atspi_get_a11y_bus();
    // Null after a failure, so StopCallFilter removes only a filter that was added.
    if (g_filtered && !dbus_connection_add_filter(g_filtered, filter, nullptr, nullptr))
        g_filtered = nullptr;
}

void StopCallFilter()
{
    if (g_filtered)
        dbus_connection_remove_filter(g_filtered, filter, nullptr);
    g_filtered = nullptr;
}

}
