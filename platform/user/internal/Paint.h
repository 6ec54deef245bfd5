// Update regions, the paint cycle and the device contexts handed to windows.
#pragma once

#include "gdi/Region.h"
#include "user/internal/Window.h"

namespace user {

// RedrawWindow on one window. `region` is in the window's own coordinates; null means
// the whole client area, or the whole window with RDW_FRAME.
void redraw_window(HWND hwnd, const gdi::Region* region, UINT flags);
// Everything of the window and its descendants, frame included, erased.
void invalidate_all(HWND hwnd);
// The area of `rect` (the parent's client coordinates) in the parent and the siblings
// below it, erased: what a child leaves behind when it moves or hides.
void expose_in_parent(Window& parent, const RECT& rect);

bool needs_paint(const Window& window);
// The next window to get WM_PAINT: parents before children, top-level windows in z-order.
HWND find_window_to_paint(HWND filter);
// WM_PAINT now for the window (and its children as RedrawWindow's flags choose) when
// something is invalid.
void update_now(HWND hwnd, UINT flags);

// The visible part of the window (or of its client area), in its top-level window's
// coordinates: clipped by its ancestors' client areas, and by siblings and children as
// WS_CLIPSIBLINGS and WS_CLIPCHILDREN ask.
gdi::Region visible_region(const Window& window, bool client_only);

// A DC handed out for a window, or for the screen (null hwnd).
struct DcRecord {
    HDC hdc;
    HWND hwnd;
    HWND top_level;
    gdi::Region clip;
};

// A DC on the window's top-level framebuffer: its client area or (whole_window) all
// of it, clipped to its visible part and, when given, to `limit` (in the DC's own
// coordinates). What it may draw counts as damage to the screen.
HDC open_dc(Window& window, bool whole_window, const gdi::Region* limit);
bool close_dc(HDC hdc);
// DeleteDC on every DC still out for a top-level window that goes away.
void drop_dcs_of(HWND top_level);

}
