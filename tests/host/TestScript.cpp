#include "host/headless/Script.h"
#include "user/WinMessages.h"

#include <gtest/gtest.h>

namespace {

using host::ParseScriptLine;
using host::ScriptCommand;
using Kind = ScriptCommand::Kind;

ScriptCommand parse_one(const std::string& line)
{
    std::string error;
    auto command = ParseScriptLine(line, 7, &error);
    EXPECT_TRUE(command) << line << ": " << error;
    EXPECT_EQ(error, "") << line;
    return command.value_or(ScriptCommand {});
}

std::string error_of(const std::string& line)
{
    std::string error;
    EXPECT_FALSE(ParseScriptLine(line, 1, &error)) << line;
    return error;
}

TEST(Script, ParsesEveryCommand)
{
    auto click = parse_one("click 10 20 right ctrl shift");
    EXPECT_EQ(click.kind, Kind::Click);
    EXPECT_EQ(click.line, 7);
    EXPECT_EQ(click.to.x, 10);
    EXPECT_EQ(click.to.y, 20);
    EXPECT_TRUE(click.right && click.ctrl && click.shift);

    auto drag = parse_one("drag 1 2 30 40");
    EXPECT_EQ(drag.kind, Kind::Drag);
    EXPECT_EQ(drag.from.x, 1);
    EXPECT_EQ(drag.to.y, 40);

    auto wheel = parse_one("wheel 5 6 -3");
    EXPECT_EQ(wheel.amount, -3);

    auto syscommand = parse_one("syscommand 0xF060");
    EXPECT_EQ(static_cast<UINT>(syscommand.amount), 0xF060u);
    EXPECT_EQ(static_cast<UINT>(parse_one("syscommand 4294901776").amount), 0xFFFF0010u)
        << "bits above bit 15 survive";

    auto color = parse_one("syscolor 5 FF8000");
    EXPECT_EQ(color.amount, 5);
    EXPECT_EQ(color.color, RGB(0xFF, 0x80, 0x00));
    EXPECT_EQ(host::SysColorLine(5, RGB(0xFF, 0x80, 0x00)), "syscolor 5 FF8000");

    EXPECT_EQ(parse_one("click-id 1013").amount, 1013);
    EXPECT_EQ(parse_one("click-id -1").amount, -1);
    EXPECT_EQ(parse_one("dump -").text, "-");
    EXPECT_EQ(parse_one("screenshot out.png").kind, Kind::Screenshot);
    EXPECT_EQ(parse_one("move 3 4 # a comment").kind, Kind::Move);
    EXPECT_EQ(parse_one("\tmove\t3 4\r").kind, Kind::Move);

    for (int ms : { 0, 530, 3'600'000 }) {
        auto wait = parse_one("wait " + std::to_string(ms));
        EXPECT_EQ(wait.kind, Kind::Wait);
        EXPECT_EQ(wait.amount, ms);
    }

    const std::pair<const char*, user::DesktopEvent> desktop[] = {
        { "focus-out", user::DesktopEvent::FocusLost },
        { "focus-in", user::DesktopEvent::FocusGained },
        { "close", user::DesktopEvent::Close },
        { "minimize", user::DesktopEvent::Minimize },
        { "restore", user::DesktopEvent::Restore },
    };
    for (auto [name, event] : desktop) {
        auto command = parse_one(std::string("desktop ") + name);
        EXPECT_EQ(command.kind, Kind::Desktop) << name;
        EXPECT_EQ(command.desktop, event) << name;
        EXPECT_STREQ(user::DesktopEventName(event), name);
    }
}

TEST(Script, BlankAndCommentLinesAreNoCommandAndNoError)
{
    for (const char* line : { "", "   ", "\t", "# nothing", "  #click 1 2" }) {
        std::string error = "stale";
        EXPECT_FALSE(ParseScriptLine(line, 1, &error)) << line;
        EXPECT_EQ(error, "") << line;
    }
}

TEST(Script, TypeTakesTheRestOfTheLineInCodePage1252)
{
    auto typed = parse_one("type Gr\xC3\xBC\xC3\x9F Gott # not a comment");
    EXPECT_EQ(typed.text, "Gr\xFC\xDF Gott # not a comment");
}

// Numbers beyond what a mouse message carries are clamped, so the host never computes
// with them (steps of a drag, a wheel's delta) past the range of an int.
TEST(Script, CoordinatesAndWheelTurnsAreClampedToWhatTheHostCarries)
{
    struct Case {
        const char* line;
        POINT from, to;
        int amount;
    } cases[] = {
        { "drag 0 0 600000000 0", { 0, 0 }, { 32767, 0 }, 0 },
        { "drag -2147483648 0 2147483647 0", { -32768, 0 }, { 32767, 0 }, 0 },
        { "click -99999 99999", {}, { -32768, 32767 }, 0 },
        { "wheel 100 100 20000000", {}, { 100, 100 }, host::k_max_wheel_notches },
        { "wheel 100 100 -2147483648", {}, { 100, 100 }, -host::k_max_wheel_notches },
        { "wheel 100 100 274", {}, { 100, 100 }, 274 },
    };
    for (const auto& c : cases) {
        auto command = parse_one(c.line);
        EXPECT_EQ(command.from.x, c.from.x) << c.line;
        EXPECT_EQ(command.from.y, c.from.y) << c.line;
        EXPECT_EQ(command.to.x, c.to.x) << c.line;
        EXPECT_EQ(command.to.y, c.to.y) << c.line;
        EXPECT_EQ(command.amount, c.amount) << c.line;
    }
}

TEST(Script, KeyCombos)
{
    struct Case {
        const char* combo;
        UINT vk;
        bool shift, ctrl, alt;
        char typed;
    } cases[] = {
        { "Tab", VK_TAB, false, false, false, 0 },
        { "shift+Tab", VK_TAB, true, false, false, 0 },
        { "alt+space", VK_SPACE, false, false, true, ' ' },
        { "alt+Down", VK_DOWN, false, false, true, 0 },
        { "ctrl+a", 'A', false, true, false, 'a' },
        { "shift+x", 'X', true, false, false, 'X' },
        { "7", '7', false, false, false, '7' },
        { "F4", VK_F4, false, false, false, 0 },
        { "Prior", VK_PRIOR, false, false, false, 0 },
        { "BackSpace", VK_BACK, false, false, false, 0 },
        { "Alt", VK_MENU, false, false, false, 0 },
    };
    for (const auto& c : cases) {
        auto key = host::ParseKeyCombo(c.combo);
        ASSERT_TRUE(key) << c.combo;
        EXPECT_EQ(key->vk, c.vk) << c.combo;
        EXPECT_EQ(key->shift, c.shift) << c.combo;
        EXPECT_EQ(key->ctrl, c.ctrl) << c.combo;
        EXPECT_EQ(key->alt, c.alt) << c.combo;
        EXPECT_EQ(key->typed, c.typed) << c.combo;
    }
    for (const char* bad : { "tab", "super+a", "+", "ctrl+", "ab", "F13", "ctrl++a", "" })
        EXPECT_FALSE(host::ParseKeyCombo(bad)) << bad;
}

// The longest line a script may have, all modifiers: parsed in one go (it took seconds
// when each modifier copied the rest of the line).
TEST(Script, AMegabyteOfModifiersIsOneKey)
{
    std::string line = "key ";
    while (line.size() + 7 < host::k_max_script_line)
        line += "ctrl+";
    line += "alt+a";
    auto key = parse_one(line).key;
    EXPECT_EQ(key.vk, UINT('A'));
    EXPECT_TRUE(key.ctrl && key.alt && !key.shift);
}

TEST(Script, BadLinesSayWhatIsWrong)
{
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        { "move 1", "move takes 2" },
        { "click a b", "pixel coordinates" },
        { "click 1 2 left", "unexpected 'left'" },
        { "key Enter", "unknown key 'Enter'" },
        { "type \xE2\x82\xAC\xE2\x9C\x93", "a character outside code page 1252 at byte 9" },
        { "type ok\xFF", "invalid UTF-8 at byte 8" },
        { "type \xC3", "invalid UTF-8 at byte 6" },
        { "type \xED\xA0\x80", "invalid UTF-8 at byte 6" }, // a surrogate
        { "type", "needs the text" },
        { "syscolor 25 000000", "0 to 24" },
        { "syscolor 1 12345G", "RRGGBB" },
        { "syscommand -1", "not a valid command" },
        { "wheel 1 2 x", "wheel notches" },
        { "launch", "unknown command 'launch'" },
        { "dump", "dump takes 1" },
        { "wait", "wait takes 1" },
        { "wait 5 6", "wait takes 1" },
        { "wait -1", "milliseconds (0 to 3600000)" },
        { "wait 3600001", "milliseconds (0 to 3600000)" },
        { "wait 99999999999", "milliseconds (0 to 3600000)" },
        { "wait soon", "'soon' is not a time" },
        { "wait 1.5", "milliseconds" },
        { "wait +5", "milliseconds" },
        { "desktop", "desktop takes 1" },
        { "desktop minimise", "unknown desktop event 'minimise'" },
    };
    for (const auto& c : cases) {
        std::string error = error_of(c.line);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    }
}

