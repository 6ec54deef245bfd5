#include "host/sdl/SdlHost.h"

#include "base/CodePage1252.h"
#include "gdi/Icon.h"
#include "host/sdl/SdlKeys.h"
#include "user/winuser.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace host {

namespace {

// SDL 2.26 can read a BadWindow error for its wake-up messages after the window is
// gone; Xlib's default handler would then end the process with status 1.
int ignore_x_error(Display*, XErrorEvent*)
{
    return 0;
}

bool driver_is_virtual(const char* driver)
{
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

int display_scale()
{
    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || dpi <= 0)
        return 1;
    float scale = dpi / 96.0f;
    return scale > 1.5f ? static_cast<int>(std::lround(scale)) : 1;
}

// The screen's pixels are 0x00BBGGRR, SDL's XBGR8888.
SDL_Surface* wrap(const gdi::Bitmap& bitmap)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(bitmap.pixels.data()), bitmap.width,
        bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_XBGR8888);
}

user::MouseButton button_of(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_RIGHT: return user::MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return user::MouseButton::Middle;
    default: return user::MouseButton::Left;
    }
}

// Typed text never arrives while Ctrl or the left Alt is held: those keys are
// accelerators and mnemonics. AltGr (right Alt) composes characters and passes.
bool text_is_shortcut()
{
    SDL_Keymod mod = SDL_GetModState();
    return (mod & (KMOD_LALT | KMOD_CTRL)) && !(mod & (KMOD_RALT | KMOD_MODE));
}

// Desktop text in code page 1252: what the code page cannot hold is left out, never
// mangled or replaced.
std::string cp1252_from_desktop(std::string_view utf8)
{
    std::string result;
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 1;
        while (at + length < utf8.size() && (static_cast<unsigned char>(utf8[at + length]) & 0xC0) == 0x80)
            ++length;
        if (auto bytes = base::utf8_to_cp1252(utf8.substr(at, length)))
            result += *bytes;
        at += length;
    }
    return result;
}

}

std::unique_ptr<SdlHost> SdlHost::Open(const Settings& settings, std::string* why_not)
{
    XSetErrorHandler(ignore_x_error);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *why_not = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to its offscreen driver; that is no window for
    // a person, unless it was asked for by name.
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (driver_is_virtual(SDL_GetCurrentVideoDriver()) && !(requested && driver_is_virtual(requested))) {
        *why_not = "no display";
        SDL_Quit();
        return nullptr;
    }
    return std::unique_ptr<SdlHost>(new SdlHost(settings));
}

SdlHost::SdlHost(const Settings& settings)
    : m_scale(settings.scale > 0 ? settings.scale : display_scale())
    , m_announce(settings.announce)
{
}

SdlHost::~SdlHost()
{
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_Quit();
}

bool SdlHost::create_window(const gdi::Bitmap& screen)
{
    m_window = SDL_CreateWindow("Prismrow", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.width * m_scale,
        screen.height * m_scale, SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    if (!m_window)
        return false;
    m_main_window = GetActiveWindow();
    char title[256] = "Prismrow";
    if (m_main_window)
        GetWindowText(m_main_window, title, sizeof title);
    SDL_SetWindowTitle(m_window, base::cp1252_to_utf8(title).c_str());
    SDL_SetWindowHitTest(m_window, hit_test, this);
    set_window_icon();
    if (m_announce) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(m_window, &info) && info.subsystem == SDL_SYSWM_X11)
            std::printf("window %lu\n", static_cast<unsigned long>(info.info.x11.window));
        else
            std::printf("window 0\n");
        std::fflush(stdout);
    }
    return true;
}

// The desktop shows the icon the program gave its main window.
void SdlHost::set_window_icon()
{
    HICON hicon = m_main_window ? reinterpret_cast<HICON>(SendMessage(m_main_window, WM_GETICON, ICON_BIG, 0)) : nullptr;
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
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), image.width, image.height, 32,
        image.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (surface) {
        SDL_SetWindowIcon(m_window, surface);
        SDL_FreeSurface(surface);
    }
}

