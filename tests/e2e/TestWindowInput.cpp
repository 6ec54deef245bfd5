// The desktop's keyboard and clipboard in the real window: keys as virtual keys (system
// keys with Alt, the keypad by Num Lock, AltGr not taken for Alt), the server's
// auto-repeat, typed text one character a message and none while Ctrl or Alt is held,
// copying to and pasting from the desktop in UTF-8, and the primary selection both ways
// (xclip is the other program).
#include "ClipboardOwner.h"
#include "Flows.h"
#include "WindowSession.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace e2e {
namespace {

POINT CentreOf(const Json& dump, int id) { return Centre(RectOf(Ctl(dump, id)["rect"])); }

// How often a --spy line for that message with that wParam (and lParam) appears.
int Count(const std::string& log, const std::string& message, unsigned wparam,
    const std::string& lparam = "")
{
    char hex[16];
    std::snprintf(hex, sizeof hex, "%#x", wparam);
    std::string line
        = " " + message + " wParam=" + hex + " lParam=" + (lparam.empty() ? "" : lparam + "\n");
    int count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
        ++count;
    return count;
}

// The first new-row field then holds "Itemgrün€".
void TypeGruenEuroAfterItem(WindowSession& window)
{
    window.click(CentreOf(OpeningDump(), kNewItem));
    window.key("End");
    window.type("gr\xC3\xBCn\xE2\x82\xAC");
}

// The window system hears each key as the virtual key Windows gives it, as a system key
// where Windows makes one, with the previous state and Alt in the key data.
TEST(RealWindowInput, KeysArriveAsVirtualKeys)
{
    struct Case {
        const char* keys;
        const char* message;
        unsigned vk;
        const char* lparam; // of the press
    };
    const Case cases[] = {
        { "Home", "WM_KEYDOWN", 0x24, "0x1000001" }, // VK_HOME, an extended key
        { "KP_End", "WM_KEYDOWN", 0x23, "" }, // the keypad without Num Lock: VK_END
        { "F10", "WM_SYSKEYDOWN", 0x79, "0x1" }, // VK_F10 is a system key
        { "alt+x", "WM_SYSKEYDOWN", 0x58, "0x20000001" }, // with Alt: a system key, Alt in bit 29
        { "ctrl+x", "WM_KEYDOWN", 0x58, "0x1" },
        { "Num_Lock KP_End Num_Lock", "WM_KEYDOWN", 0x61, "0x1" }, // with Num Lock: VK_NUMPAD1
    };
    WindowSession window;
    ASSERT_TRUE(window.open());
    window.click(CentreOf(OpeningDump(), kNewItem));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        size_t mark = window.log_mark();
        window.key(c.keys);
        // xdotool lets go of the modifiers first: the key's release is the last.
        ASSERT_TRUE(WaitFor([&] {
            std::string log = window.log_since(mark);
            return Count(log, "WM_KEYUP", c.vk) + Count(log, "WM_SYSKEYUP", c.vk) == 1;
        }));
        std::string log = window.log_since(mark);
        EXPECT_EQ(Count(log, c.message, c.vk, c.lparam), 1) << log.substr(0, 3000);
    }
}

// A held key repeats as the server repeats it: presses with the previous-state bit,
// and its character each time.
TEST(RealWindowInput, AHeldKeyRepeats)
{
    WindowSession window({ .display = { .autorepeat = true }, .arguments = {} });
    ASSERT_TRUE(window.open());
    window.click(CentreOf(OpeningDump(), kNewItem));
    size_t mark = window.log_mark();
    window.xdotool({ "keydown", "x" });
    bool repeated = window.wait_for_log("WM_KEYDOWN wParam=0x58 lParam=0x40000001\n", mark);
    window.xdotool({ "keyup", "x" });
    ASSERT_TRUE(repeated) << "no repeated press";
    ASSERT_TRUE(window.wait_for_log("WM_KEYUP wParam=0x58", mark));
    std::string log = window.log_since(mark);
    EXPECT_EQ(Count(log, "WM_KEYDOWN", 0x58, "0x1"), 1) << "one first press";
    int repeats = Count(log, "WM_KEYDOWN", 0x58, "0x40000001");
    EXPECT_GE(repeats, 1);
    EXPECT_EQ(Count(log, "WM_CHAR", 'x'), 1 + repeats) << "a character for each press";
    EXPECT_EQ(Count(log, "WM_KEYUP", 0x58, "0xc0000001"), 1);
}

