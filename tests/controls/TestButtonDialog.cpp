// Real buttons, labels and edits inside dialogs: the keyboard interface as a user meets it,
// and a picture of the classic look.
#include "TestButtonSupport.h"

#include "controls/Controls.h"
#include "controls/commctrl.h"
#include "controls/internal/MessageBox.h"
#include "support/QueuedInputHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace button_test;

// Ends the dialog with the command's id, so a test can read from the result whether a key meant OK
// or Cancel. TRUE for WM_INITDIALOG leaves the first focus to the dialog manager, which gives it
// to the first tab stop.
INT_PTR CALLBACK ending_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

class ButtonDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // All three classes must be registered before a template that names them is opened, or its
        // controls cannot be created.
        RegisterButtonClass();
        RegisterStaticClass();
        RegisterEditClass();
    }
    void TearDown() override
    {
        // A test may have destroyed its dialog already, or never stored one here, so the handle is
        // checked first. The owner still exists at this point.
        if (IsWindow(m_dialog))
            DestroyWindow(m_dialog);
        pump();
    }
    HWND open(Template& t)
    {
        // The dialog is modeless, so the call returns and the test can drive it step by step.
        // m_dialog holds just the latest one: a test that opens a second has to destroy the first
        // itself.
        m_dialog = CreateDialogIndirectParam(nullptr, &t.dialog, m_owner.hwnd(), ending_proc, 0);
        pump(m_dialog);
        return m_dialog;
    }
    void key(UINT vk)
    {
        press(vk);
        pump(m_dialog);
    }
    // Gives 0 when no window has the focus, so a lost focus fails the comparison with an id.
    int focus_id() const { return GetFocus() ? GetDlgCtrlID(GetFocus()) : 0; }
    std::vector<UINT> checks(std::initializer_list<int> ids) const
    {
        std::vector<UINT> result;
        for (int id : ids)
            result.push_back(IsDlgButtonChecked(m_dialog, id));
        return result;
    }

    test::QueuedInput m_host;
    Parent m_owner { 600, 420 };
    HWND m_dialog = nullptr;
};

// The state band of the main dialog: three radio buttons, a row field and its label,
// which starts the next group, and the "set" button.
Template state_band()
{
    // The order of the items, not their position, decides tab order and groups. The label is drawn
    // left of the field (148 against 165) but follows it here, so the first group runs from 1015
    // to 1018 and the "set" button belongs to the label's group.
    Template t(
        WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 292, 30);
    t.add("BUTTON", 1015, WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, "normal", 25, 10, 37, 10)
        .add("BUTTON", 1016, BS_AUTORADIOBUTTON, "select", 65, 10, 35, 10)
        .add("BUTTON", 1017, BS_AUTORADIOBUTTON, "focus", 102, 10, 33, 10)
        .add("EDIT", 1018, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, "", 165, 5, 40, 14)
        .add("STATIC", -1, WS_GROUP, "&Item", 148, 8, 14, 8)
        .add("BUTTON", 1001, WS_TABSTOP, "set", 215, 5, 70, 14);
    return t;
}

TEST_F(ButtonDialog, ArrowsChooseRadioButtonsAndTheGroupRunsOnToTheNextGroupStart)
{
    Template t = state_band();
    open(t);
    CheckRadioButton(m_dialog, 1015, 1017, 1015);
    // Every step below starts where the one before ended, so a wrong first focus would make all of
    // them fail; the test stops here instead.
    ASSERT_EQ(focus_id(), 1015);
    struct Step {
        UINT vk;
        int focus;
        std::vector<UINT> checks;
    };
    const Step steps[] = {
        { VK_DOWN, 1016, { 0, 1, 0 } },
        { VK_RIGHT, 1017, { 0, 0, 1 } },
        // The row field belongs to the group too (the label after it starts the next one);
        // reaching it chooses nothing, and then it keeps the arrows for its caret.
        { VK_DOWN, 1018, { 0, 0, 1 } },
        { VK_DOWN, 1018, { 0, 0, 1 } },
        { VK_TAB, 1001, { 0, 0, 1 } },
    };
    for (const Step& s : steps) {
        key(s.vk);
        EXPECT_EQ(focus_id(), s.focus) << "key " << s.vk;
        EXPECT_EQ(checks({ 1015, 1016, 1017 }), s.checks) << "key " << s.vk;
    }
    // Back into the group by Shift+Tab: the field, then the checked radio button.
    press(VK_TAB, { VK_SHIFT });
    pump(m_dialog);
    EXPECT_EQ(focus_id(), 1018);
    // In the template 1015 is the one radio button with WS_TABSTOP, yet going back from the field
    // must reach 1017, the one now checked.
    press(VK_TAB, { VK_SHIFT });
    pump(m_dialog);
    EXPECT_EQ(focus_id(), 1017);
}

