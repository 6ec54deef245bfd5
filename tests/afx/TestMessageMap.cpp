// Message maps: a derived class's entry wins, what it does not list reaches its base's
// map, what no map lists reaches DefWindowProc; commands, notifications and handler
// arguments arrive as the class library delivers them.
#include "AfxTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sends messages to windows whose classes have message maps and checks which handler ran, with
// what arguments and what result. Handlers append a line to a log, so a test can compare the exact
// route: the derived map, then the base map, then DefWindowProc. Focus changes and nested messages
// are tested on small classes of their own. The private messages are offsets from WM_USER, which
// is also how the log names the unhandled ones.
constexpr UINT WM_BASE_ONLY = WM_USER + 1;
constexpr UINT WM_BOTH = WM_USER + 2;
constexpr UINT WM_NEITHER = WM_USER + 3;

class BaseWnd : public CWnd {
public:
    // Base and derived handlers write to the same log, so it also shows that only one of them ran.
    std::vector<std::string> calls;

protected:
    // The handlers return different numbers, 11 and 12 here and 22 in the derived class, so the
    // result alone tells who answered.
    afx_msg LRESULT OnBaseOnly(WPARAM, LPARAM)
    {
        calls.push_back("base:only");
        return 11;
    }
    afx_msg LRESULT OnBoth(WPARAM, LPARAM)
    {
        calls.push_back("base:both");
        return 12;
    }
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        calls.push_back("base:size " + std::to_string(nType) + " " + std::to_string(cx) + "x"
            + std::to_string(cy));
    }
    afx_msg void OnCommandA() { calls.push_back("base:command 500"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_MESSAGE(WM_BASE_ONLY, OnBaseOnly)
    ON_MESSAGE(WM_BOTH, OnBoth)
    ON_WM_SIZE()
    ON_COMMAND(500, OnCommandA)
END_MESSAGE_MAP()

class DerivedWnd : public BaseWnd {
public:
    // The end of the route for what no map lists. Only commands and messages from WM_USER up are
    // logged; others, such as those of creation, pass through unrecorded and do not disturb the
    // expected lists.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // WM_COMMAND lies below WM_USER, so it needs a test of its own.
        if (message == WM_COMMAND)
            calls.push_back("default command");
        else if (message >= WM_USER)
            calls.push_back("default " + std::to_string(message - WM_USER));
        return BaseWnd::DefWindowProc(message, wParam, lParam);
    }

protected:
    // Not a virtual override: the base map still names BaseWnd's function. This one runs because
    // the derived map is searched first.
    afx_msg LRESULT OnBoth(WPARAM, LPARAM)
    {
        calls.push_back("derived:both");
        return 22;
    }
    afx_msg void OnRange(UINT nID) { calls.push_back("derived:range " + std::to_string(nID)); }
    afx_msg void OnClicked() { calls.push_back("derived:clicked 600"); }
    afx_msg void OnHelp() { calls.push_back("derived:help"); }
    // What is stored through pResult becomes the answer to the sender of WM_NOTIFY, 33 in this
    // case.
    afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        calls.push_back("derived:notify " + std::to_string(pNMHDR->idFrom));
        *pResult = 33;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
    ON_MESSAGE(WM_BOTH, OnBoth)
    ON_COMMAND_RANGE(510, 519, OnRange)
    ON_BN_CLICKED(600, OnClicked)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_NOTIFY(LVN_ITEMCHANGED, 700, OnItemChanged)
END_MESSAGE_MAP()

class MessageMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        afx_test::Prepare();
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "map", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr));
        // Drops whatever the messages of creation have logged.
        wnd.calls.clear();
    }
    void TearDown() override { wnd.DestroyWindow(); }

    DerivedWnd wnd;
};

