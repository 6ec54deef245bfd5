// The system colours (classic Windows Standard scheme at start). The window system's
// SetSysColors changes them here and then repaints.
#pragma once

#include "base/windef.h"

#include <array>

namespace gdi {

constexpr int k_sys_color_count = 25;

// The classic Windows Standard scheme, the colours at start.
std::array<COLORREF, k_sys_color_count> windows_standard_colors() noexcept;
// The colour of a valid index; CLR_INVALID otherwise.
COLORREF sys_color(int index);
// All or nothing: false, changing no colour, for a bad count, array or index. The
// colours are stored without their top byte, which is not part of an RGB value.
bool set_sys_colors(int count, const INT* indexes, const COLORREF* colors);
// Puts every colour back to the Windows Standard scheme (tests start from it).
void ResetSysColors();

}
