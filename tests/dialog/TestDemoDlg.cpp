// The main dialog: its opening state, its seven commands and the exchange's early stop.
#include "DialogRun.h"

#include "dialog/DemoDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the main dialog modally and drives it from inside its own message loop. A test hands its
// steps to run_with, which queues them and adds one that cancels a dialog still open; the steps
// write fields, click buttons and then check the controls, the list and the dialog's members. A
// click runs its command before it returns, and if that command opens a message box, the next
// queued step runs inside the box's loop, before the first step goes on. Values needed after the
// run live in the test body and are captured by reference.
class TestDlg : public CDemoDlg {
public:
    using CDemoDlg::IconOrigin;
    using CDemoDlg::m_hIcon;
};

// The fixture gives each test a fresh dialog object. Its window exists only during run_with, so
// the helpers that reach the window or the list belong inside steps, while plain members can also
// be read after the run.
class DemoDialog : public ::testing::Test {
protected:
    // Queues the steps and runs the dialog; the last step ends it with Cancel if it is
    // still open. Ends are posted: a modal loop looks at its end after a message, and
    // a step is no message.
    INT_PTR run_with(std::vector<std::function<void()>> steps)
    {
        // The steps came in by value, so they can be moved into the queue; their order there is
        // the order in which they run.
        for (auto& step : steps)
            run.step(std::move(step));
        run.step([this] {
            // A step of the test may have ended the dialog already, and then there is no window to
            // post to.
            if (::IsWindow(dlg.m_hWnd))
                dlg.PostMessage(WM_COMMAND, IDCANCEL);
        });
        return run.run(dlg);
    }

    HWND hwnd() const { return dlg.m_hWnd; }
    // Changes the control alone; the dialog's member follows when a command runs the exchange.
    void set_text(int id, const char* text) { ::SetDlgItemText(hwnd(), id, text); }
    CString cell(int row, int column) { return dlg.m_list.GetItemText(row, column); }
    int rows() { return dlg.m_list.GetItemCount(); }
    // Masked to two bits, so tests can compare the whole result with LVIS_SELECTED, LVIS_FOCUSED,
    // both or 0.
    UINT state(int row) { return dlg.m_list.GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED); }
    bool checked(int id)
    {
        return ::SendMessage(::GetDlgItem(hwnd(), id), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }

    // Must stay before dlg: its constructor registers the control classes, and its destructor,
    // which clears the temporary maps, then runs after the dialog object is gone.
    DialogRun run;
    TestDlg dlg;
};

TEST_F(DemoDialog, OpensWithTheSampleRowsAndThePanelsStartingValues)
{
    run_with({ [this] {
        // A failed ASSERT leaves only this lambda; the closing step still runs and ends the
        // dialog.
        ASSERT_EQ(rows(), 10);
        for (int i = 0; i < 10; i++) {
            SCOPED_TRACE(i);
            EXPECT_EQ(std::string(cell(i, 0)), "Line " + std::to_string(i));
            EXPECT_EQ(std::string(cell(i, 1)), "SubLine " + std::to_string(i) + "-1");
            EXPECT_EQ(std::string(cell(i, 2)), "SubLine " + std::to_string(i) + "-2");
        }
        // The columns share the list's outer width less 20 as 40, 30 and 30 per cent.
        CRect outer;
        dlg.m_list.GetWindowRect(&outer);
        // The percentages below are taken in whole numbers: an outer width of 321 gives w = 301
        // and columns of 120, 90 and 90.
        int w = outer.Width() - 20;
        const char* captions[] = { "Item", "Sub1", "Sub2" };
        const int percents[] = { 40, 30, 30 };
        for (int c = 0; c < 3; c++) {
            char text[16] = {};
            LVCOLUMN column = {};
            // GetColumn fills in just the parts named in the mask, and the text goes into the
            // caller's buffer.
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.pszText = text;
            column.cchTextMax = sizeof text;
            dlg.m_list.GetColumn(c, &column);
            EXPECT_STREQ(text, captions[c]);
            EXPECT_EQ(column.cx, w * percents[c] / 100);
        }
        EXPECT_EQ(dlg.m_list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_FULLROWSELECT));

        for (int id : { IDC_DELETE_ROW, IDC_CELL_ROW, IDC_CELL_COLUMN, IDC_STATE_ROW })
            EXPECT_EQ(ItemText(hwnd(), id), "0") << id;
        EXPECT_EQ(ItemText(hwnd(), IDC_NEW_ITEM), "Item");
        EXPECT_EQ(ItemText(hwnd(), IDC_NEW_SUB1), "Sub1");
        EXPECT_EQ(ItemText(hwnd(), IDC_NEW_SUB2), "Sub2");
        EXPECT_EQ(ItemText(hwnd(), IDC_CELL_TEXT), "");
        EXPECT_TRUE(checked(IDC_STATE_NORMAL));
        EXPECT_FALSE(checked(IDC_STATE_SELECT));
        EXPECT_FALSE(checked(IDC_STATE_FOCUS));
        EXPECT_FALSE(checked(IDC_BIG_FOCUS));
        EXPECT_FALSE(checked(IDC_CELL_RECTS));
        EXPECT_TRUE(checked(IDC_VERT_LINES));
        // The keyboard focus is on the first tab stop, the list.
        EXPECT_EQ(::GetFocus(), dlg.m_list.m_hWnd);
    } });
}

