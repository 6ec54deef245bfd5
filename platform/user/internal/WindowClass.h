// Registered window classes: procedure, styles, brush, icons, extra bytes. Names are
// matched without regard to case, as Windows does; classes live until unregistered.
#pragma once

#include "user/winuser.h"

#include <cstdint>
#include <string>
#include <vector>

namespace user {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wnd_extra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON icon_small = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    std::vector<uint8_t> class_extra;
    int windows = 0; // live windows of the class; a class in use cannot be unregistered
};

// By name, or by atom for MAKEINTATOM values; null when not registered.
WindowClass* find_window_class(LPCSTR name);

}
