/*
 * Collects what an X server can say about the desktop's scale: the XSETTINGS property, the Xft.dpi
 * resource and the monitor's physical size. It uses a short-lived connection of its own and fills
 * in the matching fields of the sources, without choosing between them. If the connection can't be
 * opened, the sources stay as they were.
 */
#include "host/sdl/internal/X11Scale.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xrandr.h>
#include <algorithm>
#include <optional>
#include <string>

namespace host {

namespace {

void read_xsettings(Display* display, ScaleSources& sources)
{
    // The selection is named per screen: screen 0 gives _XSETTINGS_S0. Its owner is the window
    // that carries the settings.
    std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
    Window owner = XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False));
    if (owner == None)
        return;
    Atom settings = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    // Stays null when nothing is returned; data of an unexpected type or format is not parsed but
    // still has to be freed below.
    unsigned char* data = nullptr;
    // A manager that has just gone away leaves an error, which the handlers ignore.
    if (XGetWindowProperty(display, owner, settings, 0, 1 << 16, False, settings, &type, &format,
            &count, &after, &data)
            == Success
        && data && type == settings && format == 8) {
        XSettingsScale scale = ParseXSettings(data, count);
        sources.xsettings_scale = scale.window_scaling_factor;
        sources.xsettings_dpi = scale.dpi;
    }
    if (data)
        XFree(data);
}

void read_resource_dpi(Display* display, ScaleSources& sources)
{
    const char* resources = XResourceManagerString(display);
    if (!resources)
        return;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database)
        return;
    char* type = nullptr;
    XrmValue value {};
    // The value points into the database, so it is converted to a number before the database is
    // destroyed.
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        sources.resource_dpi = ResolutionFrom(value.addr);
    XrmDestroyDatabase(database);
}

// RandR's monitor at the point, with the size its EDID gives. A server with a single
// monitor also has a core screen size, 96 dpi unless it was set (Xvfb -dpi, Xorg's
// DisplaySize), which RandR does not follow: the higher of the two counts.
void read_monitor_dpi(Display* display, ScaleSources& sources, int x, int y)
{
    // The count stays 0 without RandR, which leaves the core screen size as the source.
    int screen = DefaultScreen(display), count = 0, event_base = 0, error_base = 0;
    XRRMonitorInfo* monitors = nullptr;
    if (XRRQueryExtension(display, &event_base, &error_base))
        monitors = XRRGetMonitors(display, RootWindow(display, screen), True, &count);
    std::optional<double> monitor;
    for (int i = 0; i < count && !monitor; ++i) {
        const XRRMonitorInfo& m = monitors[i];
        // The right and bottom edges are exclusive: with two 1920-wide monitors side by side, x =
        // 1920 belongs to the second alone.
        if (x >= m.x && x < m.x + m.width && y >= m.y && y < m.y + m.height)
            monitor = MonitorDpi(m.width, m.height, m.mwidth, m.mheight);
    }
    if (monitors)
        XRRFreeMonitors(monitors);
    std::optional<double> core;
    // With several monitors the core size spans them all and says nothing about one, so it is left
    // out.
    if (count <= 1)
        core = MonitorDpi(DisplayWidth(display, screen), DisplayHeight(display, screen),
            DisplayWidthMM(display, screen), DisplayHeightMM(display, screen));
    // With 96 from RandR and 144 from the core size, 144 is stored; if just one is known it is
    // taken, and if neither is, the field becomes empty.
    sources.monitor_dpi = monitor && core ? std::max(*monitor, *core) : monitor ? monitor : core;
}

}

void ReadX11Scale(ScaleSources& sources, int x, int y)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    read_xsettings(display, sources);
    read_resource_dpi(display, sources);
    read_monitor_dpi(display, sources, x, y);
    XCloseDisplay(display);
}

}
