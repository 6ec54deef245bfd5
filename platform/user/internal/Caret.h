// The caret: one per thread, drawn by inverting its pixels in its window, blinking on a
// system timer of that window.
#pragma once

#include "user/winuser.h"

namespace user {

// The caret goes with the window it belongs to, without drawing.
void caret_window_destroyed(HWND);

}
