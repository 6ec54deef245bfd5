#include "host/atk/Bridge.h"

#include "host/atk/internal/CallFilter.h"
#include "host/atk/internal/Events.h"
#include "host/atk/internal/Registry.h"

#include <atk-bridge.h>
#include <atk/atk.h>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace host::atk {

namespace {

bool g_input_posted = false;
POINT g_screen_origin {};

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

AtkObject* util_root() { return Root(); }

const gchar* util_toolkit_name() { return "Prismrow"; }

const gchar* util_toolkit_version() { return "1.0"; }

// ATK asks its utility class for the root and the toolkit; the class is ATK's, so it
// takes our answers for as long as the bridge runs.
void install_utility()
{
    auto* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = util_root;
    util->get_toolkit_name = util_toolkit_name;
    util->get_toolkit_version = util_toolkit_version;
}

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
    while (g_main_context_iteration(m_context, FALSE)) { }
    return take_posted();
}

void Bridge::set_screen_origin(POINT origin) { g_screen_origin = origin; }

}
