// The key combinations of a script's `key` lines: "shift+Tab", "alt+space", "ctrl+a",
// "F4", "x", ...
#pragma once

#include "base/windef.h"

#include <optional>
#include <string>
#include <string_view>

namespace host::script {

struct KeyCombo {
    UINT vk = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    char32_t typed = 0; // the character the key types, 0 for none
};

// Nothing for an unknown name.
std::optional<KeyCombo> ParseKeyCombo(std::string_view combo);
// The name ParseKeyCombo reads back as that key with those modifiers (the character it
// types aside); nothing for a key the script language has no name for.
std::optional<std::string> KeyComboName(const KeyCombo& key);

}
