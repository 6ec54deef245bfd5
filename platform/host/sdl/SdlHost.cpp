// The window host's life: opening SDL on the desktop's display, the scale, noticing
// that the display went away. The window and its frames, the events and the desktop's
// requests each have a file of their own, as an SDL video driver splits them.
#include "host/sdl/SdlHost.h"

#include "host/sdl/internal/DesktopScale.h"
#include "host/sdl/internal/WaylandDesktop.h"
#include "host/sdl/internal/WindowCanvas.h"
#include "host/sdl/internal/X11Desktop.h"
#include "host/sdl/internal/X11Scale.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

bool named(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// The drivers to try, in order: the one SDL_VIDEODRIVER names, else one for each
// display named, X11 first.
std::vector<std::string> drivers_to_try()
{
    if (named("SDL_VIDEODRIVER"))
        return { std::getenv("SDL_VIDEODRIVER") };
    std::vector<std::string> drivers;
    if (named("DISPLAY"))
        drivers.push_back("x11");
    if (named("WAYLAND_DISPLAY"))
        drivers.push_back("wayland");
    return drivers;
}

// Whether the display the driver opens accepts a client, asked before SDL does so
// that a failure is told in our words.
bool can_connect(const std::string& driver, std::string* why_not)
{
    if (driver == "x11")
        return X11Desktop::CanConnect(why_not);
    if (driver == "wayland")
        return WaylandDesktop::CanConnect(why_not);
    return true;
}

void set_hints(const std::string& driver)
{
    // SDL's X11 window surface goes through OpenGL by default: slow to start, much
    // memory, and the window is made twice. Its native shared-memory path is exact.
    // Wayland has no such path: there SDL would give no surface at all.
    if (driver == "x11")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The frame is the program's own: no decorations from libdecor (nor its complaint
    // that it found no plugins). Named as strings: SDL before 2.0.22 (Ubuntu 22.04) has
    // no macros for them.
    SDL_SetHint("SDL_VIDEO_WAYLAND_ALLOW_LIBDECOR", "0");
    // The desktop's close request is the window's, for the active dialog; SDL_QUIT is
    // then only a signal's.
    SDL_SetHint("SDL_QUIT_ON_LAST_WINDOW_CLOSE", "0");
    // A click that brings the window to the front is a click, as on Windows (the
    // window system's WM_MOUSEACTIVATE decides); SDL would drop it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The desktop finds prismrow.desktop (StartupWMClass, Wayland app id) by this class;
    // SDL would take it from the executable's name.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", SdlHost::kWindowClass, 1);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", SdlHost::kWindowClass, 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
}

// SDL on one driver; false with the reason when it does not start or would show no
// window a person sees (SDL falls back to its offscreen driver unless asked for it).
bool start_sdl(const std::string& driver, std::string* why_not)
{
    if (!can_connect(driver, why_not))
        return false;
    set_hints(driver);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        *why_not = "cannot open a window with SDL's " + driver + " driver: " + SDL_GetError();
        return false;
    }
    if (driver_is_virtual(SDL_GetCurrentVideoDriver()) && !driver_is_virtual(driver.c_str())) {
        *why_not = "SDL's " + driver + " driver shows no window";
        SDL_Quit();
        return false;
    }
    return true;
}

}

std::unique_ptr<SdlHost> SdlHost::Open(const Settings& settings, std::string* why_not)
{
    X11Desktop::InstallErrorHandlers();
    std::string failures;
    for (const std::string& driver : drivers_to_try()) {
        std::string why;
        if (start_sdl(driver, &why))
            return std::unique_ptr<SdlHost>(new SdlHost(settings));
        failures += (failures.empty() ? "" : "; ") + why;
    }
    *why_not = failures.empty() ? "no display to open a window on" : failures;
    return nullptr;
}

SdlHost::SdlHost(const Settings& settings)
    : m_asked_scale(settings.scale)
    , m_announce(settings.announce)
    , m_frame_times(std::getenv("PRISMROW_FRAME_TIMES") != nullptr)
{
}

SdlHost::~SdlHost()
{
    // With the X display gone every X call fails or ends the process; SDL's state stays
    // until the process ends.
    if (X11Desktop::Lost())
        return;
    m_canvas.reset();
    m_connection.reset();
    if (m_window)
        SDL_DestroyWindow(m_window);
    SDL_Quit();
}

// The scale asked for, else the desktop's (GDK_SCALE, XSETTINGS, Xft.dpi, the monitor's
// size; on Wayland the output's), but never so large that the window leaves the
// monitor's usable area, in its pixels; a scale the user asked for is reduced with a
// line saying so.
void SdlHost::choose_scale(const gdi::Bitmap& screen, int output_scale)
{
    SDL_Rect usable {};
    bool bounded = SDL_GetDisplayUsableBounds(0, &usable) == 0;
    ScaleSources sources;
    sources.option = m_asked_scale;
    sources.gdk_scale = std::getenv("GDK_SCALE");
    sources.qt_scale_factor = std::getenv("QT_SCALE_FACTOR");
    if (m_x11)
        ReadX11Scale(sources, usable.x + usable.w / 2, usable.y + usable.h / 2);
    else if (output_scale > 1)
        sources.output_scale = output_scale;
    m_scale = ChooseScale(sources);
    // Without the monitor's size, no more than --scale could ask for.
    constexpr int kLargestUnbounded = 8;
    long width = long(usable.w) * output_scale, height = long(usable.h) * output_scale;
    int fits = bounded ? int(std::max(1L, std::min(width / screen.width, height / screen.height)))
                       : kLargestUnbounded;
    if (m_scale <= fits)
        return;
    if (m_asked_scale > 0)
        std::fprintf(stderr, "prismrow: --scale %d does not fit the screen (%ldx%ld); using %d\n",
            m_scale, width, height, fits);
    m_scale = fits;
}

bool SdlHost::can_serve_accessibility() const
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver_is(driver, "x11") || driver_is(driver, "wayland");
}

bool SdlHost::input_ended() { return m_quit || m_window_failed || display_lost(); }

// The connection may have found itself broken in any call since the last look.
bool SdlHost::display_lost()
{
    if (!m_display_lost && (X11Desktop::Lost() || (m_connection && m_connection->lost()))) {
        m_display_lost = true;
        std::fputs("prismrow: the display went away; the program ends\n", stderr);
    }
    return m_display_lost;
}

}
