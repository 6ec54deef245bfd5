/*
 * Turns one line of script text into a ScriptCommand, and writes key names and colour lines back
 * in the same notation. ParseScriptLine splits the line into words, drops a comment and hands the
 * rest to a LineParser made for that one line. parse_command then picks a branch by the verb and
 * fills the command through small checking helpers. A helper that refuses leaves its message in
 * m_error and returns false, and parse passes that message to the caller. The key table serves
 * both directions, reading a combination and naming one.
 */
#include "host/headless/Script.h"

#include "base/CodePage1252.h"
#include "host/process/Printable.h"
#include "user/WinMessages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <vector>

namespace host {

namespace {

struct NamedKey {
    const char* name;
    UINT vk;
    char typed;
};

// ParseKeyCombo searches by exact name, case included; KeyComboName searches by vk and keeps the
// last match, so of two names for one key the later would be written.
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

// An hour: a longer wait is a mistake, not a test.
constexpr int k_longest_wait = 3'600'000;

// Compared one by one because std::isspace must not be given a negative char, which a byte above
// 127 can be.
bool is_space(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// No word in the result is empty, so a caller that has a word may read its first character.
std::vector<std::string> split_words(std::string_view line)
{
    std::vector<std::string> words;
    for (size_t at = 0;;) {
        while (at < line.size() && is_space(line[at]))
            ++at;
        if (at == line.size())
            return words;
        size_t end = at;
        while (end < line.size() && !is_space(line[end]))
            ++end;
        words.emplace_back(line.substr(at, end - at));
        at = end;
    }
}

std::optional<int> parse_int(const std::string& word)
{
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // The whole word must be used up: "12px" stops at the p and is refused, as are an empty word,
    // a leading plus and a value too big for int.
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Numbers like WM_SYSCOMMAND's wParam may be written in hex (0xF060) and use all 32 bits.
// Only decimal numbers take a sign.
std::optional<long long> parse_number(const std::string& word)
{
    bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const char* begin = word.data() + (hex ? 2 : 0);
    const char* end = word.data() + word.size();
    // from_chars takes a minus sign in base 16 too, so without this test "0x-5" would pass as -5.
    if (hex && !std::isxdigit(static_cast<unsigned char>(*begin)))
        return std::nullopt;
    long long value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
    if (ec != std::errc() || ptr != end || begin == end)
        return std::nullopt;
    return value;
}

// A word of the script as an error message shows it: a long one is cut short.
std::string quoted(std::string_view word)
{
    // Counted in bytes: a word of 41 is shown as its first 40, dots and "(41 bytes)".
    constexpr size_t k_longest = 40;
    if (word.size() <= k_longest)
        return "'" + std::string(word) + "'";
    return "'" + std::string(word.substr(0, k_longest)) + "...' (" + std::to_string(word.size())
        + " bytes)";
}

// Text for `type`: UTF-8 in the script, code page 1252 inside.
std::optional<std::string> typed_text(std::string_view utf8, size_t column, std::string* error)
{
    // The text is walked once before it is converted, so that the message can name the offending
    // byte. `column` is the place of the first byte of the text in the line, so adding `at` gives
    // the place in the line.
    for (size_t at = 0; at < utf8.size();) {
        char32_t cp = 0;
        size_t length = base::decode_utf8(utf8, at, cp);
        if (!length) {
            *error = "invalid UTF-8 at byte " + std::to_string(column + at);
            return std::nullopt;
        }
        if (!base::unicode_to_cp1252(cp)) {
            *error = "a character outside code page 1252 at byte " + std::to_string(column + at);
            return std::nullopt;
        }
        at += length;
    }
    return base::utf8_to_cp1252(utf8);
}

// Lives for one line. There must be at least one word, since the verb is read from m_words[0]
// without a check.
class LineParser {
public:
    LineParser(int line, std::vector<std::string> words)
        : m_line(line)
        , m_words(std::move(words))
    {
    }

    // `rest_of_line`: what follows the verb, from byte `column` (1-based) of the line.
    std::optional<ScriptCommand> parse(
        std::string_view rest_of_line, size_t column, std::string* error);

private:
    bool fail(const std::string& message)
    {
        m_error = message;
        return false;
    }
    // Reads the words at `at` and `at + 1`, where word 0 is the verb. Numbers out of range are
    // clamped, not refused: 40000 becomes 32767. A word that does not fit an int is an error.
    bool point(size_t at, POINT& out)
    {
        if (at + 1 >= m_words.size())
            return fail("expected X and Y");
        auto x = parse_int(m_words[at]), y = parse_int(m_words[at + 1]);
        if (!x || !y)
            return fail(quoted(m_words[at] + " " + m_words[at + 1])
                + " is not a pair of pixel coordinates");
        out = { std::clamp(*x, k_min_coordinate, k_max_coordinate),
            std::clamp(*y, k_min_coordinate, k_max_coordinate) };
        return true;
    }
    // Every word from `from` to the end must be a known flag; their order is free and a repeated
    // one does no harm.
    bool flags(size_t from, ScriptCommand& command, bool allow_modifiers)
    {
        for (size_t i = from; i < m_words.size(); ++i) {
            if (m_words[i] == "right")
                command.right = true;
            else if (allow_modifiers && m_words[i] == "ctrl")
                command.ctrl = true;
            else if (allow_modifiers && m_words[i] == "shift")
                command.shift = true;
            else
                return fail("unexpected " + quoted(m_words[i]));
        }
        return true;
    }
    // `expected` includes the verb, so count(3) for "move" reports that it takes 2 arguments.
    bool count(size_t expected)
    {
        if (m_words.size() != expected)
            return fail(m_words[0] + " takes " + std::to_string(expected - 1) + " argument(s)");
        return true;
    }
    bool parse_command(std::string_view rest_of_line, size_t column, ScriptCommand& command);

    int m_line;
    std::vector<std::string> m_words;
    std::string m_error;
};

std::optional<ScriptCommand> LineParser::parse(
    std::string_view rest_of_line, size_t column, std::string* error)
{
    ScriptCommand command;
    command.line = m_line;
    if (parse_command(rest_of_line, column, command))
        return command;
    *error = m_error;
    return std::nullopt;
}

// A branch may fill part of `c` before it fails; parse then drops the command, so no caller sees
// it half filled. Where count comes before point, a wrong number of words is reported ahead of a
// bad coordinate.
bool LineParser::parse_command(std::string_view rest_of_line, size_t column, ScriptCommand& c)
{
    using Kind = ScriptCommand::Kind;
    const std::string& verb = m_words[0];
    if (verb == "move") {
        c.kind = Kind::Move;
        return count(3) && point(1, c.to);
    }
    if (verb == "down" || verb == "up") {
        c.kind = verb == "down" ? Kind::Down : Kind::Up;
        // point must come first: it makes sure that X and Y are there, so the flags start at word
        // 3.
        return point(1, c.to) && flags(3, c, false);
    }
    if (verb == "click") {
        c.kind = Kind::Click;
        return point(1, c.to) && flags(3, c, true);
    }
    if (verb == "dblclick") {
        c.kind = Kind::DoubleClick;
        return count(3) && point(1, c.to);
    }
    if (verb == "drag") {
        c.kind = Kind::Drag;
        return count(5) && point(1, c.from) && point(3, c.to);
    }
    if (verb == "wheel") {
        c.kind = Kind::Wheel;
        if (!count(4) || !point(1, c.to))
            return false;
        auto notches = parse_int(m_words[3]);
        if (!notches)
            return fail(quoted(m_words[3]) + " is not a number of wheel notches");
        c.amount = std::clamp(*notches, -k_max_wheel_notches, k_max_wheel_notches);
        return true;
    }
    if (verb == "key") {
        c.kind = Kind::Key;
        if (!count(2))
            return false;
        auto combo = ParseKeyCombo(m_words[1]);
        if (!combo)
            return fail("unknown key " + quoted(m_words[1]));
        c.key = *combo;
        return true;
    }
    if (verb == "type") {
        c.kind = Kind::Type;
        // typed_text writes its message straight into m_error, so a plain false is enough here.
        auto text = typed_text(rest_of_line, column, &m_error);
        if (!text)
            return false;
        if (text->empty())
            return fail("type needs the text to type");
        c.text = *text;
        return true;
    }
    if (verb == "click-id" || verb == "syscommand") {
        c.kind = verb == "click-id" ? Kind::ClickId : Kind::SysCommand;
        if (!count(2))
            return false;
        auto number = parse_number(m_words[1]);
        if (!number || *number < (verb == "click-id" ? -1 : 0) || *number > 0xFFFFFFFFLL)
            return fail(quoted(m_words[1]) + " is not a valid "
                + (verb == "click-id" ? "control id" : "command"));
        // The detour through uint32_t keeps all 32 bits: 0xFFFFFFFF and -1 both end as the control
        // id -1, and 0xF060 stays 61536.
        c.amount = static_cast<int>(static_cast<uint32_t>(*number));
        return true;
    }
    if (verb == "syscolor") {
        c.kind = Kind::SysColor;
        if (!count(3))
            return false;
        auto index = parse_int(m_words[1]);
        const std::string& hex = m_words[2];
        if (!index || *index < 0 || *index > 24)
            return fail(quoted(m_words[1]) + " is not a system colour index (0 to 24)");
        // Six hex digits are made sure of first, so std::stoul below has no reason to throw.
        if (hex.size() != 6 || !std::all_of(hex.begin(), hex.end(), [](unsigned char ch) {
                return std::isxdigit(ch);
            }))
            return fail(quoted(hex) + " is not a colour RRGGBB");
        unsigned long rgb = std::stoul(hex, nullptr, 16);
        c.amount = *index;
        // The script writes red first while a COLORREF keeps red in its lowest byte: "FF8000"
        // becomes RGB(255, 128, 0), which is 0x0080FF.
        c.color = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        return true;
    }
    if (verb == "wait") {
        c.kind = Kind::Wait;
        if (!count(2))
            return false;
        auto ms = parse_int(m_words[1]);
        if (!ms || *ms < 0 || *ms > k_longest_wait)
            return fail(quoted(m_words[1]) + " is not a time in milliseconds (0 to 3600000)");
        c.amount = *ms;
        return true;
    }
    if (verb == "screenshot" || verb == "dump") {
        c.kind = verb == "screenshot" ? Kind::Screenshot : Kind::Dump;
        if (!count(2))
            return false;
        c.text = m_words[1];
        return true;
    }
    if (verb == "desktop") {
        c.kind = Kind::Desktop;
        if (!count(2))
            return false;
        auto event = user::DesktopEventNamed(m_words[1]);
        if (!event)
            return fail("unknown desktop event " + quoted(m_words[1])
                + " (focus-out, focus-in, close, minimize, restore)");
        c.desktop = *event;
        return true;
    }
    return fail("unknown command " + quoted(verb));
}

}

std::string ScriptError::to_string() const
{
    return Printable(
        (line > 0 ? file + ":" + std::to_string(line) + ": " : "prismrow: ") + message);
}

// Modifiers are taken off the front one at a time, in any order, and what is left must be a key:
// "ctrl+shift+a" loses "ctrl+", then "shift+", and leaves "a". They are lower case, unlike
// "Shift", "Control" and "Alt" in the table, which are keys in their own right.
std::optional<KeyCombo> ParseKeyCombo(std::string_view combo)
{
    KeyCombo key;
    std::string_view rest = combo;
    for (;;) {
        size_t plus = rest.find('+');
        // A plus at either end of the rest separates nothing. The loop stops there, and "ctrl+" is
        // then refused as an unknown key.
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
    // The virtual key code of a letter or digit is its upper-case ASCII code, so "a" and "A" give
    // the same vk and differ only in `typed`. Shift changes the typed character of letters alone:
    // "shift+a" types A, "shift+1" keeps 1.
    key.vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(ch)));
    key.typed = key.shift && std::isalpha(static_cast<unsigned char>(ch))
        ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch)))
        : ch;
    return key;
}

