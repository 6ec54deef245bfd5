// The module's side of the desktop entry.
#include "host/atk/Bridge.h"
#include "host/atk/ServedHost.h"
#include "host/desktop/Desktop.h"
#include "host/process/EndSignals.h"

#ifdef PRISMROW_WITH_SDL
#include "host/sdl/SdlHost.h"
#endif

namespace host::desktop {

namespace {

#ifdef PRISMROW_WITH_SDL
// A display that went away, or one that gave the window nothing to draw on, ended the
// program's loops; its status says so.
std::optional<int> run_in_window(const WindowSettings& settings, const std::string& application,
    const Program& program, std::string* why_not)
{
    auto host = SdlHost::Open({ settings.scale, settings.announce }, why_not);
    if (!host)
        return std::nullopt;
    ForwardHangUp();
    auto bridge = host->can_serve_accessibility() ? atk::Bridge::Start(application) : nullptr;
    host->serve_accessibility(bridge.get());
    user::SetHost(host.get());
    int status = program();
    user::SetHost(nullptr);
    host->serve_accessibility(nullptr);
    bridge.reset();
    return host->display_lost() || host->window_failed() ? 1 : status;
}
#endif

int run_served(user::Host& host, const std::string& application, const Program& program)
{
    auto bridge = atk::Bridge::Start(application);
    std::optional<atk::ServedHost> served;
    if (bridge)
        served.emplace(host, *bridge);
    user::SetHost(served ? static_cast<user::Host*>(&*served) : &host);
    int status = program();
    user::SetHost(nullptr);
    return status;
}

}

}

extern "C" const host::desktop::Entry prismrow_desktop_entry = {
#ifdef PRISMROW_WITH_SDL
    host::desktop::run_in_window,
#else
    nullptr,
#endif
    host::desktop::run_served,
};
