// The desktop module, prismrow-desktop.so: the SDL2 window host and the accessibility
// bridge, with the libraries they bring (SDL2, X11, GLib, ATK, D-Bus). The program loads
// it only when a run needs a window or the accessibility bus, so that a headless run
// starts without them. The module takes the window system from the program itself.
#pragma once

#include "user/Host.h"

#include <functional>
#include <optional>
#include <string>

namespace host::desktop {

struct WindowSettings {
    int scale = 0; // 0: follow the desktop's scale
    bool announce = false; // print "window XID", "frame" and "focus" for test drivers
};

// The program's run once its host is in place; its exit status.
using Program = std::function<int()>;

// What the module offers, found under the name kEntry.
struct Entry {
    // Runs `program` in a window on the desktop, serving the accessibility bus where the
    // window host can; nothing, with the reason in the program's words, when no display
    // named can be opened. Null in a build without the window host.
    std::optional<int> (*run_in_window)(const WindowSettings& settings,
        const std::string& application, const Program& program, std::string* why_not);
    // Runs `program` on `host`, a host that never sleeps, serving the accessibility bus
    // between its inputs where the desktop has one.
    int (*run_served)(user::Host& host, const std::string& application, const Program& program);
};

constexpr const char* kModule = "prismrow-desktop.so";
constexpr const char* kEntry = "prismrow_desktop_entry";

// The module's entry, loaded on the first call; null, with the reason, when it cannot be.
const Entry* Load(std::string* why_not);

}