TEST_F(ButtonDialog, ALabelsMnemonicSelectsAllOfTheFieldAfterIt)
{
    Template t = state_band();
    open(t);
    // Starts away from the "set" button, so the mnemonic has to move the focus there. A label
    // cannot take it and hands it on to the control that follows.
    SetFocus(GetDlgItem(m_dialog, 1015));
    press('I', { VK_MENU });
    pump(m_dialog);
    // After the label comes the "set" button, the next tab stop in template order.
    EXPECT_EQ(focus_id(), 1001);

    Template before;
    before.add("STATIC", -1, WS_GROUP, "&Row:", 5, 8, 20, 8)
        .add("EDIT", 1018, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, "", 30, 5, 40, 14)
        .add("BUTTON", 1001, WS_TABSTOP, "set", 80, 5, 50, 14);
    // open() overwrites m_dialog, and TearDown destroys just the dialog stored there, so the first
    // one has to go now.
    DestroyWindow(m_dialog);
    open(before);
    SetDlgItemText(m_dialog, 1018, "1234");
    // Takes the focus off the field, so that the mnemonic is what brings it back and selects the
    // text.
    SetFocus(GetDlgItem(m_dialog, 1001));
    pump(m_dialog);
    press('R', { VK_MENU });
    pump(m_dialog);
    EXPECT_EQ(focus_id(), 1018);
    DWORD start = 0, end = 0;
    // The edit control writes both ends through the pointers. "1234" has four characters, so 0 to
    // 4 is the whole text.
    SendDlgItemMessage(m_dialog, 1018, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u);
}

TEST_F(ButtonDialog, EnterInAFieldIsOkAndEscIsCancelWithoutADefaultButton)
{
    struct Case {
        UINT vk;
        INT_PTR result;
    };
    for (Case c : { Case { VK_RETURN, IDOK }, Case { VK_ESCAPE, IDCANCEL } }) {
        Template t = state_band();
        // With the first radio button no longer a tab stop, the field gets the focus when the
        // dialog opens. The template is built anew for each case.
        t.items[0].style &= ~WS_TABSTOP; // the field is the first tab stop
        // DialogBoxIndirectParam does not return until the dialog ends, so the input is handed
        // over beforehand as steps to run meanwhile. They use locals by reference, which is fine
        // because those outlive the call.
        test::QueuedInput host;
        std::string typed;
        host.add([] { user::InjectChar('7'); });
        host.add([&] {
            // The text has to be read inside the step, before the key ends the dialog and the
            // field is gone.
            char text[8] = {};
            GetWindowText(GetFocus(), text, sizeof text);
            typed = text;
            press(c.vk);
        });
        EXPECT_EQ(
            DialogBoxIndirectParam(nullptr, &t.dialog, m_owner.hwnd(), ending_proc, 0), c.result)
            << c.vk;
        EXPECT_EQ(typed, "7") << "the field had the focus";
    }
}

