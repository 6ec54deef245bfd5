// The script language of the headless host: one command per line, '#' starts a
// comment. Lines are parsed one at a time (ScriptReader reads them).
#pragma once

#include "base/windef.h"
#include "user/Host.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace host {

struct KeyCombo {
    UINT vk = 0;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    char typed = 0; // the character the key types (cp1252), 0 for none
};

struct ScriptCommand {
    enum class Kind {
        Move,
        Down,
        Up,
        Click,
        DoubleClick,
        Drag,
        Wheel,
        Key,
        Type,
        ClickId,
        SysCommand,
        SysColor,
        Screenshot,
        Dump,
        Wait,
        Desktop,
    };
    Kind kind = Kind::Move;
    int line = 0;
    POINT from {};
    POINT to {};
    bool right = false;
    bool ctrl = false;
    bool shift = false;
    int amount = 0; // wheel notches, control id, system command, colour index, milliseconds
    COLORREF color = 0;
    KeyCombo key;
    user::DesktopEvent desktop {};
    std::string text; // typed text in cp1252, or a file name
};

struct ScriptError {
    std::string file;
    int line = 0; // 0: about the file as a whole
    std::string message;
    // "FILE:LINE: message" ("prismrow: message" for the whole file), with control
    // bytes and malformed UTF-8 escaped.
    std::string to_string() const;
};

// A line longer than this is a bad line.
constexpr size_t k_max_script_line = size_t(1) << 20;
// Coordinates are clamped to what a mouse message carries.
constexpr int k_min_coordinate = -32768, k_max_coordinate = 32767;
// A longer turn of the wheel is clamped (it scrolls a list of millions of rows from end
// to end); the host sends it in as many WM_MOUSEWHEEL messages as their 16-bit delta
// needs.
constexpr int k_max_wheel_notches = 1000000;

// One line (without its line break): a command, nothing for a blank or comment line, or
// for a bad line nothing with *error saying what is wrong.
std::optional<ScriptCommand> ParseScriptLine(std::string_view line, int number, std::string* error);

// "shift+Tab", "alt+space", "ctrl+a", "F4", "x", ...: nothing for an unknown name.
std::optional<KeyCombo> ParseKeyCombo(std::string_view combo);
// "syscolor INDEX RRGGBB".
std::string SysColorLine(int index, COLORREF color);
// The name ParseKeyCombo reads back as that key with those modifiers (the character it
// types aside); nothing for a key the script language has no name for.
std::optional<std::string> KeyComboName(const KeyCombo& key);

}
