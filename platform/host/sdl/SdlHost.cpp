// Sections: [1] opening SDL and the scale, [2] the window, its icon and caption drag,
// [3] presenting frames, [4] waiting for the desktop, [5] input, [6] the desktop's
// focus, close request and minimising, [7] the clipboard, [8] frame times.
#include "host/sdl/SdlHost.h"

#include "base/CodePage1252.h"
#include "gdi/Icon.h"
#include "host/atk/Bridge.h"
#include "host/sdl/SdlKeys.h"
#include "host/sdl/X11Desktop.h"
#include "user/winuser.h"

#include <SDL_syswm.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace host {

namespace {

bool driver_is(const char* driver, const char* name)
{
    return driver && std::strcmp(driver, name) == 0;
}

bool driver_is_virtual(const char* driver)
{
    return driver_is(driver, "offscreen") || driver_is(driver, "dummy");
}

// On X11 the desktop's scale is its font resolution (Xft.dpi, what desktops set for
// their scaling), else what SDL reports. A Wayland compositor scales the window itself.
int desktop_scale()
{
    float dpi = 0;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver_is(driver, "x11"))
        dpi = static_cast<float>(X11Desktop::ResourceDpi());
    if (dpi <= 0 && !driver_is(driver, "wayland")
        && SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0)
        dpi = 0;
    float scale = dpi / 96.0f;
    return scale > 1.5f ? static_cast<int>(std::lround(scale)) : 1;
}

// The screen's pixels are 0x00BBGGRR, SDL's XBGR8888.
SDL_Surface* wrap(const gdi::Bitmap& bitmap)
{
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(bitmap.pixels.data()),
        bitmap.width, bitmap.height, 32, bitmap.width * 4, SDL_PIXELFORMAT_XBGR8888);
}

std::optional<user::MouseButton> button_of(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return user::MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return user::MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return user::MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

// Desktop text in code page 1252: what the code page cannot hold is left out, never
// mangled or replaced.
std::string cp1252_from_desktop(std::string_view utf8)
{
    std::string result;
    for (size_t at = 0; at < utf8.size();) {
        size_t length = 1;
        while (at + length < utf8.size()
            && (static_cast<unsigned char>(utf8[at + length]) & 0xC0) == 0x80)
            ++length;
        if (auto bytes = base::utf8_to_cp1252(utf8.substr(at, length)))
            result += *bytes;
        at += length;
    }
    return result;
}

void print_line(const char* text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

BOOL CALLBACK tell_activate_app(HWND hwnd, LPARAM active)
{
    SendMessage(hwnd, WM_ACTIVATEAPP, static_cast<WPARAM>(active), 0);
    return TRUE;
}

// The topmost visible, enabled window with a caption: where the keyboard and the
// desktop's requests belong when nothing is active.
HWND topmost_enabled_dialog()
{
    for (HWND hwnd = GetTopWindow(nullptr); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT))
        if (IsWindowVisible(hwnd) && IsWindowEnabled(hwnd) && !IsIconic(hwnd)
            && (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_CAPTION) == WS_CAPTION)
            return hwnd;
    return nullptr;
}

bool usable(HWND hwnd)
{
    return IsWindow(hwnd) && IsWindowEnabled(hwnd);
}

}

// ---- [1] Opening SDL and the scale