TEST_F(ButtonDialog, APressReleasedOutsideTheButtonCommandsNothingButTheButtonTookTheFocus)
{
    Template t = state_band();
    std::vector<int> commands;
    // A lambda that becomes a plain function pointer cannot capture, so it reaches the list
    // through this static pointer, set again on each run because the list is a local.
    static std::vector<int>* seen = nullptr;
    seen = &commands;
    auto proc = +[](HWND, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
        if (message == WM_COMMAND)
            seen->push_back(LOWORD(wParam));
        // True for WM_INITDIALOG alone: commands are recorded but nothing ends the dialog, so it
        // is still there to be examined.
        return message == WM_INITDIALOG;
    };
    m_dialog = CreateDialogIndirectParam(nullptr, &t.dialog, m_owner.hwnd(), proc, 0);
    pump(m_dialog);
    HWND set = GetDlgItem(m_dialog, 1001);
    POINT inside = centre_of(set);
    POINT outside { inside.x, inside.y + 60 };
    user::InjectMouseMove(inside);
    user::InjectMouseButton(user::MouseButton::Left, true, inside);
    user::InjectMouseMove(outside);
    user::InjectMouseButton(user::MouseButton::Left, false, outside);
    pump(m_dialog);
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(focus_id(), 1001);
    // A pressed button has this frame as well, but the mouse button is up by now, so here it can
    // only come from the default look.
    gdi::Bitmap b = capture(set);
    EXPECT_EQ(b.pixel(0, 0), GetSysColor(COLOR_WINDOWFRAME))
        << "the focused push button looks like the default";
}

// The black default frame is on the focused push button, whether the focus came by Tab
// or by the mouse; with the focus elsewhere it is back on the dialog's own default, which
// DM_GETDEFID keeps reporting and DM_SETDEFID moves.
TEST_F(ButtonDialog, TheDefaultFrameFollowsTheFocusAndComesBackToTheDialogsDefault)
{
    Template t;
    t.add("EDIT", 100, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, "", 7, 7, 80, 14)
        .add("BUTTON", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 100, 7, 50, 14)
        .add("BUTTON", IDCANCEL, WS_TABSTOP, "Cancel", 100, 24, 50, 14)
        .add("BUTTON", 3, WS_TABSTOP, "Other", 100, 41, 50, 14)
        .add("BUTTON", 4, WS_TABSTOP | BS_AUTOCHECKBOX, "Check", 7, 41, 60, 10);
    open(t);
    // Looks at the corner and at the middle of the top and left sides, so that one dark pixel is
    // not taken for a frame.
    auto framed = [&](int id) {
        gdi::Bitmap b = capture(GetDlgItem(m_dialog, id));
        COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
        return b.pixel(0, 0) == frame && b.pixel(b.width / 2, 0) == frame
            && b.pixel(0, b.height / 2) == frame;
    };
    auto click = [&](int id) {
        click_at(centre_of(GetDlgItem(m_dialog, id)));
        pump(m_dialog);
    };
    // The steps build on one another. The frame and the default id are listed apart because they
    // differ while another push button has the focus: after a click on Other the frame is on 3 and
    // DM_GETDEFID still says IDOK.
    struct Step {
        const char* what;
        std::function<void()> act;
        int focus, framed;
        LRESULT default_id;
    } steps[] = {
        { "opened in the field", [] {}, 100, IDOK, IDOK },
        { "Tab to OK", [&] { key(VK_TAB); }, IDOK, IDOK, IDOK },
        { "Tab to Cancel", [&] { key(VK_TAB); }, IDCANCEL, IDCANCEL, IDOK },
        { "a click on Other", [&] { click(3); }, 3, 3, IDOK },
        { "Tab to the check box", [&] { key(VK_TAB); }, 4, IDOK, IDOK },
        { "a click in the field", [&] { click(100); }, 100, IDOK, IDOK },
        { "Cancel made the default",
            [&] {
                // Sent while the field has the focus, so the frame must go from OK to Cancel at
                // once, without a change of focus.
                SendMessage(m_dialog, DM_SETDEFID, IDCANCEL, 0);
                pump(m_dialog);
            },
            100, IDCANCEL, IDCANCEL },
        { "a click on OK", [&] { click(IDOK); }, IDOK, IDOK, IDCANCEL },
        { "Shift+Tab to the field",
            [&] {
                press(VK_TAB, { VK_SHIFT });
                pump(m_dialog);
            },
            100, IDCANCEL, IDCANCEL },
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(focus_id(), s.focus) << s.what;
        // All three push buttons are examined after each step, so a frame left behind on the
        // previous one is found too.
        for (int id : { IDOK, IDCANCEL, 3 })
            EXPECT_EQ(framed(id), id == s.framed) << s.what << ": button " << id;
        // The id is in the low word; the high word holds the DC_HASDEFID flag.
        EXPECT_EQ(LOWORD(SendMessage(m_dialog, DM_GETDEFID, 0, 0)), s.default_id) << s.what;
    }
}

