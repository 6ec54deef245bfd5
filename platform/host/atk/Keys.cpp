/*
 * Turns a virtual key, an X modifier state and a typed character into the key event that listeners
 * get. KeyEventOf copies what the caller knows, describe adds symbol, code and name from the
 * constant tables or by arithmetic, and KeyText then picks the typed character or the name as the
 * text. HeldKeyState samples the modifiers separately, so a caller takes it first and passes the
 * result in as the state. Nothing is kept between calls.
 */
#include "host/atk/Keys.h"

#include "base/Utf8.h"
#include "user/WinMessages.h"
#include "user/winuser.h"

#include <glib.h>
#include <utility>

namespace host::atk {

namespace {

// A table row: vk is what describe matches, the rest is copied out. The keycode is an X one, 8
// above the kernel's evdev code, so Escape is 9 and not 1.
struct XKey {
    UINT vk;
    unsigned keysym;
    unsigned keycode;
    const char* name;
};

// The keys the window system knows that type nothing, with a US keyboard's evdev codes.
constexpr XKey k_keys[] = {
    { VK_BACK, 0xff08, 22, "BackSpace" },
    { VK_TAB, 0xff09, 23, "Tab" },
    { VK_RETURN, 0xff0d, 36, "Return" },
    { VK_ESCAPE, 0xff1b, 9, "Escape" },
    { VK_SPACE, 0x20, 65, "space" },
    { VK_PRIOR, 0xff55, 112, "Prior" },
    { VK_NEXT, 0xff56, 117, "Next" },
    { VK_END, 0xff57, 115, "End" },
    { VK_HOME, 0xff50, 110, "Home" },
    { VK_LEFT, 0xff51, 113, "Left" },
    { VK_UP, 0xff52, 111, "Up" },
    { VK_RIGHT, 0xff53, 114, "Right" },
    { VK_DOWN, 0xff54, 116, "Down" },
    { VK_INSERT, 0xff63, 118, "Insert" },
    { VK_DELETE, 0xffff, 119, "Delete" },
    { VK_CLEAR, 0xff9d, 84, "KP_Begin" },
    { VK_SHIFT, 0xffe1, 50, "Shift_L" },
    { VK_CONTROL, 0xffe3, 37, "Control_L" },
    { VK_MENU, 0xffe9, 64, "Alt_L" },
    { VK_CAPITAL, 0xffe5, 66, "Caps_Lock" },
    { VK_NUMLOCK, 0xff7f, 77, "Num_Lock" },
    { VK_SCROLL, 0xff14, 78, "Scroll_Lock" },
    { VK_PAUSE, 0xff13, 127, "Pause" },
    { VK_APPS, 0xff67, 135, "Menu" },
    { VK_HELP, 0xff6a, 146, "Help" },
    { VK_DECIMAL, 0xffae, 91, "KP_Decimal" },
    { VK_ADD, 0xffab, 86, "KP_Add" },
    { VK_SUBTRACT, 0xffad, 82, "KP_Subtract" },
    { VK_MULTIPLY, 0xffaa, 63, "KP_Multiply" },
    { VK_DIVIDE, 0xffaf, 106, "KP_Divide" },
};

// The keypad's keys that share a virtual key with others (Windows tells them apart by
// the extended-key flag): Enter, and the navigation keys without Num Lock.
constexpr XKey k_keypad_keys[] = {
    { VK_RETURN, 0xff8d, 104, "KP_Enter" },
    { VK_HOME, 0xff95, 79, "KP_Home" },
    { VK_UP, 0xff97, 80, "KP_Up" },
    { VK_PRIOR, 0xff9a, 81, "KP_Prior" },
    { VK_LEFT, 0xff96, 83, "KP_Left" },
    { VK_CLEAR, 0xff9d, 84, "KP_Begin" },
    { VK_RIGHT, 0xff98, 85, "KP_Right" },
    { VK_END, 0xff9c, 87, "KP_End" },
    { VK_DOWN, 0xff99, 88, "KP_Down" },
    { VK_NEXT, 0xff9b, 89, "KP_Next" },
    { VK_INSERT, 0xff9e, 90, "KP_Insert" },
    { VK_DELETE, 0xff9f, 91, "KP_Delete" },
};

// Rows of the letter keys, left to right, from the first key's code on.
constexpr struct {
    // Lower case, in the physical order of the keys, because a letter's place in the string is
    // added to first_code.
    const char* letters;
    unsigned first_code;
} k_letter_rows[] = { { "qwertyuiop", 24 }, { "asdfghjkl", 38 }, { "zxcvbnm", 52 } };

// The 0 key stands to the right of 9 on the keyboard, so index 0 has the highest code.
constexpr unsigned k_digit_codes[] = { 19, 10, 11, 12, 13, 14, 15, 16, 17, 18 }; // 0..9
constexpr unsigned k_keypad_codes[] = { 90, 87, 88, 89, 83, 84, 85, 79, 80, 81 }; // KP_0..9
// Indexed by digit for a US layout: 2 gives '@'. The characters double as key symbols, since X
// symbols equal the character codes in this range.
constexpr char k_shifted_digits[] = ")!@#$%^&*(";
constexpr const char* k_digit_names[] = { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" };
// Must stay in the same order as k_shifted_digits, or a key's name would contradict its symbol.
constexpr const char* k_shifted_digit_names[] = { "parenright", "exclam", "at", "numbersign",
    "dollar", "percent", "asciicircum", "ampersand", "asterisk", "parenleft" };
constexpr const char* k_keypad_names[]
    = { "KP_0", "KP_1", "KP_2", "KP_3", "KP_4", "KP_5", "KP_6", "KP_7", "KP_8", "KP_9" };

// Expects a lower-case letter: 'd' is third in the row that starts at 38, so its code is 40. A
// character in none of the rows gives 0.
unsigned letter_code(char letter)
{
    for (const auto& row : k_letter_rows)
        for (unsigned i = 0; row.letters[i]; ++i)
            if (row.letters[i] == letter)
                return row.first_code + i;
    return 0;
}

// Fills the symbol, code and name of `vk`; false for a key no X keyboard has. A
// character typed without a key (vk 0) has its character's symbol and no code.
bool describe(
    UINT vk, char32_t typed, bool keypad, unsigned state, KeyEvent& key, std::string& name)
{
    // The keypad's table goes first because its virtual keys are also in k_keys: keypad Enter
    // would otherwise come out as Return with code 36. A keypad key missing here, such as VK_ADD,
    // falls through to the later cases.
    for (const XKey& known : k_keypad_keys) {
        if (keypad && known.vk == vk) {
            key.keysym = known.keysym;
            key.keycode = known.keycode;
            name = known.name;
            return true;
        }
    }
    if (!vk && typed) {
        // Printable Latin-1 characters are their own X symbols; others are offset by 0x1000000, so
        // U+20AC becomes 0x10020ac.
        bool latin1 = (typed >= 0x20 && typed < 0x7f) || (typed >= 0xa0 && typed <= 0xff);
        key.keysym = latin1 ? unsigned(typed) : 0x1000000 + unsigned(typed);
        return true;
    }
    bool shift = state & kShiftMask;
    if (vk >= 'A' && vk <= 'Z') {
        char lower = char('a' + (vk - 'A'));
        // Shift and Caps Lock cancel each other out: with both on, the letter is lower case.
        bool upper = shift != bool(state & kLockMask);
        char letter = upper ? char(vk) : lower;
        key.keysym = unsigned(letter);
        key.keycode = letter_code(lower);
        name.assign(1, letter);
        return true;
    }
    if (vk >= '0' && vk <= '9') {
        unsigned digit = vk - '0';
        // Caps Lock has no say over digits. Unshifted, the virtual key is already the digit's
        // ASCII code and so its symbol.
        key.keysym = shift ? unsigned(k_shifted_digits[digit]) : vk;
        key.keycode = k_digit_codes[digit];
        name = shift ? k_shifted_digit_names[digit] : k_digit_names[digit];
        return true;
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
        unsigned digit = vk - VK_NUMPAD0;
        key.keysym = 0xffb0 + digit;
        key.keycode = k_keypad_codes[digit];
        name = k_keypad_names[digit];
        return true;
    }
    if (vk >= VK_F1 && vk <= VK_F12) {
        unsigned n = vk - VK_F1;
        key.keysym = 0xffbe + n;
        // F1 to F10 have the consecutive codes 67 to 76, but F11 and F12 continue at 95 and 96.
        key.keycode = n < 10 ? 67 + n : 95 + (n - 10);
        name = "F" + std::to_string(n + 1);
        return true;
    }
    for (const XKey& known : k_keys) {
        if (known.vk != vk)
            continue;
        key.keysym = known.keysym;
        key.keycode = known.keycode;
        name = known.name;
        // X gives Tab with Shift a symbol of its own; the keycode stays that of Tab.
        if (vk == VK_TAB && shift) {
            key.keysym = 0xfe20;
            name = "ISO_Left_Tab";
        }
        return true;
    }
    return false;
}

}

unsigned HeldKeyState()
{
    const std::pair<int, unsigned> held[]
        = { { VK_SHIFT, kShiftMask }, { VK_CONTROL, kControlMask }, { VK_MENU, kMod1Mask } };
    const std::pair<int, unsigned> locks[]
        = { { VK_CAPITAL, kLockMask }, { VK_NUMLOCK, kMod2Mask } };
    unsigned state = 0;
    // The high bit tells that the key is down at this moment.
    for (const auto& [vk, bit] : held)
        if (GetAsyncKeyState(vk) & 0x8000)
            state |= bit;
    // Locks count by their toggle, the low bit, not by whether the key is down: Caps Lock stays in
    // the state after its key is released.
    for (const auto& [vk, bit] : locks)
        if (GetKeyState(vk) & 1)
            state |= bit;
    return state;
}

// A space is not a graphic character, so the space bar gives "space", but with Ctrl held it gives
// the typed " ". The test looks at the first character alone, and a null name gives an empty text.
std::string KeyText(const std::string& typed, const char* name, unsigned state)
{
    if (!typed.empty()
        && ((state & kControlMask)
            || g_unichar_isgraph(g_utf8_get_char_validated(typed.c_str(), -1))))
        return typed;
    return name ? name : "";
}

KeyEvent KeyEventOf(UINT vk, bool press, char32_t typed, unsigned state, uint32_t time, bool keypad)
{
    KeyEvent key;
    key.press = press;
    key.state = state;
    key.time = time;
    std::string name;
    // A key that cannot be described still carries press, state and time, with keysym 0 and an
    // empty text.
    if (!describe(vk, typed, keypad, state, key, name))
        return key;
    key.text = KeyText(typed ? base::utf8_of(typed) : std::string(), name.c_str(), state);
    return key;
}

}
