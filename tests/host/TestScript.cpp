/*
 * Pins down the script language in three directions: text to Command with ParseLine, Command back
 * to text with LineOf, and Command to single steps with Queue. Most tests are tables of rows run
 * through one of the small helpers, which check the success or failure of the parse themselves, so
 * a row needs to give only the expected value or message. Steps takes the place of the host: it
 * collects the queued steps, runs them one by one and notes the input each causes, which reaches
 * it through the process-wide input recorder.
 */
#include "host/script/LineReader.h"
#include "host/script/Script.h"
#include "user/WinMessages.h"
#include "user/winuser.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace host::script;

// Reports a refused line without stopping the test: the checks are non-fatal, and a default
// Command stands in for the missing one, so the remaining rows of a table still run.
Command parse_one(const std::string& line)
{
    std::string error;
    auto command = ParseLine(line, &error);
    EXPECT_TRUE(command) << line << ": " << error;
    // A line that parses must also leave the message empty, since callers read an empty message as
    // "nothing wrong".
    EXPECT_EQ(error, "") << line;
    return command.value_or(Command {});
}

// Narrows the parsed line to the one command type the test expects. When the variant holds another
// type, get_if gives null; the failure is noted with the index of what was found, and a
// value-initialized C is returned, so the caller can read its fields without touching a null
// pointer.
template <class C> C parse_as(const std::string& line)
{
    Command command = parse_one(line);
    const C* as = std::get_if<C>(&command);
    EXPECT_TRUE(as) << line << " is command " << command.index();
    return as ? *as : C {};
}

// The counterpart for bad lines: fails if the line is accepted and hands back the message. It does
// not check that there is a message, so the callers compare it themselves.
std::string error_of(const std::string& line)
{
    std::string error;
    EXPECT_FALSE(ParseLine(line, &error)) << line;
    return error;
}

TEST(Script, ParsesEveryCommand)
{
    // The modifiers follow the button here; the order does not matter to the parser, as the
    // round-trip table below shows with "shift right".
    auto click = parse_as<Click>("click 10 20 right ctrl shift");
    EXPECT_EQ(click.at.x, 10);
    EXPECT_EQ(click.at.y, 20);
    EXPECT_TRUE(click.right && click.ctrl && click.shift);
    EXPECT_TRUE(parse_as<Down>("down 1 2 right").right);
    EXPECT_FALSE(parse_as<Up>("up 1 2").right);

    auto drag = parse_as<Drag>("drag 1 2 30 40");
    EXPECT_EQ(drag.from.x, 1);
    EXPECT_EQ(drag.to.y, 40);

    // Scripts count in notches and the command in message units: -3 becomes -360.
    EXPECT_EQ(parse_as<Wheel>("wheel 5 6 -3").delta, -3 * WHEEL_DELTA);

    // Hexadecimal and decimal are both taken. 4294901776 is 0xFFFF0010, too large for a signed
    // 32-bit int, so the id has to be unsigned all the way through.
    EXPECT_EQ(parse_as<SysCommand>("syscommand 0xF060").id, 0xF060u);
    EXPECT_EQ(parse_as<SysCommand>("syscommand 4294901776").id, 0xFFFF0010u)
        << "bits above bit 15 survive";

    // The digits are in the order red, green, blue, while RGB() puts red in the lowest byte,
    // giving 0x0080FF. Reading the digits straight into a COLORREF would swap red and blue and
    // fail here.
    auto color = parse_as<SysColor>("syscolor 5 FF8000");
    EXPECT_EQ(color.index, 5);
    EXPECT_EQ(color.color, RGB(0xFF, 0x80, 0x00));

    EXPECT_EQ(parse_as<ClickId>("click-id 1013").id, 1013);
    EXPECT_EQ(parse_as<ClickId>("click-id -1").id, -1);
    EXPECT_EQ(parse_as<Dump>("dump -").file, "-");
    EXPECT_EQ(parse_as<Screenshot>("screenshot out.png").file, "out.png");
    // A comment after the arguments is dropped, tabs separate words as blanks do, and the '\r'
    // left over from a CRLF file is not part of the last number.
    EXPECT_EQ(parse_as<Move>("move 3 4 # a comment").to.y, 4);
    EXPECT_EQ(parse_as<Move>("\tmove\t3 4\r").to.x, 3);

    // Both ends of the allowed range and a value between; 3600001 is refused in
    // BadLinesSayWhatIsWrong.
    for (int ms : { 0, 530, 3'600'000 })
        EXPECT_EQ(parse_as<Wait>("wait " + std::to_string(ms)).ms, ms);

    // Each name is checked both ways, from script to event and from event to name, so the parser
    // and DesktopEventName cannot drift apart.
    const std::pair<const char*, user::DesktopEvent> desktop[] = {
        { "focus-out", user::DesktopEvent::FocusLost },
        { "focus-in", user::DesktopEvent::FocusGained },
        { "close", user::DesktopEvent::Close },
        { "minimize", user::DesktopEvent::Minimize },
        { "restore", user::DesktopEvent::Restore },
    };
    for (auto [name, event] : desktop) {
        EXPECT_EQ(parse_as<Desktop>(std::string("desktop ") + name).event, event) << name;
        EXPECT_STREQ(user::DesktopEventName(event), name);
    }
}