TEST_F(DemoDialog, ColourBoxesListThePaletteUnsortedAndPreselected)
{
    run_with({ [this] {
        for (CComboBox* box : { &dlg.m_comboBackground, &dlg.m_comboTextColor }) {
            ASSERT_EQ(box->GetCount(), 25);
            // The position in the box has to equal the palette index, because the selected
            // position is stored as the cell's colour number. A sorted box would give wrong
            // colours.
            for (int p = 0; p < 25; p++) {
                CString name;
                box->GetLBText(p, name);
                EXPECT_STREQ(name, g_colorNames[p].szName) << p;
            }
        }
        EXPECT_EQ(dlg.m_comboBackground.GetCurSel(), 0);
        EXPECT_EQ(dlg.m_comboTextColor.GetCurSel(), 1);
        // Shows that each member is attached to its own control and that the two are not swapped.
        EXPECT_EQ(::GetDlgCtrlID(dlg.m_comboBackground.m_hWnd), IDC_BACKGROUND);
        EXPECT_EQ(::GetDlgCtrlID(dlg.m_comboTextColor.m_hWnd), IDC_TEXT_COLOR);
    } });
}

TEST_F(DemoDialog, SystemMenuEndsWithASeparatorAndTheAboutItem)
{
    run_with({ [this] {
        // FALSE returns the window's own copy of the menu; TRUE would reset it to the default and
        // drop the added item.
        HMENU menu = ::GetSystemMenu(hwnd(), FALSE);
        ASSERT_NE(menu, nullptr);
        int count = ::GetMenuItemCount(menu);
        // Keeps count - 2 below from becoming negative.
        ASSERT_GE(count, 2);
        EXPECT_TRUE(::GetMenuState(menu, count - 2, MF_BYPOSITION) & MF_SEPARATOR);
        EXPECT_EQ(::GetMenuItemID(menu, count - 1), static_cast<UINT>(ID_SYSMENU_ABOUT));
        char text[64] = {};
        ::GetMenuString(menu, count - 1, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, "Inf&o über Prismrow...");
    } });
}

TEST_F(DemoDialog, OneIconServesBothSizesAndTheDragQuery)
{
    run_with({ [this] {
        // Checked first, because three null answers would otherwise equal a null icon.
        ASSERT_NE(dlg.m_hIcon, nullptr);
        EXPECT_EQ(reinterpret_cast<HICON>(dlg.SendMessage(WM_GETICON, ICON_BIG)), dlg.m_hIcon);
        EXPECT_EQ(reinterpret_cast<HICON>(dlg.SendMessage(WM_GETICON, ICON_SMALL)), dlg.m_hIcon);
        EXPECT_EQ(reinterpret_cast<HICON>(dlg.SendMessage(WM_QUERYDRAGICON)), dlg.m_hIcon);
    } });
}

