// Text in every script in the real window: typed through real key events on a keyboard
// layout that has it (or on keys xdotool maps to it for the moment, as for CJK, where a
// desktop would have an input method), drawn to the same pixels as headless, copied to
// the desktop's clipboard and pasted from it whole; malformed UTF-8 on the clipboard
// arrives as U+FFFD.
#include "ClipboardOwner.h"
#include "Flows.h"
#include "WindowSession.h"

#include <gtest/gtest.h>

#include <map>

namespace e2e {
namespace {

POINT CentreOf(const Json& dump, int id) { return Centre(RectOf(Ctl(dump, id)["rect"])); }

// How each text is typed: the layout, and xdotool keys where they are not the text's own.
struct Typing {
    std::string layout;
    std::string keys;
};

Typing TypingOf(const std::string& text)
{
    static const std::map<std::string, Typing> special = {
        { "ś", { "de", "dead_acute s" } }, // the German layout's dead acute accent
        { "Привет", { "ru", "" } },
        { "Ελληνικά", { "gr", "" } },
    };
    auto found = special.find(text);
    return found == special.end() ? Typing { "de", "" } : found->second;
}

TEST(RealWindowTexts, EachTextIsTypedDrawnCopiedAndPastedWhole)
{
    const Json& open = OpeningDump();
    POINT field = CentreOf(open, kCellText);
    POINT other = CentreOf(open, kNewItem);
    for (const TextOfAScript& t : TextsOfEveryScript()) {
        SCOPED_TRACE(t.what);
        Typing typing = TypingOf(t.text);
        WindowSession window({ .display = {}, .arguments = {}, .layout = typing.layout });
        ASSERT_TRUE(window.open());
        window.click(field);
        size_t mark = window.log_mark();
        if (typing.keys.empty())
            window.type(t.text);
        else
            window.key(typing.keys);
        std::string typed = ClickAt(field) + "type " + t.text + "\n";
        EXPECT_TRUE(window.shows(HeadlessPicture(typed)));
        EXPECT_EQ(TypedCharacters(window.log_since(mark)), t.text);

        // Back on a layout with Latin letters for xdotool's ctrl+a, ctrl+c and ctrl+v, as a
        // person presses them by the keys' places on any layout.
        ASSERT_TRUE(window.set_layout("de"));
        window.key("ctrl+a ctrl+c");
        std::optional<std::string> copied;
        EXPECT_TRUE(WaitFor([&] { return (copied = window.x().clipboard(2)) == t.text; }))
            << (copied ? *copied : "no clipboard text");

        ClipboardOwner desktop(window.display_name(), t.text);
        ASSERT_TRUE(desktop.owning());
        window.click(other);
        window.key("ctrl+a ctrl+v");
        EXPECT_TRUE(window.shows(HeadlessPicture(
            typed + "key ctrl+a\n" + ClickAt(other) + "key ctrl+a\ntype " + t.text + "\n")));
    }
}

// Malformed UTF-8 from another program is never taken half-decoded: each malformed
// sequence becomes U+FFFD, and a copy gives that back as valid UTF-8.
TEST(RealWindowTexts, MalformedClipboardTextArrivesAsReplacementCharacters)
{
    POINT field = CentreOf(OpeningDump(), kNewItem);
    WindowSession window;
    ASSERT_TRUE(window.open());
    {
        ClipboardOwner desktop(window.display_name(), "ok\xFF\xE2\x82!\xC3\xBC");
        ASSERT_TRUE(desktop.owning());
        window.click(field);
        window.key("ctrl+a ctrl+v");
        EXPECT_TRUE(
            window.shows(HeadlessPicture(ClickAt(field) + "key ctrl+a\ntype ok\uFFFD\uFFFD!ü\n")));
    }
    window.key("ctrl+a ctrl+c");
    std::optional<std::string> copied;
    EXPECT_TRUE(WaitFor([&] { return (copied = window.x().clipboard(2)) == "ok\uFFFD\uFFFD!ü"; }))
        << (copied ? *copied : "no clipboard text");
}

}
}