// Typed text becomes one WM_CHAR per character, its code point whole (u-umlaut 0xFC, the
// euro sign 0x20AC, both through AltGr on the German layout, which is no Alt key, and an
// Omega the layout lacks, which xdotool maps to a key of its own).
TEST(RealWindowInput, TypedTextArrivesACharacterAMessage)
{
    const Json& open = OpeningDump();
    POINT item = CentreOf(open, kNewItem);
    WindowSession window;
    ASSERT_TRUE(window.open());
    window.click(item);
    window.key("End");
    size_t mark = window.log_mark();
    window.type("grün@€Ω!");
    EXPECT_TRUE(window.shows(HeadlessPicture(ClickAt(item) + "key End\ntype grün@€Ω!\n")));
    std::string log = window.log_since(mark);
    std::string typed = TypedCharacters(log);
    EXPECT_EQ(typed, "grün@€Ω!");
    EXPECT_EQ(log.find("WM_SYSKEYDOWN"), std::string::npos) << "AltGr was taken for Alt";
    EXPECT_EQ(log.find("WM_SYSCHAR"), std::string::npos) << "AltGr was taken for Alt";
}

// Alt and Ctrl combinations are mnemonics and accelerators: the text the desktop also
// sends for them is not typed.
TEST(RealWindowInput, NoTextWhileCtrlOrAltIsHeld)
{
    const Json& open = OpeningDump();
    POINT item = CentreOf(open, kNewItem);
    WindowSession window;
    ASSERT_TRUE(window.open());
    window.click(item);
    window.key("End");
    size_t mark = window.log_mark();
    window.key("alt+f ctrl+e");
    window.type("z");
    EXPECT_TRUE(window.shows(HeadlessPicture(ClickAt(item) + "key End\ntype z\n")));
    std::string log = window.log_since(mark);
    EXPECT_EQ(Count(log, "WM_SYSCHAR", 'f'), 1) << "Alt+F is a mnemonic";
    EXPECT_EQ(Count(log, "WM_CHAR", 'f'), 0);
    EXPECT_EQ(Count(log, "WM_CHAR", 'e'), 0);
    EXPECT_EQ(Count(log, "WM_CHAR", 'z'), 1);
}

// Ctrl+C in a field puts its selection on the desktop's clipboard as UTF-8.
TEST(RealWindowInput, CopiedTextReachesTheDesktopAsUtf8)
{
    WindowSession window;
    ASSERT_TRUE(window.open());
    TypeGruenEuroAfterItem(window);
    window.key("ctrl+a ctrl+c");
    std::optional<std::string> text;
    EXPECT_TRUE(WaitFor([&] {
        return (text = window.x().clipboard(2)) == "Itemgr\xC3\xBCn\xE2\x82\xAC";
    })) << (text ? *text : "no clipboard text");
}

// Ctrl+V takes the desktop's UTF-8 text as it is.
TEST(RealWindowInput, PastedTextComesFromTheDesktop)
{
    const Json& open = OpeningDump();
    POINT item = CentreOf(open, kNewItem);
    WindowSession window;
    ASSERT_TRUE(window.open());
    ClipboardOwner other(window.display_name(), "Blau ü€ Ω!");
    ASSERT_TRUE(other.owning());
    window.click(item);
    window.key("ctrl+a ctrl+v");
    EXPECT_TRUE(window.shows(HeadlessPicture(ClickAt(item) + "key ctrl+a\ntype Blau ü€ Ω!\n")));
    EXPECT_GE(other.deliveries(), 1);
}

// xclip on the test's X server, in the foreground so that it ends with the test.
std::unique_ptr<ChildProcess> Xclip(
    WindowSession& window, std::vector<std::string> arguments, const std::string& out)
{
    std::vector<std::string> argv = { "xclip", "-quiet", "-selection", "primary" };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildProcess::Setup setup;
    setup.environment = { { "DISPLAY", window.display_name() } };
    setup.out = out;
    return std::make_unique<ChildProcess>(argv, setup);
}

// Selected text in a field is the desktop's primary selection, in UTF-8, as another
// program reads it.
TEST(RealWindowInput, SelectedTextBecomesThePrimarySelection)
{
    WindowSession window;
    ASSERT_TRUE(window.open());
    TypeGruenEuroAfterItem(window);
    window.key("shift+Home");
    std::string read;
    EXPECT_TRUE(WaitFor([&] {
        auto xclip = Xclip(window, { "-o" }, window.path("primary"));
        return xclip->wait_for_exit(10)
            && (read = test::read_file(window.path("primary"))) == "Itemgr\xC3\xBCn\xE2\x82\xAC";
    })) << "read '"
        << read << "'";
}

// A middle click in a field pastes the primary selection another program holds where the
// pointer is, whatever its characters.
TEST(RealWindowInput, AMiddleClickPastesThePrimarySelection)
{
    POINT sub = CentreOf(OpeningDump(), kNewSub1);
    WindowSession window;
    ASSERT_TRUE(window.open());
    std::ofstream(window.path("text")) << "Blau ü€ Ω!";
    auto xclip = Xclip(window, { "-i", window.path("text") }, "/dev/null");
    // xclip holds the selection once it has read its file.
    ASSERT_TRUE(WaitFor([&] {
        auto reader = Xclip(window, { "-o" }, window.path("check"));
        return reader->wait_for_exit(10) && !test::read_file(window.path("check")).empty();
    }));
    window.click(sub, 2);
    EXPECT_TRUE(window.shows(HeadlessPicture(ClickAt(sub) + "type Blau ü€ Ω!\n")));
}

}
}
