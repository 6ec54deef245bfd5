// Focus, activation and capture as windows appear, disappear and are clicked.
#pragma once

#include "user/internal/Window.h"

namespace user {

// A visible, enabled, not minimised top-level window that is not being destroyed.
bool can_activate(const Window* w);
// Makes a top-level window the active one (WM_NCACTIVATE and WM_ACTIVATE to the old
// and then the new one, the new one raised); false when it cannot be activated. While
// the desktop's focus is elsewhere only a click activates (and brings the application
// back); otherwise the window is raised and made active once the desktop returns.
bool activate_window(HWND hwnd, WORD how);
// Tells the active window it no longer is (WM_NCACTIVATE, then WM_ACTIVATE with `next`).
void deactivate(HWND old, HWND next);
// Moves focus, activation and capture away from a window (and its descendants) that is
// being hidden, minimised or destroyed.
void leave_window(HWND hwnd);
// Raises a top-level window, with the windows it owns above it.
void bring_to_top(HWND hwnd);

}
