// The native Wayland window's input from the compositor: typed text with a layout's dead
// keys and AltGr, a held key's repeats, the clipboard through the compositor, and the
// compositor's focus leaving and coming back.
#include "Flows.h"
#include "WindowSession.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

POINT CentreOf(const Json& dump, int id) { return Centre(RectOf(Ctl(dump, id)["rect"])); }

// German layout: ü has a key of its own, ´ is a dead key, @ is AltGr+Q.
TEST(RealWindowWaylandInput, TypedTextArrivesWithDeadKeysAndAltGr)
{
    WindowSession window(OnWayland());
    ASSERT_TRUE(window.open());
    POINT item = CentreOf(OpeningDump(), kNewItem);
    window.click(item);
    window.key("End");
    window.type("Gr\xC3\xBCn 7");
    window.key("dead_acute e ISO_Level3_Shift+q");
    EXPECT_TRUE(
        window.shows(HeadlessPicture(ClickAt(item) + "key End\ntype Gr\xC3\xBCn 7\xC3\xA9@\n")));
}

// A Wayland client repeats a held key itself (SDL does, as the compositor's rate says,
// while it takes events): the host wakes for it while the key is down. The list has no
// timer that would wake it anyway, as a field's caret has.
TEST(RealWindowWaylandInput, AHeldKeyRepeatsWhileItIsHeld)
{
    WindowSession window(OnWayland());
    ASSERT_TRUE(window.open());
    window.click(CentreOf(OpeningDump(), kList));
    size_t mark = window.log_mark();
    window.xdotool({ "keydown", "Down" });
    bool repeated = window.wait_for_log("WM_KEYDOWN wParam=0x28 lParam=0x41000001\n", mark);
    window.xdotool({ "keyup", "Down" });
    EXPECT_TRUE(repeated) << "no repeated press while the key was held";
    EXPECT_TRUE(window.wait_for_log("WM_KEYUP wParam=0x28", mark));
}

// Copied in one field, pasted in another: the text goes through the compositor's
// selection (SDL reads even its own offer from there).
TEST(RealWindowWaylandInput, CopiedTextIsPastedThroughTheCompositor)
{
    POINT item = CentreOf(OpeningDump(), kNewItem), sub = CentreOf(OpeningDump(), kNewSub1);
    WindowSession window(OnWayland());
    ASSERT_TRUE(window.open());
    window.click(item);
    window.key("End");
    window.type("gr\xC3\xBCn");
    window.key("ctrl+a ctrl+c");
    window.click(sub);
    window.key("ctrl+a ctrl+v");
    EXPECT_TRUE(window.shows(HeadlessPicture(ClickAt(item) + "key End\ntype gr\xC3\xBCn\n"
        + ClickAt(sub) + "key ctrl+a\ntype Itemgr\xC3\xBCn\n")));
}

// The compositor's keyboard focus leaves (its own window loses the X server's focus,
// and weston takes it from every client): the caption turns grey. A click on the dialog
// brings it back, and the click acts.
TEST(RealWindowWaylandInput, TheCompositorsFocusLeavesAndComesBack)
{
    WindowSession window(OnWayland());
    ASSERT_TRUE(window.open());
    size_t mark = window.log_mark();
    window.x().set_focus(window.x().root());
    EXPECT_TRUE(window.wait_for_log(" WM_ACTIVATE wParam=0 lParam=0\n", mark));
    EXPECT_TRUE(window.shows(HeadlessPicture("desktop focus-out\n")));
    window.x().set_focus(window.xid());
    mark = window.log_mark();
    POINT insert = CentreOf(OpeningDump(), kInsert);
    window.click(insert);
    EXPECT_TRUE(window.wait_for_log(" WM_ACTIVATE wParam=0x", mark));
    EXPECT_TRUE(window.shows(HeadlessPicture(ClickAt(insert))));
}

}
}
