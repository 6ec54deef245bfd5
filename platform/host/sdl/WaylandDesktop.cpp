/*
 * Watches the Wayland connection that SDL owns, and probes beforehand whether one can be made. The
 * probe opens and closes a connection of its own, while the object borrows SDL's display and never
 * disconnects it. Waiting only sleeps in poll.
 */
#include "host/sdl/internal/WaylandDesktop.h"

#include <SDL_syswm.h>
#include <cerrno>
#include <wayland-client.h>

namespace host {

bool WaylandDesktop::CanConnect(std::string* why_not)
{
    // Cleared so that the reason reported below can't be left over from an earlier call.
    errno = 0;
    if (wl_display* display = wl_display_connect(nullptr)) {
        wl_display_disconnect(display);
        return true;
    }
    *why_not = ConnectionFailure("Wayland", "WAYLAND_DISPLAY", "wayland-0", errno);
    return false;
}

std::unique_ptr<WaylandDesktop> WaylandDesktop::Of(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND
        || !info.info.wl.display)
        return nullptr;
    return std::unique_ptr<WaylandDesktop>(new WaylandDesktop(info.info.wl.display));
}

bool WaylandDesktop::lost() const { return wl_display_get_error(m_display) != 0; }

void WaylandDesktop::wait_for_events(std::vector<pollfd>& more, int timeout_ms)
{
    if (lost())
        return;
    // Events already read but not dispatched: SDL dispatches them first.
    if (wl_display_prepare_read(m_display) != 0)
        return;
    // Requests still buffered must go out before sleeping, or the reply being waited for might
    // never come.
    wl_display_flush(m_display);
    more.push_back({ wl_display_get_fd(m_display), POLLIN, 0 });
    poll(more.data(), more.size(), timeout_ms);
    more.pop_back();
    // Each successful prepare must be matched by a read or a cancel; otherwise another reader
    // would block.
    wl_display_cancel_read(m_display);
}

}
