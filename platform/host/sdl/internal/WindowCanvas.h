// How frames reach the window, each screen pixel as scale x scale window pixels,
// unfiltered: through the window's surface on X11 (shared memory, exact and cheap), or
// through a renderer's texture drawn at the window's size in the output's pixels on
// Wayland, where SDL's surface would be the compositor's logical size and blurred.
#pragma once

#include "gdi/Bitmap.h"

#include <SDL.h>
#include <memory>
#include <string>
#include <vector>

namespace host {

class WindowCanvas {
public:
    virtual ~WindowCanvas() = default;

    // Draws the parts of the screen that changed (screen pixels, inside the screen);
    // false when the window can show nothing.
    virtual bool show(const gdi::Bitmap& screen, const std::vector<SDL_Rect>& changed, int scale)
        = 0;
    // The last frame again, after the desktop exposed the window.
    virtual void show_again() = 0;
};

// Nothing when SDL gives the window no surface or renderer; `why_not` says so.
std::unique_ptr<WindowCanvas> SurfaceCanvas(SDL_Window*);
std::unique_ptr<WindowCanvas> RendererCanvas(SDL_Window*, std::string* why_not);

}
