// Editing a field from a client goes through the field's own messages, so it notifies
// its owner (EN_CHANGE) as typing does.
#include "host/atk/internal/Interfaces.h"
#include "host/atk/internal/Windows.h"

#include "user/winuser.h"

namespace host::atk {

namespace {

HWND edit_of(AtkEditableText* text)
{
    Accessible* a = AsAccessible(text);
    return a->defunct || (GetWindowLongPtr(a->hwnd, GWL_STYLE) & ES_READONLY) ? nullptr : a->hwnd;
}

// start and end in characters, as clients count.
void replace(HWND edit, gint start, gint end, const std::string& with)
{
    SetEditSelection(edit, start, end);
    SendMessage(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(with.c_str()));
}

void set_text_contents(AtkEditableText* text, const gchar* contents)
{
    if (HWND edit = edit_of(text))
        replace(edit, 0, -1, FromClient(contents));
}

// `length` is in bytes (-1: up to the terminating zero), `position` in characters.
void insert_text(AtkEditableText* text, const gchar* inserted, gint length, gint* position)
{
    HWND edit = edit_of(text);
    if (!edit || !inserted || !position)
        return;
    std::string added
        = FromClient(length < 0 ? inserted : std::string(inserted, size_t(length)).c_str());
    replace(edit, *position, *position, added);
    // After what the field took (its limit may have cut it short).
    *position = EditSelection(edit).second;
}

void delete_text(AtkEditableText* text, gint start, gint end)
{
    if (HWND edit = edit_of(text))
        replace(edit, start, end, "");
}

}

void InitEditableText(AtkEditableTextIface* iface)
{
    iface->set_text_contents = set_text_contents;
    iface->insert_text = insert_text;
    iface->delete_text = delete_text;
}

}
