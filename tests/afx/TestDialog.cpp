// The modal run: Enter and Esc, the owner disabled while it runs, a template without
// WS_VISIBLE, nested runs ended in and out of order, failures to create.
#include "AfxTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace afx_test;

namespace {

// Runs dialogs modally and checks what DoModal returns and what state it leaves in windows and
// members. DoModal does not return until the run is over, so tests queue their steps with
// input.then first. The steps are taken in order, one whenever the innermost loop waits for input,
// so a step may land in a message box or a nested dialog. For nested runs a posted WM_RUN_INNER
// makes the outer dialog's handler run the inner one, and a shared log records the order in which
// they finish.
class FieldsDlg : public CDialog {
public:
    explicit FieldsDlg(CWnd* pParent = nullptr)
        : CDialog(IDD_FIELDS, pParent)
    {
    }
    UINT m_nFirst = 3;
    CString m_strText = "three";
    int m_nInitDialogs = 0;
    bool m_bEndAtOnce = false;

protected:
    BOOL OnInitDialog() override
    {
        ++m_nInitDialogs;
        // The base class performs the loading exchange here, which is how "three" gets into the
        // edit before the first step looks.
        CDialog::OnInitDialog();
        // Ends the dialog before its loop has started; DoModal then returns 42 without waiting for
        // input.
        if (m_bEndAtOnce)
            EndDialog(42);
        // TRUE leaves the focus to the dialog, which gives it to the first tab stop.
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_FIRST_NUMBER, m_nFirst);
        DDX_Text(pDX, IDC_TEXT, m_strText);
    }
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { afx_test::Prepare(); }
    // A member of the fixture, so it outlives the dialogs local to a test, whose steps refer to
    // them.
    Input input;
};

TEST_F(DialogTest, EnterInAnEditGivesIdOkWithTheExchangeSaved)
{
    FieldsDlg dlg;
    input.then([&] {
        // The first tab stop has the focus after initialisation.
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, IDC_FIRST_NUMBER));
        EXPECT_EQ(test::window_text(::GetDlgItem(dlg.m_hWnd, IDC_TEXT)), "three");
        ::SetWindowText(::GetDlgItem(dlg.m_hWnd, IDC_FIRST_NUMBER), "17");
        ::SetWindowText(::GetDlgItem(dlg.m_hWnd, IDC_TEXT), "seventeen");
        input.key(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The window is already gone when DoModal returns, so results are read from the members.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_nInitDialogs, 1);
    EXPECT_EQ(dlg.m_nFirst, 17u);
    EXPECT_EQ(dlg.m_strText, "seventeen");
}

