// Mouse routing: hit testing through the window tree, transparent windows, double
// clicks, the wheel, mouse activation and the frame's messages.
#include "WindowTest.h"
#include "support/QueuedInputHost.h"

#include <climits>

namespace test {
namespace {

using Input = WindowTest;

// Only queues a press and a release at the same point. No window sees them until the caller pumps,
// so a test may clear the log between click and pump.
void click(POINT pt, user::MouseButton button = user::MouseButton::Left)
{
    user::InjectMouseButton(button, true, pt);
    user::InjectMouseButton(button, false, pt);
}

TEST_F(Input, TheDeepestWindowUnderTheCursorGetsTheMouseInClientCoordinates)
{
    HWND top = top_level({ 0, 0, 200, 150 });
    // The border is one pixel wide, which shifts the client area: outer's begins at (21, 21) on
    // the screen and inner's at (31, 31).
    HWND outer = child(top, { 20, 20, 120, 120 }, 1, WS_CHILD | WS_VISIBLE | WS_BORDER);
    HWND inner = child(outer, { 10, 10, 50, 50 }, 2);
    pump();
    // `lParam` is the screen point less the target's client origin: (40, 40) gives 40 - 31 = 9 in
    // `inner`, and (80, 80) gives 80 - 21 = 59 in `outer`.
    struct Case {
        POINT pt;
        HWND* target;
        UINT message;
        LPARAM lParam;
    };
    const Case cases[] = {
        { { 5, 5 }, &top, WM_LBUTTONDOWN, MAKELPARAM(5, 5) },
        { { 40, 40 }, &inner, WM_LBUTTONDOWN, MAKELPARAM(9, 9) },
        { { 80, 80 }, &outer, WM_LBUTTONDOWN, MAKELPARAM(59, 59) },
        // On the border: a frame message with the hit code and screen coordinates.
        { { 20, 60 }, &outer, WM_NCLBUTTONDOWN, MAKELPARAM(20, 60) },
    };
    for (const Case& c : cases) {
        clear_log();
        click(c.pt);
        pump();
        auto downs = log({ WM_LBUTTONDOWN, WM_NCLBUTTONDOWN });
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].hwnd, *c.target);
        EXPECT_EQ(downs[0].message, c.message);
        EXPECT_EQ(downs[0].lParam, c.lParam);
        // A frame message carries the hit code in wParam, a client message the buttons and
        // modifiers, among them the button just pressed.
        EXPECT_EQ(
            downs[0].wParam, c.message == WM_NCLBUTTONDOWN ? WPARAM(HTBORDER) : WPARAM(MK_LBUTTON));
    }
    // WindowFromPoint goes down to the deepest window. ChildWindowFromPoint looks one level down
    // only, so the same point gives `outer`; it returns the parent itself where no child lies and
    // nullptr outside the parent.
    EXPECT_EQ(WindowFromPoint({ 40, 40 }), inner);
    EXPECT_EQ(ChildWindowFromPoint(top, { 40, 40 }), outer);
    EXPECT_EQ(ChildWindowFromPoint(top, { 5, 5 }), top);
    EXPECT_EQ(ChildWindowFromPoint(top, { 500, 5 }), nullptr);
}

TEST_F(Input, ATransparentHitPassesTheMouseToTheWindowBelow)
{
    HWND top = top_level({ 0, 0, 200, 150 });
    HWND below = child(top, { 30, 30, 90, 90 }, 1);
    // Created first, so above `below` in z-order; it covers it partly.
    HWND glass = create(WS_CHILD | WS_VISIBLE, { 10, 10, 60, 60 }, top, 2);
    // Puts `glass` on top whatever the order of creation. The zeros are ignored because of the two
    // flags.
    SetWindowPos(glass, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    on(glass, [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_NCHITTEST)
            return HTTRANSPARENT;
        return std::nullopt;
    });
    pump();
    clear_log();
    // Lies in both children, so passing through `glass` finds the sibling `below`.
    click({ 40, 40 });
    // Lies in `glass` alone, so the press falls through to the parent.
    click({ 15, 15 });
    pump();
    auto downs = log({ WM_LBUTTONDOWN });
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].hwnd, below);
    EXPECT_EQ(downs[1].hwnd, top);
    EXPECT_TRUE(messages_of(glass, { WM_LBUTTONDOWN, WM_LBUTTONUP }).empty());
}

