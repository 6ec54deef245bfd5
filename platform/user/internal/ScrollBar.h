// The standard scroll bars of windows with WS_VSCROLL / WS_HSCROLL: their values per
// window, painting into the window DC and the mouse loop of a press (declared with the
// non-client area in user/internal/NonClient.h).
#pragma once

#include "user/internal/NonClient.h"
#include "user/internal/ScrollBarLayout.h"

namespace user {

// The values of the window's SB_VERT or SB_HORZ bar, made with the defaults on first use;
// null for a bad handle or bar. Look it up again after any message that may run
// application code.
ScrollBarValues* scroll_bar_values(HWND hwnd, int bar);

// Paints one bar now, when the window has it and is visible.
void redraw_scroll_bar(HWND hwnd, int bar);

// Forgets the bars of a window that is going away.
void DestroyWindowScrollBars(HWND hwnd);

}