TEST_F(DemoDialog, InsertAppendsTheThreeTextsEachTime)
{
    run_with({ [this] {
        // The first insert uses the starting texts. The list had rows 0 to 9, so the new one is
        // row 10.
        Click(hwnd(), IDC_INSERT);
        ASSERT_EQ(rows(), 11);
        EXPECT_EQ(cell(10, 0), CString("Item"));
        EXPECT_EQ(cell(10, 1), CString("Sub1"));
        EXPECT_EQ(cell(10, 2), CString("Sub2"));
        set_text(IDC_NEW_ITEM, "A");
        Click(hwnd(), IDC_INSERT);
        // The second click without typing again shows that inserting does not clear the fields.
        Click(hwnd(), IDC_INSERT);
        ASSERT_EQ(rows(), 13);
        EXPECT_EQ(cell(11, 0), CString("A"));
        EXPECT_EQ(cell(12, 0), CString("A"));
        EXPECT_EQ(ItemText(hwnd(), IDC_NEW_ITEM), "A");
        // Coloured after the index they got.
        EXPECT_EQ(dlg.m_list.GetRowColors(12)->m_pBackground[2], (12 + 7) & 15);
    } });
}

TEST_F(DemoDialog, DeleteRemovesTheNumberedRowOrNothing)
{
    run_with({ [this] {
        Click(hwnd(), IDC_DELETE); // field 1009 shows 0
        ASSERT_EQ(rows(), 9);
        EXPECT_EQ(cell(0, 0), CString("Line 1"));
        // Nine rows are left, 0 to 8, so 9 is the first number past the end. 4294967295 is the
        // largest 32-bit unsigned value and would be -1 as a signed row.
        for (const char* beyond : { "9", "50", "4294967295" }) {
            set_text(IDC_DELETE_ROW, beyond);
            Click(hwnd(), IDC_DELETE);
            EXPECT_EQ(rows(), 9) << beyond;
        }
        set_text(IDC_DELETE_ROW, "8");
        Click(hwnd(), IDC_DELETE);
        EXPECT_EQ(rows(), 8);
        EXPECT_EQ(cell(7, 0), CString("Line 8"));
    } });
}

