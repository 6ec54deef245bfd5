// The application object and the entry routine: InitInstance decides whether the message
// loop runs, the name comes from the module, commands reach the application's map.
#include "AfxTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace afx_test;

namespace {

// Takes an MFC application object through construction, AfxWinMain and destruction, and checks its
// name, its command routing and its main window pointer. TestApp logs the calls it receives, so
// that a test can compare their order with an expected list. Its constructor's flag is what
// InitInstance returns, which decides whether AfxWinMain goes on to Run. Constructing the object
// makes it the one AfxGetApp returns, so the tests keep only one in scope at a time.
class TestApp : public CWinApp {
public:
    explicit TestApp(BOOL init, LPCTSTR name = nullptr)
        : CWinApp(name)
        , m_bInit(init)
    {
    }
    std::vector<std::string> calls;

    BOOL InitInstance() override
    {
        calls.push_back("init");
        // The quit message is queued before the loop starts, so Run ends by itself and the 3
        // becomes the result of AfxWinMain.
        if (m_bInit)
            ::PostQuitMessage(3);
        return m_bInit;
    }
    int Run() override
    {
        calls.push_back("run");
        return CWinApp::Run();
    }
    int ExitInstance() override
    {
        calls.push_back("exit");
        return CWinApp::ExitInstance();
    }

protected:
    afx_msg void OnAbout() { calls.push_back("about"); }
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bInit;
};

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAbout)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

TEST(WinApp, InitInstanceFalseEndsWithoutTheMessageLoop)
{
    Prepare();
    TestApp app(FALSE);
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxWinMain(nullptr, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL), 0);
    // There is no "exit" either: when InitInstance returns FALSE, ExitInstance is left out as well
    // as Run.
    EXPECT_EQ(app.calls, std::vector<std::string> { "init" });
}

TEST(WinApp, InitInstanceTrueRunsTheLoopUntilQuit)
{
    Prepare();
    TestApp app(TRUE);
    EXPECT_EQ(AfxWinMain(nullptr, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL), 3);
    EXPECT_EQ(app.calls, (std::vector<std::string> { "init", "run", "exit" }));
}

TEST(WinApp, TheNameComesFromTheModuleUnlessGiven)
{
    Prepare();
    {
        TestApp app(FALSE);
        AfxWinMain(nullptr, nullptr, const_cast<LPSTR>(""), SW_SHOWNORMAL);
        EXPECT_STREQ(app.m_pszAppName, kAppName);
        EXPECT_STREQ(app.m_pszExeName, kAppName);
        EXPECT_EQ(app.m_hInstance, user::ApplicationInstance());
        EXPECT_EQ(AfxGetResourceHandle(), user::ApplicationInstance());
        EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(IDD_SMALL), RT_DIALOG),
            user::ApplicationInstance());
    }
    TestApp named(FALSE, "Given");
    // A name given to the constructor is there without AfxWinMain having run.
    EXPECT_STREQ(AfxGetAppName(), "Given");
}

TEST(WinApp, TheApplicationGoesWithItsObject)
{
    Prepare();
    {
        TestApp app(FALSE);
        EXPECT_EQ(AfxGetApp(), &app);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST(WinApp, ADestroyedMainWindowObjectLeavesNoDanglingPointer)
{
    Prepare();
    TestApp app(FALSE);
    {
        CDialog dlg(999);
        app.m_pMainWnd = &dlg;
        // DoModal fails with -1, so this covers a main window object whose dialog never ran. The
        // pointer must be null once the object has left its scope.
        EXPECT_EQ(dlg.DoModal(), -1);
    }
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

TEST(WinApp, CommandsADialogDoesNotHandleReachTheApplication)
{
    Prepare();
    TestApp app(FALSE);
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_SMALL));
    dlg.SendMessage(WM_COMMAND, ID_APP_ABOUT);
    dlg.SendMessage(WM_COMMAND, ID_HELP);
    // One entry only: ID_HELP is mapped to CWinApp::OnHelp, which is not one of the logging
    // methods.
    EXPECT_EQ(app.calls, std::vector<std::string> { "about" });
    dlg.DestroyWindow();
}

TEST(WinApp, MessageBoxesAreCaptionedWithTheApplicationsName)
{
    Input input;
    TestApp app(FALSE, "Boxed");
    std::string caption;
    std::vector<std::string> texts;
    // AfxMessageBox does not return while the box is open, so the box is read from a queued step.
    // The texts are copied out before Escape closes it, since the window is gone afterwards.
    input.then([&] {
        HWND box = ::GetActiveWindow();
        caption = test::window_text(box);
        texts = ChildTexts(box);
        input.key(VK_ESCAPE);
    });
    AfxMessageBox("Hello there.");
    EXPECT_EQ(caption, "Boxed");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Hello there."), texts.end());
}

TEST(WinApp, IconsComeFromTheResourcesOrNotAtAll)
{
    Prepare();
    TestApp app(FALSE);
    EXPECT_EQ(app.LoadIcon(128u), nullptr); // the test module has no icon group
    EXPECT_TRUE(app.Enable3dControls());
    AfxEnableControlContainer(nullptr);
}

}
