// The application object: the one instance, its help command and its start-up.
#include "app/DemoApp.h"
#include "support/QueuedInputHost.h"

#include "controls/Controls.h"
#include "dialog/DemoDlg.h"
#include "user/Host.h"

#include <gtest/gtest.h>

namespace {

// Checks the global g_app: it is the object AfxGetApp returns, it takes ID_HELP but not an unknown
// command, and its InitInstance runs the main dialog to its end. The live dialog is examined from
// a queued input step, because InitInstance does not return until the dialog has closed.
TEST(DemoApp, IsTheApplicationObjectAndTakesTheHelpCommand)
{
    EXPECT_EQ(AfxGetApp(), &g_app);
    EXPECT_STREQ(AfxGetAppName(), "Prismrow");
    AFX_CMDHANDLERINFO info = {};
    // Given a handler info, OnCmdMsg only reports who would take the command and does not run the
    // handler.
    EXPECT_TRUE(g_app.OnCmdMsg(ID_HELP, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &g_app);
    EXPECT_FALSE(g_app.OnCmdMsg(0x7777, CN_COMMAND, nullptr, nullptr));
}

TEST(DemoApp, InitInstanceRunsTheDialogAsMainWindowAndReturnsFalse)
{
    RegisterControlClasses();
    test::QueuedInput host;
    HWND main = nullptr;
    bool isMain = false;
    char caption[32] = {};
    host.add([&] {
        main = ::GetActiveWindow();
        ::GetWindowText(main, caption, sizeof caption);
        CWnd* wnd = AfxGetMainWnd();
        isMain = wnd && wnd->m_hWnd == main && dynamic_cast<CDemoDlg*>(wnd) != nullptr;
        // Escape, pressed and released, closes the dialog and lets InitInstance return.
        user::InjectKey(VK_ESCAPE, true);
        user::InjectKey(VK_ESCAPE, false);
    });
    EXPECT_FALSE(g_app.InitInstance());
    EXPECT_TRUE(isMain);
    EXPECT_STREQ(caption, "Prismrow");
    EXPECT_FALSE(::IsWindow(main));
    AfxDeleteTempMaps();
}

}
