// Focus, activation and capture as windows appear, disappear and are clicked. Internal.
#pragma once

#include "user/Window.h"

namespace user {

// Makes a top-level window the active one (WM_NCACTIVATE and WM_ACTIVATE to the old
// and then the new one, the new one raised); false when it cannot be activated.
bool activate_window(HWND hwnd, WORD how);
// Moves focus, activation and capture away from a window (and its descendants) that is
// being hidden, minimised or destroyed.
void leave_window(HWND hwnd);
// Raises a top-level window, with the windows it owns above it.
void bring_to_top(HWND hwnd);

}
