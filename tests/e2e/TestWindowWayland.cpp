// The native Wayland window, on weston nested in Xvfb: the headless pixels wherever the
// compositor placed it, each pixel N x N output pixels, crisp; moved by its caption
// through the compositor; the close button and Alt+F4; a window with nothing to draw on;
// the compositor going away, which ends the program as a lost X display does; and the
// X11 window that a desktop naming both displays gets.
#include "Flows.h"
#include "Session.h"
#include "WindowSession.h"

#include <csignal>
#include <gtest/gtest.h>

namespace e2e {
namespace {

POINT CentreOf(const Json& dump, int id) { return Centre(RectOf(Ctl(dump, id)["rect"])); }

// A point of the main dialog's caption left of the close button.
POINT CaptionPoint(const Json& dump)
{
    RECT outer = RectOf(MainDialog(dump)["rect"]), client = RectOf(MainDialog(dump)["client"]);
    return { outer.right - 60, (outer.top + client.top) / 2 };
}

TEST(RealWindowWayland, ShowsTheHeadlessPixelsAndMovesByItsCaption)
{
    WindowSession window(OnWayland());
    ASSERT_TRUE(window.open());
    gdi::Bitmap opening = HeadlessPicture("");
    ASSERT_TRUE(window.shows(opening));
    RECT before = window.rect();
    // The compositor moves the window while the button is held: the program sees
    // neither the press nor the moves.
    POINT caption = CaptionPoint(OpeningDump());
    window.move_to(caption);
    size_t mark = window.log_mark();
    window.xdotool({ "mousedown", "1" });
    for (int step = 1; step <= 4; ++step)
        window.move_to({ caption.x + 10 * step, caption.y + 5 * step });
    window.xdotool({ "mouseup", "1" });
    ASSERT_TRUE(window.shows(opening));
    // The compositor may still be taking the last moves.
    EXPECT_TRUE(WaitFor([&] {
        return window.find(opening) && window.rect().left == before.left + 40
            && window.rect().top == before.top + 20;
    })) << "the window is at "
        << window.rect().left << "," << window.rect().top << ", was at " << before.left << ","
        << before.top;
    EXPECT_EQ(window.log_since(mark).find("WM_NCLBUTTONDOWN"), std::string::npos);
    // Clicks still reach the dialog where it is now.
    window.click(CentreOf(OpeningDump(), kInsert));
    EXPECT_TRUE(window.shows(HeadlessPicture(ClickAt(CentreOf(OpeningDump(), kInsert)))));
}

// The window is drawn in the output's pixels, each screen pixel as N x N of them,
// unfiltered: N is the output's scale unless --scale says otherwise; the mouse's points
// are the screen's pixels whatever N.
TEST(RealWindowWayland, EachPixelIsNByNOutputPixels)
{
    struct Case {
        int output_scale;
        std::vector<std::string> arguments;
        int scale;
    };
    RECT main = RectOf(MainDialog(OpeningDump())["rect"]);
    POINT insert = CentreOf(OpeningDump(), kInsert);
    for (const Case& c : { Case { 2, {}, 2 }, Case { 1, { "--scale", "2" }, 2 },
             Case { 2, { "--scale", "1" }, 1 }, Case { 2, { "--scale", "3" }, 3 } }) {
        SCOPED_TRACE("output scale " + std::to_string(c.output_scale) + ", scale "
            + std::to_string(c.scale));
        WindowSession::Options options = OnWayland(c.output_scale);
        options.arguments = c.arguments;
        WindowSession window(options);
        ASSERT_TRUE(window.open());
        EXPECT_EQ(window.rect().right - window.rect().left, c.scale * (main.right - main.left));
        EXPECT_EQ(window.rect().bottom - window.rect().top, c.scale * (main.bottom - main.top));
        window.click(insert);
        EXPECT_TRUE(window.shows(HeadlessPicture(ClickAt(insert))));
    }
}

TEST(RealWindowWayland, TheCloseButtonAndAltF4EndTheProgram)
{
    const Json& main = MainDialog(OpeningDump());
    RECT outer = RectOf(main["rect"]), client = RectOf(main["client"]);
    POINT close_button { outer.right - (client.left - outer.left) - 9,
        (outer.top + client.top) / 2 };
    for (const char* way : { "close button", "alt+F4" }) {
        SCOPED_TRACE(way);
        WindowSession window(OnWayland());
        ASSERT_TRUE(window.open());
        if (way == std::string("alt+F4"))
            window.key("alt+F4");
        else
            window.click(close_button);
        EXPECT_EQ(window.wait_for_exit(), 0)
            << window.err().substr(window.err().size() > 3000 ? window.err().size() - 3000 : 0);
    }
}

// Without OpenGL (no EGL vendor to be found) SDL's Wayland window has nothing to draw
// on: the program says so and ends with status 1, never running without a window.
TEST(RealWindowWayland, AWindowWithNothingToDrawOnEndsTheProgramWithStatusOne)
{
    WindowSession::Options options = OnWayland();
    options.environment = { { "__EGL_VENDOR_LIBRARY_DIRS", "/nonexistent" } };
    WindowSession window(options);
    EXPECT_FALSE(window.open());
    EXPECT_EQ(window.wait_for_exit(), 1);
    EXPECT_NE(window.err().find("prismrow: the display gives the window nothing to draw on ("),
        std::string::npos)
        << window.err();
}

// The compositor going away ends the program with status 1 and a line saying so, and
// everything it held is freed (the leak checker would fail the status otherwise).
TEST(RealWindowWayland, TheCompositorGoingAwayEndsTheProgramWithStatusOne)
{
    WindowSession window(OnWayland());
    ASSERT_TRUE(window.open());
    window.compositor()->stop();
    EXPECT_EQ(window.wait_for_exit(30), 1);
    EXPECT_NE(window.err().find("prismrow: the display went away; the program ends\n"),
        std::string::npos);
}

// With XWayland's display named too, the window is an X11 one: the default, as the
// README says why.
TEST(RealWindowWayland, WithBothDisplaysNamedTheWindowIsAnX11One)
{
    Session scratch;
    XvfbDisplay display(scratch.path("xvfb.log"), { .width = 1280, .height = 1024 });
    ASSERT_TRUE(display.started());
    NestedWeston compositor(display.name(), scratch.path(""), 1024, 768, 1);
    ASSERT_TRUE(compositor.started()) << compositor.log();
    ChildProcess::Setup setup;
    setup.environment = { { "DISPLAY", display.name() }, { "WAYLAND_DISPLAY", compositor.socket() },
        { "XDG_RUNTIME_DIR", compositor.runtime_dir() }, { "SDL_VIDEODRIVER", std::nullopt } };
    setup.out = scratch.path("out");
    ChildProcess program({ PRISMROW_BINARY, "--announce" }, setup);
    ASSERT_TRUE(WaitFor([&] {
        return test::read_file(scratch.path("out")).find("frame\n") != std::string::npos
            || !program.running();
    }));
    std::string out = test::read_file(scratch.path("out"));
    ASSERT_EQ(out.rfind("window ", 0), 0u) << out;
    EXPECT_NE(std::stoul(out.substr(7)), 0u) << "not an X11 window: " << out;
    program.signal(SIGTERM);
    EXPECT_TRUE(program.wait_for_exit(10));
    EXPECT_EQ(program.status(), 0);
    compositor.stop();
    display.stop();
}

}
}
