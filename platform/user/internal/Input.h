// Hardware input as the host injects it, and how retrieving it from the queue turns it
// into window messages: hit testing, capture, mouse activation, key state.
#pragma once

#include "user/Host.h"
#include "user/winuser.h"

#include <array>

namespace user {

struct KeyState {
    // 0x80: down, 0x01: toggled. `now` follows the retrieved messages (GetKeyState),
    // `async` the injected events (GetAsyncKeyState).
    std::array<BYTE, 256> now {};
    std::array<BYTE, 256> async {};
    POINT cursor {};
    UINT lone_menu_key = 0; // VK_MENU or VK_F10 pressed with nothing else since
};

// The last press that could begin a double click.
struct LastPress {
    bool valid = false;
    MouseButton button = MouseButton::Left;
    POINT pt {};
    DWORD time = 0;
};

// The message the event gives, or false when it gives none (a disabled target, no
// window under the cursor, no focus). With `remove` it also does what retrieving the
// message does on Windows: updates GetKeyState, sends WM_MOUSEACTIVATE (which may
// activate and may eat the click) and WM_SETCURSOR.
bool route_input(const InputEvent& event, bool remove, MSG* out);

// The window the mouse would hit at `screen` (WM_NCHITTEST decides, HTTRANSPARENT
// passes through), with its hit-test code; null when none.
HWND hit_window(POINT screen, LRESULT* hit_code);

// Where the cursor last was.
POINT cursor_position();

// Alt (VK_MENU) or F10 pressed and released with no other key or button between, as
// retrieved from the queue: the release then enters menu mode. Taking it forgets it;
// a menu loop that closes on the press forgets it, so that its release does not open
// menu mode again.
bool take_lone_menu_key(UINT vk);
void forget_lone_menu_key();

}
