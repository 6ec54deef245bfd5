/*
 * Translates between a script's key names and virtual-key codes, in both directions. ParseKeyCombo
 * peels modifiers off the front, looks the remainder up in a table and falls back to a single
 * letter or digit. KeyComboName goes through the same table and puts the modifiers back in front,
 * so an entry added there serves both directions. Neither keeps state between calls.
 */
#include "host/script/Keys.h"

#include "user/WinMessages.h"

#include <cctype>

namespace host::script {

namespace {

struct NamedKey {
    const char* name;
    UINT vk;
    char32_t typed;
};

constexpr NamedKey k_named_keys[] = {
    { "Tab", VK_TAB, 0 },
    { "Return", VK_RETURN, 0 },
    { "Escape", VK_ESCAPE, 0 },
    { "space", VK_SPACE, ' ' },
    { "Up", VK_UP, 0 },
    { "Down", VK_DOWN, 0 },
    { "Home", VK_HOME, 0 },
    { "End", VK_END, 0 },
    { "Prior", VK_PRIOR, 0 },
    { "Next", VK_NEXT, 0 },
    { "Left", VK_LEFT, 0 },
    { "Right", VK_RIGHT, 0 },
    { "Delete", VK_DELETE, 0 },
    { "BackSpace", VK_BACK, 0 },
    { "Insert", VK_INSERT, 0 },
    { "F1", VK_F1, 0 },
    { "F2", VK_F2, 0 },
    { "F3", VK_F3, 0 },
    { "F4", VK_F4, 0 },
    { "F5", VK_F5, 0 },
    { "F6", VK_F6, 0 },
    { "F7", VK_F7, 0 },
    { "F8", VK_F8, 0 },
    { "F9", VK_F9, 0 },
    { "F10", VK_F10, 0 },
    { "F11", VK_F11, 0 },
    { "F12", VK_F12, 0 },
    // A modifier pressed alone: a fresh Alt closes an open menu.
    { "Shift", VK_SHIFT, 0 },
    { "Control", VK_CONTROL, 0 },
    { "Alt", VK_MENU, 0 },
};

}

std::optional<KeyCombo> ParseKeyCombo(std::string_view combo)
{
    KeyCombo key;
    std::string_view rest = combo;
    // A plus that comes first or last in what remains ends the loop: "ctrl+" stays whole as the
    // key's name, matches nothing and is refused.
    for (;;) {
        size_t plus = rest.find('+');
        if (plus == std::string_view::npos || plus == 0 || plus + 1 == rest.size())
            break;
        std::string_view modifier = rest.substr(0, plus);
        if (modifier == "shift")
            key.shift = true;
        else if (modifier == "ctrl")
            key.ctrl = true;
        else if (modifier == "alt")
            key.alt = true;
        else
            return std::nullopt;
        rest.remove_prefix(plus + 1);
    }
    for (const auto& named : k_named_keys) {
        if (rest == named.name) {
            key.vk = named.vk;
            key.typed = named.typed;
            return key;
        }
    }
    if (rest.size() != 1 || !std::isalnum(static_cast<unsigned char>(rest[0])))
        return std::nullopt;
    char ch = rest[0];
    // Virtual-key codes of letters and digits equal their uppercase ASCII codes: "a" gives 0x41
    // typing 'a', "shift+a" the same code typing 'A'.
    key.vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(ch)));
    key.typed = static_cast<unsigned char>(
        key.shift && std::isalpha(static_cast<unsigned char>(ch)) ? std::toupper(ch) : ch);
    return key;
}

std::optional<std::string> KeyComboName(const KeyCombo& key)
{
    std::string name;
    for (const auto& named : k_named_keys)
        if (named.vk == key.vk)
            name = named.name;
    bool letter = key.vk >= 'A' && key.vk <= 'Z', digit = key.vk >= '0' && key.vk <= '9';
    if (letter || digit)
        name = std::string(1, static_cast<char>(letter ? key.vk - 'A' + 'a' : key.vk));
    if (name.empty())
        return std::nullopt;
    // The modifiers come out in one fixed order though ParseKeyCombo takes them in any:
    // "shift+ctrl+a" is written back as "ctrl+shift+a".
    return std::string(key.ctrl ? "ctrl+" : "") + (key.alt ? "alt+" : "")
        + (key.shift ? "shift+" : "") + name;
}

}
