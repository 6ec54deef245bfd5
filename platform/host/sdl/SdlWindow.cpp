// The host's window: made on the first frame with the main dialog's title and icon,
// moved by its caption, showing each frame by uploading only what changed.
#include "host/sdl/SdlHost.h"

#include "base/Utf8.h"
#include "gdi/Icon.h"
#include "host/atk/Bridge.h"
#include "host/sdl/internal/WaylandDesktop.h"
#include "host/sdl/internal/WindowCanvas.h"
#include "host/sdl/internal/X11Desktop.h"
#include "user/winuser.h"

#include <SDL_syswm.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace host {

namespace {

bool usable(HWND hwnd) { return IsWindow(hwnd) && IsWindowEnabled(hwnd); }

int ceil_div(int a, int b) { return (a + b - 1) / b; }

}

// SDL's Wayland windows always have OpenGL's drawable, at the output's pixels; without
// OpenGL SDL gives the window's size.
int SdlHost::pixels_per_point(SDL_Window* window)
{
    int points = 0, pixels = 0;
    SDL_GetWindowSize(window, &points, nullptr);
    SDL_GL_GetDrawableSize(window, &pixels, nullptr);
    return points > 0 && pixels >= points ? pixels / points : 1;
}

// The window is made hidden at the screen's size, so that the output's scale is known
// before the scale is chosen; then it is sized, named, given what it draws on (a
// renderer takes the size the window has then) and shown.
bool SdlHost::create_window(const gdi::Bitmap& screen)
{
    bool wayland = std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0;
    Uint32 flags
        = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | (wayland ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
    m_window = SDL_CreateWindow("Prismrow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        screen.width, screen.height, flags);
    if (!m_window)
        return fail_window(SDL_GetError());
    if (auto x11 = X11Desktop::Of(m_window)) {
        m_x11 = x11.get();
        m_connection = std::move(x11);
        m_x11->ask_for_no_decorations();
    } else {
        m_connection = WaylandDesktop::Of(m_window);
    }
    m_pixels_per_point = pixels_per_point(m_window);
    choose_scale(screen, m_pixels_per_point);
    SDL_SetWindowSize(m_window, ceil_div(screen.width * m_scale, m_pixels_per_point),
        ceil_div(screen.height * m_scale, m_pixels_per_point));
    SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    std::string why_not;
    m_canvas = wayland ? RendererCanvas(m_window, &why_not) : SurfaceCanvas(m_window);
    if (!m_canvas)
        return fail_window(why_not);
    m_main_window = GetActiveWindow();
    char title[256] = "Prismrow";
    if (m_main_window)
        GetWindowText(m_main_window, title, sizeof title);
    SDL_SetWindowTitle(m_window, base::valid_utf8(title).c_str());
    SDL_SetWindowHitTest(m_window, hit_test, this);
    set_window_icon();
    SDL_ShowWindow(m_window);
    tell_screen_origin();
    if (m_announce)
        announce_window();
    return true;
}

// Nothing can be shown: said once, and the program ends with status 1.
bool SdlHost::fail_window(const std::string& why)
{
    if (!m_window_failed)
        std::fprintf(stderr, "prismrow: the display gives the window nothing to draw on (%s)\n",
            why.c_str());
    m_window_failed = true;
    return false;
}

void SdlHost::announce(const char* line)
{
    if (!m_announce)
        return;
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void SdlHost::announce_window()
{
    unsigned long xid = 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(m_window, &info) && info.subsystem == SDL_SYSWM_X11)
        xid = static_cast<unsigned long>(info.info.x11.window);
    std::printf("window %lu\n", xid);
    std::fflush(stdout);
}

// The desktop shows the icon the program gave its main window.
void SdlHost::set_window_icon()
{
    HICON hicon = m_main_window
        ? reinterpret_cast<HICON>(SendMessage(m_main_window, WM_GETICON, ICON_BIG, 0))
        : nullptr;
    const gdi::Icon* icon = gdi::IconFromHandle(hicon);
    if (!icon)
        return;
    const gdi::Bitmap& image = icon->color;
    std::vector<uint32_t> argb(image.pixels.size());
    for (size_t i = 0; i < argb.size(); ++i) {
        uint32_t bgr = image.pixels[i];
        uint32_t alpha = icon->has_alpha ? (bgr >> 24) : (icon->mask[i] ? 0 : 0xFF);
        argb[i] = (alpha << 24) | ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        argb.data(), image.width, image.height, 32, image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        SDL_SetWindowIcon(m_window, surface);
        SDL_FreeSurface(surface);
    }
}

void SdlHost::tell_screen_origin()
{
    int x = 0, y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    if (m_accessibility)
        m_accessibility->set_screen_origin({ x, y });
}

POINT SdlHost::screen_point(int x, int y) const
{
    return { x * m_pixels_per_point / m_scale, y * m_pixels_per_point / m_scale };
}

// A plain press on the main window's caption moves the desktop window. Everything else
// stays the window system's: other captions (the About box moves inside the screen),
// and any press while a menu, a drop-down or a move has the capture or a modal box has
// disabled the main window (Windows does not move a disabled window either).
SDL_HitTestResult SdlHost::hit_test(SDL_Window*, const SDL_Point* area, void* data)
{
    auto* self = static_cast<SdlHost*>(data);
    HWND main = self->m_main_window;
    POINT at = self->screen_point(area->x, area->y);
    if (self->display_lost() || !usable(main) || GetCapture() || WindowFromPoint(at) != main)
        return SDL_HITTEST_NORMAL;
    LRESULT hit = SendMessage(main, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
    return hit == HTCAPTION ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

void SdlHost::present(const gdi::Bitmap& screen, const gdi::Region& dirty)
{
    if (input_ended() || screen.width <= 0 || screen.height <= 0)
        return;
    if (!m_window && !create_window(screen))
        return;
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    int wanted_width = ceil_div(screen.width * m_scale, m_pixels_per_point);
    int wanted_height = ceil_div(screen.height * m_scale, m_pixels_per_point);
    bool resized = width != wanted_width || height != wanted_height;
    if (resized)
        SDL_SetWindowSize(m_window, wanted_width, wanted_height);
    bool whole = resized || !m_first_frame_shown;
    const auto& rects = dirty.rects();
    RECT all = screen.bounds();
    if (whole)
        copy_to_window(screen, &all, 1);
    else if (!rects.empty())
        copy_to_window(screen, rects.data(), rects.size());
    if (m_window_failed)
        return;
    if (!m_first_frame_shown) {
        m_first_frame_shown = true;
        announce("frame");
    }
    report_frame_time(whole || !rects.empty());
}

// Only the changed rectangles, inside the screen.
void SdlHost::copy_to_window(const gdi::Bitmap& screen, const RECT* rects, size_t count)
{
    std::vector<SDL_Rect> changed;
    for (size_t i = 0; i < count; ++i) {
        RECT r = rects[i];
        r.left = std::max<LONG>(r.left, 0);
        r.top = std::max<LONG>(r.top, 0);
        r.right = std::min<LONG>(r.right, screen.width);
        r.bottom = std::min<LONG>(r.bottom, screen.height);
        if (r.right > r.left && r.bottom > r.top)
            changed.push_back({ r.left, r.top, r.right - r.left, r.bottom - r.top });
    }
    if (!m_canvas->show(screen, changed, m_scale))
        fail_window(SDL_GetError());
}

// Called for every frame; one that uploaded nothing only ends the measurement.
void SdlHost::report_frame_time(bool uploaded)
{
    if (!m_input_kind)
        return;
    if (uploaded) {
        auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - m_input_taken);
        std::printf(
            "input-to-frame %s %lld\n", m_input_kind, static_cast<long long>(elapsed.count()));
        std::fflush(stdout);
    }
    m_input_kind = nullptr;
}

}