// What a recording writes is what the table reads back: every command's written line
// parses to a command that writes the same line again.
TEST(Script, EveryCommandWritesALineThatReadsBackAsItself)
{
    // The line as a person may write it, and the one form LineOf gives it: single blanks,
    // modifiers in a fixed order, clamped numbers, decimal ids, capital hex digits and no comment.
    // Type is the exception and keeps its text as it stands, '#' and extra blanks included. An id
    // of -1 stays -1, but 0xFFFFFFFE is written as the unsigned 4294967294, because "-2" would be
    // refused on reading.
    struct Case {
        const char* line;
        const char* written;
    } cases[] = {
        { "\tmove\t3 4\r", "move 3 4" },
        { "down 1 2 right", "down 1 2 right" },
        { "up 1 2 # released", "up 1 2" },
        { "click 10 20 shift right", "click 10 20 right shift" },
        { "dblclick 5 6", "dblclick 5 6" },
        { "drag 0 0 600000000 0", "drag 0 0 32767 0" },
        { "wheel 100 100 -2147483648", "wheel 100 100 -1000000" },
        { "wheel 1 2 0.250", "wheel 1 2 0.25" },
        { "key shift+alt+ctrl+a", "key ctrl+alt+shift+a" },
        { "key Alt", "key Alt" },
        { "type Gr\xC3\xBCn # kept", "type Gr\xC3\xBCn # kept" },
        { "type   three blanks", "type   three blanks" },
        { "click-id -1", "click-id -1" },
        { "click-id 0xFFFFFFFE", "click-id 4294967294" },
        { "syscommand 0xF060", "syscommand 61536" },
        { "syscolor 5 ff8000", "syscolor 5 FF8000" },
        { "wait 530", "wait 530" },
        { "screenshot shot.png", "screenshot shot.png" },
        { "dump -", "dump -" },
        { "desktop focus-out", "desktop focus-out" },
    };
    // The variant index of each command met. Being a set, it counts the two wheel rows once, so
    // its size equals the number of alternatives only if each has a row; a command added to the
    // variant without one fails the last check.
    std::set<size_t> commands;
    for (const auto& c : cases) {
        Command command = parse_one(c.line);
        commands.insert(command.index());
        EXPECT_EQ(LineOf(command), c.written) << c.line;
        // The written form must be a fixed point: parsed and written again, it does not change.
        EXPECT_EQ(LineOf(parse_one(c.written)), c.written);
    }
    EXPECT_EQ(commands.size(), std::variant_size_v<Command>) << "a command has no case here";
}

