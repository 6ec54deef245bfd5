// The host's window: made on the first frame with the main dialog's title and icon,
// moved by its caption, showing each frame by uploading only what changed.
#include "host/sdl/SdlHost.h"

#include "base/CodePage1252.h"
#include "gdi/Icon.h"
#include "host/atk/Bridge.h"
#include "host/sdl/internal/X11Desktop.h"
#include "user/winuser.h"

#include <SDL_syswm.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace host {

namespace {

// The screen's pixels are 0x00BBGGRR, SDL's XBGR8888.
SDL_Surface* wrap(const gdi::Bitmap& bitmap)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(bitmap.pixels.data()),
        bitmap.width, bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_XBGR8888);
}

void print_line(const char* text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool usable(HWND hwnd) { return IsWindow(hwnd) && IsWindowEnabled(hwnd); }

}

bool SdlHost::create_window(const gdi::Bitmap& screen)
{
    fit_scale(screen);
    m_window = SDL_CreateWindow("Prismrow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        screen.width * m_scale, screen.height * m_scale, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (!m_window)
        return false;
    m_x11 = X11Desktop::Of(m_window);
    m_main_window = GetActiveWindow();
    char title[256] = "Prismrow";
    if (m_main_window)
        GetWindowText(m_main_window, title, sizeof title);
    SDL_SetWindowTitle(m_window, base::cp1252_to_utf8(title).c_str());
    SDL_SetWindowHitTest(m_window, hit_test, this);
    set_window_icon();
    tell_screen_origin();
    if (m_announce)
        announce_window();
    return true;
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

POINT SdlHost::screen_point(int x, int y) const { return { x / m_scale, y / m_scale }; }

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
    if (display_lost() || screen.width <= 0 || screen.height <= 0)
        return;
    if (!m_window && !create_window(screen))
        return;
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    bool resized = width != screen.width * m_scale || height != screen.height * m_scale;
    if (resized)
        SDL_SetWindowSize(m_window, screen.width * m_scale, screen.height * m_scale);
    bool whole = resized || !m_first_frame_shown;
    const auto& rects = dirty.rects();
    RECT all = screen.bounds();
    if (whole)
        copy_to_window(screen, &all, 1);
    else if (!rects.empty())
        copy_to_window(screen, rects.data(), rects.size());
    if (!m_first_frame_shown) {
        m_first_frame_shown = true;
        if (m_announce)
            print_line("frame");
    }
    report_frame_time(whole || !rects.empty());
}

// Only the changed rectangles are uploaded, each pixel as N x N without filtering.
void SdlHost::copy_to_window(const gdi::Bitmap& screen, const RECT* rects, size_t count)
{
    SDL_Surface* target = SDL_GetWindowSurface(m_window);
    SDL_Surface* source = wrap(screen);
    if (!target || !source) {
        SDL_FreeSurface(source);
        return;
    }
    std::vector<SDL_Rect> updated;
    for (size_t i = 0; i < count; ++i) {
        RECT r = rects[i];
        r.left = std::max<LONG>(r.left, 0);
        r.top = std::max<LONG>(r.top, 0);
        r.right = std::min<LONG>(r.right, screen.width);
        r.bottom = std::min<LONG>(r.bottom, screen.height);
        if (r.right <= r.left || r.bottom <= r.top)
            continue;
        SDL_Rect from { r.left, r.top, r.right - r.left, r.bottom - r.top };
        SDL_Rect to { from.x * m_scale, from.y * m_scale, from.w * m_scale, from.h * m_scale };
        if (m_scale == 1)
            SDL_BlitSurface(source, &from, target, &to);
        else
            SDL_BlitScaled(source, &from, target, &to);
        updated.push_back(to);
    }
    SDL_FreeSurface(source);
    if (!updated.empty())
        SDL_UpdateWindowSurfaceRects(m_window, updated.data(), static_cast<int>(updated.size()));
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
