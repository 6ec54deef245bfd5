// Focus, activation, enabling and capture, and where the keyboard goes.
#include "WindowTest.h"

namespace test {
namespace {

using Focus = WindowTest;

TEST_F(Focus, FocusMessagesCarryTheOtherWindowAndTheFocusHasMovedBeforeKillFocus)
{
    // SetFocus runs first so that `a` has a focus to lose. The handler on `a` then asks GetFocus
    // from inside WM_KILLFOCUS, the only moment that shows whether the focus moves before or after
    // the message. Returning nullopt leaves the message to its usual handling.
    HWND top = top_level();
    HWND a = child(top, { 0, 0, 50, 50 });
    HWND b = child(top, { 60, 0, 110, 50 });
    SetFocus(a);
    HWND focus_during_kill = nullptr;
    on(a, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_KILLFOCUS)
            focus_during_kill = GetFocus();
        return std::nullopt;
    });
    // SetFocus(a) has logged focus messages of its own. Without clearing them, the count of two
    // below would not belong to the move from `a` to `b`.
    clear_log();
    EXPECT_EQ(SetFocus(b), a);
    auto focus = log({ WM_KILLFOCUS, WM_SETFOCUS });
    // An ASSERT, because the lines below index the list and must not run on a shorter one.
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0].hwnd, a);
    EXPECT_EQ(focus[0].message, UINT(WM_KILLFOCUS));
    EXPECT_EQ(reinterpret_cast<HWND>(focus[0].wParam), b);
    EXPECT_EQ(focus[1].hwnd, b);
    EXPECT_EQ(focus[1].message, UINT(WM_SETFOCUS));
    EXPECT_EQ(reinterpret_cast<HWND>(focus[1].wParam), a);
    // A window repainting in WM_KILLFOCUS sees itself without the focus.
    EXPECT_EQ(focus_during_kill, b);

    clear_log();
    // Focusing the window that already has the focus returns that same window and sends nothing.
    EXPECT_EQ(SetFocus(b), b);
    EXPECT_TRUE(log({ WM_KILLFOCUS, WM_SETFOCUS }).empty());
    // With nullptr the old holder is still returned and still told, but its wParam is 0 because no
    // window gains the focus.
    EXPECT_EQ(SetFocus(nullptr), b);
    ASSERT_EQ(log({ WM_KILLFOCUS }).size(), 1u);
    EXPECT_EQ(log({ WM_KILLFOCUS })[0].wParam, 0u);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Focus, DisabledAndHiddenWindowsCannotTakeTheFocus)
{
    HWND top = top_level();
    HWND holder = child(top, { 0, 0, 10, 10 });
    HWND disabled = child(top, { 0, 20, 10, 30 }, 0, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    HWND hidden = child(top, { 0, 40, 10, 50 }, 0, WS_CHILD);
    // `off` is not focused itself. It is the disabled parent of `in_disabled`, which is enabled
    // and visible in its own right, so refusing that child means looking at the ancestors and not
    // just at the window's own style.
    HWND off = child(top, { 20, 0, 60, 40 }, 0, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    HWND in_disabled = child(off, { 0, 0, 10, 10 });
    SetFocus(holder);
    for (HWND refused : { disabled, hidden, in_disabled }) {
        clear_log();
        // A refusal returns nullptr, not the current holder, and happens before any window is
        // told: `holder` keeps the focus and sees no WM_KILLFOCUS.
        EXPECT_EQ(SetFocus(refused), nullptr);
        EXPECT_EQ(GetFocus(), holder);
        EXPECT_TRUE(log({ WM_KILLFOCUS, WM_SETFOCUS }).empty());
    }
}

TEST_F(Focus, FocusInAnotherTopLevelWindowActivatesItFirst)
{
    HWND a = top_level({ 0, 0, 100, 100 }, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    HWND b = top_level({ 20, 20, 120, 120 }, WS_POPUP | WS_VISIBLE | WS_CAPTION);
    HWND in_a = child(a, { 0, 0, 10, 10 });
    HWND in_b = child(b, { 0, 0, 10, 10 });
    // Focusing a child activates its top-level window, so `b` is active at the start and the move
    // to `in_a` has to cross from one top-level window to the other.
    SetFocus(in_b);
    ASSERT_EQ(GetActiveWindow(), b);
    clear_log();
    SetFocus(in_a);
    // Messages of all four windows go into one list, so the comparison checks their order across
    // windows as well as their parameters. The activation passes from `b` to `a` first, then the
    // focus goes from `in_b` to `a` and on to `in_a`.
    std::vector<std::tuple<HWND, UINT, WPARAM, LPARAM>> order;
    for (const Logged& l : log({ WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS }))
        order.emplace_back(l.hwnd, l.message, l.wParam, l.lParam);
    auto as_lparam = [](HWND h) { return reinterpret_cast<LPARAM>(h); };
    auto as_wparam = [](HWND h) { return reinterpret_cast<WPARAM>(h); };
    // DefWindowProc's WM_ACTIVATE focuses the window itself before SetFocus moves on.
    EXPECT_EQ(order,
        (std::vector<std::tuple<HWND, UINT, WPARAM, LPARAM>> {
            { b, WM_NCACTIVATE, FALSE, 0 },
            { b, WM_ACTIVATE, WA_INACTIVE, as_lparam(a) },
            { a, WM_NCACTIVATE, TRUE, 0 },
            { a, WM_ACTIVATE, WA_ACTIVE, as_lparam(b) },
            { in_b, WM_KILLFOCUS, as_wparam(a), 0 },
            { a, WM_SETFOCUS, as_wparam(in_b), 0 },
            { a, WM_KILLFOCUS, as_wparam(in_a), 0 },
            { in_a, WM_SETFOCUS, as_wparam(a), 0 },
        }));
    // The activation also makes `a` the foreground window and raises it: GetTopWindow(nullptr)
    // names the highest top-level window, which was `b` until then if creation order and
    // activation decide it.
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetForegroundWindow(), a);
    EXPECT_EQ(GetTopWindow(nullptr), a);
}

TEST_F(Focus, LosingTheFocusWindowOrTheActiveWindowMovesThemOn)
{
    HWND owner = top_level({ 0, 0, 200, 150 });
    // For a WS_POPUP window the last argument is its owner, not a parent. That link decides where
    // the activation goes when the popup is destroyed.
    HWND popup = create(WS_POPUP | WS_VISIBLE, { 20, 20, 120, 100 }, owner);
    HWND field = child(popup, { 0, 0, 30, 20 });
    SetFocus(field);
    ASSERT_EQ(GetActiveWindow(), popup);
    // A hidden child hands the focus to its parent.
    ShowWindow(field, SW_HIDE);
    EXPECT_EQ(GetFocus(), popup);
    // A destroyed popup hands the activation to its owner.
    DestroyWindow(popup);
    // The focus follows the activation: it was on the popup, and ends on the owner rather than on
    // nothing.
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
    // Nothing left to activate: nothing is active.
    DestroyWindow(owner);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Focus, EnableWindowReportsThePreviousStateAndSendsWmEnableOnChange)
{
    HWND top = top_level();
    HWND hwnd = child(top, { 0, 0, 10, 10 });
    // The steps run in order on one window, each starting from the state the one before left, so
    // they can't be reordered. The window begins enabled: the first step disables it, returns
    // FALSE and sends WM_ENABLE; the second disables it again, returns TRUE for "was disabled" and
    // sends nothing.
    struct Step {
        BOOL enable;
        BOOL was_disabled;
        bool sends;
    };
    const Step steps[] = {
        { FALSE, FALSE, true },
        { FALSE, TRUE, false },
        { TRUE, TRUE, true },
        { TRUE, FALSE, false },
    };
    for (const Step& s : steps) {
        clear_log();
        EXPECT_EQ(EnableWindow(hwnd, s.enable), s.was_disabled);
        EXPECT_EQ(IsWindowEnabled(hwnd), s.enable);
        EXPECT_EQ(log({ WM_ENABLE }).size(), s.sends ? 1u : 0u);
    }
}

TEST_F(Focus, DisabledWindowsGetNoInput)
{
    HWND owner = top_level({ 0, 0, 200, 150 });
    HWND control = child(owner, { 10, 10, 60, 40 });
    HWND popup = create(WS_POPUP | WS_VISIBLE, { 100, 80, 180, 140 }, owner);
    // The control holds the focus before it is disabled, so the keys injected below would be its
    // own if being disabled did not stop them.
    SetFocus(control);
    EnableWindow(control, FALSE);
    // Pumping before clearing gets the messages still waiting from the setup out of the way. The
    // check on `control` further down allows no message of any kind.
    pump();
    clear_log();
    // A click on a disabled child reaches the parent under it; keys reach nobody.
    user::InjectMouseButton(user::MouseButton::Left, true, { 20, 20 });
    user::InjectMouseButton(user::MouseButton::Left, false, { 20, 20 });
    press('A');
    user::InjectChar('a');
    pump();
    // The point (20, 20) lies inside the control's rectangle (10, 10)-(60, 40), yet the owner
    // receives both the press and the release.
    EXPECT_TRUE(messages_of(control).empty());
    EXPECT_EQ(messages_of(owner, { WM_LBUTTONDOWN, WM_LBUTTONUP }),
        (std::vector<UINT> { WM_LBUTTONDOWN, WM_LBUTTONUP }));

    // A disabled owner of a modal popup: clicking it does nothing at all.
    EnableWindow(control, TRUE);
    // The popup takes the focus before its owner is disabled, so it is the active window that the
    // clicks must leave alone.
    SetFocus(popup);
    EnableWindow(owner, FALSE);
    pump();
    clear_log();
    user::InjectMouseButton(user::MouseButton::Left, true, { 20, 20 });
    user::InjectMouseButton(user::MouseButton::Left, false, { 20, 20 });
    // This point is to the right of the control and above the popup, so it hits the owner's own
    // area, while (20, 20) hits the control.
    user::InjectMouseButton(user::MouseButton::Left, true, { 150, 20 });
    pump();
    // Asked where the mouse is, but given no click and no activation.
    const auto input = { UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONUP), UINT(WM_NCLBUTTONDOWN),
        UINT(WM_MOUSEACTIVATE), UINT(WM_SETCURSOR), UINT(WM_ACTIVATE) };
    EXPECT_TRUE(messages_of(owner, input).empty());
    // The control is enabled again by now, so its empty list shows that a disabled parent is
    // enough to keep the clicks away.
    EXPECT_TRUE(messages_of(control, input).empty());
    EXPECT_EQ(GetActiveWindow(), popup);
}

TEST_F(Focus, KeysGoToTheFocusWindowOrAsSystemKeysToTheActiveOne)
{
    HWND top = top_level();
    HWND field = child(top, { 0, 0, 10, 10 });
    SetFocus(field);
    // `held` keys go down before the key under test, and `target` points at a local handle. Alt
    // turns 'A' into a system key, but Ctrl with Alt gives ordinary key messages again. F10 is a
    // system key by itself, and with no focus window any key goes to the active window as a system
    // key.
    struct Case {
        std::vector<UINT> held;
        UINT vk;
        bool focus_none;
        HWND* target;
        UINT down, up;
    };
    const Case cases[] = {
        { {}, 'A', false, &field, WM_KEYDOWN, WM_KEYUP },
        { { VK_MENU }, 'A', false, &field, WM_SYSKEYDOWN, WM_SYSKEYUP },
        { { VK_CONTROL, VK_MENU }, 'A', false, &field, WM_KEYDOWN, WM_KEYUP },
        { {}, VK_F10, false, &field, WM_SYSKEYDOWN, WM_SYSKEYUP },
        { {}, 'A', true, &top, WM_SYSKEYDOWN, WM_SYSKEYUP },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        // Set anew for each case, since the last one takes the focus away altogether.
        SetFocus(c.focus_none ? nullptr : field);
        for (UINT held : c.held)
            user::InjectKey(held, true);
        // The held keys make key messages too. They must be retrieved before the log is cleared,
        // or more than two would be counted.
        pump();
        clear_log();
        press(c.vk);
        pump();
        auto keys = log({ WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP });
        ASSERT_EQ(keys.size(), 2u);
        EXPECT_EQ(keys[0].hwnd, *c.target);
        EXPECT_EQ(keys[0].message, c.down);
        EXPECT_EQ(keys[1].message, c.up);
        EXPECT_EQ(keys[0].wParam, c.vk);
        // Repeat count 1; the release has the previous-state and transition bits.
        EXPECT_EQ(keys[0].lParam & 0xC000FFFF, 1);
        // The mask keeps the repeat count in bits 0-15, the previous state in bit 30 and the
        // transition in bit 31. A press leaves 1, a release 0xC0000001. The cast drops the upper
        // half of a 64-bit lParam.
        EXPECT_EQ(static_cast<DWORD>(keys[1].lParam) & 0xC000FFFF, 0xC0000001u);
        // Releasing and pumping here keeps one case out of the next: an Alt still down would turn
        // the next 'A' into a system key.
        for (UINT held : c.held)
            user::InjectKey(held, false);
        pump();
    }
}

TEST_F(Focus, GetKeyStateFollowsRetrievedMessagesAndGetAsyncKeyStateTheInput)
{
    HWND top = top_level();
    SetFocus(top);
    SHORT during_down = 0;
    // Reads the state while WM_KEYDOWN is being handled, to show that it is already up to date
    // when the window sees the message.
    on(top, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_KEYDOWN)
            during_down = GetKeyState(VK_SHIFT);
        return std::nullopt;
    });
    user::InjectKey(VK_SHIFT, true);
    // The high bit means "down", so a negative SHORT is a pressed key. Before the pump the key is
    // down only for GetAsyncKeyState, because the thread has not yet retrieved the message.
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetAsyncKeyState(VK_SHIFT), 0);
    pump();
    EXPECT_LT(during_down, 0);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    // The left and right keys count for the generic one too.
    user::InjectKey(VK_SHIFT, false);
    user::InjectKey(VK_LCONTROL, true);
    pump();
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_LT(GetKeyState(VK_LCONTROL), 0);
    user::InjectKey(VK_LCONTROL, false);
    pump();
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    // Key codes outside 0-255 report 0 instead of reading past the key table.
    EXPECT_EQ(GetKeyState(-1), 0);
    EXPECT_EQ(GetKeyState(0x1FF), 0);
}

