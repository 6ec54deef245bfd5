#include "host/headless/Script.h"

#include "base/CodePage1252.h"
#include "user/WinMessages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace host {

namespace {

struct NamedKey {
    const char* name;
    UINT vk;
    char typed;
};

constexpr NamedKey k_named_keys[] = {
    { "Tab", VK_TAB, 0 }, { "Return", VK_RETURN, 0 }, { "Escape", VK_ESCAPE, 0 },
    { "space", VK_SPACE, ' ' }, { "Up", VK_UP, 0 }, { "Down", VK_DOWN, 0 },
    { "Home", VK_HOME, 0 }, { "End", VK_END, 0 }, { "Prior", VK_PRIOR, 0 },
    { "Next", VK_NEXT, 0 }, { "Left", VK_LEFT, 0 }, { "Right", VK_RIGHT, 0 },
    { "Delete", VK_DELETE, 0 }, { "BackSpace", VK_BACK, 0 }, { "Insert", VK_INSERT, 0 },
    { "F1", VK_F1, 0 }, { "F2", VK_F2, 0 }, { "F3", VK_F3, 0 }, { "F4", VK_F4, 0 },
    { "F5", VK_F5, 0 }, { "F6", VK_F6, 0 }, { "F7", VK_F7, 0 }, { "F8", VK_F8, 0 },
    { "F9", VK_F9, 0 }, { "F10", VK_F10, 0 }, { "F11", VK_F11, 0 }, { "F12", VK_F12, 0 },
};

// An hour: a longer wait is a mistake, not a test.
constexpr int k_longest_wait = 3'600'000;

std::vector<std::string> split_words(const std::string& line)
{
    std::istringstream in(line);
    return { std::istream_iterator<std::string>(in), std::istream_iterator<std::string>() };
}

std::optional<int> parse_int(const std::string& word)
{
    int value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Numbers like WM_SYSCOMMAND's wParam may be written in hex (0xF060) and use all 32 bits.
std::optional<long long> parse_number(const std::string& word)
{
    bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const char* begin = word.data() + (hex ? 2 : 0);
    const char* end = word.data() + word.size();
    long long value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value, hex ? 16 : 10);
    if (ec != std::errc() || ptr != end || begin == end)
        return std::nullopt;
    return value;
}

class LineParser {
public:
    LineParser(const std::string& file, int line, std::vector<std::string> words)
        : m_file(file)
        , m_line(line)
        , m_words(std::move(words))
    {
    }

    std::optional<ScriptCommand> parse(const std::string& rest_of_line, ScriptError* error);

private:
    bool fail(const std::string& message)
    {
        m_error = message;
        return false;
    }
    bool point(size_t at, POINT& out)
    {
        if (at + 1 >= m_words.size())
            return fail("expected X and Y");
        auto x = parse_int(m_words[at]), y = parse_int(m_words[at + 1]);
        if (!x || !y)
            return fail("'" + m_words[at] + " " + m_words[at + 1] + "' is not a pair of pixel coordinates");
        out = { *x, *y };
        return true;
    }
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
                return fail("unexpected '" + m_words[i] + "'");
        }
        return true;
    }
    bool count(size_t expected)
    {
        if (m_words.size() != expected)
            return fail(m_words[0] + " takes " + std::to_string(expected - 1) + " argument(s)");
        return true;
    }
    bool parse_command(const std::string& rest_of_line, ScriptCommand& command);

    const std::string& m_file;
    int m_line;
    std::vector<std::string> m_words;
    std::string m_error;
};

std::optional<ScriptCommand> LineParser::parse(const std::string& rest_of_line, ScriptError* error)
{
    ScriptCommand command;
    command.line = m_line;
    if (parse_command(rest_of_line, command))
        return command;
    if (error)
        *error = { m_file, m_line, m_error };
    return std::nullopt;
}

