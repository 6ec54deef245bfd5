#include "host/atk/Bridge.h"

#include "host/atk/internal/CallFilter.h"
#include "host/atk/internal/Events.h"
#include "host/atk/internal/Registry.h"

#include <atk-bridge.h>
#include <atk/atk.h>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/stat.h>

namespace host::atk {

namespace {

bool g_input_posted = false;
POINT g_screen_origin {};

// A variable that is set but empty counts as unset.
bool set(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// Without a session bus, asking for the accessibility bus would have D-Bus start one
// for the display (dbus-launch) that outlives the program; there is none to ask then.
bool accessibility_bus_may_exist()
{
    if (set("AT_SPI_BUS_ADDRESS") || set("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info { };
    return runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &info) == 0
        && S_ISSOCK(info.st_mode);
}

struct KeyListener {
    AtkKeySnoopFunc listen;
    gpointer data;
};
std::map<guint, KeyListener> g_key_listeners;
guint g_last_key_listener = 0;

guint add_key_listener(AtkKeySnoopFunc listen, gpointer data)
{
    if (!listen)
        return 0;
    // The at-spi2-atk bridge listens to keys (and to everything else) from the moment it
    // has a client until it has none.
    if (g_key_listeners.empty())
        ClientsArrived();
    g_key_listeners[++g_last_key_listener] = { listen, data };
    return g_last_key_listener;
}

void remove_key_listener(guint id) { g_key_listeners.erase(id); }

AtkObject* util_root() { return Root(); }

const gchar* util_toolkit_name() { return "Prismrow"; }

const gchar* util_toolkit_version() { return "1.0"; }

// ATK asks its utility class for the root and the toolkit; the class is ATK's, so it
// takes our answers for as long as the bridge runs.
void install_utility()
{
    auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->add_key_event_listener = add_key_listener;
    util->remove_key_event_listener = remove_key_listener;
    util->get_root = util_root;
    util->get_toolkit_name = util_toolkit_name;
    util->get_toolkit_version = util_toolkit_version;
}

// Reads and clears the flag together, so one posted input is not reported again by the next wait.
bool take_posted()
{
    bool posted = g_input_posted;
    g_input_posted = false;
    return posted;
}

}

void InputPosted() { g_input_posted = true; }

POINT ScreenOrigin() { return g_screen_origin; }

std::unique_ptr<Bridge> Bridge::Start(const std::string& application_name)
{
    if (!accessibility_bus_may_exist())
        return nullptr;
    SetRoot(NewApplication(application_name.c_str()));
    install_utility();
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        SetRoot(nullptr);
        return nullptr;
    }
    StartCallFilter();
    std::unique_ptr<Bridge> bridge(new Bridge);
    bridge->m_context = g_main_context_default();
    g_main_context_acquire(bridge->m_context);
    StartEvents();
    return bridge;
}

Bridge::~Bridge()
{
    StopEvents();
    StopCallFilter();
    atk_bridge_adaptor_cleanup();
    ForgetAll();
    g_main_context_release(m_context);
}

void Bridge::prepare_wait(std::vector<pollfd>& fds, int& timeout_ms)
{
    FlushEvents();
    TellArrivedClients();
    bool ready = g_main_context_prepare(m_context, &m_priority);
    int glib_timeout = -1;
    if (m_glib_fds.size() < 8)
        m_glib_fds.resize(8);
    for (;;) {
        int wanted = g_main_context_query(
            m_context, m_priority, &glib_timeout, m_glib_fds.data(), int(m_glib_fds.size()));
        bool fits = size_t(wanted) <= m_glib_fds.size();
        m_glib_fds.resize(size_t(wanted));
        if (fits)
            break;
    }
    m_first_fd = fds.size();
    for (const GPollFD& fd : m_glib_fds)
        fds.push_back({ fd.fd, short(fd.events), 0 });
    if (ready)
        glib_timeout = 0;
    if (glib_timeout >= 0 && (timeout_ms < 0 || glib_timeout < timeout_ms))
        timeout_ms = glib_timeout;
}

bool Bridge::finish_wait(const std::vector<pollfd>& fds)
{
    for (size_t i = 0; i < m_glib_fds.size() && m_first_fd + i < fds.size(); ++i)
        m_glib_fds[i].revents = gushort(fds[m_first_fd + i].revents);
    if (g_main_context_check(m_context, m_priority, m_glib_fds.data(), int(m_glib_fds.size())))
        g_main_context_dispatch(m_context);
    return take_posted();
}

bool Bridge::serve_pending()
{
    FlushEvents();
    TellArrivedClients();
    while (g_main_context_iteration(m_context, FALSE)) { }
    return take_posted();
}

bool Bridge::hears_keys() const { return !g_key_listeners.empty(); }

// Every listener hears the key, as in GTK; one that consumes it is enough. A listener may
// remove itself (or another) while it is told. The bridge's own listener asks the
// clients on the bus and waits for their answer at most half a second (at-spi2-atk's
// bound, GTK's too): a client that never answers or goes away delays a key, never
// keeps it.
bool Bridge::offer_key(const KeyEvent& key)
{
    if (g_key_listeners.empty() || !key.keysym)
        return false;
    FlushEvents();
    std::string text = key.text;
    AtkKeyEventStruct event {};
    event.type = key.press ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = key.state;
    event.keyval = key.keysym;
    event.length = gint(text.size());
    event.string = text.data();
    event.keycode = guint16(key.keycode);
    event.timestamp = key.time;
    bool consumed = false;
    auto listeners = g_key_listeners;
    for (const auto& [id, listener] : listeners)
        if (g_key_listeners.count(id) && listener.listen(&event, listener.data))
            consumed = true;
    return consumed;
}

void Bridge::desktop_focus(bool gained) { DesktopFocus(gained); }

void Bridge::set_screen_origin(POINT origin) { g_screen_origin = origin; }

}