TEST_F(Input, DoubleClicksOnlyForClassesThatAskAndAlwaysInTheFrame)
{
    // `expected` is the message for the second press of a pair. The last case clicks the one-pixel
    // border at x = 0, where a double click is reported even though the class does not ask for it.
    struct Case {
        bool class_double_clicks;
        user::MouseButton button;
        POINT pt;
        UINT expected;
    };
    const Case cases[] = {
        { true, user::MouseButton::Left, { 50, 50 }, WM_LBUTTONDBLCLK },
        { false, user::MouseButton::Left, { 50, 50 }, WM_LBUTTONDOWN },
        { true, user::MouseButton::Right, { 50, 50 }, WM_RBUTTONDBLCLK },
        { false, user::MouseButton::Right, { 50, 50 }, WM_RBUTTONDOWN },
        { false, user::MouseButton::Left, { 0, 50 }, WM_NCLBUTTONDBLCLK },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case needs its own window, because asking for double clicks belongs to the window
        // class.
        HWND hwnd = create(WS_POPUP | WS_VISIBLE | WS_BORDER, { 0, 0, 100, 100 }, nullptr, 0, 0, "",
            c.class_double_clicks);
        pump();
        on(hwnd, [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Keep DefWindowProc from opening a context menu on the right release.
            if (message == WM_RBUTTONUP)
                return 0;
            return std::nullopt;
        });
        click(c.pt, c.button);
        click(c.pt, c.button);
        // Clearing after the clicks loses nothing, since they are still queued. It drops what
        // creating the window has logged.
        clear_log();
        pump();
        auto downs = log({ WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK,
            WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK });
        ASSERT_EQ(downs.size(), 2u);
        // The first press is counted but not compared; only the second can be a double click.
        EXPECT_EQ(downs[1].message, c.expected);
        DestroyWindow(hwnd);
    }
}

TEST_F(Input, ASecondPressIsADoubleClickOnlyWithinTheTimeAndTheRectangle)
{
    // The cases below are worked out from these three values, so the test stops here if the
    // settings differ.
    ASSERT_EQ(GetDoubleClickTime(), 500u);
    ASSERT_EQ(GetSystemMetrics(SM_CXDOUBLECLK), 4);
    ASSERT_EQ(GetSystemMetrics(SM_CYDOUBLECLK), 4);
    // `later` is the time in milliseconds between the two clicks. The limit itself still counts:
    // 500 makes a pair, 501 does not. The rectangle is centred on the first press, so 4 pixels
    // allow 4 / 2 = 2 each way: 48 and 52 pair with 50, while 47 does not.
    struct Case {
        const char* name;
        uint64_t later;
        POINT second;
        UINT expected;
    };
    const Case cases[] = {
        { "at once, same place", 0, { 50, 50 }, WM_LBUTTONDBLCLK },
        { "just in time", 500, { 50, 50 }, WM_LBUTTONDBLCLK },
        { "too late", 501, { 50, 50 }, WM_LBUTTONDOWN },
        { "600 ms later", 600, { 50, 50 }, WM_LBUTTONDOWN },
        { "two pixels off each way", 100, { 48, 52 }, WM_LBUTTONDBLCLK },
        { "three pixels left", 100, { 47, 50 }, WM_LBUTTONDOWN },
        { "three pixels up", 100, { 50, 47 }, WM_LBUTTONDOWN },
        { "one pixel off, on another window: still a pair", 100, { 51, 50 }, WM_LBUTTONDBLCLK },
    };
    // Gives the test a clock it can move by hand, so the time between clicks is exact and nothing
    // has to wait.
    test::QueuedInput host;
    HWND top = create(WS_POPUP | WS_VISIBLE, { 0, 0, 100, 100 }, nullptr, 0, 0, "", true);
    // Starts at x = 51, just right of the first click, so the case at (51, 50) presses on this
    // child while the first press went to `top`.
    create(WS_CHILD | WS_VISIBLE, { 51, 0, 100, 100 }, top, 1, 0, "", true);
    pump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that ends in a plain press could otherwise pair with the first click of the next
        // one, which is at nearly the same place.
        host.jump_clock(10'000); // far from the case before
        click({ 50, 50 });
        host.jump_clock(c.later);
        click(c.second);
        clear_log();
        pump();
        auto downs = log({ WM_LBUTTONDOWN, WM_LBUTTONDBLCLK });
        EXPECT_EQ(downs.size(), 2u);
        // A plain `if` rather than an ASSERT, so that a wrong count in one case does not stop the
        // others.
        if (downs.size() == 2)
            EXPECT_EQ(downs[1].message, c.expected);
    }
    DestroyWindow(top);
}