std::unique_ptr<SdlHost> SdlHost::Open(const Settings& settings, std::string* why_not)
{
    X11Desktop::InstallErrorHandlers();
    // SDL's X11 window surface goes through OpenGL by default: slow to start, much
    // memory, and the window is made twice. Its native shared-memory path is exact.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The desktop's close request is the window's, for the active dialog; SDL_QUIT is
    // then only a signal's. Named as a string: SDL before 2.0.22 (Ubuntu 22.04) has no
    // macro for it.
    SDL_SetHint("SDL_QUIT_ON_LAST_WINDOW_CLOSE", "0");
    // A click that brings the window to the front is a click, as on Windows (the
    // window system's WM_MOUSEACTIVATE decides); SDL would drop it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The desktop finds prismrow.desktop (StartupWMClass, Wayland app id) by this class;
    // SDL would take it from the executable's name.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", kWindowClass, 1);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kWindowClass, 1);
    // Without a Wayland display only X11 can answer; SDL would try Wayland too, and its
    // library writes its own complaint to standard error.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(wayland && *wayland))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *why_not = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to its offscreen driver; that is no window for
    // a person, unless it was asked for by name.
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (driver_is_virtual(SDL_GetCurrentVideoDriver())
        && !(requested && driver_is_virtual(requested))) {
        *why_not = "no display";
        SDL_Quit();
        return nullptr;
    }
    bool follow_desktop = settings.scale <= 0;
    return std::unique_ptr<SdlHost>(
        new SdlHost(settings, follow_desktop ? desktop_scale() : settings.scale, follow_desktop));
}

SdlHost::SdlHost(const Settings& settings, int scale, bool default_scale)
    : m_scale(scale)
    , m_default_scale(default_scale)
    , m_announce(settings.announce)
    , m_frame_times(std::getenv("PRISMROW_FRAME_TIMES") != nullptr)
{
}

SdlHost::~SdlHost()
{
    // With the display gone every X call fails or ends the process; SDL's state stays
    // until the process ends.
    if (display_lost())
        return;
    m_x11.reset();
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_Quit();
}

// Never so large that the window leaves the display's usable area; a scale the user
// asked for is reduced with a line saying so.
void SdlHost::fit_scale(const gdi::Bitmap& screen)
{
    SDL_Rect usable {};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return;
    int asked = m_scale;
    while (m_scale > 1 && (screen.width * m_scale > usable.w || screen.height * m_scale > usable.h))
        --m_scale;
    if (m_scale != asked && !m_default_scale)
        std::fprintf(stderr, "prismrow: --scale %d does not fit the screen (%dx%d); using %d\n",
            asked, usable.w, usable.h, m_scale);
}

// ---- [2] The window, its icon and caption drag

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

