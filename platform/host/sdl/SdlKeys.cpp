/*
 * Turns one SDL key event's symbol and modifiers into a single virtual key. Contiguous runs of
 * codes (letters, digits, F1 to F12) are mapped by offset, the keypad goes through a helper that
 * depends on Num Lock, and the rest is a plain switch. Nothing is remembered between calls, so Num
 * Lock comes from the modifiers carried by the event itself.
 */
#include "host/sdl/internal/SdlKeys.h"

#include "user/WinMessages.h"

namespace host {

namespace {

UINT keypad_key(SDL_Keycode key, bool num_lock)
{
    // SDL numbers keypad 1 to 9 in a row but puts 0 after 9, so 0 has its own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        if (num_lock)
            return VK_NUMPAD0 + 1 + (key - SDLK_KP_1);
        // Indexed by digit minus one, so the order must stay that of the digits: keypad 7 gives
        // index 6, VK_HOME, where Num Lock would give VK_NUMPAD7.
        static constexpr UINT navigation[]
            = { VK_END, VK_DOWN, VK_NEXT, VK_LEFT, VK_CLEAR, VK_RIGHT, VK_HOME, VK_UP, VK_PRIOR };
        return navigation[key - SDLK_KP_1];
    }
    switch (key) {
    case SDLK_KP_0:
        return num_lock ? VK_NUMPAD0 : VK_INSERT;
    case SDLK_KP_PERIOD:
        return num_lock ? VK_DECIMAL : VK_DELETE;
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_KP_PLUS:
        return VK_ADD;
    case SDLK_KP_MINUS:
        return VK_SUBTRACT;
    case SDLK_KP_MULTIPLY:
        return VK_MULTIPLY;
    case SDLK_KP_DIVIDE:
        return VK_DIVIDE;
    default:
        return 0;
    }
}

}

UINT VirtualKeyFromSdl(const SDL_Keysym& keysym, bool right_alt_is_altgr)
{
    SDL_Keycode key = keysym.sym;
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + (key - SDLK_F1);
    // Zero means the key is not on the keypad, and the search goes on below.
    if (UINT vk = keypad_key(key, keysym.mod & KMOD_NUM))
        return vk;
    switch (key) {
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_RETURN:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_END:
        return VK_END;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_HELP:
        return VK_HELP;
    case SDLK_PAUSE:
        return VK_PAUSE;
    case SDLK_CAPSLOCK:
        return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR:
        return VK_NUMLOCK;
    case SDLK_SCROLLLOCK:
        return VK_SCROLL;
    case SDLK_LSHIFT:
    // Left and right share one code, so callers can't tell the sides apart.
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
        return VK_MENU;
    case SDLK_RALT:
        return right_alt_is_altgr ? 0 : VK_MENU;
    case SDLK_APPLICATION:
        return VK_APPS;
    default:
        return 0;
    }
}

}