// A double click ends the pair: a third press at once is a press again.
TEST_F(Input, AThirdPressAfterADoubleClickIsAPressAgain)
{
    test::QueuedInput host;
    create(WS_POPUP | WS_VISIBLE, { 0, 0, 100, 100 }, nullptr, 0, 0, "", true);
    pump();
    click({ 50, 50 });
    click({ 50, 50 });
    // No time passes and the pointer does not move, so this press would pair with the second if a
    // finished double click did not reset the pair.
    click({ 50, 50 });
    clear_log();
    pump();
    std::vector<UINT> downs;
    for (const Logged& l : log({ WM_LBUTTONDOWN, WM_LBUTTONDBLCLK }))
        downs.push_back(l.message);
    EXPECT_EQ(downs, (std::vector<UINT> { WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN }));
}

TEST_F(Input, TheWheelGoesToTheFocusWindowAndUpToItsParents)
{
    HWND top = top_level({ 0, 0, 200, 150 });
    HWND focused = child(top, { 0, 0, 50, 50 }, 1);
    // The wheel turns over this window, at (120, 20), yet it must get nothing: the focus decides,
    // not the cursor.
    HWND under_cursor = child(top, { 100, 0, 150, 50 }, 2);
    SetFocus(focused);
    pump();
    clear_log();
    // Ctrl goes down and up around the wheel before anything is pumped. MK_CONTROL below therefore
    // shows the key as it was at the wheel's place in the input, not as it is when the queue is
    // read.
    user::InjectKey(VK_CONTROL, true);
    user::InjectMouseWheel({ 120, 20 }, -WHEEL_DELTA);
    user::InjectKey(VK_CONTROL, false);
    pump();
    auto wheels = log({ WM_MOUSEWHEEL });
    // One turn gives two messages because DefWindowProc passes the wheel from the focused child on
    // to its parent.
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].hwnd, focused);
    EXPECT_EQ(wheels[1].hwnd, top);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheels[0].wParam), -WHEEL_DELTA);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(wheels[0].wParam), MK_CONTROL);
    // The wheel reports screen coordinates, unlike the button messages, so the point may lie
    // outside the window that receives it.
    EXPECT_EQ(wheels[0].lParam, MAKELPARAM(120, 20));
    EXPECT_TRUE(messages_of(under_cursor, { WM_MOUSEWHEEL }).empty());
}

TEST_F(Input, AClickActivatesAnInactiveWindowUnlessMouseActivateSaysNo)
{
    HWND back = top_level({ 0, 0, 200, 150 });
    HWND back_child = child(back, { 10, 10, 60, 60 });
    // Created last and so active, which leaves `back` inactive. It begins at (100, 50) and does
    // not cover the point clicked below.
    HWND front = top_level({ 100, 50, 190, 140 });
    ASSERT_EQ(GetActiveWindow(), front);
    pump();
    clear_log();
    click({ 20, 20 });
    pump();
    EXPECT_EQ(GetActiveWindow(), back);
    auto activate = log({ WM_MOUSEACTIVATE, WM_ACTIVATE });
    ASSERT_GE(activate.size(), 3u);
    // The child asks its parent first (DefWindowProc), then the window activates.
    EXPECT_EQ(activate[0].hwnd, back_child);
    // wParam names the top-level window that would be activated, not the child that was hit.
    // lParam packs the hit code and the mouse message.
    EXPECT_EQ(reinterpret_cast<HWND>(activate[0].wParam), back);
    EXPECT_EQ(activate[0].lParam, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(activate[1].hwnd, back);
    // Both the window losing the activation and the one gaining it may log WM_ACTIVATE; the
    // gaining one comes last, and WA_CLICKACTIVE tells it that a click was the cause.
    EXPECT_EQ(log({ WM_ACTIVATE }).back().hwnd, back);
    EXPECT_EQ(LOWORD(log({ WM_ACTIVATE }).back().wParam), WA_CLICKACTIVE);
    EXPECT_EQ(messages_of(back_child, { WM_LBUTTONDOWN }), (std::vector<UINT> { WM_LBUTTONDOWN }));

    // The first click activated `back`, so `front` must be active again for the second half to
    // mean anything.
    SetActiveWindow(front);
    on(back_child, [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_MOUSEACTIVATE)
            return MA_NOACTIVATEANDEAT;
        return std::nullopt;
    });
    clear_log();
    click({ 20, 20 });
    pump();
    EXPECT_EQ(GetActiveWindow(), front);
    EXPECT_TRUE(messages_of(back_child, { WM_LBUTTONDOWN }).empty());
    // Only the press is eaten. The release still arrives, so a window can see WM_LBUTTONUP without
    // a press before it.
    EXPECT_EQ(messages_of(back_child, { WM_LBUTTONUP }), (std::vector<UINT> { WM_LBUTTONUP }));
}