// Stands in for the headless host: keeps the steps and what the commands asked of it.
class Steps : public Runner, user::InputRecorder {
public:
    // The recorder is a plain pointer to this object, so the destructor has to take it back before
    // the object is gone. InputRecorder is a private base, which is why the registration is done
    // in here, where the conversion is allowed.
    Steps() { user::SetInputRecorder(this); }
    ~Steps() override { user::SetInputRecorder(nullptr); }

    // What each step of the command did, one entry per step.
    std::vector<std::string> run(const std::string& line)
    {
        // Queue only fills m_steps; the input is made in the loop below. Clearing m_did before
        // each step ties what is noted to the step that caused it. A step must not queue another
        // one, as growing the vector would invalidate the loop's iterator.
        Queue(parse_one(line), *this);
        std::vector<std::string> done;
        for (auto& step : m_steps) {
            m_did.clear();
            step();
            done.push_back(m_did);
        }
        m_steps.clear();
        // A failure is added after the steps as an entry of its own. m_failed is not cleared
        // between runs, so a line that fails has to be the last one given to the same object.
        if (!m_failed.empty())
            done.push_back("failed: " + m_failed);
        return done;
    }

private:
    void queue(std::function<void()> step) override { m_steps.push_back(std::move(step)); }
    void fail(const std::string& message) override { m_failed = message; }
    // Only notes the request: no time passes, so a wait costs the test nothing.
    void run_clock(uint64_t ms) override { did("clock " + std::to_string(ms)); }
    HWND iconic_at(POINT) override { return nullptr; }
    HWND last_iconic() override { return nullptr; }
    void record(const std::string& line) override { did("recorded " + line); }

    // Turns an event into the short text the tables compare. Only the fields that belong to the
    // event's kind are used, and any button other than the right one is shown as left.
    void input(const user::InputEvent& event) override
    {
        using Kind = user::InputEvent::Kind;
        std::string at = std::to_string(event.pt.x) + " " + std::to_string(event.pt.y);
        const char* button = event.button == user::MouseButton::Right ? "right " : "left ";
        switch (event.kind) {
        case Kind::MouseMove:
            return did("move " + at);
        case Kind::MouseButton:
            return did(button + std::string(event.down ? "down " : "up ") + at);
        case Kind::MouseWheel:
            return did("wheel " + std::to_string(event.wheel_delta) + " at " + at);
        case Kind::Key:
            // The combo is built from the key code alone, so the modifiers held do not show in the
            // name; they appear as key events of their own.
            return did(KeyComboName({ event.vk }).value_or("?") + (event.down ? " down" : " up"));
        case Kind::Char:
            // The cast keeps one byte, so the rows that reach it type ASCII only.
            return did(std::string("char ") + static_cast<char>(event.ch));
        }
    }
    void desktop(user::DesktopEvent) override { }
    // Joins with a comma when one step causes several things. A step that did two would thus give
    // "a, b" as one entry and not match a row that lists them apart.
    void did(const std::string& what) { m_did += (m_did.empty() ? "" : ", ") + what; }

    std::vector<std::function<void()>> m_steps;
    std::string m_did;
    std::string m_failed;
};

