// Subclassing and the handle map: Default() and DefWindowProc reach the window's original
// procedure with the message unchanged, objects are detached with their window, and
// temporary wrappers live until an idle point.
#include "AfxTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives a CWnd-derived object laid over a plain window whose own procedure logs what reaches it.
// SetUp creates the window through MakeOriginal and ties the object to it with SubclassWindow; a
// message then meets the object's message map first, and goes on to OriginalProc when no handler
// takes it or a handler calls Default(). The shared log g_original shows what arrived there, and
// the object's counters show what it handled. The HandleMap tests need no subclassing and check
// which object, permanent or temporary, a handle leads to.
struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> g_original;

LRESULT CALLBACK OriginalProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Creation and other routine messages are left out, so that tests can compare the whole log
    // with an exact list.
    if (message >= WM_USER || message == WM_PAINT || message == WM_NCDESTROY)
        g_original.push_back({ message, wParam, lParam });
    // A recognisable result: a test that reads 1234 knows that this procedure answered and not
    // DefWindowProc.
    if (message == WM_USER + 1)
        return 1234;
    return ::DefWindowProc(hWnd, message, wParam, lParam);
}

HWND MakeOriginal()
{
    static bool s_registered = false;
    // A class name can be registered only once, so later tests reuse it. A failed registration
    // leaves the flag false and is tried again on the next call.
    if (!s_registered) {
        WNDCLASS wc {};
        wc.lpfnWndProc = &OriginalProc;
        wc.lpszClassName = "AfxTestOriginal";
        s_registered = ::RegisterClass(&wc) != 0;
    }
    return ::CreateWindowEx(
        0, "AfxTestOriginal", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
}

class Subclasser : public CWnd {
public:
    int handled = 0;
    int ncDestroyed = 0;
    bool destroyInHandler = false;

protected:
    afx_msg LRESULT OnFirst(WPARAM, LPARAM)
    {
        ++handled;
        // The added 1 marks a result that passed through this handler: 1234 from OriginalProc
        // becomes 1235.
        return Default() + 1;
    }
    afx_msg LRESULT OnDestroyMe(WPARAM, LPARAM)
    {
        // WM_NCDESTROY is processed inside this call, so the object has lost its window while the
        // handler is still running.
        DestroyWindow();
        // The object lives on without a window; its calls fail harmlessly.
        EXPECT_EQ(m_hWnd, nullptr);
        EXPECT_EQ(Default(), 0);
        Invalidate();
        return 7;
    }
    // Only counts. The object is a fixture member or a local, so it must not be deleted along with
    // its window.
    void PostNcDestroy() override { ++ncDestroyed; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Subclasser, CWnd)
    ON_MESSAGE(WM_USER + 1, OnFirst)
    ON_MESSAGE(WM_USER + 2, OnDestroyMe)
END_MESSAGE_MAP()

class SubclassTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        afx_test::Prepare();
        // The log is global and still holds the messages of the previous test.
        g_original.clear();
        hwnd = MakeOriginal();
        ASSERT_TRUE(wnd.SubclassWindow(hwnd));
    }
    void TearDown() override
    {
        // Some tests destroy the window themselves. The fixture's members are still alive here, so
        // an attached object can see its window go.
        if (::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
    }

    HWND hwnd = nullptr;
    Subclasser wnd;
};

TEST_F(SubclassTest, DefaultReachesTheOriginalProcedureWithTheMessageUnchanged)
{
    EXPECT_EQ(::SendMessage(hwnd, WM_USER + 1, 5, 6), 1235);
    EXPECT_EQ(wnd.handled, 1);
    EXPECT_EQ(g_original, (std::vector<Seen> { { WM_USER + 1, 5, 6 } }));
}

TEST_F(SubclassTest, UnhandledMessagesReachTheOriginalProcedure)
{
    EXPECT_EQ(::SendMessage(hwnd, WM_USER + 9, 1, 2), 0);
    // Called directly, DefWindowProc passes the message map by: the answer is 1234 and handled
    // stays 0, although OnFirst is mapped to this message.
    EXPECT_EQ(wnd.DefWindowProc(WM_USER + 1, 3, 4), 1234);
    EXPECT_EQ(g_original, (std::vector<Seen> { { WM_USER + 9, 1, 2 }, { WM_USER + 1, 3, 4 } }));
    EXPECT_EQ(wnd.handled, 0);
}

TEST_F(SubclassTest, SubclassingTwiceOrAnotherObjectFails)
{
    Subclasser other;
    EXPECT_FALSE(wnd.SubclassWindow(hwnd));
    EXPECT_FALSE(other.SubclassWindow(hwnd));
    EXPECT_FALSE(other.SubclassWindow(nullptr));
    EXPECT_FALSE(other.SubclassWindow(reinterpret_cast<HWND>(0x7777)));
    // The refused attempts must leave the first link as it was.
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), &wnd);
}