TEST_F(DemoDialog, SetSelectsDeselectsAndFocusesRows)
{
    run_with({ [this] {
        Click(hwnd(), IDC_STATE_SELECT);
        set_text(IDC_STATE_ROW, "2");
        Click(hwnd(), IDC_SET_STATE);
        set_text(IDC_STATE_ROW, "5");
        Click(hwnd(), IDC_SET_STATE);
        // Row 2 stays selected after row 5 is chosen, and neither carries the focus mark:
        // selecting adds to the selection and sets nothing else.
        EXPECT_EQ(state(2), static_cast<UINT>(LVIS_SELECTED));
        EXPECT_EQ(state(5), static_cast<UINT>(LVIS_SELECTED));
        // The keyboard focus stays on the button.
        EXPECT_EQ(::GetFocus(), ::GetDlgItem(hwnd(), IDC_SET_STATE));

        // "Normal" clears the row named in the field; row 5, not named, keeps its selection.
        Click(hwnd(), IDC_STATE_NORMAL);
        set_text(IDC_STATE_ROW, "2");
        Click(hwnd(), IDC_SET_STATE);
        EXPECT_EQ(state(2), 0u);
        EXPECT_EQ(state(5), static_cast<UINT>(LVIS_SELECTED));

        // "focus" marks the row and moves the keyboard focus to the list; the
        // selection stays as it was.
        Click(hwnd(), IDC_STATE_FOCUS);
        set_text(IDC_STATE_ROW, "5");
        Click(hwnd(), IDC_SET_STATE);
        EXPECT_EQ(state(5), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
        EXPECT_EQ(::GetFocus(), dlg.m_list.m_hWnd);
        set_text(IDC_STATE_ROW, "3");
        Click(hwnd(), IDC_SET_STATE);
        EXPECT_EQ(state(3), static_cast<UINT>(LVIS_FOCUSED));
        // The search starts before row 0, so the answer 3 also means that rows 0 to 2 have no
        // focus mark.
        EXPECT_EQ(dlg.m_list.GetNextItem(-1, LVNI_FOCUSED), 3);
    } });
}

TEST_F(DemoDialog, SetWithTheNoRowNumberOnlyMovesTheFocus)
{
    run_with({ [this] {
        Click(hwnd(), IDC_STATE_FOCUS);
        // As a signed number this is -1, which list view messages can take to mean each row at
        // once. The states of all ten rows are therefore compared, not just one.
        set_text(IDC_STATE_ROW, "4294967295");
        std::vector<UINT> before;
        for (int r = 0; r < 10; r++)
            before.push_back(state(r));
        Click(hwnd(), IDC_SET_STATE);
        for (int r = 0; r < 10; r++)
            EXPECT_EQ(state(r), before[r]) << r;
        EXPECT_EQ(::GetFocus(), dlg.m_list.m_hWnd);

        // "select" with that number does nothing at all.
        Click(hwnd(), IDC_STATE_SELECT);
        // The row field still holds the same number; only the chosen state differs from the first
        // click.
        Click(hwnd(), IDC_SET_STATE);
        for (int r = 0; r < 10; r++)
            EXPECT_EQ(state(r), before[r]) << r;
    } });
}

TEST_F(DemoDialog, SetInvalidatesTheRowBeforeChangingItsState)
{
    run_with({ [this] {
        Click(hwnd(), IDC_STATE_SELECT);
        set_text(IDC_STATE_ROW, "4");
        // Paints what is pending, so that an invalid area found later comes from the click and not
        // from earlier changes.
        dlg.m_list.UpdateWindow();
        CRect row = dlg.m_list.GetRowRect(4, TRUE);
        bool seen = false, rowWasInvalid = false;
        HWND list = dlg.m_list.m_hWnd;
        user::SetMessageSpy([&](const user::MessageEvent& e) {
            // Looks at the first LVM_SETITEM sent to the list and ignores later ones, which could
            // arrive after more invalidation.
            if (e.hwnd != list || e.message != LVM_SETITEM || seen)
                return;
            seen = true;
            RECT update;
            rowWasInvalid
                = ::GetUpdateRect(list, &update, FALSE) && CRect().IntersectRect(&update, &row);
        });
        Click(hwnd(), IDC_SET_STATE);
        // The spy refers to locals of this step and has to be removed before they go out of scope.
        user::SetMessageSpy(nullptr);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(rowWasInvalid);
        EXPECT_EQ(state(4), static_cast<UINT>(LVIS_SELECTED));
    } });
}

TEST_F(DemoDialog, ColorAndTextSetsBothColoursAndTheTextWhenGiven)
{
    run_with({ [this] {
        // Empty text, row 1, column 2, "BackGND" on RED and "TextCol" on WHITE.
        set_text(IDC_CELL_ROW, "1");
        set_text(IDC_CELL_COLUMN, "2");
        dlg.m_comboBackground.SetCurSel(RED);
        dlg.m_comboTextColor.SetCurSel(WHITE);
        Click(hwnd(), IDC_SET_CELL);
        // The pointer is used again after the second click, so the test also relies on setting a
        // cell changing the row's colours in place.
        CRowColors* colors = dlg.m_list.GetRowColors(1);
        EXPECT_EQ(colors->m_pBackground[2], RED);
        EXPECT_EQ(colors->m_pText[2], WHITE);
        // With the text field empty the cell keeps its text, and only the colours change.
        EXPECT_EQ(cell(1, 2), CString("SubLine 1-2"));
        // Column 0 keeps its demonstration colours.
        EXPECT_EQ(colors->m_pBackground[0], GREEN);

        set_text(IDC_CELL_TEXT, "Neu");
        // The row field is not touched, so this click works on row 1 again.
        set_text(IDC_CELL_COLUMN, "0");
        dlg.m_comboBackground.SetCurSel(OLIV);
        Click(hwnd(), IDC_SET_CELL);
        EXPECT_EQ(cell(1, 0), CString("Neu"));
        EXPECT_EQ(colors->m_pBackground[0], OLIV);
        // The text colour is written too, from the other box as it stands.
        EXPECT_EQ(colors->m_pText[0], WHITE);
    } });
}

TEST_F(DemoDialog, ColorAndTextOutsideTheCellsChangesNothing)
{
    run_with({ [this] {
        auto snapshot = [this] {
            std::vector<int> all;
            for (int r = 0; r < rows(); r++) {
                CRowColors* colors = dlg.m_list.GetRowColors(r);
                for (int c = 0; c < 3; c++) {
                    all.push_back(colors->m_pBackground[c]);
                    all.push_back(colors->m_pText[c]);
                    all.push_back(cell(r, c).GetLength());
                }
            }
            return all;
        };
        std::vector<int> before = snapshot();
        set_text(IDC_CELL_TEXT, "x");
        dlg.m_comboBackground.SetCurSel(RED);
        // Column 3 and row 10 are each one past the end. 2147483648 is 2^31, negative as a signed
        // int, so a signed check against the upper end alone would let it through.
        const std::pair<const char*, const char*> outside[] = {
            { "1", "3" },
            { "1", "2147483648" },
            { "4294967295", "0" },
            { "10", "0" },
        };
        for (auto [row, column] : outside) {
            set_text(IDC_CELL_ROW, row);
            set_text(IDC_CELL_COLUMN, column);
            Click(hwnd(), IDC_SET_CELL);
            EXPECT_EQ(snapshot(), before) << row << ", " << column;
        }
    } });
}

TEST_F(DemoDialog, AComboBoxWithoutAChoicePassesMinusOne)
{
    run_with({ [this] {
        set_text(IDC_CELL_ROW, "2");
        set_text(IDC_CELL_COLUMN, "1");
        // Clears the selection; the box then reports -1, which is stored as the colour number
        // without being replaced.
        dlg.m_comboBackground.SetCurSel(-1);
        dlg.m_comboTextColor.SetCurSel(GREEN);
        Click(hwnd(), IDC_SET_CELL);
        EXPECT_EQ(dlg.m_list.GetRowColors(2)->m_pBackground[1], -1);
        EXPECT_EQ(dlg.m_list.GetRowColors(2)->m_pText[1], GREEN);
    } });
}

TEST_F(DemoDialog, OptionBoxesSetTheirOptionsToTheirOwnValues)
{
    run_with({ [this] {
        struct Box {
            int id;
            // A pointer to member ties each check box to the option it has to change, so one loop
            // serves the three.
            BOOL CPaletteListCtrl::*option;
        };
        const Box boxes[] = {
            { IDC_BIG_FOCUS, &CPaletteListCtrl::m_bBigFocus },
            { IDC_CELL_RECTS, &CPaletteListCtrl::m_bCellRects },
            { IDC_VERT_LINES, &CPaletteListCtrl::m_bVertLines },
        };
        for (const Box& box : boxes) {
            SCOPED_TRACE(box.id);
            // Read from the list instead of assumed, since the vertical lines start on and the
            // other two start off. The second click has to bring this value back.
            BOOL start = dlg.m_list.*box.option;
            Click(hwnd(), box.id);
            // !start is exactly 0 or 1, so an option set to some other non-zero value would fail.
            EXPECT_EQ(dlg.m_list.*box.option, !start);
            EXPECT_EQ(checked(box.id), !start);
            Click(hwnd(), box.id);
            EXPECT_EQ(dlg.m_list.*box.option, start);
        }
    } });
}

TEST_F(DemoDialog, ABadNumberFieldShowsTheMessageAndHoldsBackLaterValues)
{
    HWND box = nullptr;
    std::string boxClass;
    run_with({
        [this] {
            set_text(IDC_DELETE_ROW, "abc");
            Click(hwnd(), IDC_VERT_LINES); // the message box runs inside this click
            // The box shows the new state, the option keeps the previous value.
            EXPECT_FALSE(checked(IDC_VERT_LINES));
            // The exchange stops at the bad number field before it reaches this option, so the
            // member lags behind its check box.
            EXPECT_EQ(dlg.m_list.m_bVertLines, TRUE);
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(hwnd(), IDC_DELETE_ROW));
        },
        [&] {
            // Runs while the click in the first step is still waiting for the message box, so the
            // active window is the box. Return closes it and lets the first step continue.
            box = ActiveWindow();
            boxClass = test::class_name(box);
            test::press(VK_RETURN);
        },
    });
    EXPECT_NE(box, nullptr);
    EXPECT_NE(box, dlg.m_hWnd) << "no message box was shown";
    EXPECT_EQ(boxClass, "#32770");
}