// Each step is one piece of input (or one request of the host), so the window system
// processes what each caused before the next.
TEST(Script, CommandsQueueTheInputAMouseAndAKeyboardMakeOneStepAtATime)
{
    using Done = std::vector<std::string>;
    // Some rows worked out. The drag from 0 4 to 8 0 moves in four equal parts of 2 and -1 after
    // the button goes down, and ends on the target before it is released. A wheel turn of -600
    // notches is -72000 units: two messages of 273 * 120 = 32760 and a rest of 6480. Modifiers go
    // down before the input and come up in reverse order. With Ctrl and Alt held, x sends its key
    // but no character.
    struct Case {
        const char* line;
        Done done;
    } cases[] = {
        { "move 3 4", { "move 3 4" } },
        { "down 1 2 right", { "move 1 2", "right down 1 2" } },
        { "click 4 5 right ctrl shift",
            { "Control down", "Shift down", "move 4 5", "right down 4 5", "right up 4 5",
                "Shift up", "Control up" } },
        { "dblclick 7 7",
            { "move 7 7", "left down 7 7", "left up 7 7", "move 7 7", "left down 7 7",
                "left up 7 7" } },
        { "drag 0 4 8 0",
            { "move 0 4", "left down 0 4", "move 2 3", "move 4 2", "move 6 1", "move 8 0",
                "left up 8 0" } },
        // The pointer stays on the screen.
        { "drag 0 0 8 -4",
            { "move 0 0", "left down 0 0", "move 2 0", "move 4 0", "move 6 0", "move 8 0",
                "left up 8 0" } },
        // 273 notches are as far as one message's 16-bit delta reaches.
        { "wheel 5 6 -600",
            { "move 5 6", "wheel -32760 at 5 6", "wheel -32760 at 5 6", "wheel -6480 at 5 6" } },
        { "key shift+x", { "Shift down", "x down", "char X", "x up", "Shift up" } },
        { "key ctrl+alt+x",
            { "Control down", "Alt down", "x down", "x up", "Alt up", "Control up" } },
        { "type a#", { "char a", "char #" } },
        { "wait 250", { "clock 250" } },
        { "syscommand 16", { "recorded syscommand 16" } },
        { "click-id 1013", { "failed: no control with id 1013 in the active window" } },
    };
    Steps steps;
    for (const auto& c : cases)
        EXPECT_EQ(steps.run(c.line), c.done) << c.line;
}

TEST(Script, ASystemColourIsSetAndRecordedWhenItsStepRuns)
{
    // The system colours outlive the test, so the old one is kept and put back at the end. The
    // checks between are EXPECTs, since an ASSERT would return before the colour is restored.
    COLORREF before = GetSysColor(COLOR_WINDOW);
    Steps steps;
    EXPECT_EQ(steps.run("syscolor 5 FF8000"),
        (std::vector<std::string> { "recorded syscolor 5 FF8000" }));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(0xFF, 0x80, 0x00));
    INT index = COLOR_WINDOW;
    SetSysColors(1, &index, &before);
}

TEST(Script, BlankAndCommentLinesAreNoCommandAndNoError)
{
    for (const char* line : { "", "   ", "\t", "# nothing", "  #click 1 2" }) {
        // ParseLine returns no command both for a blank line and for a bad one; the message alone
        // tells them apart. Starting from "stale" shows that it is cleared, not just left
        // untouched.
        std::string error = "stale";
        EXPECT_FALSE(ParseLine(line, &error)) << line;
        EXPECT_EQ(error, "") << line;
    }
}

// Any valid UTF-8: the script's text is the window system's, byte for byte.
TEST(Script, TypeTakesTheRestOfTheLineAsItIs)
{
    // The rows hold a '#', letters of two to four bytes, a combining accent that must not be
    // merged with its letter, and a code point near the end of Unicode.
    for (const char* text :
        { "Grüß Gott # not a comment", "ś Привет Ελληνικά 日本語 a\u0301 😀", "\U0010FFFD" })
        EXPECT_EQ(parse_as<Type>(std::string("type ") + text).text, text);
}

