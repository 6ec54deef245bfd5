// SDL key codes as the window system's virtual keys.
#pragma once

#include "base/windef.h"

#include <SDL.h>

namespace host {

// 0 for a key the program has no use for.
UINT VirtualKeyFromSdl(SDL_Keycode);

}