TEST_F(DemoDialog, ABadRowFieldLetsTheCommandRunWithThePreviousNumber)
{
    run_with({
        [this] {
            set_text(IDC_CELL_ROW, "3");
            set_text(IDC_CELL_COLUMN, "1");
            dlg.m_comboBackground.SetCurSel(CYAN);
            // The fields are valid here, so no message box opens and the queued Return stays
            // available for the second click. This exchange leaves row 3 and column 1 in the
            // members.
            Click(hwnd(), IDC_SET_CELL);
            ASSERT_EQ(dlg.m_list.GetRowColors(3)->m_pBackground[1], CYAN);
            // The row is an unsigned number, so a minus sign makes the field invalid.
            set_text(IDC_CELL_ROW, "-1");
            dlg.m_comboBackground.SetCurSel(BROWN);
            Click(hwnd(), IDC_SET_CELL); // message box, then row 3 all the same
            EXPECT_EQ(dlg.m_nCellRow, 3u);
            // Column 1002 comes after the bad field: its member kept 1.
            EXPECT_EQ(dlg.m_list.GetRowColors(3)->m_pBackground[1], BROWN);
        },
        [] { test::press(VK_RETURN); },
    });
}

TEST_F(DemoDialog, EnterEndsWithOkWhenEveryNumberIsValid)
{
    // IDOK can't come from the closing step, which would end the dialog with IDCANCEL.
    EXPECT_EQ(run_with({ [] { test::press(VK_RETURN); } }), IDOK);
}