POINT SdlHost::screen_point(int x, int y) const
{
    return { x / m_scale, y / m_scale };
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

// ---- [3] Presenting frames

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

// ---- [4] Waiting for the desktop

// Sleeps until input comes or the window system's next timer is due.
bool SdlHost::wait_for_input(std::optional<uint64_t> deadline)
{
    while (!input_ended()) {
        SDL_Event event;
        if (SDL_PollEvent(&event)) {
            auto taken = std::chrono::steady_clock::now();
            if (handle(event)) {
                note_input(event, taken);
                return true;
            }
            continue;
        }
        if (deadline && now() >= *deadline)
            return true;
        if (!input_ended() && wait_for_desktop(deadline))
            return true;
    }
    return false;
}

bool SdlHost::can_serve_accessibility() const
{
    return driver_is(SDL_GetCurrentVideoDriver(), "x11");
}

// SDL's events come only from the display's connection: on X11 the host sleeps on it
// itself (SDL_PollEvent then takes what came), and on the accessibility bridge's
// descriptors with it; elsewhere SDL waits. True when a client's request became input.
bool SdlHost::wait_for_desktop(std::optional<uint64_t> deadline)
{
    int timeout_ms = -1;
    if (deadline) {
        uint64_t left = *deadline - std::min(now(), *deadline);
        timeout_ms = static_cast<int>(std::min<uint64_t>(left, INT32_MAX));
    }
    if (m_x11) {
        std::vector<pollfd> fds;
        if (m_accessibility)
            m_accessibility->prepare_wait(fds, timeout_ms);
        m_x11->wait_for_events(fds, timeout_ms);
        return m_accessibility && m_accessibility->finish_wait(fds);
    }
    if (deadline)
        SDL_WaitEventTimeout(nullptr, timeout_ms);
    else if (SDL_WaitEvent(nullptr) == 0)
        m_quit = true;
    return false;
}

void SdlHost::tell_screen_origin()
{
    int x = 0, y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    if (m_accessibility)
        m_accessibility->set_screen_origin({ x, y });
}

bool SdlHost::input_ended()
{
    return m_quit || display_lost();
}

// Xlib may have found the connection broken in any call since the last look.
bool SdlHost::display_lost()
{
    if (!m_display_lost && X11Desktop::Lost()) {
        m_display_lost = true;
        std::fputs("prismrow: the display went away; the program ends\n", stderr);
    }
    return m_display_lost;
}

// ---- [5] Input

// One desktop event; true when it became input for the window system.
bool SdlHost::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        // Only a signal (SIGINT, SIGTERM) asks this: every loop ends as on WM_QUIT.
        m_quit = true;
        return false;
    case SDL_WINDOWEVENT:
        return m_window && event.window.windowID == SDL_GetWindowID(m_window)
            && handle_window_event(event.window);
    case SDL_MOUSEMOTION:
        user::InjectMouseMove(screen_point(event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        auto button = button_of(event.button.button);
        if (!button)
            return false;
        // The window system tells double clicks by its own time and distance.
        user::InjectMouseButton(*button, event.type == SDL_MOUSEBUTTONDOWN,
            screen_point(event.button.x, event.button.y));
        return true;
    }
    case SDL_MOUSEWHEEL: {
        float turns = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                      : event.wheel.preciseY;
        int delta = static_cast<int>(std::lround(turns * WHEEL_DELTA));
        if (delta == 0)
            return false;
        user::InjectMouseWheel(screen_point(event.wheel.mouseX, event.wheel.mouseY), delta);
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return handle_key(event.key);
    case SDL_TEXTINPUT:
        return handle_text(event.text);
    case SDL_KEYMAPCHANGED:
        if (m_x11)
            m_x11->keymap_changed();
        return false;
    default:
        return false;
    }
}

bool SdlHost::handle_key(const SDL_KeyboardEvent& key)
{
    bool altgr = m_x11 ? m_x11->right_alt_is_altgr() : true;
    SDL_Keymod mod = static_cast<SDL_Keymod>(key.keysym.mod);
    m_ctrl_down = mod & KMOD_CTRL;
    m_alt_down = (mod & KMOD_LALT) || ((mod & KMOD_RALT) && !altgr);
    UINT vk = VirtualKeyFromSdl(key.keysym, altgr);
    if (!vk)
        return false;
    user::InjectKey(vk, key.type == SDL_KEYDOWN, key.repeat != 0);
    return true;
}

// Typed text never counts while Ctrl or Alt is held: those keys are accelerators and
// mnemonics. AltGr composes characters and passes.
bool SdlHost::handle_text(const SDL_TextInputEvent& text)
{
    if (m_ctrl_down || m_alt_down)
        return false;
    std::string typed = cp1252_from_desktop(text.text);
    for (char ch : typed)
        user::InjectChar(static_cast<unsigned char>(ch));
    return !typed.empty();
}

// ---- [6] The desktop's focus, close request and minimising

bool SdlHost::handle_window_event(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        // The window surface still holds the last frame.
        if (m_first_frame_shown)
            SDL_UpdateWindowSurface(m_window);
        return false;
    case SDL_WINDOWEVENT_MOVED:
        tell_screen_origin();
        return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (!m_desktop_focused)
            return false;
        m_desktop_focused = false;
        leave_desktop_focus();
        return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (m_desktop_focused)
            return false;
        m_desktop_focused = true;
        regain_desktop_focus();
        return true;
    case SDL_WINDOWEVENT_MINIMIZED:
        if (usable(m_main_window) && !IsIconic(m_main_window)) {
            PostMessage(m_main_window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            return true;
        }
        return false;
    case SDL_WINDOWEVENT_RESTORED:
        if (IsWindow(m_main_window) && IsIconic(m_main_window)) {
            PostMessage(m_main_window, WM_SYSCOMMAND, SC_RESTORE, 0);
            return true;
        }
        return false;
    case SDL_WINDOWEVENT_CLOSE:
        post_close_request();
        return true;
    default:
        return false;
    }
}

// The desktop's close request goes where a click on the close button would: to the
// active dialog. A modal box has disabled its owner, so the box gets it.
void SdlHost::post_close_request()
{
    HWND target = nullptr;
    for (HWND candidate : { GetActiveWindow(), m_active_before_leaving, m_main_window })
        if (usable(candidate)) {
            target = candidate;
            break;
        }
    if (!target)
        target = topmost_enabled_dialog();
    if (target)
        PostMessage(target, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The application lost the desktop's foreground. As Windows does then: what has the
// mouse captured (a menu, a drop-down, a move) is cancelled, the active window is told
// it is inactive (its caption turns grey, a dialog remembers its focused control) and
// the keyboard focus goes.
void SdlHost::leave_desktop_focus()
{
    HWND active = GetActiveWindow();
    m_active_before_leaving = active;
    m_focus_before_leaving = GetFocus();
    if (HWND capture = GetCapture())
        SendMessage(capture, WM_CANCELMODE, 0, 0);
    EnumWindows(tell_activate_app, FALSE);
    if (IsWindow(active))
        SendMessage(active, WM_NCACTIVATE, FALSE, 0);
    if (IsWindow(active))
        SendMessage(active, WM_ACTIVATE, WA_INACTIVE, 0);
    SetFocus(nullptr);
}

// Back in the foreground: the window that was active is again, with its focus.
void SdlHost::regain_desktop_focus()
{
    HWND active = m_active_before_leaving;
    if (!usable(active))
        active = GetActiveWindow();
    if (!usable(active))
        active = topmost_enabled_dialog();
    m_active_before_leaving = nullptr;
    EnumWindows(tell_activate_app, TRUE);
    if (!IsWindow(active))
        return;
    if (GetActiveWindow() == active) {
        SendMessage(active, WM_NCACTIVATE, TRUE, 0);
        if (IsWindow(active))
            SendMessage(active, WM_ACTIVATE, WA_ACTIVE, 0);
    } else {
        SetActiveWindow(active);
    }
    if (!GetFocus() && IsWindow(m_focus_before_leaving)
        && GetAncestor(m_focus_before_leaving, GA_ROOT) == active)
        SetFocus(m_focus_before_leaving);
    m_focus_before_leaving = nullptr;
}

void SdlHost::iconic_changed(HWND hwnd, bool iconic)
{
    if (display_lost() || !m_window || hwnd != m_main_window)
        return;
    // When the desktop did it, it is done already.
    bool minimized = SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED;
    if (iconic && !minimized)
        SDL_MinimizeWindow(m_window);
    else if (!iconic && minimized)
        SDL_RestoreWindow(m_window);
}

// ---- [7] The clipboard: UTF-8 on the desktop, code page 1252 here

void SdlHost::set_clipboard_text(const std::string& text)
{
    if (!display_lost())
        SDL_SetClipboardText(base::cp1252_to_utf8(text).c_str());
}

std::string SdlHost::clipboard_text()
{
    if (display_lost())
        return {};
    char* utf8 = SDL_GetClipboardText();
    std::string text = utf8 ? cp1252_from_desktop(utf8) : std::string();
    SDL_free(utf8);
    return text;
}

// ---- [8] Frame times

void SdlHost::note_input(const SDL_Event& event, std::chrono::steady_clock::time_point taken)
{
    if (!m_frame_times || m_input_kind)
        return;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        m_input_kind = "motion";
        break;
    case SDL_MOUSEBUTTONDOWN:
        m_input_kind = "mousedown";
        break;
    case SDL_MOUSEBUTTONUP:
        m_input_kind = "mouseup";
        break;
    case SDL_MOUSEWHEEL:
        m_input_kind = "wheel";
        break;
    case SDL_KEYDOWN:
        m_input_kind = "keydown";
        break;
    case SDL_KEYUP:
        m_input_kind = "keyup";
        break;
    case SDL_TEXTINPUT:
        m_input_kind = "text";
        break;
    default:
        m_input_kind = "window";
        break;
    }
    m_input_taken = taken;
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
