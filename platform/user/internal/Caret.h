// The caret: one per thread, drawn by inverting its pixels in its window, blinking on a
// system timer of that window.
#pragma once

#include "user/winuser.h"

namespace user {

struct Caret {
    HWND owner = nullptr;
    int width = 0;
    int height = 0;
    POINT pos {};
    int hide_count = 1; // a new caret is hidden until ShowCaret
    bool drawn = false; // its pixels are inverted now
};

// The caret goes with the window it belongs to, without drawing.
void caret_window_destroyed(HWND);

}
