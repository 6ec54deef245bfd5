// Data exchange on a small dialog: unsigned fields and their failure (message, focus,
// selection, the early stop), texts, the radio group's reach, check boxes, attaching a
// control, and a control that does not exist.
#include "AfxTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace afx_test;

namespace {

// Runs UpdateData in both directions on a dialog that has been created but is not running modally,
// then compares members, controls, focus and message boxes. One list of DDX calls serves loading
// (FALSE) and saving (TRUE), so its order decides which members have already changed when a field
// is refused. A refused number opens a message box inside UpdateData, so the step that looks at
// the box and closes it has to be queued on Input before the call. Two smaller dialogs cover
// signed numbers and notifications that arrive while the exchange runs.
class FieldsDlg : public CDialog {
public:
    FieldsDlg()
        : CDialog(IDD_FIELDS)
    {
    }

    // The two numbers start with different values, 11 and 22, which the tests never type, so a
    // member that was skipped or filled from the wrong control shows.
    UINT m_nFirst = 11;
    CString m_strText = "start";
    int m_nRadio = 0;
    UINT m_nSecond = 22;
    int m_nCheck = 0;
    CEdit m_edit;
    // Makes the exchange ask for id 999, which the template lacks, between the radio group and the
    // second number.
    bool m_bMissingControl = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Stands first, so even an exchange that stops at a bad number has attached m_edit.
        DDX_Control(pDX, IDC_TEXT, m_edit);
        DDX_Text(pDX, IDC_FIRST_NUMBER, m_nFirst);
        DDX_Text(pDX, IDC_TEXT, m_strText);
        // The group is named by its first button and the member is a zero-based index: A is 0, B
        // is 1, C is 2, and no button checked is -1.
        DDX_Radio(pDX, IDC_RADIO_A, m_nRadio);
        // The failure falls after three stored members and before the second number and the check
        // box. It targets m_nSecond, so a stray write would replace the 22.
        if (m_bMissingControl)
            DDX_Text(pDX, 999, m_nSecond);
        DDX_Text(pDX, IDC_SECOND_NUMBER, m_nSecond);
        DDX_Check(pDX, IDC_CHECK, m_nCheck);
    }
};

class DataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        afx_test::Prepare();
        ASSERT_TRUE(dlg.Create(IDD_FIELDS));
    }
    void TearDown() override { dlg.DestroyWindow(); }

    HWND item(int id) const { return ::GetDlgItem(dlg.m_hWnd, id); }
    // BM_SETCHECK changes only the button it is sent to. Unlike a click, it leaves the rest of the
    // radio group alone, so tests clear A themselves before setting B.
    void check(int id, bool on)
    {
        ::SendMessage(item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    bool checked(int id) const { return ::SendMessage(item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    FieldsDlg dlg;
};

TEST_F(DataExchangeTest, LoadingShowsTheMembersAndAttachesTheControl)
{
    dlg.m_nRadio = 2;
    dlg.m_nCheck = 1;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(test::window_text(item(IDC_FIRST_NUMBER)), "11");
    EXPECT_EQ(test::window_text(item(IDC_SECOND_NUMBER)), "22");
    EXPECT_EQ(test::window_text(item(IDC_TEXT)), "start");
    EXPECT_FALSE(checked(IDC_RADIO_A));
    EXPECT_FALSE(checked(IDC_RADIO_B));
    EXPECT_TRUE(checked(IDC_RADIO_C));
    EXPECT_TRUE(checked(IDC_CHECK));
    EXPECT_EQ(dlg.m_edit.m_hWnd, item(IDC_TEXT));
    // The permanent lookup finds only attached objects, so this shows that the handle leads to the
    // member itself and not to a temporary wrapper.
    EXPECT_EQ(CWnd::FromHandlePermanent(item(IDC_TEXT)), &dlg.m_edit);
    // Later exchanges keep the attachment.
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_edit.m_hWnd, item(IDC_TEXT));
}

TEST_F(DataExchangeTest, UnsignedFieldsAcceptDecimalsWithSpacesAround)
{
    struct Case {
        const char* text;
        UINT value;
    };
    // 4294967295 is the largest 32-bit unsigned value. Leading zeros do not mean octal: "000123"
    // gives 123, not 83.
    const Case cases[] = {
        { " 7 ", 7 },
        { "4294967295", 4294967295u },
        { "0", 0 },
        { "\t42", 42 },
        { "000123", 123 },
    };
    for (const Case& c : cases) {
        Input input;
        bool boxShown = false;
        // Runs only if something inside UpdateData waits for input, so the flag stays false when
        // no box opens.
        input.then([&] { boxShown = true; });
        ::SetWindowText(item(IDC_FIRST_NUMBER), c.text);
        EXPECT_TRUE(dlg.UpdateData(TRUE)) << c.text;
        EXPECT_EQ(dlg.m_nFirst, c.value) << c.text;
        EXPECT_FALSE(boxShown) << c.text;
    }
}

TEST_F(DataExchangeTest, ABadUnsignedFieldStopsTheExchangeThere)
{
    // 4294967296 is one above the largest value, "12abc" and "1 2" begin with a good number, and
    // "-0" shows that the sign itself is refused although the value would be zero.
    const char* const bad[]
        = { "", "-1", "abc", "4294967296", "12abc", "1 2", "99999999999999999999999", "-0" };
    for (const char* text : bad) {
        // Reloads the controls from the members, which the previous round must have left as they
        // were.
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        ::SetWindowText(item(IDC_FIRST_NUMBER), text);
        ::SetWindowText(item(IDC_TEXT), "changed");
        ::SetWindowText(item(IDC_SECOND_NUMBER), "99");
        // Every control now differs from its member, the radio index being 1 against 0 and the
        // check box 1 against 0, so any exchange past the bad field would show in the checks
        // below.
        check(IDC_RADIO_A, false);
        check(IDC_RADIO_B, true);
        // The focus goes to the second number next, so finding it in the first one afterwards
        // proves that the refusal moved it.
        check(IDC_CHECK, true);
        ::SetFocus(item(IDC_SECOND_NUMBER));

        Input input;
        std::string boxCaption;
        std::vector<std::string> boxTexts;
        bool dialogDisabled = false;
        // Runs while the box is waiting inside UpdateData. What it sees is copied to locals
        // because the box is gone once the call returns, and Enter is what lets it return.
        input.then([&] {
            HWND box = ::GetActiveWindow();
            boxCaption = test::window_text(box);
            boxTexts = ChildTexts(box);
            dialogDisabled = !::IsWindowEnabled(dlg.m_hWnd);
            input.key(VK_RETURN);
        });
        EXPECT_FALSE(dlg.UpdateData(TRUE)) << '"' << text << '"';

        // The platform's message, owned by the dialog.
        EXPECT_EQ(boxCaption, kAppName) << text;
        EXPECT_NE(std::find(boxTexts.begin(), boxTexts.end(), "Please enter a positive integer."),
            boxTexts.end())
            << text;
        EXPECT_TRUE(dialogDisabled) << text;
        EXPECT_TRUE(::IsWindowEnabled(dlg.m_hWnd)) << text;
        // The focus is in the field, its text selected.
        EXPECT_EQ(::GetFocus(), item(IDC_FIRST_NUMBER)) << text;
        // The starting values are an impossible selection. Even for the empty text, where 0 and 0
        // are expected, an EM_GETSEL that wrote nothing would be noticed.
        DWORD start = 1, end = 0;
        ::SendMessage(item(IDC_FIRST_NUMBER), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
            reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u) << text;
        // The whole text is selected, so "12abc" gives an end of 5.
        EXPECT_EQ(end, std::string(text).size()) << text;
        // That member and every later one keep their values.
        EXPECT_EQ(dlg.m_nFirst, 11u) << text;
        EXPECT_EQ(dlg.m_strText, "start") << text;
        EXPECT_EQ(dlg.m_nRadio, 0) << text;
        EXPECT_EQ(dlg.m_nSecond, 22u) << text;
        EXPECT_EQ(dlg.m_nCheck, 0) << text;
    }
}

// The int member picks the signed form of DDX_Text for a control that FieldsDlg reads as unsigned.
class SignedDlg : public CDialog {
public:
    int m_nValue = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_SECOND_NUMBER, m_nValue); }
};

TEST(DataExchangeSigned, SignedFieldsTakeTheIntRange)
{
    afx_test::Prepare();
    SignedDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_FIELDS));
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    // The limits are accepted and the numbers one step outside them refused. The lowest int is
    // written as a subtraction because 2147483648 alone does not fit an int. The value in a
    // refused row is not compared.
    const Case cases[] = {
        { " -5 ", true, -5 },
        { "2147483647", true, 2147483647 },
        { "-2147483648", true, -2147483647 - 1 },
        { "2147483648", false, 0 },
        { "-2147483649", false, 0 },
        { "--1", false, 0 },
        { "", false, 0 },
    };
    for (const Case& c : cases) {
        // 99 is no row's expected value, so a refused text has to leave exactly this behind.
        dlg.m_nValue = 99;
        ::SetDlgItemText(dlg.m_hWnd, IDC_SECOND_NUMBER, c.text);
        Input input;
        std::vector<std::string> boxTexts;
        // For an accepted text this step does not run and boxTexts stays empty, so the single
        // comparison with !c.ok below covers both outcomes.
        input.then([&] {
            boxTexts = ChildTexts(::GetActiveWindow());
            input.key(VK_RETURN);
        });
        EXPECT_EQ(dlg.UpdateData(TRUE), c.ok) << c.text;
        EXPECT_EQ(dlg.m_nValue, c.ok ? c.value : 99) << c.text;
        bool prompted = std::find(boxTexts.begin(), boxTexts.end(), "Please enter an integer.")
            != boxTexts.end();
        EXPECT_EQ(prompted, !c.ok) << c.text;
    }
    dlg.DestroyWindow();
}

