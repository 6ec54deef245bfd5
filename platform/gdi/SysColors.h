// The system colours (classic Windows Standard scheme at start) and the hook the
// window system sets to repaint when SetSysColors changes them, as Windows sends
// WM_SYSCOLORCHANGE and repaints every window.
#pragma once

#include "base/windef.h"

namespace gdi {

constexpr int k_sys_color_count = 25;

// The colour of a valid index; CLR_INVALID otherwise.
COLORREF sys_color(int index);
void SetSysColorChangeHook(void (*hook)());
// Puts every colour back to the Windows Standard scheme (tests start from it).
void ResetSysColors();

}