TEST_F(MessageMapTest, DerivedEntryWinsAndTheRestReachesTheBaseThenDefWindowProc)
{
    struct Case {
        UINT message;
        LRESULT result;
        std::vector<std::string> calls;
    };
    // WM_BOTH leaves a single entry, so a handled message does not go on to the base map.
    // WM_NEITHER is offset 3 and gets the default result 0.
    const Case cases[] = {
        { WM_BOTH, 22, { "derived:both" } },
        { WM_BASE_ONLY, 11, { "base:only" } },
        { WM_NEITHER, 0, { "default 3" } },
    };
    for (const Case& c : cases) {
        wnd.calls.clear();
        EXPECT_EQ(::SendMessage(wnd.m_hWnd, c.message, 0, 0), c.result) << c.message - WM_USER;
        EXPECT_EQ(wnd.calls, c.calls) << c.message - WM_USER;
    }
}

TEST_F(MessageMapTest, HandlersReceiveTheMessageArgumentsUnpacked)
{
    ::SendMessage(wnd.m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(321, 45));
    // The width comes from the low word and the height from the high word. The handler belongs to
    // the base class and is reached through the derived map.
    EXPECT_EQ(wnd.calls, std::vector<std::string> { "base:size 0 321x45" });
}

TEST_F(MessageMapTest, CommandsRouteByIdAndCode)
{
    struct Case {
        WPARAM wParam;
        bool fromControl;
        std::vector<std::string> calls;
    };
    // Both ends of the range 510 to 519 match, and 520 falls through. Id 600 is listed for
    // BN_CLICKED only, so the same id with EN_CHANGE reaches the default.
    const Case cases[] = {
        { MAKEWPARAM(500, 0), false, { "base:command 500" } },
        { MAKEWPARAM(500, 1), false, { "base:command 500" } }, // an accelerator
        { MAKEWPARAM(510, 0), false, { "derived:range 510" } },
        { MAKEWPARAM(519, 0), false, { "derived:range 519" } },
        { MAKEWPARAM(520, 0), false, { "default command" } },
        { MAKEWPARAM(600, BN_CLICKED), true, { "derived:clicked 600" } },
        { MAKEWPARAM(600, EN_CHANGE), true, { "default command" } },
        { MAKEWPARAM(ID_HELP, 0), false, { "derived:help" } },
    };
    // For a child window the menu argument carries the control id. The button's handle goes into
    // lParam to mark a command as coming from a control; menus and accelerators pass zero.
    HWND button = ::CreateWindowEx(0, "BUTTON", "b", WS_CHILD, 0, 0, 10, 10, wnd.m_hWnd,
        reinterpret_cast<HMENU>(600), nullptr, nullptr);
    for (const Case& c : cases) {
        wnd.calls.clear();
        ::SendMessage(
            wnd.m_hWnd, WM_COMMAND, c.wParam, c.fromControl ? reinterpret_cast<LPARAM>(button) : 0);
        EXPECT_EQ(wnd.calls, c.calls) << LOWORD(c.wParam) << " code " << HIWORD(c.wParam);
    }
}

TEST_F(MessageMapTest, NotificationsMatchCodeAndIdAndGiveTheHandlersResult)
{
    HWND child = ::CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, wnd.m_hWnd,
        reinterpret_cast<HMENU>(700), nullptr, nullptr);
    NMHDR header { child, 700, LVN_ITEMCHANGED };
    EXPECT_EQ(::SendMessage(wnd.m_hWnd, WM_NOTIFY, 700, reinterpret_cast<LPARAM>(&header)), 33);
    EXPECT_EQ(wnd.calls, std::vector<std::string> { "derived:notify 700" });

    wnd.calls.clear();
    // First the right id with another code, then the right code with another id: neither matches.
    // The log stays empty because DefWindowProc above does not record WM_NOTIFY.
    header.code = LVN_DELETEITEM;
    EXPECT_EQ(::SendMessage(wnd.m_hWnd, WM_NOTIFY, 700, reinterpret_cast<LPARAM>(&header)), 0);
    header.code = LVN_ITEMCHANGED;
    header.idFrom = 701;
    EXPECT_EQ(::SendMessage(wnd.m_hWnd, WM_NOTIFY, 701, reinterpret_cast<LPARAM>(&header)), 0);
    EXPECT_TRUE(wnd.calls.empty());
}