void SdlHost::present(const gdi::Bitmap& screen, const gdi::Region& dirty)
{
    if (screen.width <= 0 || screen.height <= 0)
        return;
    if (!m_window && !create_window(screen))
        return;
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    if (width != screen.width * m_scale || height != screen.height * m_scale) {
        SDL_SetWindowSize(m_window, screen.width * m_scale, screen.height * m_scale);
        RECT all = screen.bounds();
        copy_to_window(screen, &all, 1);
    } else if (!m_first_frame_shown) {
        RECT all = screen.bounds();
        copy_to_window(screen, &all, 1);
    } else {
        const auto& rects = dirty.rects();
        if (rects.empty())
            return;
        copy_to_window(screen, rects.data(), rects.size());
    }
    if (!m_first_frame_shown) {
        m_first_frame_shown = true;
        if (m_announce) {
            std::printf("frame\n");
            std::fflush(stdout);
        }
    }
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

POINT SdlHost::screen_point(int x, int y) const
{
    return { x / m_scale, y / m_scale };
}

// A drag on the main window's caption moves the desktop window; other captions (the
// About box inside the screen) move inside the screen as the platform does it.
SDL_HitTestResult SdlHost::hit_test(SDL_Window*, const SDL_Point* area, void* data)
{
    auto* self = static_cast<SdlHost*>(data);
    POINT at = self->screen_point(area->x, area->y);
    if (!IsWindow(self->m_main_window) || WindowFromPoint(at) != self->m_main_window)
        return SDL_HITTEST_NORMAL;
    LRESULT hit = SendMessage(self->m_main_window, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
    return hit == HTCAPTION ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

bool SdlHost::wait_for_input()
{
    SDL_Event event;
    while (SDL_WaitEvent(&event)) {
        if (handle(event))
            return true;
    }
    return false;
}

// One desktop event; true when it became input for the window system.
bool SdlHost::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        // The desktop's close request goes to the active dialog: its owner is disabled.
        PostMessage(GetActiveWindow() ? GetActiveWindow() : m_main_window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    case SDL_WINDOWEVENT:
        return handle_window_event(event.window);
    case SDL_MOUSEMOTION:
        user::InjectMouseMove(screen_point(event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        user::InjectMouseButton(button_of(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
            screen_point(event.button.x, event.button.y),
            event.type == SDL_MOUSEBUTTONDOWN && event.button.clicks == 2);
        return true;
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        user::InjectMouseWheel(screen_point(x, y), event.wheel.y * WHEEL_DELTA);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        UINT vk = VirtualKeyFromSdl(event.key.keysym.sym);
        if (!vk)
            return false;
        user::InjectKey(vk, event.type == SDL_KEYDOWN, event.key.repeat != 0);
        return true;
    }
    case SDL_TEXTINPUT: {
        if (text_is_shortcut())
            return false;
        std::string typed = cp1252_from_desktop(event.text.text);
        for (char ch : typed)
            user::InjectChar(static_cast<unsigned char>(ch));
        return !typed.empty();
    }
    default:
        return false;
    }
}

bool SdlHost::handle_window_event(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED: {
        const gdi::Bitmap& screen = user::ComposeScreen();
        RECT all = screen.bounds();
        copy_to_window(screen, &all, 1);
        return false;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST:
        set_desktop_focus(false);
        return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        set_desktop_focus(true);
        return true;
    case SDL_WINDOWEVENT_RESTORED:
        if (IsWindow(m_main_window) && IsIconic(m_main_window)) {
            PostMessage(m_main_window, WM_SYSCOMMAND, SC_RESTORE, 0);
            return true;
        }
        return false;
    case SDL_WINDOWEVENT_CLOSE:
        PostMessage(GetActiveWindow() ? GetActiveWindow() : m_main_window, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    default:
        return false;
    }
}

// Leaving the desktop's focus deactivates the dialog (inactive caption); coming back
// reactivates the window that was active, with its focus.
void SdlHost::set_desktop_focus(bool focused)
{
    if (!focused) {
        m_active_before_leaving = GetActiveWindow();
        m_focus_before_leaving = GetFocus();
        SetActiveWindow(nullptr);
        return;
    }
    HWND active = IsWindow(m_active_before_leaving) ? m_active_before_leaving : m_main_window;
    if (IsWindow(active))
        SetActiveWindow(active);
    if (IsWindow(m_focus_before_leaving))
        SetFocus(m_focus_before_leaving);
}

void SdlHost::iconic_changed(HWND hwnd, bool iconic)
{
    if (!m_window || hwnd != m_main_window)
        return;
    if (iconic)
        SDL_MinimizeWindow(m_window);
    else
        SDL_RestoreWindow(m_window);
}

void SdlHost::set_clipboard_text(const std::string& text)
{
    SDL_SetClipboardText(base::cp1252_to_utf8(text).c_str());
}

std::string SdlHost::clipboard_text()
{
    char* utf8 = SDL_GetClipboardText();
    std::string text = utf8 ? cp1252_from_desktop(utf8) : std::string();
    SDL_free(utf8);
    return text;
}

}
