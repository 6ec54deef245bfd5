// Input as the tests give it: running what is queued, key presses as a keyboard gives
// them, clicks at screen points, and client points on the screen.
#pragma once

#include "user/winuser.h"

#include <vector>

namespace test {

// Runs everything queued, painting included, as a message loop with nothing to wait for;
// with a dialog, messages go through IsDialogMessage first, as a dialog's loop sends them.
void pump(HWND dialog = nullptr);
// One key press and release with the modifiers held around it (VK_SHIFT, VK_CONTROL,
// VK_MENU).
void press(UINT vk, const std::vector<UINT>& modifiers = {});
// A left click at a screen point, the mouse moved there first.
void click_at(POINT screen);
POINT on_screen(HWND hwnd, POINT client);

}
