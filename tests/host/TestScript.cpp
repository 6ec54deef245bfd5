#include "host/headless/Script.h"
#include "user/WinMessages.h"

#include <gtest/gtest.h>

namespace {

using host::ParseScript;
using host::ScriptCommand;
using Kind = ScriptCommand::Kind;

ScriptCommand parse_one(const std::string& line)
{
    host::ScriptError error;
    auto script = ParseScript("t.script", line + "\n", &error);
    EXPECT_TRUE(script) << line << ": " << error.to_string();
    EXPECT_EQ(script ? script->commands.size() : 0u, 1u) << line;
    return script && !script->commands.empty() ? script->commands[0] : ScriptCommand {};
}

TEST(Script, ParsesEveryCommand)
{
    auto click = parse_one("click 10 20 right ctrl shift");
    EXPECT_EQ(click.kind, Kind::Click);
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

    EXPECT_EQ(parse_one("click-id 1013").amount, 1013);
    EXPECT_EQ(parse_one("dump -").text, "-");
    EXPECT_EQ(parse_one("screenshot out.png").kind, Kind::Screenshot);
    EXPECT_EQ(parse_one("move 3 4 # a comment").kind, Kind::Move);

    for (int ms : { 0, 530, 3'600'000 }) {
        auto wait = parse_one("wait " + std::to_string(ms));
        EXPECT_EQ(wait.kind, Kind::Wait);
        EXPECT_EQ(wait.amount, ms);
    }
}

TEST(Script, TypeTakesTheRestOfTheLineInCodePage1252)
{
    auto typed = parse_one("type Gr\xC3\xBC\xC3\x9F Gott # not a comment");
    EXPECT_EQ(typed.text, "Gr\xFC\xDF Gott # not a comment");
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
    for (const char* bad : { "tab", "super+a", "+", "ctrl+", "ab", "F13" })
        EXPECT_FALSE(host::ParseKeyCombo(bad)) << bad;
}

TEST(Script, BadLinesNameTheFileAndLine)
{
    struct Case {
        const char* text;
        int line;
        const char* says;
    } cases[] = {
        { "move 1\n", 1, "move takes 2" },
        { "# ok\n\nclick a b\n", 3, "pixel coordinates" },
        { "click 1 2 left\n", 1, "unexpected 'left'" },
        { "key Enter\n", 1, "unknown key 'Enter'" },
        { "type \xE2\x82\xAC\xE2\x9C\x93\n", 1, "outside code page 1252" },
        { "type\n", 1, "needs the text" },
        { "syscolor 25 000000\n", 1, "0 to 24" },
        { "syscolor 1 12345G\n", 1, "RRGGBB" },
        { "syscommand -1\n", 1, "not a valid command" },
        { "wheel 1 2 x\n", 1, "wheel notches" },
        { "launch\n", 1, "unknown command 'launch'" },
        { "dump\n", 1, "dump takes 1" },
        { "wait\n", 1, "wait takes 1" },
        { "wait 5 6\n", 1, "wait takes 1" },
        { "wait -1\n", 1, "milliseconds (0 to 3600000)" },
        { "wait 3600001\n", 1, "milliseconds (0 to 3600000)" },
        { "wait 99999999999\n", 1, "milliseconds (0 to 3600000)" },
        { "wait soon\n", 1, "'soon' is not a time" },
        { "wait 1.5\n", 1, "milliseconds" },
        { "wait +5\n", 1, "milliseconds" },
    };
    for (const auto& c : cases) {
        host::ScriptError error;
        EXPECT_FALSE(ParseScript("bad.script", c.text, &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_NE(error.to_string().find("bad.script:" + std::to_string(c.line) + ": "), std::string::npos)
            << error.to_string();
        EXPECT_NE(error.message.find(c.says), std::string::npos) << c.text << " -> " << error.message;
    }
}

TEST(Script, EmptyScriptHasNoCommands)
{
    host::ScriptError error;
    auto script = ParseScript("empty.script", "# nothing\n\n   \n", &error);
    ASSERT_TRUE(script);
    EXPECT_TRUE(script->commands.empty());
}

}
