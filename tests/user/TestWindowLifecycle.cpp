// Creating and destroying windows: message order, failure paths, destruction from a
// window's own handler, what stale or invented handles do, and the reset that ends the
// window system's session.
#include "WindowTest.h"

#include "support/QueuedInputHost.h"

#include <cstring>

namespace test {
namespace {

using Lifecycle = WindowTest;

TEST_F(Lifecycle, CreationSendsItsMessagesInWindowsOrder)
{
    HWND parent = top_level();
    // Starts as true, so the check below also fails if WM_CREATE never arrives.
    bool visible_in_create = true;
    // The messages of creation are sent before create returns a handle, so the handler must be
    // attached in advance.
    on_next_window([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_CREATE)
            visible_in_create = IsWindowVisible(hwnd);
        return std::nullopt;
    });
    clear_log();
    // A window of 50 by 20 whose border takes one pixel on each side. That leaves a client area of
    // 48 by 18, starting at (11, 21) in the parent.
    HWND hwnd = create(WS_CHILD | WS_VISIBLE | WS_BORDER, { 10, 20, 60, 40 }, parent, 7);
    ASSERT_TRUE(hwnd);
    EXPECT_EQ(messages_of(
                  hwnd, { WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW }),
        (std::vector<UINT> {
            WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW }));
    // The window shows only after WM_CREATE, as on Windows.
    EXPECT_FALSE(visible_in_create);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    // WM_SIZE carries the client size inside the border, WM_MOVE the client origin.
    auto size = log({ WM_SIZE }).back();
    EXPECT_EQ(size.lParam, MAKELPARAM(48, 18));
    auto move = log({ WM_MOVE }).back();
    EXPECT_EQ(move.lParam, MAKELPARAM(11, 21));
    EXPECT_EQ(GetDlgCtrlID(hwnd), 7);
}

TEST_F(Lifecycle, CreationFailsForBadArgumentsAndRefusingProcedures)
{
    HWND parent = top_level();
    // A handle that was good once, to be tried as a parent after its window is gone.
    HWND stale = child(parent, { 0, 0, 5, 5 });
    DestroyWindow(stale);
    EXPECT_EQ(CreateWindowEx(
                  0, "NoSuchClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    // A child needs a living parent, so null and the stale handle both fail. A popup may go
    // without an owner, but the one it names must exist.
    EXPECT_EQ(create(WS_CHILD, { 0, 0, 10, 10 }, nullptr), nullptr);
    EXPECT_EQ(create(WS_CHILD, { 0, 0, 10, 10 }, stale), nullptr);
    EXPECT_EQ(create(WS_POPUP, { 0, 0, 10, 10 }, reinterpret_cast<HWND>(0x4242)), nullptr);

    // A message to refuse, the answer that refuses it, and the destroy messages that must follow.
    // A window refused at WM_NCCREATE gets no WM_DESTROY, because it never reached WM_CREATE; one
    // refused at WM_CREATE gets both.
    struct Refusal {
        UINT message;
        LRESULT answer;
        std::vector<UINT> then_sent;
    };
    const Refusal refusals[] = {
        { WM_NCCREATE, FALSE, { WM_NCDESTROY } },
        { WM_CREATE, -1, { WM_DESTROY, WM_NCDESTROY } },
    };
    for (const Refusal& r : refusals) {
        // Names the message in a failure, as both cases run the same lines.
        SCOPED_TRACE(r.message);
        // Creation returns null here, so the handler is the one place where the handle can be
        // learned.
        HWND seen = nullptr;
        on_next_window([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            seen = hwnd;
            if (message == r.message)
                return r.answer;
            return std::nullopt;
        });
        clear_log();
        EXPECT_EQ(child(parent, { 0, 0, 10, 10 }), nullptr);
        ASSERT_TRUE(seen);
        EXPECT_FALSE(IsWindow(seen));
        EXPECT_EQ(messages_of(seen, { WM_DESTROY, WM_NCDESTROY }), r.then_sent);
        // The refused window must also be unlinked from its parent, which has no other children at
        // this point.
        EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
    }
}

TEST_F(Lifecycle, DestroyWindowSendsWmDestroyParentFirstAndWmNcDestroyChildrenFirst)
{
    HWND parent = top_level();
    HWND first = child(parent, { 0, 0, 50, 50 }, 1);
    HWND grandchild = child(first, { 0, 0, 10, 10 }, 3);
    HWND second = child(parent, { 60, 0, 90, 50 }, 2);
    // Stays false if WM_DESTROY never reaches the parent, so a missing message cannot pass
    // unnoticed.
    bool children_there = false;
    on(parent, [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // At this moment the whole tree must still stand: the children are found by id, and their
        // handles and parents still work.
        if (message == WM_DESTROY)
            children_there = GetDlgItem(hwnd, 1) == first && GetDlgItem(first, 3) == grandchild
                && GetParent(second) == hwnd;
        return std::nullopt;
    });
    clear_log();
    EXPECT_TRUE(DestroyWindow(parent));
    // The two messages are gathered apart, since each goes through the tree in an order of its
    // own.
    std::vector<HWND> destroyed, nc_destroyed;
    for (const Logged& l : log({ WM_DESTROY }))
        destroyed.push_back(l.hwnd);
    for (const Logged& l : log({ WM_NCDESTROY }))
        nc_destroyed.push_back(l.hwnd);
    // Going down, each window comes before its children; going up, after them. So first precedes
    // grandchild in one list and follows it in the other, and parent moves from the front to the
    // end.
    EXPECT_EQ(destroyed, (std::vector<HWND> { parent, first, grandchild, second }));
    EXPECT_EQ(nc_destroyed, (std::vector<HWND> { grandchild, first, second, parent }));
    EXPECT_TRUE(children_there);
    for (HWND hwnd : { parent, first, grandchild, second })
        EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(Lifecycle, OwnedWindowsAreDestroyedBeforeTheirOwner)
{
    HWND owner = top_level();
    HWND owned = create(WS_POPUP | WS_VISIBLE, { 10, 10, 50, 50 }, owner);
    ASSERT_EQ(GetWindow(owned, GW_OWNER), owner);
    clear_log();
    DestroyWindow(owner);
    // Window and message are kept together here, because the order between the two windows is what
    // matters: the owned one is completely gone before its owner gets WM_DESTROY.
    std::vector<std::pair<HWND, UINT>> order;
    for (const Logged& l : log({ WM_DESTROY, WM_NCDESTROY }))
        order.push_back({ l.hwnd, l.message });
    EXPECT_EQ(order,
        (std::vector<std::pair<HWND, UINT>> { { owned, WM_DESTROY }, { owned, WM_NCDESTROY },
            { owner, WM_DESTROY }, { owner, WM_NCDESTROY } }));
    EXPECT_FALSE(IsWindow(owned));
}

TEST_F(Lifecycle, AWindowDestroyedInsideItsOwnHandlerIsGoneSafely)
{
    HWND parent = top_level({ 0, 0, 200, 150 });
    HWND button = child(parent, { 10, 10, 60, 40 }, 5);
    // Neither TRUE nor FALSE, so it shows whether the inner call was made at all.
    int destroy_calls_inside = -1;
    on(button, [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN) {
            DestroyWindow(hwnd);
            // The window no longer exists, so the handler answers for itself and does not let the
            // message go on to further handling.
            return 0;
        }
        // Reached from within the DestroyWindow call above, while the window is half gone. A
        // second teardown starting here would send WM_DESTROY again without end.
        if (message == WM_DESTROY)
            // Destroying again from WM_DESTROY is refused, not recursed.
            destroy_calls_inside = DestroyWindow(hwnd);
        return std::nullopt;
    });
    // Press and release are both queued before the loop runs, over the button's place at (10, 10)
    // to (60, 40). The release finds its window when it is taken from the queue, after the button
    // has gone, and not when it was injected.
    user::InjectMouseButton(user::MouseButton::Left, true, { 20, 20 });
    user::InjectMouseButton(user::MouseButton::Left, false, { 20, 20 });
    pump();
    EXPECT_FALSE(IsWindow(button));
    EXPECT_EQ(destroy_calls_inside, FALSE);
    EXPECT_EQ(GetDlgItem(parent, 5), nullptr);
    // The release went to the parent, under the cursor now.
    EXPECT_EQ(messages_of(parent, { WM_LBUTTONUP }), (std::vector<UINT> { WM_LBUTTONUP }));

    // A child's handler may destroy its parent, and the parent with it.
    HWND other = child(parent, { 10, 10, 60, 40 }, 6);
    on(other, [&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND) {
            // The handler's own window goes down with the parent while its procedure is still
            // running. The answer must still get back to the sender without the window being used
            // again.
            DestroyWindow(GetParent(hwnd));
            return 0;
        }
        return std::nullopt;
    });
    // Sent and not posted, so the handles can be checked as soon as the call returns.
    EXPECT_EQ(SendMessage(other, WM_COMMAND, 1, 0), 0);
    EXPECT_FALSE(IsWindow(other));
    EXPECT_FALSE(IsWindow(parent));
}

TEST_F(Lifecycle, PostedMessagesOfADestroyedWindowGoWithIt)
{
    HWND a = top_level();
    HWND b = top_level();
    // Both messages wait in the queue when the first window is destroyed. Its message has to be
    // dropped there, while the one for the other window stays.
    PostMessage(a, WM_USER, 1, 0);
    PostMessage(b, WM_USER, 2, 0);
    DestroyWindow(a);
    clear_log();
    pump();
    auto posted = log({ WM_USER });
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].hwnd, b);
}