std::string SysColorLine(int index, COLORREF color)
{
    char rgb[8];
    // Six digits and the closing null fit in the eight bytes. Red goes first, so parse_command
    // reads the same colour back.
    std::snprintf(
        rgb, sizeof rgb, "%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return "syscolor " + std::to_string(index) + " " + rgb;
}

std::optional<std::string> KeyComboName(const KeyCombo& key)
{
    std::string name;
    for (const auto& named : k_named_keys)
        if (named.vk == key.vk)
            name = named.name;
    // Only upper-case codes count as letters: VK_F1 has the value of a lower-case p and must keep
    // its name from the table.
    bool letter = key.vk >= 'A' && key.vk <= 'Z', digit = key.vk >= '0' && key.vk <= '9';
    if (letter || digit)
        name = std::string(1, static_cast<char>(letter ? key.vk - 'A' + 'a' : key.vk));
    if (name.empty())
        return std::nullopt;
    return std::string(key.ctrl ? "ctrl+" : "") + (key.alt ? "alt+" : "")
        + (key.shift ? "shift+" : "") + name;
}

std::optional<ScriptCommand> ParseScriptLine(std::string_view line, int number, std::string* error)
{
    // A blank line and a bad one both return nothing; an empty *error is what tells them apart.
    error->clear();
    // A '#' starts a comment, except inside the text of a type command.
    auto words = split_words(line);
    if (words.empty() || words[0][0] == '#')
        return std::nullopt;
    std::string_view rest;
    size_t column = 0;
    if (words[0] == "type") {
        // Only blanks can stand before the verb, so the first "type" found is the verb itself. One
        // separator is skipped and further blanks belong to the text: for "type  hi" with two
        // blanks, `at` is 4, the text is " hi" and it starts at byte 6.
        size_t at = line.find("type") + 4;
        column = at + 2;
        rest = at < line.size() ? line.substr(at + 1) : std::string_view();
    } else if (size_t hash = line.find('#'); hash != std::string_view::npos) {
        // The comment may begin inside a word: "dump a#b" names the file a. At least one word
        // remains, because a line whose first word starts with '#' has already returned.
        words = split_words(line.substr(0, hash));
    }
    return LineParser(number, std::move(words)).parse(rest, column, error);
}

}
