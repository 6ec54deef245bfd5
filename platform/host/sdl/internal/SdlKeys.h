// SDL key codes as the window system's virtual keys.
#pragma once

#include "base/windef.h"

#include <SDL.h>

namespace host {

// 0 for a key the program has no use for. The keypad follows Num Lock as on Windows;
// AltGr gives no key at all: the window system must not take it for Alt (mnemonics,
// system keys), and what it types arrives as text.
UINT VirtualKeyFromSdl(const SDL_Keysym&, bool right_alt_is_altgr);

}
