// What the window host does with a native Wayland connection underneath SDL: waiting
// on it beside the accessibility bridge, and noticing that the compositor went away.
#pragma once

#include "host/sdl/internal/DisplayConnection.h"

#include <SDL.h>
#include <memory>
#include <string>

struct wl_display;

namespace host {

class WaylandDesktop : public DisplayConnection {
public:
    // Whether the compositor WAYLAND_DISPLAY names accepts a client; if not, why.
    static bool CanConnect(std::string* why_not);
    // The connection under an SDL window; nothing when SDL does not run on Wayland.
    static std::unique_ptr<WaylandDesktop> Of(SDL_Window*);

    // Reads nothing itself: SDL_PollEvent reads and dispatches what came.
    void wait_for_events(std::vector<pollfd>& more, int timeout_ms) override;
    bool lost() const override;
    // The keymap is SDL's alone here; the layouts that have AltGr are the usual ones.
    bool right_alt_is_altgr() const override { return true; }

private:
    explicit WaylandDesktop(wl_display* display)
        : m_display(display)
    {
    }

    wl_display* m_display;
};

}