// Numbers beyond what a mouse message carries are clamped, so the host never computes
// with them (steps of a drag, a wheel's delta) past the range of an int.
TEST(Script, CoordinatesAndWheelTurnsAreClampedToWhatTheHostCarries)
{
    // The ends of an int as coordinates: their difference would overflow, whereas the clamped
    // range of a signed 16-bit number leaves room for the arithmetic of a drag.
    auto drag = parse_as<Drag>("drag -2147483648 0 2147483647 600000000");
    EXPECT_EQ(drag.from.x, -32768);
    EXPECT_EQ(drag.to.x, 32767);
    EXPECT_EQ(drag.to.y, 32767);
    auto click = parse_as<Click>("click -99999 99999");
    EXPECT_EQ(click.at.x, -32768);
    EXPECT_EQ(click.at.y, 32767);
    // 20000000 notches would be 2400000000 units, past the largest int, so the clamp has to come
    // before the multiplication or be done in a wider type. 274 notches, 32880 units, pass
    // unclamped although one message cannot carry them: Queue splits the turn.
    struct Case {
        const char* line;
        int delta;
    } cases[] = {
        { "wheel 100 100 20000000", k_max_wheel_notches * WHEEL_DELTA },
        { "wheel 100 100 -2147483648", -k_max_wheel_notches * WHEEL_DELTA },
        { "wheel 100 100 -1000000.5", -k_max_wheel_notches * WHEEL_DELTA },
        { "wheel 100 100 274", 274 * WHEEL_DELTA },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_as<Wheel>(c.line).delta, c.delta) << c.line;
}

// A touchpad turns the wheel by fractions of a notch, which the controls add up: a line
// takes them in decimals, to the nearest 120th (WHEEL_DELTA a notch), and every delta a
// message can carry is written as a line that reads back as that delta.
TEST(Script, WheelTurnsTakeFractionsOfANotch)
{
    // Rounding goes to the nearest unit: 0.0583 * 120 is 6.996 and gives 7, 0.004 * 120 is 0.48
    // and gives 0, 0.0042 * 120 is 0.504 and gives 1.
    struct Case {
        const char* notches;
        int delta;
    } cases[] = {
        { "0.25", 30 },
        { "-1.5", -180 },
        { "-0.5", -60 },
        { "0.0583", 7 },
        { "0.004", 0 },
        { "0.0042", 1 },
        { "2", 240 },
        { "0", 0 },
        { "1.000000000001", 120 },
        { "0.99999", 120 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_as<Wheel>(std::string("wheel 1 2 ") + c.notches).delta, c.delta)
            << c.notches;
    // Runs through all 65536 values of a signed 16-bit delta. ASSERT ends the loop at the first
    // mismatch, which otherwise could be reported thousands of times.
    for (int delta = -0x8000; delta <= 0x7FFF; ++delta) {
        Wheel turn;
        turn.delta = delta;
        ASSERT_EQ(parse_as<Wheel>(LineOf(turn)).delta, delta) << LineOf(turn);
    }
    // A fraction needs digits on both sides of a point, and exponents, hexadecimal, a plus sign
    // and a decimal comma are refused.
    for (const char* bad : { ".5", "-.5", "1.", "1.2.3", "1e3", "+1", "-", "0x10", "1,5", "1. 5" })
        EXPECT_NE(error_of(std::string("wheel 1 2 ") + bad), "") << bad;
}

TEST(Script, KeyCombos)
{
    // `typed` is the character the key gives, or 0 for none. Shift makes it a capital, while vk is
    // the capital letter's code either way. Ctrl and Alt do not clear it here: "ctrl+a" still has
    // 'a', and leaving out the character is up to the queueing.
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
        auto key = ParseKeyCombo(c.combo);
        // Fatal, because the lines below dereference the result.
        ASSERT_TRUE(key) << c.combo;
        EXPECT_EQ(key->vk, c.vk) << c.combo;
        EXPECT_EQ(key->shift, c.shift) << c.combo;
        EXPECT_EQ(key->ctrl, c.ctrl) << c.combo;
        EXPECT_EQ(key->alt, c.alt) << c.combo;
        EXPECT_EQ(key->typed, c.typed) << c.combo;
    }
    // Names are matched by case, so "tab" is not Tab, and a '+' needs a modifier before it and a
    // key after it.
    for (const char* bad : { "tab", "super+a", "+", "ctrl+", "ab", "F13", "ctrl++a", "" })
        EXPECT_FALSE(ParseKeyCombo(bad)) << bad;
}