// Numbers are read whole and strictly: a sign only on decimal numbers, nothing after
// the digits.
TEST(Script, NumbersAreParsedStrictly)
{
    for (const char* line : { "click-id 0x-1", "click-id 0x+1", "click-id 0x", "click-id +5",
             "click-id 1e3", "click-id 12abc", "syscommand 0x 10", "syscommand 0x1FFFFFFFF",
             "click 1.5 2", "wheel 1 2 --3", "syscolor +5 000000" })
        EXPECT_NE(error_of(line), "") << line;
}

TEST(Script, ALongWordIsCutShortInTheMessage)
{
    std::string word(5000, 'x');
    std::string error = error_of("key " + word);
    EXPECT_LT(error.size(), 100u) << error;
    EXPECT_NE(error.find("5000 bytes"), std::string::npos) << error;
}

TEST(Script, AnErrorShowsControlBytesAndMalformedTextEscaped)
{
    struct Case {
        std::string message;
        const char* shown;
    } cases[] = {
        { "unknown command '\x1b[31mred'", "t.script:4: unknown command '\\x1b[31mred'" },
        { std::string("a\0b", 3), "t.script:4: a\\x00b" },
        { "bad \xFF\xC3 end", "t.script:4: bad \\xff\\xc3 end" },
        { "gr\xC3\xBCn", "t.script:4: gr\xC3\xBCn" },
        { "next \xC2\x85 line", "t.script:4: next \\xc2\\x85 line" },
    };
    for (const auto& c : cases)
        EXPECT_EQ((host::ScriptError { "t.script", 4, c.message }.to_string()), c.shown);
    EXPECT_EQ(
        (host::ScriptError { "x", 0, "cannot read the script x: Is a directory" }.to_string()),
        "prismrow: cannot read the script x: Is a directory");
}

}