TEST_F(DemoDialog, EnterWithLettersInANumberFieldKeepsTheDialogOpen)
{
    bool openAfterwards = false;
    // The first Return is meant for the dialog and brings up the message box, the second closes
    // the box, and the third step then looks at the dialog.
    INT_PTR result = run_with({
        [this] {
            set_text(IDC_STATE_ROW, "x1");
            ::SetFocus(::GetDlgItem(hwnd(), IDC_NEW_ITEM));
            test::press(VK_RETURN);
        },
        [] { test::press(VK_RETURN); }, // the message box
        [&] { openAfterwards = ::IsWindow(hwnd()) && ::IsWindowVisible(hwnd()); },
    });
    EXPECT_TRUE(openAfterwards);
    // IDCANCEL is the closing step's answer; had either Return ended the dialog, the result would
    // be IDOK.
    EXPECT_EQ(result, IDCANCEL);
}

TEST_F(DemoDialog, EscapeEndsWithCancelWithoutAnExchange)
{
    INT_PTR result = run_with({ [this] {
        set_text(IDC_NEW_ITEM, "changed");
        test::press(VK_ESCAPE);
    } });
    EXPECT_EQ(result, IDCANCEL);
    // The typed text stayed in the control: the member still has its starting value, readable
    // after the window is gone.
    EXPECT_EQ(dlg.m_strNewItem, CString("Item"));
}

// Needs no window or fixture, because the origin is worked out from the numbers passed in.
TEST(DemoDlgIcon, CentredWithTruncationTowardZero)
{
    struct Case {
        CRect client;
        int cx, cy;
        CPoint origin;
    };
    // Each expected origin equals (client - icon + 1) / 2 per axis: 36 gives 5 / 2 = 2, and 0
    // gives -31 / 2 = -15, where rounding down would give -16. The fourth case shows that the
    // rectangle's own left and top are not added: its width of 36 gives 2 and its height of 32
    // gives 1 / 2 = 0.
    const Case cases[] = {
        { CRect(0, 0, 36, 36), 32, 32, CPoint(2, 2) },
        { CRect(0, 0, 0, 0), 32, 32, CPoint(-15, -15) },
        { CRect(0, 0, 37, 100), 32, 16, CPoint(3, 42) },
        { CRect(10, 20, 46, 52), 32, 32, CPoint(2, 0) },
        { CRect(0, 0, 1, 2), 32, 32, CPoint(-15, -14) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestDlg::IconOrigin(c.client, c.cx, c.cy), c.origin)
            << c.client.Width() << " x " << c.client.Height();
}

TEST_F(DemoDialog, PaintsTheIconOnlyWhileMinimised)
{
    int iconErases = -1;
    run_with({ [&] {
        iconErases = 0;
        HWND self = hwnd();
        user::SetMessageSpy([&](const user::MessageEvent& e) {
            // A non-zero wParam carries the device context to erase, so messages without one are
            // not counted.
            if (e.hwnd == self && e.message == WM_ICONERASEBKGND && e.wParam != 0)
                iconErases++;
        });
        // RDW_UPDATENOW paints before the call returns, so the count can be read on the next line.
        dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(iconErases, 0);
        dlg.ShowWindow(SW_MINIMIZE);
        ASSERT_TRUE(dlg.IsIconic());
        dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // Removed before the restore, so that its messages don't add to the count and the
        // references to locals aren't used after this step.
        user::SetMessageSpy(nullptr);
        EXPECT_EQ(iconErases, 1);
        dlg.ShowWindow(SW_RESTORE);
    } });
}

}