// Wherever a host or a script puts it, the pointer stays on the screen (the primary
// window's 200 x 150 here), as the classic cursor is clipped to it: every mouse message,
// the message position and the cursor position say the point on the edge.
TEST_F(Input, ThePointerStaysOnTheScreen)
{
    HWND top = top_level({ 0, 0, 200, 150 });
    // The wheel goes to the focus window and the other messages to the capture window. Making
    // `top` both brings all four messages of a case to one window, whose client and screen
    // coordinates agree because it sits at (0, 0).
    SetFocus(top);
    SetCapture(top);
    pump();
    struct Case {
        POINT given;
        POINT on_screen;
    };
    // The last pixel is one less than the size, so x stays in 0-199 and y in 0-149. The value
    // -32769 shows that clipping must come before packing into 16 bits: its low word reads as
    // 32767, which would end at the bottom edge instead of the top.
    const Case cases[] = {
        { { INT_MIN, INT_MIN }, { 0, 0 } },
        { { INT_MAX, 70 }, { 199, 70 } },
        { { -1, 150 }, { 0, 149 } },
        { { 200, -32769 }, { 199, 0 } },
        { { 50, INT_MAX }, { 50, 149 } },
        { { 199, 149 }, { 199, 149 } },
    };
    for (const Case& c : cases) {
        clear_log();
        user::InjectMouseMove(c.given);
        user::InjectMouseButton(user::MouseButton::Left, true, c.given);
        user::InjectMouseWheel(c.given, WHEEL_DELTA);
        user::InjectMouseButton(user::MouseButton::Left, false, c.given);
        pump();
        auto mouse = log({ WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEWHEEL, WM_LBUTTONUP });
        ASSERT_EQ(mouse.size(), 4u) << c.given.x << "," << c.given.y;
        for (const Logged& m : mouse)
            EXPECT_EQ(m.lParam, MAKELPARAM(c.on_screen.x, c.on_screen.y))
                << c.given.x << "," << c.given.y << " message " << m.message;
        POINT cursor {};
        GetCursorPos(&cursor);
        EXPECT_EQ(cursor.x, c.on_screen.x);
        EXPECT_EQ(cursor.y, c.on_screen.y);
        // GetMessagePos belongs to the last message retrieved, here the release, so it must agree
        // with the clipped point too.
        EXPECT_EQ(GetMessagePos(), DWORD(MAKELONG(c.on_screen.x, c.on_screen.y)));
    }
}

TEST_F(Input, ButtonAndModifierFlagsTravelWithTheMouse)
{
    HWND top = top_level({ 0, 0, 200, 150 });
    pump();
    // All the input is queued before the pump, so each message must carry the keys and buttons as
    // they were at its own place in the sequence.
    user::InjectKey(VK_SHIFT, true);
    user::InjectMouseButton(user::MouseButton::Right, true, { 10, 10 });
    user::InjectMouseMove({ 12, 10 });
    user::InjectMouseButton(user::MouseButton::Right, false, { 12, 10 });
    user::InjectMouseMove({ 14, 10 });
    user::InjectKey(VK_SHIFT, false);
    // Set after the input was injected but still in time, as no message has been dispatched yet.
    on(top, [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_RBUTTONUP)
            return 0;
        return std::nullopt;
    });
    clear_log();
    pump();
    auto mouse = log({ WM_RBUTTONDOWN, WM_MOUSEMOVE, WM_RBUTTONUP });
    ASSERT_EQ(mouse.size(), 4u);
    // A press counts its own button as down, while the release at index 2 no longer does. The last
    // move still has MK_SHIFT although Shift is up by the time it is read.
    EXPECT_EQ(mouse[0].wParam, WPARAM(MK_RBUTTON | MK_SHIFT));
    EXPECT_EQ(mouse[1].wParam, WPARAM(MK_RBUTTON | MK_SHIFT));
    EXPECT_EQ(mouse[2].wParam, WPARAM(MK_SHIFT));
    EXPECT_EQ(mouse[3].wParam, WPARAM(MK_SHIFT));
    POINT cursor;
    GetCursorPos(&cursor);
    // The cursor ends at the last move, x = 14, not at the release at x = 12.
    EXPECT_EQ(cursor.x, 14);
    EXPECT_EQ(GetMessagePos(), DWORD(MAKELONG(14, 10)));
}

}
}