// Every call with a handle that is no window fails as Windows fails it.
TEST_F(Lifecycle, StaleAndInventedHandlesFailHarmlessly)
{
    HWND parent = top_level();
    HWND destroyed = child(parent, { 0, 0, 10, 10 }, 9);
    DestroyWindow(destroyed);
    // Four ways to be wrong: a window that once existed, a number nobody handed out, all bits set,
    // and a real handle that belongs to a brush. The last one must fail by its kind, as the handle
    // itself is in use.
    const HWND bad_handles[] = {
        destroyed, reinterpret_cast<HWND>(0x12345), reinterpret_cast<HWND>(~uintptr_t(0)),
        reinterpret_cast<HWND>(GetStockObject(WHITE_BRUSH)), // a handle of another kind
    };
    // The function returns true when the call failed in the expected way, and the name tells the
    // failing one apart in the output. It is a std::function because some entries capture the
    // parent.
    struct Call {
        const char* name;
        std::function<bool(HWND)> fails;
    };
    const Call calls[] = {
        { "SendMessage", [](HWND h) { return SendMessage(h, WM_USER, 1, 2) == 0; } },
        { "PostMessage", [](HWND h) { return !PostMessage(h, WM_USER, 1, 2); } },
        { "DispatchMessage",
            [](HWND h) {
                MSG m { h, WM_PAINT, 0, 0, 0, {} };
                return DispatchMessage(&m) == 0;
            } },
        { "GetMessage",
            [](HWND h) {
                MSG m;
                // The result is -1 and not 0, which would mean WM_QUIT and end a message loop as
                // if the program had asked for it.
                return GetMessage(&m, h, 0, 0) == -1;
            } },
        { "PeekMessage",
            [](HWND h) {
                MSG m;
                return !PeekMessage(&m, h, 0, 0, PM_REMOVE);
            } },
        { "DefWindowProc", [](HWND h) { return DefWindowProc(h, WM_NCHITTEST, 0, 0) == 0; } },
        { "DestroyWindow", [](HWND h) { return !DestroyWindow(h); } },
        { "ShowWindow", [](HWND h) { return !ShowWindow(h, SW_SHOW); } },
        { "SetWindowPos", [](HWND h) { return !SetWindowPos(h, nullptr, 1, 1, 5, 5, 0); } },
        { "MoveWindow", [](HWND h) { return !MoveWindow(h, 1, 1, 5, 5, TRUE); } },
        { "SetWindowText", [](HWND h) { return !SetWindowText(h, "x"); } },
        { "GetWindowText",
            [](HWND h) {
                // Filled beforehand to show that a failed call leaves the caller's buffer as it
                // was.
                char b[8] = "kept";
                return GetWindowText(h, b, 8) == 0 && !strcmp(b, "kept");
            } },
        { "GetWindowTextLength", [](HWND h) { return GetWindowTextLength(h) == 0; } },
        { "GetWindowRect",
            [](HWND h) {
                RECT r {};
                return !GetWindowRect(h, &r);
            } },
        { "GetClientRect",
            [](HWND h) {
                RECT r {};
                return !GetClientRect(h, &r);
            } },
        { "ClientToScreen",
            [](HWND h) {
                POINT p {};
                return !ClientToScreen(h, &p);
            } },
        { "MapWindowPoints",
            [](HWND h) {
                POINT p { 1, 1 };
                // A result of 0 could also mean that the two origins coincide, so the point is
                // checked for being unchanged as well.
                return MapWindowPoints(h, nullptr, &p, 1) == 0 && p.x == 1;
            } },
        { "GetParent", [](HWND h) { return GetParent(h) == nullptr; } },
        { "GetWindow", [](HWND h) { return GetWindow(h, GW_HWNDNEXT) == nullptr; } },
        { "GetDlgItem", [](HWND h) { return GetDlgItem(h, 9) == nullptr; } },
        { "GetDlgCtrlID", [](HWND h) { return GetDlgCtrlID(h) == 0; } },
        { "IsChild", [parent](HWND h) { return !IsChild(parent, h) && !IsChild(h, parent); } },
        { "IsWindowVisible", [](HWND h) { return !IsWindowVisible(h); } },
        { "IsWindowEnabled", [](HWND h) { return !IsWindowEnabled(h); } },
        { "EnableWindow", [](HWND h) { return !EnableWindow(h, FALSE); } },
        { "GetWindowLongPtr", [](HWND h) { return GetWindowLongPtr(h, GWL_STYLE) == 0; } },
        { "SetWindowLongPtr", [](HWND h) { return SetWindowLongPtr(h, GWLP_USERDATA, 5) == 0; } },
        { "GetClassLongPtr", [](HWND h) { return GetClassLongPtr(h, GCLP_HBRBACKGROUND) == 0; } },
        { "InvalidateRect", [](HWND h) { return !InvalidateRect(h, nullptr, TRUE); } },
        { "ValidateRect", [](HWND h) { return !ValidateRect(h, nullptr); } },
        { "UpdateWindow", [](HWND h) { return !UpdateWindow(h); } },
        { "RedrawWindow",
            [](HWND h) {
                return !RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            } },
        { "GetUpdateRect",
            [](HWND h) {
                RECT r {};
                return !GetUpdateRect(h, &r, TRUE);
            } },
        { "BeginPaint",
            [](HWND h) {
                PAINTSTRUCT ps {};
                // No device context is handed out, so there is no painting to end.
                return BeginPaint(h, &ps) == nullptr;
            } },
        { "GetDC", [](HWND h) { return GetDC(h) == nullptr; } },
        { "GetWindowDC", [](HWND h) { return GetWindowDC(h) == nullptr; } },
        { "SetFocus", [](HWND h) { return SetFocus(h) == nullptr && GetFocus() != h; } },
        { "SetActiveWindow",
            [](HWND h) { return SetActiveWindow(h) == nullptr && GetActiveWindow() != h; } },
        { "SetCapture",
            [](HWND h) { return SetCapture(h) == nullptr && GetCapture() == nullptr; } },
        { "SetParent", [parent](HWND h) { return SetParent(h, parent) == nullptr; } },
        { "CreateWindowEx",
            [](HWND h) {
                // A child under a parent that is no window, so creation has to fail. The class
                // name is a real one, to leave the parent as the reason.
                return CreateWindowEx(0, "LoggedWindow", "", WS_CHILD, 0, 0, 5, 5, h, nullptr,
                           nullptr, nullptr)
                    == nullptr;
            } },
        { "IsIconic", [](HWND h) { return !IsIconic(h); } },
        { "WindowFromDC",
            [](HWND h) { return WindowFromDC(reinterpret_cast<HDC>(h)) == nullptr; } },
    };
    // Every call is tried on every handle, and all of them run on the same parent, so damage done
    // by one would show up in a later one.
    for (HWND bad : bad_handles) {
        for (const Call& call : calls) {
            SCOPED_TRACE(call.name);
            // An expectation and not an assertion, so one failing call does not hide the rest.
            EXPECT_TRUE(call.fails(bad)) << bad;
        }
    }
    // After all the failed calls the real window is still there, and neither SetParent nor
    // CreateWindowEx has left a child under it.
    EXPECT_TRUE(IsWindow(parent));
    EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
}