// A control's notification sent while the exchange runs is the exchange's own doing.
class NotifiedDlg : public CDialog {
public:
    int m_nChanges = 0;
    // Sends what an edit sends its parent when its text changes. It is used both inside and
    // outside an exchange, so the running exchange is the only difference between the two.
    void notify()
    {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TEXT, EN_CHANGE),
            reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, IDC_TEXT)));
    }

protected:
    void DoDataExchange(CDataExchange*) override { notify(); }
    afx_msg void OnTextChanged() { ++m_nChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NotifiedDlg, CDialog)
    ON_EN_CHANGE(IDC_TEXT, OnTextChanged)
END_MESSAGE_MAP()

TEST(DataExchangeNotifications, ControlNotificationsAreHeldBackDuringTheExchange)
{
    afx_test::Prepare();
    NotifiedDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_FIELDS));
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(dlg.m_nChanges, 0);
    // The same message outside an exchange is counted, which proves that the zero above does not
    // come from a map entry that fails to match.
    dlg.notify();
    EXPECT_EQ(dlg.m_nChanges, 1);
    dlg.DestroyWindow();
}

TEST_F(DataExchangeTest, MembersBeforeTheBadFieldHoldTheirNewValues)
{
    ::SetWindowText(item(IDC_FIRST_NUMBER), "5");
    ::SetWindowText(item(IDC_TEXT), "new");
    check(IDC_RADIO_A, false);
    check(IDC_RADIO_B, true);
    ::SetWindowText(item(IDC_SECOND_NUMBER), "x");
    check(IDC_CHECK, true);
    Input input;
    input.then([&] { input.key(VK_ESCAPE); });
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    // The first three exchanges ran before the bad field, and what they stored is not taken back:
    // 5, "new" and index 1.
    EXPECT_EQ(dlg.m_nFirst, 5u);
    EXPECT_EQ(dlg.m_strText, "new");
    EXPECT_EQ(dlg.m_nRadio, 1);
    EXPECT_EQ(dlg.m_nSecond, 22u);
    // The check box comes after the bad field, so the member stays 0 although the box is checked.
    EXPECT_EQ(dlg.m_nCheck, 0);
    EXPECT_EQ(::GetFocus(), item(IDC_SECOND_NUMBER));
}

TEST_F(DataExchangeTest, TheRadioGroupEndsAtTheNextGroupControl)
{
    struct Case {
        bool a, b, c, after;
        int value;
    };
    const Case cases[] = {
        { true, false, false, false, 0 },
        { false, true, false, false, 1 },
        { false, false, true, false, 2 },
        { false, false, false, false, -1 },
        // The button after the WS_GROUP label is not part of the group.
        { false, false, false, true, -1 },
        { false, true, false, true, 1 },
    };
    for (const Case& c : cases) {
        check(IDC_RADIO_A, c.a);
        check(IDC_RADIO_B, c.b);
        check(IDC_RADIO_C, c.c);
        check(IDC_RADIO_AFTER, c.after);
        // No row expects 77, so the -1 of an empty group must have been written by the exchange.
        dlg.m_nRadio = 77;
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_nRadio, c.value) << c.a << c.b << c.c << c.after;
    }
}

TEST_F(DataExchangeTest, LoadingTheRadioGroupChecksExactlyTheButtonAtTheValue)
{
    // -1 and 3 match no button, and loading them clears the whole group.
    for (int value : { 0, 1, 2, -1, 3 }) {
        // Everything starts checked, so each cleared button was cleared by the load, and the
        // button after the group shows where the load stops.
        check(IDC_RADIO_A, true);
        check(IDC_RADIO_B, true);
        check(IDC_RADIO_C, true);
        check(IDC_RADIO_AFTER, true);
        dlg.m_nRadio = value;
        ASSERT_TRUE(dlg.UpdateData(FALSE));
        EXPECT_EQ(checked(IDC_RADIO_A), value == 0) << value;
        EXPECT_EQ(checked(IDC_RADIO_B), value == 1) << value;
        EXPECT_EQ(checked(IDC_RADIO_C), value == 2) << value;
        EXPECT_TRUE(checked(IDC_RADIO_AFTER)) << value;
    }
}

TEST_F(DataExchangeTest, CheckBoxesGiveOneOrZero)
{
    // Checked comes first, so the second round has to overwrite a 1 with 0.
    for (bool on : { true, false }) {
        check(IDC_CHECK, on);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_nCheck, on ? 1 : 0);
    }
}

TEST_F(DataExchangeTest, AControlThatDoesNotExistStopsTheExchangeQuietly)
{
    dlg.m_bMissingControl = true;
    ::SetWindowText(item(IDC_FIRST_NUMBER), "8");
    ::SetWindowText(item(IDC_SECOND_NUMBER), "9");
    Input input;
    bool boxShown = false;
    input.then([&] { boxShown = true; });
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_FALSE(boxShown);
    // The first number is exchanged before the absent control and takes the 8. The second comes
    // after it and keeps 22 although its field says 9.
    EXPECT_EQ(dlg.m_nFirst, 8u);
    EXPECT_EQ(dlg.m_nSecond, 22u);
}

}
