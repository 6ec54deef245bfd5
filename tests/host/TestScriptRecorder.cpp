/*
 * Feeds input events to the script Recorder and compares the text it writes with the script
 * expected. The recorder holds events back until it knows which line they belong to, so a script
 * is complete only after finish(), and the helpers read the stream after that. Its clock is a
 * function the test supplies: one without a time for tests of the grouping, a variable the test
 * sets for the waits, and a constant for text typed at one instant. What is written is also parsed
 * again, as a recording is of use only if it replays.
 */
#include "base/Utf8.h"
#include "host/script/LineReader.h"
#include "host/script/Recorder.h"
#include "host/script/Script.h"
#include "user/WinMessages.h"

#include <gtest/gtest.h>
#include <sstream>
#include <variant>

namespace {

using user::InputEvent;
using Kind = InputEvent::Kind;

// These helpers name only the fields their kind of event uses; the others keep their defaults.
InputEvent Move(int x, int y) { return { .kind = Kind::MouseMove, .pt = { x, y } }; }

InputEvent Button(bool down, int x, int y, user::MouseButton button = user::MouseButton::Left)
{
    return { .kind = Kind::MouseButton, .pt = { x, y }, .button = button, .down = down };
}

InputEvent Key(UINT vk, bool down) { return { .kind = Kind::Key, .down = down, .vk = vk }; }

InputEvent Char(char32_t ch) { return { .kind = Kind::Char, .ch = ch }; }

InputEvent Wheel(int x, int y, int delta)
{
    return { .kind = Kind::MouseWheel, .pt = { x, y }, .wheel_delta = delta };
}

using Step = std::variant<InputEvent, user::DesktopEvent>;

// Runs a whole recording, from start() to finish(). The clock gives no time, so no wait lines come
// between the others and the tables can show the grouping alone.
std::string Record(const std::vector<Step>& steps)
{
    std::ostringstream out;
    host::script::Recorder recorder(out, [] { return std::optional<uint64_t>(); });
    recorder.start();
    for (const Step& step : steps) {
        if (const auto* input = std::get_if<InputEvent>(&step))
            recorder.input(*input);
        else
            recorder.desktop(std::get<user::DesktopEvent>(step));
    }
    // Writes what is still pending, such as a button or key not yet released; the text is taken
    // only afterwards.
    recorder.finish();
    return out.str();
}

// Every line the recorder writes reads back as a command.
testing::AssertionResult Parses(const std::string& script)
{
    // A blank line counts as a failure too, because ParseLine gives no command for it.
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::string error;
        if (!host::script::ParseLine(line, &error))
            return testing::AssertionFailure() << line << ": " << error;
    }
    return testing::AssertionSuccess();
}