TEST_F(SubclassTest, UnsubclassingGivesTheWindowBackToItsProcedure)
{
    EXPECT_EQ(wnd.UnsubclassWindow(), hwnd);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    // 1234 and not 1235, because OnFirst no longer takes part.
    EXPECT_EQ(::SendMessage(hwnd, WM_USER + 1, 0, 0), 1234);
    EXPECT_EQ(wnd.handled, 0);
}

TEST_F(SubclassTest, DestroyingTheWindowDetachesTheObjectAfterTheOriginalSawNcDestroy)
{
    ::DestroyWindow(hwnd);
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    EXPECT_EQ(wnd.ncDestroyed, 1);
    ASSERT_FALSE(g_original.empty());
    EXPECT_EQ(g_original.back().message, UINT(WM_NCDESTROY));
}

TEST_F(SubclassTest, AWindowDestroyedInsideItsOwnHandler)
{
    // The handler's own 7 still reaches the sender, although the window died halfway through.
    EXPECT_EQ(::SendMessage(hwnd, WM_USER + 2, 0, 0), 7);
    EXPECT_FALSE(::IsWindow(hwnd));
    EXPECT_EQ(wnd.ncDestroyed, 1);
    EXPECT_EQ(::SendMessage(hwnd, WM_USER + 1, 0, 0), 0);
}

TEST(HandleMap, TemporaryWrappersLastUntilTheIdlePoint)
{
    afx_test::Prepare();
    HWND top = afx_test::MakeTopLevel();
    HWND button = ::CreateWindowEx(0, "BUTTON", "b", WS_CHILD, 0, 0, 10, 10, top,
        reinterpret_cast<HMENU>(5), nullptr, nullptr);
    CWnd* first = CWnd::FromHandle(button);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_hWnd, button);
    EXPECT_EQ(CWnd::FromHandle(button), first);
    // FromHandle made a temporary wrapper, which the permanent lookup does not count.
    EXPECT_EQ(CWnd::FromHandlePermanent(button), nullptr);
    // A standard control's wrapper has the control's class, so casts to it are sound.
    EXPECT_NE(dynamic_cast<CButton*>(first), nullptr);
    EXPECT_NE(dynamic_cast<CButton*>(CWnd::FromHandle(top)->GetDlgItem(5)), nullptr);

    // This frees the temporary wrappers, so first must not be used from here on.
    AfxDeleteTempMaps();
    // Deleting the wrapper left the window alone.
    EXPECT_TRUE(::IsWindow(button));
    CButton permanent;
    ASSERT_TRUE(permanent.Attach(button));
    EXPECT_EQ(CWnd::FromHandle(button), &permanent);
    EXPECT_EQ(permanent.Detach(), button);
    ::DestroyWindow(top);
}

TEST(HandleMap, HandlesThatNameNoWindowGiveNoObject)
{
    afx_test::Prepare();
    HWND top = afx_test::MakeTopLevel();
    ::DestroyWindow(top);
    for (HWND hWnd : { HWND(nullptr), top, reinterpret_cast<HWND>(0x12345) }) {
        EXPECT_EQ(CWnd::FromHandle(hWnd), nullptr);
        EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
        CWnd wnd;
        EXPECT_FALSE(wnd.Attach(hWnd));
    }
}

TEST(HandleMap, AnObjectWithoutAWindowFailsHarmlessly)
{
    afx_test::Prepare();
    CWnd wnd;
    CRect rect(1, 2, 3, 4);
    wnd.GetClientRect(&rect);
    EXPECT_EQ(wnd.SendMessage(WM_USER), 0);
    // Win32 turns a post to a null window into a message for the thread, so the object has to
    // refuse before it gets that far.
    EXPECT_FALSE(wnd.PostMessage(WM_USER));
    EXPECT_FALSE(wnd.DestroyWindow());
    EXPECT_EQ(wnd.GetDC(), nullptr);
    EXPECT_EQ(wnd.GetDlgItem(1), nullptr);
    EXPECT_EQ(wnd.GetParent(), nullptr);
    EXPECT_EQ(wnd.GetSystemMenu(FALSE), nullptr);
    EXPECT_FALSE(wnd.UpdateData(TRUE));
    CClientDC dc(&wnd);
    EXPECT_EQ(dc.m_hDC, nullptr);
    // Nothing was queued for the thread by the PostMessage above.
    MSG msg;
    EXPECT_FALSE(::PeekMessage(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
}

}
