// The system menu's command: which identifiers open the About box, and the About box.
#include "DialogRun.h"

#include "dialog/DemoDlg.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct SysCommandCase {
    WPARAM nID;
    bool opensAbout;
};

// The cases sit on both edges of the range. The low four bits do not matter, so 31 & 0xFFF0 gives
// 16 and opens the box, while 15 gives 0 and 32 stays 32.
const SysCommandCase kSysCommands[] = {
    { 16, true },
    { 17, true },
    { 31, true },
    { 0x10010, true }, // bits above bit 15 are dropped
    { 0xFFFF001F, true },
    { 15, false },
    { 32, false },
    { 0x10020, false },
};

TEST(SysCommand, SixteenToThirtyOneOpenTheAboutBox)
{
    for (const SysCommandCase& c : kSysCommands) {
        SCOPED_TRACE(c.nID);
        DialogRun run;
        CDemoDlg dlg;
        std::string seen;
        bool mainAfter = false;
        // A modal About box keeps this call from returning until it closes, so the next step then
        // runs inside the box's loop.
        run.step([&] { dlg.SendMessage(WM_SYSCOMMAND, c.nID, 0); });
        run.step([&] {
            // Inside the About box's own loop, or back in the main dialog's.
            HWND active = ActiveWindow();
            seen = active == dlg.m_hWnd ? "main" : test::window_text(active);
            test::press(VK_ESCAPE);
        });
        run.step([&] {
            mainAfter = ::IsWindow(dlg.m_hWnd);
            dlg.PostMessage(WM_COMMAND, IDCANCEL);
        });
        dlg.DoModal();
        // Without an About box the Escape goes to the main dialog itself, so mainAfter says
        // something only in the opening cases.
        if (c.opensAbout) {
            EXPECT_EQ(seen, "Info über Prismrow");
            EXPECT_TRUE(mainAfter);
        } else {
            EXPECT_EQ(seen, "main");
        }
    }
}

TEST(SysCommand, CloseGoesToDefaultProcessingAndEndsTheDialog)
{
    DialogRun run;
    CDemoDlg dlg;
    run.step([&] { dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); });
    // Fallback for a dialog that outlived SC_CLOSE: it gets IDOK, so the IDCANCEL expected below
    // cannot come from this step.
    run.step([&] {
        if (::IsWindow(dlg.m_hWnd))
            dlg.PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

struct AboutEnd {
    const char* name;
    std::function<void(HWND about)> end;
};

TEST(AboutBox, ShowsItsTextsAndEndsByOkEnterEscapeOrClose)
{
    // The mouse and close-box endings post their messages, so the step returns before the box goes
    // away. The key presses need no handle.
    const AboutEnd ends[] = {
        { "OK", [](HWND about) { ::PostMessage(::GetDlgItem(about, IDOK), BM_CLICK, 0, 0); } },
        { "Enter", [](HWND) { test::press(VK_RETURN); } },
        { "Escape", [](HWND) { test::press(VK_ESCAPE); } },
        { "close box", [](HWND about) { ::PostMessage(about, WM_SYSCOMMAND, SC_CLOSE, 0); } },
    };
    for (const AboutEnd& end : ends) {
        SCOPED_TRACE(end.name);
        DialogRun run;
        CDemoDlg dlg;
        HWND about = nullptr;
        bool okHasFocus = false;
        std::string text;
        HICON icon = nullptr;
        int rowsAfter = 0;
        // The first call returns when the first box has ended, and the second then opens another.
        // The following steps therefore run in the first box, in the second box and back in the
        // main dialog.
        run.step([&] {
            dlg.SendMessage(WM_SYSCOMMAND, ID_SYSMENU_ABOUT, 0);
            // Back from the About box: a second one is a fresh window.
            dlg.SendMessage(WM_SYSCOMMAND, ID_SYSMENU_ABOUT, 0);
        });
        run.step([&] {
            about = ActiveWindow();
            okHasFocus = ::GetFocus() == ::GetDlgItem(about, IDOK);
            // Relies on the child order: the icon control comes first and the version text
            // directly after it.
            HWND child = ::GetWindow(about, GW_CHILD);
            icon = reinterpret_cast<HICON>(::SendMessage(child, STM_GETICON, 0, 0));
            char caption[64] = {};
            ::GetWindowText(::GetWindow(child, GW_HWNDNEXT), caption, sizeof caption);
            text = caption;
            end.end(about);
        });
        HWND second = nullptr;
        run.step([&] {
            second = ActiveWindow();
            test::press(VK_ESCAPE);
        });
        run.step([&] {
            rowsAfter = dlg.m_list.GetItemCount();
            dlg.PostMessage(WM_COMMAND, IDCANCEL);
        });
        dlg.DoModal();
        // Must hold before the rest: with a null handle the IsWindow check below would pass
        // without proving anything.
        ASSERT_NE(about, nullptr);
        EXPECT_NE(about, dlg.m_hWnd);
        EXPECT_TRUE(okHasFocus);
        EXPECT_EQ(text, "Prismrow, Version 1.0");
        EXPECT_NE(icon, nullptr);
        EXPECT_NE(second, nullptr);
        EXPECT_NE(second, dlg.m_hWnd);
        EXPECT_NE(second, about);
        EXPECT_FALSE(::IsWindow(about));
        // Opening the box twice must leave the list's ten rows as they were.
        EXPECT_EQ(rowsAfter, 10);
    }
}

}