TEST_F(ButtonDialog, TheClassicLook)
{
    Template t(
        WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 230, 150);
    // The icon must stay the first item: it shares the id -1 with the other statics, so it is
    // found below as the dialog's first child.
    t.add("STATIC", -1, SS_ICON, "", 7, 7, 20, 20)
        .add("STATIC", -1, WS_GROUP | SS_LEFT, "&Name:", 35, 10, 30, 8)
        .add("EDIT", 100, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, "", 70, 7, 80, 14)
        .add("BUTTON", IDOK, WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, "OK", 170, 7, 50, 14)
        .add("BUTTON", IDCANCEL, WS_TABSTOP, "Cancel", 170, 24, 50, 14)
        .add("BUTTON", 9, WS_TABSTOP | WS_DISABLED, "Disabled", 170, 41, 50, 14)
        .add("STATIC", -1, SS_BLACKFRAME, "", 7, 60, 216, 1)
        .add("BUTTON", -1, BS_GROUPBOX, "&Mode", 7, 66, 100, 50)
        .add("BUTTON", 11, WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, "&normal", 14, 78, 60, 10)
        .add("BUTTON", 12, BS_AUTORADIOBUTTON, "select", 14, 90, 60, 10)
        .add("BUTTON", 13, BS_AUTORADIOBUTTON | WS_DISABLED, "focus", 14, 102, 60, 10)
        .add("BUTTON", 21, WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX, "vert. lines", 120, 78, 80, 10)
        .add("BUTTON", 22, WS_TABSTOP | BS_AUTOCHECKBOX, "with rect", 120, 90, 80, 10)
        .add("BUTTON", 23, WS_TABSTOP | BS_AUTO3STATE, "big dotted Focus", 120, 102, 90, 10)
        .add("STATIC", -1, SS_LEFT | SS_NOPREFIX, "A label that wraps && keeps its ampersand", 7,
            122, 120, 20);
    open(t);
    HICON icon = controls::CreateMessageBoxIcon(MB_ICONASTERISK);
    SendMessage(GetWindow(m_dialog, GW_CHILD), STM_SETICON, WPARAM(icon), 0);
    CheckRadioButton(m_dialog, 11, 13, 12);
    CheckDlgButton(m_dialog, 21, BST_CHECKED);
    CheckDlgButton(m_dialog, 23, BST_INDETERMINATE);
    SetDlgItemText(m_dialog, 100, "Line 3");
    key(VK_TAB); // from the field to OK
    gdi::Bitmap shot = screen();
    save(shot, "dialog_classic_look");
    RECT rect = screen_rect(m_dialog);
    // Cuts the dialog out of the picture of the whole screen, using its screen rectangle, so title
    // bar and border are in the second picture too.
    gdi::Bitmap dialog(rect.right - rect.left, rect.bottom - rect.top);
    for (int y = 0; y < dialog.height; ++y)
        for (int x = 0; x < dialog.width; ++x)
            dialog.set_pixel(x, y, shot.pixel(rect.left + x, rect.top + y));
    save(dialog, "dialog_classic_look_window");

    EXPECT_EQ(focus_id(), IDOK);
    EXPECT_EQ(capture(GetDlgItem(m_dialog, IDOK)).pixel(0, 0), GetSysColor(COLOR_WINDOWFRAME));
    // A highlight corner is the plain raised bevel, so Cancel has no default frame while OK has
    // the focus.
    EXPECT_EQ(capture(GetDlgItem(m_dialog, IDCANCEL)).pixel(0, 0), GetSysColor(COLOR_3DHILIGHT));
    RECT client;
    GetClientRect(m_dialog, &client);
    // Two pixels in from the client area's bottom right, away from the controls, then converted
    // because the picture uses screen coordinates.
    POINT corner { client.right - 2, client.bottom - 2 };
    ClientToScreen(m_dialog, &corner);
    EXPECT_EQ(shot.pixel(corner.x, corner.y), GetSysColor(COLOR_3DFACE)) << "the dialog face";
    // The dialog goes before the icon, which its static control still uses for painting.
    DestroyWindow(m_dialog);
    DestroyIcon(icon);
}

}
