/*
 * Shows the screen bitmap through an SDL renderer, keeping its pixels in one texture of the
 * screen's size. A frame uploads the changed rectangles, then draws the whole texture enlarged, so
 * a repaint needs no bitmap.
 */
#include "host/sdl/internal/WindowCanvas.h"

#include <string>

namespace host {

namespace {

class Renderer : public WindowCanvas {
public:
    explicit Renderer(SDL_Renderer* renderer)
        : m_renderer(renderer)
    {
    }
    ~Renderer() override
    {
        // Before the renderer, whose destruction would free the texture too and leave this handle
        // dangling.
        if (m_texture)
            SDL_DestroyTexture(m_texture);
        SDL_DestroyRenderer(m_renderer);
    }

    bool show(const gdi::Bitmap& screen, const std::vector<SDL_Rect>& changed, int scale) override
    {
        if (!fit_texture(screen))
            return false;
        // Rectangles are in unscaled pixels; the pitch is a whole bitmap row in bytes.
        for (const SDL_Rect& r : changed)
            SDL_UpdateTexture(m_texture, &r, screen.row(r.y) + r.x, screen.width * 4);
        // Kept for repaints: 800x600 at scale 2 gives 1600x1200.
        m_shown = { 0, 0, screen.width * scale, screen.height * scale };
        show_again();
        return true;
    }

    // The whole texture again: a renderer's frame is drawn whole.
    void show_again() override
    {
        if (!m_texture)
            return;
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_RenderCopy(m_renderer, m_texture, nullptr, &m_shown);
        SDL_RenderPresent(m_renderer);
    }

private:
    bool fit_texture(const gdi::Bitmap& screen)
    {
        // After a failed creation the texture is null, so the next frame tries again even at the
        // same size.
        if (m_texture && m_width == screen.width && m_height == screen.height)
            return true;
        if (m_texture)
            SDL_DestroyTexture(m_texture);
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_XBGR8888,
            SDL_TEXTUREACCESS_STREAMING, screen.width, screen.height);
        if (!m_texture)
            return false;
        // Enlarged pixels stay sharp blocks instead of blurring.
        SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
        m_width = screen.width;
        m_height = screen.height;
        return true;
    }

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    int m_width = 0, m_height = 0;
    SDL_Rect m_shown {};
};

}

std::unique_ptr<WindowCanvas> RendererCanvas(SDL_Window* window, std::string* why_not)
{
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        *why_not = SDL_GetError();
        return nullptr;
    }
    // The canvas owns the renderer from here, but not the window.
    return std::make_unique<Renderer>(renderer);
}

}
