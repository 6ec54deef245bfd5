// The real window and the desktop around it: the desktop's focus leaving and coming
// back deactivates and reactivates the dialog (inactive caption colours, WM_ACTIVATE,
// an open drop-down closed), the desktop minimising and restoring the window, and the
// three ways to close it (the close button, Alt+F4, the desktop's close request), each a
// SC_CLOSE for the dialog that is active; the keyboard's way into the system menu where
// the desktop takes Alt+Space, and its Move, which moves the desktop's window; a window
// manager started after the program, which leaves it its own frame alone.
#include "Flows.h"
#include "WindowSession.h"

#include <functional>
#include <gtest/gtest.h>

namespace e2e {
namespace {

constexpr int kColorCaptionText = 9;

POINT CentreOf(const Json& dump, int id) { return Centre(RectOf(Ctl(dump, id)["rect"])); }

// The rows of the main window above its client area: frame and caption.
gdi::Bitmap CaptionStrip(const gdi::Bitmap& screen)
{
    const Json& main = MainDialog(OpeningDump());
    RECT outer = RectOf(main["rect"]), client = RectOf(main["client"]);
    gdi::Bitmap strip(outer.right - outer.left, client.top - outer.top);
    for (int y = 0; y < strip.height; ++y)
        for (int x = 0; x < strip.width; ++x)
            strip.set_pixel(x, y, screen.pixel(outer.left + x, outer.top + y));
    return strip;
}

TEST(RealWindowDesktop, LosingTheDesktopsFocusDeactivatesTheDialog)
{
    gdi::Bitmap opening = HeadlessPicture("");
    // An inactive caption is an active one in the inactive colours. (The About box
    // opened and closed makes the caption paint again in them.)
    gdi::Bitmap inactive
        = CaptionStrip(HeadlessPicture(SysColor(kColorActiveCaption, kClassicInactiveCaption)
            + SysColor(kColorCaptionText, kClassicInactiveCaptionText)
            + "syscommand 16\nkey Escape\n"));
    ASSERT_FALSE(SamePixels(CaptionStrip(opening), inactive));

    WindowSession window;
    ASSERT_TRUE(window.open());
    size_t mark = window.log_mark();
    window.x().set_focus(window.x().root());
    EXPECT_TRUE(window.wait_for_log(" WM_ACTIVATE wParam=0 lParam=0\n", mark));
    EXPECT_TRUE(window.wait_for_log(" WM_KILLFOCUS ", mark));
    gdi::Bitmap strip;
    EXPECT_TRUE(WaitFor([&] { return (strip = CaptionStrip(window.pixels())) == inactive; }))
        << SamePixels(strip, inactive).message();

    mark = window.log_mark();
    window.x().set_focus(window.xid());
    EXPECT_TRUE(window.wait_for_log(" WM_ACTIVATE wParam=0x1 ", mark));
    // Active again, the focus back in its control: the opening screen exactly.
    EXPECT_TRUE(window.shows(opening));
}

// The About box is what was active: it is again, and meanwhile the desktop's close
// request still goes to it, not to its disabled owner.
TEST(RealWindowDesktop, TheAboutBoxStaysTheActiveDialogWhileTheDesktopIsElsewhere)
{
    std::string about = "key alt+space\nkey Up\nkey Return\n";
    WindowSession window;
    ASSERT_TRUE(window.open());
    window.key("alt+space");
    window.key("Up Return");
    ASSERT_TRUE(window.shows(HeadlessPicture(about)));
    window.x().set_focus(window.x().root());
    window.x().set_focus(window.xid());
    EXPECT_TRUE(window.shows(HeadlessPicture(about)));

    size_t mark = window.log_mark();
    window.x().set_focus(window.x().root());
    ASSERT_TRUE(window.wait_for_log(" WM_ACTIVATE wParam=0 ", mark));
    window.x().request_close(window.xid());
    ASSERT_TRUE(window.wait_for_log(" WM_SYSCOMMAND wParam=0xf060 ", mark));
    window.x().set_focus(window.xid());
    EXPECT_TRUE(window.shows(HeadlessPicture("")));
    EXPECT_TRUE(window.program().running());
}

// An open drop-down or menu closes when the desktop's focus leaves, as a click elsewhere
// closes it: nothing chosen.
TEST(RealWindowDesktop, AnOpenDropDownOrMenuClosesWhenTheFocusLeaves)
{
    POINT box = CentreOf(OpeningDump(), kTextColor);
    struct Case {
        const char* name;
        std::function<void(WindowSession&)> open;
        std::string script;
    };
    const Case cases[] = {
        { "drop-down",
            [&](WindowSession& w) {
                w.click(box);
                w.key("Down Down");
            },
            ClickAt(box) + "key Down\nkey Down\n" },
        { "system menu",
            [](WindowSession& w) {
                w.key("alt+space");
                w.key("Down");
            },
            "key alt+space\nkey Down\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowSession window;
        ASSERT_TRUE(window.open());
        c.open(window);
        ASSERT_TRUE(window.shows(HeadlessPicture(c.script)));
        window.x().set_focus(window.x().root());
        window.x().set_focus(window.xid());
        EXPECT_TRUE(window.shows(HeadlessPicture(c.script + "key Escape\n")));
    }
}

// The desktop minimises the window (a window manager unmaps it): the dialog is iconic,
// paints its icon, until the desktop restores it.
TEST(RealWindowDesktop, TheDesktopMinimisesAndRestoresTheDialog)
{
    WindowSession window;
    ASSERT_TRUE(window.open());
    size_t mark = window.log_mark();
    window.x().unmap(window.xid());
    EXPECT_TRUE(window.wait_for_log(" WM_SYSCOMMAND wParam=0xf020 ", mark));
    EXPECT_TRUE(window.wait_for_log(" WM_SIZE wParam=0x1 ", mark)) << "SIZE_MINIMIZED";
    // The program paints its minimised look only while IsIconic answers TRUE.
    EXPECT_TRUE(window.wait_for_log(" WM_ICONERASEBKGND ", mark));

    mark = window.log_mark();
    window.x().map(window.xid());
    EXPECT_TRUE(window.wait_for_log(" WM_SYSCOMMAND wParam=0xf120 ", mark));
    EXPECT_TRUE(window.wait_for_log(" WM_SIZE wParam=0 ", mark)) << "SIZE_RESTORED";
    // Restored and active: the whole window as it opened, the list's rows included.
    EXPECT_TRUE(window.shows(HeadlessPicture("")));
    EXPECT_EQ(window.log_since(mark).find(" WM_ICONERASEBKGND "), std::string::npos);
}

// The close button, Alt+F4 (keys here: no window manager takes it) and the desktop's
// close request all become SC_CLOSE for the main dialog, which ends with status 0.
TEST(RealWindowDesktop, EachWayOfClosingEndsTheProgram)
{
    const Json& main = MainDialog(OpeningDump());
    RECT outer = RectOf(main["rect"]), client = RectOf(main["client"]);
    POINT close_button { outer.right - (client.left - outer.left) - 9,
        (outer.top + client.top) / 2 };
    for (const char* way : { "close button", "alt+F4", "close request" }) {
        SCOPED_TRACE(way);
        WindowSession window;
        ASSERT_TRUE(window.open());
        size_t mark = window.log_mark();
        if (std::string(way) == "close button")
            window.click(close_button);
        else if (std::string(way) == "alt+F4")
            window.key("alt+F4");
        else
            window.x().request_close(window.xid());
        EXPECT_EQ(window.wait_for_exit(), 0);
        EXPECT_NE(window.log_since(mark).find(" WM_SYSCOMMAND wParam=0xf060 "), std::string::npos);
    }
}

// Alt+F4 in the About box closes the About box only.
TEST(RealWindowDesktop, AltF4ClosesTheActiveDialog)
{
    WindowSession window;
    ASSERT_TRUE(window.open());
    window.key("alt+space");
    window.key("Up Return");
    ASSERT_TRUE(window.shows(HeadlessPicture("key alt+space\nkey Up\nkey Return\n")));
    window.key("alt+F4");
    EXPECT_TRUE(window.shows(HeadlessPicture("")));
    window.key("alt+F4");
    EXPECT_EQ(window.wait_for_exit(), 0);
}

// Alt pressed alone selects the system menu and Down opens it, as headless; its Move
// moves the window on the desktop with the arrow keys, a step of 8 pixels each: Return
// keeps the place, Esc puts the window back.
TEST(RealWindowDesktop, MenuModeOpensTheSystemMenuAndItsMoveMovesTheWindow)
{
    WindowSession window;
    ASSERT_TRUE(window.open());
    window.key("Alt");
    EXPECT_TRUE(window.shows(HeadlessPicture("key Alt\n")));
    window.key("Down");
    EXPECT_TRUE(window.shows(HeadlessPicture("key Alt\nkey Down\n")));
    RECT start = window.x().geometry(window.xid());
    auto at = [&](LONG dx, LONG dy) {
        return WaitFor([&] {
            RECT now = window.x().geometry(window.xid());
            return now.left == start.left + dx && now.top == start.top + dy;
        });
    };
    window.key("Return Right Right Down");
    EXPECT_TRUE(at(16, 8));
    window.key("Return");
    window.key("Alt Down Return Left Up Up");
    EXPECT_TRUE(at(8, -8));
    window.key("Escape");
    EXPECT_TRUE(at(16, 8)) << "Esc puts the window back where the move began";
    // The dialog goes on as before.
    EXPECT_TRUE(window.shows(HeadlessPicture("")));
}

// Started before any window manager or toolkit has made the Motif hints' atom (session
// restore, autostart), the window still asks for no decorations: openbox, started after
// it, frames it with nothing, and the screen shows the program's caption alone.
TEST(RealWindowDesktop, AWindowManagerStartedLaterAddsNoFrame)
{
    WindowSession window;
    ASSERT_TRUE(window.x().connected());
    ASSERT_FALSE(window.x().atom_exists("_MOTIF_WM_HINTS"));
    ASSERT_TRUE(window.open());
    ChildProcess::Setup setup;
    setup.environment = { { "DISPLAY", window.display_name() } };
    setup.err = window.path("openbox.log");
    ChildProcess manager({ "openbox", "--sm-disable" }, setup);
    // A managing openbox tells each window the size of the frame it drew.
    std::vector<unsigned long> extents;
    ASSERT_TRUE(WaitFor([&] {
        extents = window.x().cardinals(window.xid(), "_NET_FRAME_EXTENTS");
        return extents.size() == 4 || !manager.running();
    })) << test::read_file(window.path("openbox.log"));
    EXPECT_EQ(extents, (std::vector<unsigned long> { 0, 0, 0, 0 }));
    std::vector<unsigned long> hints = window.x().cardinals(window.xid(), "_MOTIF_WM_HINTS");
    ASSERT_GE(hints.size(), 3u);
    EXPECT_EQ(hints[0] & 2, 2u) << "the decorations field is set";
    EXPECT_EQ(hints[2], 0u) << "no decorations";
    // The window's own frame and caption, active or not: a manager that starts may leave
    // the focus elsewhere.
    gdi::Bitmap active = HeadlessPicture(""), inactive = HeadlessPicture("desktop focus-out\n");
    gdi::Bitmap shown;
    EXPECT_TRUE(WaitFor([&] {
        shown = window.pixels();
        return shown == active || shown == inactive;
    })) << SamePixels(shown, active).message();
    // Nothing of a frame above the window: the strip there is the bare root.
    RECT at = window.x().geometry(window.xid());
    gdi::Bitmap above
        = window.x().capture({ at.left, std::max(0, int(at.top) - 24), at.right, at.top });
    EXPECT_EQ(above, gdi::Bitmap(above.width, above.height, above.pixel(0, 0)));
}

}
}
