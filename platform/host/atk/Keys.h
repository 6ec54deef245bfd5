// Keys as assistive technology hears them: X key symbols, X modifier state, hardware
// key codes and a text, as a GTK program's keys reach ATK's key-event listeners.
#pragma once

#include "base/windef.h"

#include <cstdint>
#include <string>

namespace host::atk {

// The X modifier bits the state carries.
enum KeyState : unsigned {
    kShiftMask = 1u << 0,
    kLockMask = 1u << 1,
    kControlMask = 1u << 2,
    kMod1Mask = 1u << 3, // Alt
    kMod2Mask = 1u << 4, // Num Lock
};

struct KeyEvent {
    bool press = true;
    unsigned keysym = 0;
    unsigned state = 0; // KeyState bits, as they were before the key
    unsigned keycode = 0; // the X server's (evdev) code of the key
    // The key's text when it types a graphic character (or with Ctrl), else its symbol's
    // name ("Return", "KP_Enter"), as GTK gives its listeners.
    std::string text;
    uint32_t time = 0; // milliseconds
};

// A virtual key as it would come from a US keyboard on an X server with evdev key
// codes, for hosts without a display of their own: the symbol Num Lock and Shift make
// of it, and `typed` (0: none) as its text; vk 0 is a key that types `typed` alone.
// `keypad`: the key is the keypad's (Enter, and arrows and the like without Num Lock).
// Keys without an X symbol give keysym 0.
KeyEvent KeyEventOf(
    UINT vk, bool press, char32_t typed, unsigned state, uint32_t time, bool keypad = false);

// The modifiers and locks the window system holds now, as X state bits.
unsigned HeldKeyState();

// The text listeners get for a key: `typed` (UTF-8) when it is a graphic character or
// Ctrl is held, else `name`.
std::string KeyText(const std::string& typed, const char* name, unsigned state);

}
