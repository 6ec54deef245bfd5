// The application's session on the desktop: what its focus leaving and returning sends
// and to whom, what may activate meanwhile, and what a second report of the same changes.
#include "WindowTest.h"

namespace test {
namespace {

using DesktopSession = WindowTest;
using user::DesktopEvent;
using user::InjectDesktopEvent;

TEST_F(DesktopSession, TheFocusLeavingCancelsTheCaptureDeactivatesAndTellsEveryWindow)
{
    HWND a = top_level({ 0, 0, 100, 100 });
    HWND b = top_level({ 120, 0, 220, 100 });
    HWND field = child(a, { 10, 10, 50, 30 });
    SetFocus(field);
    SetCapture(field);
    ASSERT_EQ(GetActiveWindow(), a);
    clear_log();

    EXPECT_TRUE(InjectDesktopEvent(DesktopEvent::FocusLost));
    auto sent = log({ WM_CANCELMODE, WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS });
    struct Expected {
        HWND hwnd;
        UINT message;
        WPARAM wParam;
    };
    // As Windows orders them when another application takes the foreground.
    const Expected expected[] = {
        { field, WM_CANCELMODE, 0 },
        { a, WM_NCACTIVATE, FALSE },
        { a, WM_ACTIVATE, WA_INACTIVE },
        { a, WM_ACTIVATEAPP, FALSE },
        { b, WM_ACTIVATEAPP, FALSE },
        { field, WM_KILLFOCUS, 0 },
    };
    ASSERT_EQ(sent.size(), std::size(expected));
    for (size_t i = 0; i < sent.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent[i].hwnd, expected[i].hwnd);
        EXPECT_EQ(sent[i].message, expected[i].message);
        EXPECT_EQ(sent[i].wParam, expected[i].wParam);
    }
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);

    clear_log();
    EXPECT_FALSE(InjectDesktopEvent(DesktopEvent::FocusLost)) << "already away";
    EXPECT_TRUE(log().empty());
}

// Back, every window hears it, and the window that was active is again with its focus;
// a window the program activated meanwhile is raised at once but active only then.
TEST_F(DesktopSession, TheFocusReturnsToTheWindowThatWasActiveOrWasActivatedMeanwhile)
{
    for (bool activated_meanwhile : { false, true }) {
        SCOPED_TRACE(activated_meanwhile ? "activated meanwhile" : "as it was");
        HWND a = top_level({ 0, 0, 100, 100 });
        HWND b = top_level({ 120, 0, 220, 100 });
        HWND field = child(a, { 10, 10, 50, 30 });
        // A window that keeps its focus to itself on WM_ACTIVATE (DefWindowProc would
        // take it) gets it back from the window system.
        on(a, [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            return message == WM_ACTIVATE ? std::optional<LRESULT>(0) : std::nullopt;
        });
        SetFocus(field);
        ASSERT_TRUE(InjectDesktopEvent(DesktopEvent::FocusLost));
        if (activated_meanwhile) {
            SetActiveWindow(b);
            EXPECT_EQ(GetActiveWindow(), nullptr);
            EXPECT_EQ(GetTopWindow(nullptr), b);
        }
        clear_log();
        EXPECT_TRUE(InjectDesktopEvent(DesktopEvent::FocusGained));
        EXPECT_EQ(log({ WM_ACTIVATEAPP }).size(), 2u);
        for (const Logged& m : log({ WM_ACTIVATEAPP }))
            EXPECT_EQ(m.wParam, WPARAM(TRUE));
        EXPECT_EQ(GetActiveWindow(), activated_meanwhile ? b : a);
        EXPECT_EQ(GetFocus(), activated_meanwhile ? b : field);
        EXPECT_FALSE(InjectDesktopEvent(DesktopEvent::FocusGained)) << "already back";
        DestroyWindow(a);
        DestroyWindow(b);
    }
}

// A click on one of its windows brings the application back by itself.
TEST_F(DesktopSession, AClickWhileAwayBringsTheApplicationBack)
{
    // The first window sets the screen's size; the second lies beside the click.
    HWND a = top_level({ 0, 0, 300, 200 });
    HWND b = top_level({ 200, 0, 300, 100 });
    ASSERT_EQ(GetActiveWindow(), b);
    ASSERT_TRUE(InjectDesktopEvent(DesktopEvent::FocusLost));
    clear_log();
    user::InjectMouseButton(user::MouseButton::Left, true, { 50, 50 });
    user::InjectMouseButton(user::MouseButton::Left, false, { 50, 50 });
    pump();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(messages_of(a, { WM_ACTIVATEAPP, WM_ACTIVATE, WM_LBUTTONDOWN }),
        (std::vector<UINT> { WM_ACTIVATEAPP, WM_ACTIVATE, WM_LBUTTONDOWN }));
    EXPECT_FALSE(InjectDesktopEvent(DesktopEvent::FocusGained)) << "back already";
}

// Without a main dialog there is nothing to close, minimise or restore.
TEST_F(DesktopSession, RequestsWithoutAWindowChangeNothing)
{
    for (DesktopEvent event :
        { DesktopEvent::Close, DesktopEvent::Minimize, DesktopEvent::Restore })
        EXPECT_FALSE(InjectDesktopEvent(event)) << user::DesktopEventName(event);
}

}
}
