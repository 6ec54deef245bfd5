// The script language of the headless host: one command per line, '#' starts a
// comment. A script is parsed whole before the program starts, so a bad line stops
// the run before anything happens.
#pragma once

#include "base/windef.h"

#include <optional>
#include <string>
#include <vector>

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
    std::string text; // typed text in cp1252, or a file name
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

struct ScriptError {
    std::string file;
    int line;
    std::string message;
    std::string to_string() const;
};

// Parses the text of a script named `file`; the first bad line is reported.
std::optional<Script> ParseScript(const std::string& file, const std::string& text, ScriptError* error);
// Reads and parses a file ("-" is standard input).
std::optional<Script> LoadScript(const std::string& file, ScriptError* error);

// "shift+Tab", "alt+space", "ctrl+a", "F4", "x", ...: nothing for an unknown name.
std::optional<KeyCombo> ParseKeyCombo(const std::string& combo);

}