TEST(ScriptRecorder, WritesInputAsTheScriptLinesThatReplayIt)
{
    using M = user::MouseButton;
    // How events are gathered into lines: a press and release at one place make a click, but with
    // a move between them they become down, move and up. A move to the very point where the next
    // button or wheel event happens is left out, since that line names the point itself: Move(9,
    // 8) vanishes into "click 9 8", while the move to 30 20 stays when the button is released at
    // 31 20. A modifier gets a line of its own only if it was used with nothing else, known at its
    // release, so "key Alt" follows the move made meanwhile.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* script;
    } cases[] = {
        { "every move", { Move(1, 2), Move(3, 4), Move(5, 6) }, "move 1 2\nmove 3 4\nmove 5 6\n" },
        { "a click where the pointer came to",
            { Move(1, 1), Move(9, 8), Button(true, 9, 8), Button(false, 9, 8) },
            "move 1 1\nclick 9 8\n" },
        { "a right click with Ctrl and Shift held",
            { Key(VK_CONTROL, true), Key(VK_SHIFT, true), Button(true, 4, 5, M::Right),
                Button(false, 4, 5, M::Right), Key(VK_SHIFT, false), Key(VK_CONTROL, false) },
            "click 4 5 right ctrl shift\n" },
        // The replay tells a double click by time and place, as the window system did.
        { "a double click",
            { Button(true, 7, 7), Button(false, 7, 7), Button(true, 7, 7), Button(false, 7, 7) },
            "click 7 7\nclick 7 7\n" },
        { "a press held when the program ends",
            { Button(true, 7, 7), Button(false, 7, 7), Button(true, 7, 7) },
            "click 7 7\ndown 7 7\n" },
        { "a drag",
            { Button(true, 10, 10), Move(12, 11), Move(20, 15), Move(30, 20),
                Button(false, 30, 20) },
            "down 10 10\nmove 12 11\nmove 20 15\nup 30 20\n" },
        { "a right drag, then a click",
            { Button(true, 1, 1, M::Right), Move(2, 2), Move(3, 3), Button(false, 3, 3, M::Right),
                Move(4, 4), Move(5, 5), Button(true, 5, 5), Button(false, 5, 5) },
            "down 1 1 right\nmove 2 2\nup 3 3 right\nmove 4 4\nclick 5 5\n" },
        { "a drag that lets go elsewhere",
            { Button(true, 10, 10), Move(30, 20), Button(false, 31, 20) },
            "down 10 10\nmove 30 20\nup 31 20\n" },
        { "the middle button reaches nothing",
            { Button(true, 3, 3, M::Middle), Button(false, 3, 3, M::Middle) }, "" },
        { "the wheel as the controls get it, fractions and nothing too",
            { Move(5, 5), Wheel(5, 5, -240), Wheel(5, 5, 30), Move(6, 6), Wheel(6, 6, 0) },
            "wheel 5 5 -2\nwheel 5 5 0.25\nwheel 6 6 0\n" },
        { "keys with the characters they type",
            { Key(VK_SHIFT, true), Key('H', true), Char('H'), Key(VK_SHIFT, false), Key('H', false),
                Key('I', true), Char('i'), Key('I', false), Key(VK_TAB, true), Key(VK_TAB, false) },
            "key shift+h\nkey i\nkey Tab\n" },
        { "Ctrl and Alt keys type nothing",
            { Key(VK_CONTROL, true), Key('A', true), Key('A', false), Key(VK_CONTROL, false),
                Key(VK_MENU, true), Key(VK_SPACE, true), Key(VK_SPACE, false),
                Key(VK_MENU, false) },
            "key ctrl+a\nkey alt+space\n" },
        { "keys whose character no script key types",
            { Key(VK_SHIFT, true), Key('7', true), Char('&'), Key('7', false), Key('8', true),
                Char('('), Key('8', false), Key(VK_SHIFT, false) },
            "type &(\n" },
        { "characters without keys, in UTF-8",
            { Char('G'), Char('r'), Char(0xFC), Char('n'), Char(' ') }, "type Gr\xC3\xBCn \n" },
        { "no control character in a type line",
            { Char('a'), Char('\t'), Char(0x7F), Char(0x85), Char('b'), Key(VK_RETURN, true),
                Char('\r'), Key(VK_RETURN, false) },
            "type ab\nkey Return\n" },
        { "characters of every length and script",
            { Char(U'ś'), Char(U'Ж'), Char(U'日'), Char('a'), Char(0x301), Char(0x1F600),
                Char(0x10FFFD) },
            "type śЖ日a\u0301\U0001F600\U0010FFFD\n" },
        { "a key still held when the program ends", { Key(VK_ESCAPE, true) }, "key Escape\n" },
        { "a modifier alone still held when the program ends", { Key(VK_MENU, true) },
            "key Alt\n" },
        { "modifiers alone",
            { Key(VK_MENU, true), Move(3, 3), Key(VK_MENU, false), Key(VK_CONTROL, true),
                Key(VK_SHIFT, true), Key(VK_SHIFT, false), Key(VK_CONTROL, false) },
            "move 3 3\nkey Alt\nkey ctrl+Shift\n" },
        { "desktop events between the rest",
            { Move(2, 2), user::DesktopEvent::FocusLost, Char('x'), user::DesktopEvent::FocusGained,
                user::DesktopEvent::Close },
            "move 2 2\ndesktop focus-out\ntype x\ndesktop focus-in\ndesktop close\n" },
    };
    for (const Case& c : cases) {
        // Adds the row's name to a failure, in Parses as well as in the comparison.
        SCOPED_TRACE(c.name);
        std::string script = Record(c.steps);
        EXPECT_EQ(script, c.script);
        EXPECT_TRUE(Parses(script));
    }
}

}

