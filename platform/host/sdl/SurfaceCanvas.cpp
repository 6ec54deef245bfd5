/*
 * Shows frames on X11 by blitting changed rectangles from the screen bitmap into SDL's window
 * surface, enlarged by the scale, then pushing just those areas to the window. The canvas holds a
 * window pointer it does not own and keeps no pixels of its own.
 */
#include "host/sdl/internal/WindowCanvas.h"

namespace host {

namespace {

// The screen's pixels are 0x00BBGGRR, SDL's XBGR8888.
SDL_Surface* wrap(const gdi::Bitmap& bitmap)
{
    // The surface borrows the bitmap's pixels without copying, so the bitmap must outlive it;
    // freeing the surface leaves them alone.
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(bitmap.pixels.data()),
        bitmap.width, bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_XBGR8888);
}

class Surface : public WindowCanvas {
public:
    explicit Surface(SDL_Window* window)
        : m_window(window)
    {
    }

    // Only the changed rectangles are uploaded.
    bool show(const gdi::Bitmap& screen, const std::vector<SDL_Rect>& changed, int scale) override
    {
        // Fetched for each frame, since resizing the window invalidates the earlier surface.
        SDL_Surface* target = SDL_GetWindowSurface(m_window);
        SDL_Surface* source = wrap(screen);
        if (!target || !source) {
            SDL_FreeSurface(source);
            return false;
        }
        std::vector<SDL_Rect> updated;
        for (SDL_Rect from : changed) {
            // At scale 2, a 10 x 5 rectangle at (3, 4) lands at (6, 8) as 20 x 10.
            SDL_Rect to { from.x * scale, from.y * scale, from.w * scale, from.h * scale };
            if (scale == 1)
                SDL_BlitSurface(source, &from, target, &to);
            else
                SDL_BlitScaled(source, &from, target, &to);
            updated.push_back(to);
        }
        SDL_FreeSurface(source);
        if (!updated.empty())
            SDL_UpdateWindowSurfaceRects(m_window, updated.data(), int(updated.size()));
        return true;
    }

    // The window surface still holds the last frame.
    void show_again() override { SDL_UpdateWindowSurface(m_window); }

private:
    SDL_Window* m_window;
};

}

std::unique_ptr<WindowCanvas> SurfaceCanvas(SDL_Window* window)
{
    return std::make_unique<Surface>(window);
}

}