bool LineParser::parse_command(const std::string& rest_of_line, ScriptCommand& c)
{
    using Kind = ScriptCommand::Kind;
    const std::string& verb = m_words[0];
    if (verb == "move") {
        c.kind = Kind::Move;
        return count(3) && point(1, c.to);
    }
    if (verb == "down" || verb == "up") {
        c.kind = verb == "down" ? Kind::Down : Kind::Up;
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
            return fail("'" + m_words[3] + "' is not a number of wheel notches");
        c.amount = *notches;
        return true;
    }
    if (verb == "key") {
        c.kind = Kind::Key;
        if (!count(2))
            return false;
        auto combo = ParseKeyCombo(m_words[1]);
        if (!combo)
            return fail("unknown key '" + m_words[1] + "'");
        c.key = *combo;
        return true;
    }
    if (verb == "type") {
        c.kind = Kind::Type;
        size_t offset = 0;
        auto text = base::utf8_to_cp1252(rest_of_line, &offset);
        if (!text)
            return fail("the text has a character outside code page 1252 at byte " + std::to_string(offset));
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
            return fail("'" + m_words[1] + "' is not a valid " + (verb == "click-id" ? "control id" : "command"));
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
            return fail("'" + m_words[1] + "' is not a system colour index (0 to 24)");
        if (hex.size() != 6 || !std::all_of(hex.begin(), hex.end(), [](unsigned char ch) { return std::isxdigit(ch); }))
            return fail("'" + hex + "' is not a colour RRGGBB");
        unsigned long rgb = std::stoul(hex, nullptr, 16);
        c.amount = *index;
        c.color = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        return true;
    }
    if (verb == "wait") {
        c.kind = Kind::Wait;
        if (!count(2))
            return false;
        auto ms = parse_int(m_words[1]);
        if (!ms || *ms < 0 || *ms > k_longest_wait)
            return fail("'" + m_words[1] + "' is not a time in milliseconds (0 to 3600000)");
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
    return fail("unknown command '" + verb + "'");
}

}

std::string ScriptError::to_string() const
{
    return file + ":" + std::to_string(line) + ": " + message;
}

std::optional<KeyCombo> ParseKeyCombo(const std::string& combo)
{
    KeyCombo key;
    std::string rest = combo;
    for (;;) {
        size_t plus = rest.find('+');
        if (plus == std::string::npos || plus == 0 || plus + 1 == rest.size())
            break;
        std::string modifier = rest.substr(0, plus);
        if (modifier == "shift")
            key.shift = true;
        else if (modifier == "ctrl")
            key.ctrl = true;
        else if (modifier == "alt")
            key.alt = true;
        else
            return std::nullopt;
        rest = rest.substr(plus + 1);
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
    key.vk = static_cast<UINT>(std::toupper(static_cast<unsigned char>(ch)));
    key.typed = key.shift && std::isalpha(static_cast<unsigned char>(ch))
        ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch)))
        : ch;
    return key;
}

std::optional<Script> ParseScript(const std::string& file, const std::string& text, ScriptError* error)
{
    Script script { file, {} };
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A '#' starts a comment, except inside the text of a type command.
        auto words = split_words(line);
        if (words.empty() || words[0][0] == '#')
            continue;
        std::string rest;
        if (words[0] == "type") {
            size_t at = line.find("type") + 4;
            rest = at < line.size() ? line.substr(at + 1) : std::string();
        } else if (size_t hash = line.find('#'); hash != std::string::npos) {
            words = split_words(line.substr(0, hash));
        }
        auto command = LineParser(file, number, words).parse(rest, error);
        if (!command)
            return std::nullopt;
        script.commands.push_back(*command);
    }
    return script;
}

std::optional<Script> LoadScript(const std::string& file, ScriptError* error)
{
    std::ostringstream text;
    if (file == "-") {
        text << std::cin.rdbuf();
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            if (error)
                *error = { file, 0, "cannot read the script" };
            return std::nullopt;
        }
        text << in.rdbuf();
    }
    return ParseScript(file, text.str(), error);
}

}