TEST_F(Focus, CaptureTakesTheMouseAndReportsItsEnd)
{
    HWND top = top_level({ 0, 0, 200, 150 });
    HWND a = child(top, { 10, 10, 60, 60 });
    HWND b = child(top, { 100, 10, 150, 60 });
    EXPECT_EQ(SetCapture(a), nullptr);
    clear_log();
    // Neither point is inside `a`: the first is over `b`, the second over bare `top`. Only the
    // capture sends them to `a`, and they arrive as two messages though both wait for the same
    // pump.
    user::InjectMouseMove({ 120, 20 });
    user::InjectMouseMove({ 5, 5 });
    pump();
    auto moves = log({ WM_MOUSEMOVE });
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].hwnd, a);
    // Client coordinates of the capturing window, whose corner is at (10, 10): 120 - 10 = 110 and
    // 20 - 10 = 10. The second point gives 5 - 10 = -5 each way, so receivers must read the words
    // as signed.
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(110, 10));
    EXPECT_EQ(moves[1].lParam, MAKELPARAM(-5, -5));
    EXPECT_EQ(SetCapture(b), a);
    auto changed = log({ WM_CAPTURECHANGED });
    ASSERT_EQ(changed.size(), 1u);
    // The window losing the capture gets the message, with the new holder in lParam.
    EXPECT_EQ(changed[0].hwnd, a);
    EXPECT_EQ(reinterpret_cast<HWND>(changed[0].lParam), b);
    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    // The log still holds the message sent to `a`, so the newest entry is the one to check.
    EXPECT_EQ(log({ WM_CAPTURECHANGED }).back().hwnd, b);
    // A window that goes takes its capture with it.
    SetCapture(a);
    DestroyWindow(a);
    EXPECT_EQ(GetCapture(), nullptr);
}

}
}