// The longest line a script may have, all modifiers: parsed in one go (it took seconds
// when each modifier copied the rest of the line).
TEST(Script, AMegabyteOfModifiersIsOneKey)
{
    // With the limit of 1048576 bytes the loop stops at 1048569, and the last five bytes make
    // 1048574, just under it. Repeating a modifier means the same as giving it once.
    std::string line = "key ";
    while (line.size() + 7 < k_max_script_line)
        line += "ctrl+";
    line += "alt+a";
    auto key = parse_as<Key>(line).key;
    EXPECT_EQ(key.vk, UINT('A'));
    EXPECT_TRUE(key.ctrl && key.alt && !key.shift);
}

TEST(Script, BadLinesSayWhatIsWrong)
{
    // `says` is a part of the message, so the wording around it may change. Byte positions count
    // from 1 over the whole line, command included: after "type " come two characters of three
    // bytes each, bytes 6 to 11, so the sequence cut short is reported at byte 12, where it
    // starts.
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        { "move 1", "move takes 2" },
        { "click a b", "pixel coordinates" },
        { "click 10", "expected X and Y" },
        { "click 1 2 left", "unexpected 'left'" },
        { "down 1 2 ctrl", "unexpected 'ctrl'" },
        { "key Enter", "unknown key 'Enter'" },
        { "type \xE2\x82\xAC\xE2\x9C\x93\xE2\x82", "invalid UTF-8 at byte 12" },
        { "type ok\xFF", "invalid UTF-8 at byte 8" },
        { "type \xC3", "invalid UTF-8 at byte 6" },
        { "type \xED\xA0\x80", "invalid UTF-8 at byte 6" }, // a surrogate
        // Typed text shows: control characters are keys' business.
        { "type a\tb", "a control character at byte 7" },
        { "type \x08", "a control character at byte 6" },
        { "type ok\x7F", "a control character at byte 8" },
        { "type \xC2\x85", "a control character at byte 6" }, // C1's next line
        { "type", "needs the text" },
        { "type#", "needs the text" },
        { "syscolor 25 000000", "0 to 24" },
        { "syscolor 1 12345G", "RRGGBB" },
        { "syscommand -1", "not a valid command" },
        { "click-id -2", "not a valid control id" },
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
    // A sign after 0x, a prefix without digits, trailing letters and a value wider than 32 bits
    // are each refused rather than read as far as they go.
    for (const char* line : { "click-id 0x-1", "click-id 0x+1", "click-id 0x", "click-id +5",
             "click-id 1e3", "click-id 12abc", "syscommand 0x 10", "syscommand 0x1FFFFFFFF",
             "click 1.5 2", "wheel 1 2 --3", "syscolor +5 000000" })
        EXPECT_NE(error_of(line), "") << line;
}

TEST(Script, ALongWordIsCutShortInTheMessage)
{
    // The message gives the word's length in place of its full text, which keeps it on one
    // readable line.
    std::string word(5000, 'x');
    std::string error = error_of("key " + word);
    EXPECT_LT(error.size(), 100u) << error;
    EXPECT_NE(error.find("5000 bytes"), std::string::npos) << error;
}

TEST(Script, AnErrorShowsControlBytesAndMalformedTextEscaped)
{
    // The message is a std::string, since a literal read as a C string would end at the NUL in the
    // second row. Bytes that are no valid UTF-8 and control characters, C1 ones included, are
    // shown byte by byte as \xNN; other text such as ü passes unchanged.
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
    // The extra parentheses keep the preprocessor from splitting the braces at their commas into
    // more macro arguments.
    for (const auto& c : cases)
        EXPECT_EQ((Error { "t.script", 4, c.message }.to_string()), c.shown);
    EXPECT_EQ((Error { "x", 0, "cannot read the script x: Is a directory" }.to_string()),
        "prismrow: cannot read the script x: Is a directory");
}

}