namespace {

// Time between events becomes `wait` lines on the recorder's clock: a group of events
// written as one line takes the time of its first, characters share a line only when
// typed at one time, the longest wait a script allows is an hour, and the time up to
// the end is written too.
TEST(ScriptRecorder, TimeBetweenEventsBecomesWaitLines)
{
    // The recorder's clock reads this variable by reference, so setting it moves the time.
    uint64_t now = 1000;
    std::ostringstream out;
    host::script::Recorder recorder(out, [&] { return std::optional<uint64_t>(now); });
    recorder.start();
    // The time has to be set before the event is handed over, as the recorder asks its clock for
    // the time of the event.
    auto at = [&](uint64_t time, const InputEvent& event) {
        now = time;
        recorder.input(event);
    };
    at(1000, Char('a'));
    at(1000, Char('b'));
    at(1250, Char('c'));
    at(1300, Button(true, 5, 5));
    at(1400, Button(false, 5, 5));
    at(1400 + 3'600'000 + 7, Key(VK_TAB, true));
    at(1400 + 3'600'000 + 20, Key(VK_TAB, false));
    now = 1400 + 3'600'000 + 520;
    recorder.finish();
    // Each wait runs from the first event of one line to the first of the next. The click counts
    // from its press at 1300, not its release at 1400, so up to Tab at 3601407 it is 3600107 ms:
    // one full hour and 107. The release of Tab adds no wait, and from its press to the end at
    // 3601920 there are 513 ms.
    EXPECT_EQ(out.str(),
        "type ab\nwait 250\ntype c\nwait 50\nclick 5 5\nwait 3600000\nwait 107\nkey Tab\nwait "
        "513\n");
    EXPECT_TRUE(Parses(out.str()));
}

}

namespace {

// Text typed at one instant shares a line only up to the longest line a script takes:
// two and a half megabytes come out as lines the replay reads, together the same text.
TEST(ScriptRecorder, TextTypedAtOneInstantIsSplitIntoLinesAScriptTakes)
{
    // The clock stands still at 5, so no wait line can separate the characters and only the length
    // limit splits the text.
    std::ostringstream out;
    host::script::Recorder recorder(out, [] { return std::optional<uint64_t>(5); });
    recorder.start();
    std::string typed;
    // 2097152 characters, every seventh of three bytes, make 2696340 bytes, more than two lines
    // can hold. The mix of lengths puts character boundaries at uneven places, so splitting by
    // bytes alone could cut one in half.
    for (int i = 0; i < (2 << 20); ++i) {
        char32_t ch = i % 7 == 0 ? U'\u65E5' : U'x';
        base::append_utf8(typed, ch);
        recorder.input(Char(ch));
    }
    recorder.finish();
    std::istringstream in(out.str());
    std::string joined;
    int lines = 0;
    for (std::string line; std::getline(in, line); ++lines) {
        // The limit applies to the whole line, the leading "type " included.
        ASSERT_LE(line.size(), host::script::k_max_script_line);
        std::string error;
        auto command = host::script::ParseLine(line, &error);
        // Also catches a split inside a character, as ParseLine refuses malformed UTF-8.
        ASSERT_TRUE(command) << error;
        // std::get throws if the line is any other command, so a stray wait would fail the test
        // here.
        joined += std::get<host::script::Type>(*command).text;
    }
    EXPECT_GE(lines, 2);
    // Nothing may be lost, doubled or reordered where one line ends and the next begins.
    EXPECT_EQ(joined, typed);
}

}
