// The window host's life: opening SDL on the desktop's display, the scale, noticing
// that the display went away. The window and its frames, the events and the desktop's
// requests each have a file of their own, as an SDL video driver splits them.
#include "host/sdl/SdlHost.h"

#include "host/sdl/internal/X11Desktop.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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

}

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

bool SdlHost::can_serve_accessibility() const
{
    return driver_is(SDL_GetCurrentVideoDriver(), "x11");
}

bool SdlHost::input_ended() { return m_quit || display_lost(); }

// Xlib may have found the connection broken in any call since the last look.
bool SdlHost::display_lost()
{
    if (!m_display_lost && X11Desktop::Lost()) {
        m_display_lost = true;
        std::fputs("prismrow: the display went away; the program ends\n", stderr);
    }
    return m_display_lost;
}

}