TEST_F(DialogTest, EscGivesIdCancelWithoutAnExchange)
{
    FieldsDlg dlg;
    input.then([&] {
        ::SetWindowText(::GetDlgItem(dlg.m_hWnd, IDC_FIRST_NUMBER), "17");
        input.key(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The edit said 17, but cancelling saves nothing and the member keeps its 3.
    EXPECT_EQ(dlg.m_nFirst, 3u);
}

TEST_F(DialogTest, EnterWithABadFieldKeepsTheDialogOpen)
{
    FieldsDlg dlg;
    int boxes = 0;
    // The first Enter meets a field that cannot be read, which opens the box and keeps the run
    // going. The second step closes the box, and the third can run only because the dialog is
    // still there. It corrects the field to 4.
    input.then([&] {
        ::SetWindowText(::GetDlgItem(dlg.m_hWnd, IDC_FIRST_NUMBER), "abc");
        input.key(VK_RETURN);
    });
    input.then([&] {
        ++boxes;
        input.key(VK_RETURN); // closes the message box
    });
    input.then([&] {
        EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
        ::SetWindowText(::GetDlgItem(dlg.m_hWnd, IDC_FIRST_NUMBER), "4");
        input.key(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(dlg.m_nFirst, 4u);
}

TEST_F(DialogTest, TheOwnerIsDisabledWhileTheDialogRunsAndActiveAfter)
{
    HWND top = MakeTopLevel();
    CWnd* owner = CWnd::FromHandle(top);
    FieldsDlg dlg(owner);
    bool ownerEnabledDuring = true;
    HWND dialogOwner = nullptr;
    // Both facts hold only during the run, and the dialog's handle is gone after it, so they are
    // copied out here.
    input.then([&] {
        ownerEnabledDuring = ::IsWindowEnabled(top);
        dialogOwner = ::GetWindow(dlg.m_hWnd, GW_OWNER);
        input.key(VK_ESCAPE);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_EQ(dialogOwner, top);
    EXPECT_TRUE(::IsWindowEnabled(top));
    // A disabled window cannot take over the activation, so the owner has to be enabled before the
    // dialog's window goes.
    EXPECT_EQ(::GetActiveWindow(), top);
    ::DestroyWindow(top);
}

TEST_F(DialogTest, WithoutAParentTheMainWindowOwnsTheDialog)
{
    CWinApp app("owner test");
    HWND top = MakeTopLevel();
    CWnd main;
    ASSERT_TRUE(main.Attach(top));
    // With no parent given to the dialog, the application's main window is where the owner comes
    // from.
    app.m_pMainWnd = &main;
    CDialog dlg(IDD_SMALL);
    HWND dialogOwner = nullptr;
    input.then([&] {
        dialogOwner = ::GetWindow(dlg.m_hWnd, GW_OWNER);
        input.key(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dialogOwner, top);
    // Separates the object from the handle, so the test alone destroys the window.
    main.Detach();
    ::DestroyWindow(top);
}

TEST_F(DialogTest, ATemplateWithoutVisibleIsShownForItsRun)
{
    CDialog dlg(IDD_SMALL);
    bool visible = false;
    input.then([&] {
        visible = ::IsWindowVisible(dlg.m_hWnd);
        // The default push button takes Enter.
        input.key(VK_RETURN);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(visible);
}

TEST_F(DialogTest, EndingInsideOnInitDialogEndsTheRunBeforeItStarts)
{
    FieldsDlg dlg;
    dlg.m_bEndAtOnce = true;
    bool waited = false;
    // The step is queued but must not run, because the loop never gets as far as waiting.
    input.then([&] { waited = true; });
    EXPECT_EQ(dlg.DoModal(), 42);
    EXPECT_FALSE(waited);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, FailuresGiveMinusOne)
{
    // Three ways to fail before a loop starts: an id without a template, a template that cannot be
    // created, and a name that matches none.
    CDialog missing(999);
    CDialog broken(IDD_BROKEN);
    CDialog named("not an id");
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_EQ(broken.DoModal(), -1);
    EXPECT_EQ(named.DoModal(), -1);
    EXPECT_EQ(broken.m_hWnd, nullptr);
    // Without input the loop ends at once.
    user::SetHost(nullptr);
    CDialog idle(IDD_SMALL);
    // This template does create a window in other tests, so here the -1 comes from the loop, and
    // the window must be destroyed again.
    EXPECT_EQ(idle.DoModal(), -1);
    EXPECT_EQ(idle.m_hWnd, nullptr);
}

TEST_F(DialogTest, QuitEndsTheRunAndIsPostedAgainForTheLoopsOutside)
{
    CDialog dlg(IDD_SMALL);
    // As from a handler: a message to dispatch first, then the quit behind it. (A quit that
    // arrives while the queue is empty looks like the end of input and is not posted again.)
    input.then([&] {
        dlg.PostMessage(WM_NULL);
        ::PostQuitMessage(5);
    });
    // The quit code 5 does not become the result; the run reports -1.
    EXPECT_EQ(dlg.DoModal(), -1);
    MSG msg {};
    // Stands in for an outer loop, which must still find the quit with its code. PM_REMOVE also
    // keeps it from reaching a later test.
    ASSERT_TRUE(::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, 5u);
}

TEST_F(DialogTest, EndDialogTwiceIsHarmlessAndTheLastResultCounts)
{
    CDialog dlg(IDD_SMALL);
    input.then([&] {
        // EndDialog does not leave the step; the run ends after it returns. The second call
        // therefore replaces 7 with 8.
        dlg.EndDialog(7);
        dlg.EndDialog(8);
    });
    EXPECT_EQ(dlg.DoModal(), 8);
    // The run is over and there is no window, so this call must have no effect.
    dlg.EndDialog(9);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

// ---- Nested runs

constexpr UINT WM_RUN_INNER = WM_USER + 50;

// Both pointers have to be set before WM_RUN_INNER arrives, since the handler uses them unchecked.
// NestedDialogs does that.
class OuterDlg : public FieldsDlg {
public:
    std::vector<std::string>* log = nullptr;
    CDialog* inner = nullptr;

protected:
    afx_msg LRESULT OnRunInner(WPARAM, LPARAM)
    {
        // The handler stays here for the whole inner run, so the inner result is logged before the
        // outer DoModal can return.
        INT_PTR result = inner->DoModal();
        log->push_back("inner " + std::to_string(result));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(OuterDlg, FieldsDlg)
    ON_MESSAGE(WM_RUN_INNER, OnRunInner)
END_MESSAGE_MAP()

class InnerDlg : public CDialog {
public:
    explicit InnerDlg(CWnd* pParent)
        : CDialog(IDD_SMALL, pParent)
    {
    }
    std::vector<std::string>* log = nullptr;

protected:
    void OnOK() override
    {
        // Opens a third modal level while the inner dialog is still running. Its result is logged
        // before the base class ends the inner run.
        int box = AfxMessageBox("inner box");
        log->push_back("box " + std::to_string(box));
        CDialog::OnOK();
    }
};

// An outer dialog that runs the inner one when it receives WM_RUN_INNER; both log.
struct NestedDialogs {
    // Members are built in the order declared, so outer exists before inner takes its address as
    // parent. The dialogs keep pointers into this object, so a copy would still refer to the
    // original.
    NestedDialogs()
        : inner(&outer)
    {
        outer.log = inner.log = &log;
        outer.inner = &inner;
    }
    std::vector<std::string> log;
    OuterDlg outer;
    InnerDlg inner;
};

TEST_F(DialogTest, NestedRunsUnwindInOrder)
{
    NestedDialogs nested;
    auto& log = nested.log;
    auto& outer = nested.outer;
    auto& inner = nested.inner;
    bool outerEnabledDuringInner = true;
    // Posted, not sent: the step returns first, and the next step is then taken inside the inner
    // dialog's loop.
    input.then([&] { outer.PostMessage(WM_RUN_INNER); });
    input.then([&] {
        outerEnabledDuringInner = ::IsWindowEnabled(outer.m_hWnd);
        input.key(VK_RETURN); // inner's OK: opens the message box
    });
    input.then([&] {
        EXPECT_FALSE(::IsWindowEnabled(inner.m_hWnd));
        input.key(VK_RETURN); // closes the box, then inner ends
    });
    // Taken by the outer loop, which waits again only after the inner run has returned.
    input.then([&] {
        EXPECT_TRUE(::IsWindowEnabled(outer.m_hWnd));
        EXPECT_EQ(::GetActiveWindow(), outer.m_hWnd);
        input.key(VK_ESCAPE);
    });
    INT_PTR result = outer.DoModal();
    log.push_back("outer " + std::to_string(result));
    EXPECT_FALSE(outerEnabledDuringInner);
    // IDOK is 1 and IDCANCEL is 2, so this reads as box accepted, inner accepted, outer cancelled.
    EXPECT_EQ(log, (std::vector<std::string> { "box 1", "inner 1", "outer 2" }));
}

TEST_F(DialogTest, NestedRunsEndedOutOfOrderEachGiveTheirResult)
{
    NestedDialogs nested;
    auto& log = nested.log;
    auto& outer = nested.outer;
    auto& inner = nested.inner;
    input.then([&] { outer.PostMessage(WM_RUN_INNER); });
    input.then([&] {
        // The result 5 is kept, but the outer run cannot finish while its handler is still inside
        // the inner DoModal.
        outer.EndDialog(5);
        // The inner run goes on until it is ended itself.
        EXPECT_TRUE(::IsWindow(inner.m_hWnd));
    });
    input.then([&] { inner.EndDialog(6); });
    INT_PTR result = outer.DoModal();
    log.push_back("outer " + std::to_string(result));
    // The inner dialog was ended second yet logs first, because the outer run had to wait for it.
    EXPECT_EQ(log, (std::vector<std::string> { "inner 6", "outer 5" }));
}

TEST_F(DialogTest, DestroyingTheOuterDialogDuringTheInnerRunEndsBoth)
{
    NestedDialogs nested;
    auto& log = nested.log;
    auto& outer = nested.outer;
    auto& inner = nested.inner;
    input.then([&] { outer.PostMessage(WM_RUN_INNER); });
    // Windows destroys owned windows together with their owner, so the inner dialog's window goes
    // too.
    input.then([&] { ::DestroyWindow(outer.m_hWnd); });
    input.then([&] { inner.EndDialog(3); });
    INT_PTR result = outer.DoModal();
    log.push_back("outer " + std::to_string(result));
    EXPECT_EQ(outer.m_hWnd, nullptr);
    EXPECT_EQ(inner.m_hWnd, nullptr);
    ASSERT_EQ(log.size(), 2u);
    // The outer dialog lost its window without EndDialog, hence -1. The inner run must have logged
    // something as well, but its number is left open.
    EXPECT_EQ(log.back(), "outer -1");
}

}