// What a session leaves behind is gone after a reset, the way the program would take it
// down: windows hear their destruction, and nothing of them answers for what comes after.
TEST_F(Lifecycle, AResetEndsTheSessionAsTheProgramWouldAndKeepsTheClasses)
{
    QueuedInputHost host;
    user::SetHost(&host);
    int spied = 0;
    user::SetMessageSpy([&](const user::MessageEvent&) { ++spied; });
    HWND owner = top_level();
    HWND owned = create(WS_POPUP | WS_VISIBLE, { 10, 10, 60, 60 }, owner);
    HWND field = child(owner, { 0, 0, 50, 20 }, 3);
    HMENU menu = CreatePopupMenu();
    SetFocus(field);
    SetCapture(field);
    ASSERT_TRUE(CreateCaret(field, nullptr, 2, 10));
    ASSERT_TRUE(SetTimer(field, 1, 10, nullptr));
    UINT_PTR thread_timer = SetTimer(nullptr, 0, 10, nullptr);
    ASSERT_TRUE(thread_timer);
    ASSERT_TRUE(SetCaretBlinkTime(200));
    PostMessage(nullptr, WM_USER, 0, 0);
    const INT window_color = COLOR_WINDOW;
    const COLORREF red = RGB(255, 0, 0);
    SetSysColors(1, &window_color, &red);
    ASSERT_TRUE(OpenClipboard(owner));
    user::InjectKey(VK_SHIFT, true);
    user::InjectDesktopEvent(user::DesktopEvent::FocusLost);
    clear_log();
    spied = 0;

    user::ResetWindowSystem();

    for (HWND hwnd : { owner, owned, field }) {
        EXPECT_FALSE(IsWindow(hwnd));
        EXPECT_EQ(messages_of(hwnd, { WM_DESTROY, WM_NCDESTROY }),
            (std::vector<UINT> { WM_DESTROY, WM_NCDESTROY }));
    }
    EXPECT_EQ(spied, 0) << "the spy goes before the windows";
    EXPECT_FALSE(IsMenu(menu));
    EXPECT_EQ(user::GetHost(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    POINT caret;
    EXPECT_FALSE(GetCaretPos(&caret));
    EXPECT_EQ(GetCaretBlinkTime(), 530u);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_TRUE(OpenClipboard(nullptr)) << "the clipboard was closed";
    CloseClipboard();
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
    EXPECT_FALSE(KillTimer(nullptr, thread_timer));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    // The new session is in the foreground, and the logging classes are still registered;
    // a new window's handle is none of the old ones.
    HWND after = top_level();
    ASSERT_TRUE(after);
    EXPECT_NE(after, owner);
    EXPECT_NE(after, owned);
    SetActiveWindow(after);
    EXPECT_EQ(GetActiveWindow(), after);
}

}
}