// ---- Focus handlers see the other window, as CWnd objects

class FocusWnd : public CWnd {
public:
    // 1 is neither null nor one of the test's windows, so a handler that never ran can be told
    // from one that was given no window.
    HWND killedFor = reinterpret_cast<HWND>(1);
    HWND setFrom = reinterpret_cast<HWND>(1);
    bool killedForPermanent = false;

protected:
    afx_msg void OnKillFocus(CWnd* pNewWnd)
    {
        // The pointer may be null when no window of this thread takes the focus. The handle is
        // stored because a CWnd passed to a handler may be temporary.
        killedFor = pNewWnd ? pNewWnd->m_hWnd : nullptr;
        // True only if the handler was given the attached object itself, not a wrapper made for
        // the call.
        killedForPermanent = pNewWnd && CWnd::FromHandlePermanent(pNewWnd->m_hWnd) == pNewWnd;
        CWnd::OnKillFocus(pNewWnd);
    }
    afx_msg void OnSetFocus(CWnd* pOldWnd)
    {
        setFrom = pOldWnd ? pOldWnd->m_hWnd : nullptr;
        CWnd::OnSetFocus(pOldWnd);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FocusWnd, CWnd)
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

TEST(MessageMapFocus, KillAndSetFocusCarryTheOtherWindow)
{
    afx_test::Prepare();
    HWND top = afx_test::MakeTopLevel();
    FocusWnd first;
    FocusWnd second;
    ASSERT_TRUE(first.Create(
        nullptr, "1", WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 20, 20), CWnd::FromHandle(top), 1));
    ASSERT_TRUE(second.Create(
        nullptr, "2", WS_VISIBLE | WS_TABSTOP, CRect(30, 0, 50, 20), CWnd::FromHandle(top), 2));
    first.SetFocus();
    // SetFocus returns the window that had the focus before, and by then both handlers have run.
    CWnd* previous = second.SetFocus();
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous, &first);
    EXPECT_EQ(first.killedFor, second.m_hWnd);
    EXPECT_TRUE(first.killedForPermanent);
    EXPECT_EQ(second.setFrom, first.m_hWnd);
    EXPECT_EQ(CWnd::GetFocus(), &second);
    ::DestroyWindow(top);
    // Destroying the parent destroys both children, and their objects must have let go of the
    // handles before they leave scope.
    EXPECT_EQ(first.m_hWnd, nullptr);
    EXPECT_EQ(second.m_hWnd, nullptr);
}

// ---- The current message and Default() while handlers nest

class NestingWnd : public CWnd {
public:
    std::vector<UINT> seen;
    // Records the order in which private messages reach the default processing.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_USER)
            seen.push_back(message);
        return CWnd::DefWindowProc(message, wParam, lParam);
    }

protected:
    afx_msg LRESULT OnOuter(WPARAM, LPARAM)
    {
        // Sent, not posted, so OnInner runs to its end inside this handler.
        SendMessage(WM_USER + 11);
        // Back from the inner message, the current message is the outer one again.
        EXPECT_EQ(GetCurrentMessage()->message, WM_USER + 10u);
        // Default takes no arguments and works on the current message. If the outer one had not
        // been restored, this would pass on WM_USER + 11 a second time.
        return Default();
    }
    afx_msg LRESULT OnInner(WPARAM, LPARAM) { return Default(); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NestingWnd, CWnd)
    ON_MESSAGE(WM_USER + 10, OnOuter)
    ON_MESSAGE(WM_USER + 11, OnInner)
END_MESSAGE_MAP()

TEST(MessageMapNesting, DefaultHandsOnTheInnermostMessage)
{
    afx_test::Prepare();
    NestingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "n", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ::SendMessage(wnd.m_hWnd, WM_USER + 10, 0, 0);
    // The inner message comes first because it is finished before the outer handler calls Default.
    EXPECT_EQ(wnd.seen, (std::vector<UINT> { WM_USER + 11, WM_USER + 10 }));
    wnd.DestroyWindow();
}

}
