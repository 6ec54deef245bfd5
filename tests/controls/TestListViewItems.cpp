// The list view's row and column requests with their results, bad input included, and
// the notifications they send.
#include "TestListViewSupport.h"

#include <gtest/gtest.h>

#include <climits>

using namespace listview_test;

namespace {

// Shared setup for most tests here: GoogleTest builds a fresh object per test, so each one starts
// with its own parent window and an empty list of three columns, 160, 120 and 120 wide. The tests
// send raw list view messages to the list and compare the results with what the parent recorded or
// with what reading back through other messages gives.
class ListViewItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        list = parent.create_list(kOwnerDrawn);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // null window.
        ASSERT_TRUE(list);
        add_columns(list, { 160, 120, 120 });
    }
    Parent parent;
    // Not fixed for the whole test: a test that lets the list be destroyed stores a new handle
    // here.
    HWND list = nullptr;
};

// Reads the text of column 0 from top to bottom, so one comparison checks both the order of the
// rows and their number.
std::vector<std::string> first_column(HWND list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < SendMessage(list, LVM_GETITEMCOUNT, 0, 0); ++i)
        texts.push_back(get_text(list, i, 0));
    return texts;
}

}

// The requested position is clamped at the end but not at the start. With 3 rows, a request for 5
// or INT_MAX returns 3 and appends, while -1 or INT_MIN returns -1 and leaves the rows as they
// were.
TEST_F(ListViewItems, InsertReturnsThePositionAndAppendsBeyondTheEnd)
{
    struct Case {
        int rows;
        int requested;
        int result;
        std::vector<std::string> order;
    } cases[] = {
        { 0, 0, 0, { "new" } },
        { 0, 7, 0, { "new" } },
        { 3, 0, 0, { "new", "r0c0", "r1c0", "r2c0" } },
        { 3, 1, 1, { "r0c0", "new", "r1c0", "r2c0" } },
        { 3, 3, 3, { "r0c0", "r1c0", "r2c0", "new" } },
        { 3, 5, 3, { "r0c0", "r1c0", "r2c0", "new" } },
        { 3, INT_MAX, 3, { "r0c0", "r1c0", "r2c0", "new" } },
        { 3, -1, -1, { "r0c0", "r1c0", "r2c0" } },
        { 3, INT_MIN, -1, { "r0c0", "r1c0", "r2c0" } },
    };
    for (const Case& c : cases) {
        // Every case shares the fixture's list, so the rows of the case before have to go first.
        SendMessage(list, LVM_DELETEALLITEMS, 0, 0);
        add_rows(list, c.rows, 1);
        EXPECT_EQ(insert_row(list, c.requested, "new"), c.result)
            << c.rows << " rows, at " << c.requested;
        EXPECT_EQ(first_column(list), c.order) << c.rows << " rows, at " << c.requested;
        // A refused insert has no row to look at. Otherwise the new row must start with data 0 and
        // no state, rather than take over those of the row it pushed down: inserting at 1
        // displaces a row whose data is 101.
        if (c.result >= 0) {
            EXPECT_EQ(get_data(list, c.result), 0);
            EXPECT_EQ(get_state(list, c.result), 0u);
        }
    }
}

// Only whole rows can be inserted, so a record naming subitem 1 gives -1, as does a null record.
// The final count of 1 shows that neither refused request left a row behind.
TEST_F(ListViewItems, InsertRefusesSubitemsAndNull)
{
    LVITEM item {};
    item.mask = LVIF_TEXT;
    item.iSubItem = 1;
    item.pszText = const_cast<char*>("x");
    EXPECT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)), -1);
    EXPECT_EQ(SendMessage(list, LVM_INSERTITEM, 0, 0), -1);
    // A null text with LVIF_TEXT makes an empty cell.
    item.iSubItem = 0;
    item.pszText = nullptr;
    EXPECT_EQ(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)), 0);
    EXPECT_EQ(get_text(list, 0, 0), "");
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 1);
}

// Row and subitem are both checked against what exists: with 3 rows and 3 columns, row 2 with
// subitem 2 is the last valid cell, and row 2 with subitem 3 or row 3 with subitem 0 fails. The
// same limits hold whichever field the mask selects.
TEST_F(ListViewItems, SetItemAcceptsExistingRowsAndColumnsOnly)
{
    add_rows(list, 3, 3);
    struct Case {
        UINT mask;
        int row;
        int subitem;
        BOOL result;
    } cases[] = {
        { LVIF_TEXT, 0, 0, TRUE },
        { LVIF_TEXT, 2, 2, TRUE },
        { LVIF_TEXT, 2, 3, FALSE },
        { LVIF_TEXT, 1, -1, FALSE },
        { LVIF_TEXT, 3, 0, FALSE },
        { LVIF_TEXT, -1, 0, FALSE },
        { LVIF_TEXT, INT_MIN, 0, FALSE },
        { LVIF_TEXT, INT_MAX, 1, FALSE },
        { LVIF_PARAM, 1, 0, TRUE },
        { LVIF_PARAM, 5, 0, FALSE },
        // The state request for a subitem of an existing row succeeds and changes nothing.
        { LVIF_STATE, 1, 1, TRUE },
        { LVIF_STATE, 1, 3, FALSE },
        { LVIF_STATE, 3, 1, FALSE },
    };
    for (const Case& c : cases) {
        // Each record carries a text, a parameter and a state mask at once, so only the mask
        // decides which of them is applied.
        LVITEM item {};
        item.mask = c.mask;
        item.iItem = c.row;
        item.iSubItem = c.subitem;
        item.pszText = const_cast<char*>("changed");
        item.lParam = 777;
        item.stateMask = 0xFFFFFFFF;
        EXPECT_EQ(SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)), c.result)
            << "mask " << c.mask << " row " << c.row << " subitem " << c.subitem;
    }
    EXPECT_EQ(get_text(list, 0, 0), "changed");
    EXPECT_EQ(get_text(list, 2, 2), "changed");
    // The neighbouring cell keeps its text, which shows that the refused request for subitem 3 of
    // this row did not land in another column. Likewise row 2 still has its data 102 after its
    // text was set.
    EXPECT_EQ(get_text(list, 2, 1), "r2c1");
    EXPECT_EQ(get_data(list, 1), 777);
    EXPECT_EQ(get_data(list, 2), 102);
    EXPECT_EQ(SendMessage(list, LVM_SETITEM, 0, 0), FALSE);
}

// The fixture already has three columns, so this test builds a list with one. The same record is
// refused at first and accepted once a second column exists, though the row was added while there
// was only one: the number of columns decides, not what the row was given.
TEST(ListViewColumnsNeeded, SubitemStateNeedsTwoColumns)
{
    Parent parent;
    HWND list = parent.create_list(kOwnerDrawn);
    add_columns(list, { 100 });
    add_rows(list, 1, 1);
    LVITEM item {};
    item.mask = LVIF_STATE;
    item.iItem = 0;
    item.iSubItem = 1;
    item.stateMask = 0xFFFFFFFF;
    EXPECT_EQ(SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)), FALSE);
    add_column(list, 100);
    EXPECT_EQ(SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)), TRUE);
}

// The buffer size includes the terminating zero, and the text request returns the number of
// characters copied. For "abcdef", size 7 gives all 6, size 6 gives "abcde" and 5, size 1 gives an
// empty string and 0. With size 0 nothing is written, so the "?" placed there beforehand survives.
TEST_F(ListViewItems, GetItemCopiesWhatFitsAndMasksTheState)
{
    add_rows(list, 2, 3);
    set_text(list, 1, 2, "abcdef");
    set_state(list, 1, LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED, 0xFFFF);
    struct Case {
        int buffer;
        int result;
        std::string text;
    } texts[] = { { 100, 6, "abcdef" }, { 7, 6, "abcdef" }, { 6, 5, "abcde" }, { 1, 0, "" },
        { 0, 0, "?" } };
    for (const Case& c : texts) {
        // Eight bytes hold the six characters and their terminator, so the case that announces a
        // size of 100 still stays inside the array.
        char buffer[8] = "?";
        LVITEM item {};
        item.iSubItem = 2;
        item.pszText = buffer;
        item.cchTextMax = c.buffer;
        EXPECT_EQ(SendMessage(list, LVM_GETITEMTEXT, 1, reinterpret_cast<LPARAM>(&item)), c.result)
            << c.buffer;
        EXPECT_EQ(std::string(buffer), c.text) << c.buffer;
        // LVM_GETITEMTEXT takes the row from its WPARAM, but LVM_GETITEM reads it from the record
        // and needs a mask, so both fields are filled only now.
        item.mask = LVIF_TEXT;
        item.iItem = 1;
        // Clears the answer of the first request, so the second comparison can only pass on text
        // that LVM_GETITEM itself wrote.
        std::fill(std::begin(buffer), std::end(buffer), 0);
        buffer[0] = '?';
        EXPECT_TRUE(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
        EXPECT_EQ(std::string(buffer), c.text) << c.buffer;
    }

    struct StateCase {
        UINT mask;
        UINT state;
    } states[] = {
        { 0xFFFF, LVIS_SELECTED | LVIS_FOCUSED | LVIS_DROPHILITED },
        { LVIS_SELECTED, LVIS_SELECTED },
        { LVIS_CUT, 0 },
        { 0, 0 },
    };
    for (const StateCase& c : states) {
        LVITEM item {};
        item.mask = LVIF_STATE;
        item.iItem = 1;
        item.stateMask = c.mask;
        // A value that matches none of the expected results, so the list has to write the field in
        // every case, even when the mask is 0 and the answer is 0.
        item.state = 0xDEAD;
        EXPECT_TRUE(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
        EXPECT_EQ(item.state, c.state) << c.mask;
        // LVM_GETITEMSTATE takes row and mask directly and must agree with the record form.
        // LVIS_CUT was never set on the row, so asking for it alone gives 0.
        EXPECT_EQ(SendMessage(list, LVM_GETITEMSTATE, 1, c.mask), LRESULT(c.state)) << c.mask;
    }
}

// The two ways of reading fail differently. LVM_GETITEM returns FALSE and leaves lParam at its 5,
// while LVM_GETITEMTEXT returns 0 and empties the buffer, so a caller that ignores the result does
// not read old text.
TEST_F(ListViewItems, GetItemFailsHarmlesslyOnBadInput)
{
    add_rows(list, 2, 3);
    struct Case {
        int row;
        // Two rows and three columns exist, so 2 is the first bad row and 3 the first bad subitem.
        int subitem;
    } cases[] = { { -1, 0 }, { 2, 0 }, { INT_MIN, 0 }, { INT_MAX, 0 }, { 0, 3 }, { 0, -1 },
        { 0, INT_MAX } };
    for (const Case& c : cases) {
        char buffer[8] = "?";
        LVITEM item {};
        item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
        item.iItem = c.row;
        item.iSubItem = c.subitem;
        item.pszText = buffer;
        item.cchTextMax = sizeof buffer;
        item.lParam = 5;
        EXPECT_EQ(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)), FALSE)
            << c.row << "/" << c.subitem;
        EXPECT_EQ(item.lParam, 5);
        EXPECT_EQ(
            SendMessage(list, LVM_GETITEMTEXT, WPARAM(c.row), reinterpret_cast<LPARAM>(&item)), 0);
        EXPECT_EQ(std::string(buffer), "") << "no cell reads empty";
        EXPECT_EQ(get_state(list, c.row), 0u);
    }
    // Null records and null text buffers.
    EXPECT_EQ(SendMessage(list, LVM_GETITEM, 0, 0), FALSE);
    EXPECT_EQ(SendMessage(list, LVM_GETITEMTEXT, 0, 0), 0);
    // The record is zeroed, so it names row 0, subitem 0, which exists. A null buffer with a size
    // of 50 is therefore no failure for LVM_GETITEM, but LVM_GETITEMTEXT reports 0 characters
    // copied.
    LVITEM item {};
    item.mask = LVIF_TEXT;
    item.cchTextMax = 50;
    EXPECT_EQ(SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)), TRUE);
    EXPECT_EQ(SendMessage(list, LVM_GETITEMTEXT, 0, reinterpret_cast<LPARAM>(&item)), 0);
    EXPECT_EQ(get_data(list, 9), 0);
}

// Text, data, focus and selection all travel with a row when one above it is deleted. Removing row
// 1 of 5 moves the focused row 3 to 2 and the selected rows 3 and 4 to 2 and 3.
TEST_F(ListViewItems, DeleteMovesTheRowsBelowUpWithTheirData)
{
    add_rows(list, 5, 3);
    set_state(list, 3, LVIS_FOCUSED | LVIS_SELECTED, 0xFFFF);
    set_state(list, 4, LVIS_SELECTED, LVIS_SELECTED);
    // Adding rows and setting states send notifications too; without this the list of codes below
    // would not hold just the one deletion.
    parent.notices.clear();
    EXPECT_TRUE(SendMessage(list, LVM_DELETEITEM, 1, 0));
    ASSERT_EQ(parent.codes(), std::vector<UINT> { LVN_DELETEITEM });
    EXPECT_EQ(parent.notices[0].item, 1);
    EXPECT_EQ(parent.notices[0].lparam, 101) << "the parent sees the row's item data";
    EXPECT_EQ(first_column(list), (std::vector<std::string> { "r0c0", "r2c0", "r3c0", "r4c0" }));
    EXPECT_EQ(get_data(list, 1), 102);
    EXPECT_EQ(get_text(list, 2, 2), "r3c2");
    EXPECT_EQ(focused_row(list), 2);
    EXPECT_EQ(selected_rows(list), (std::set<int> { 2, 3 }));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 2);

    // Four rows are left, so 4 is now the first position past the end.
    for (int bad : { -1, 4, INT_MIN, INT_MAX })
        EXPECT_FALSE(SendMessage(list, LVM_DELETEITEM, WPARAM(bad), 0)) << bad;
    EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 4);

    // The focused row goes with its focus.
    EXPECT_TRUE(SendMessage(list, LVM_DELETEITEM, 2, 0));
    EXPECT_EQ(focused_row(list), -1);
    // Row 2 was selected and is gone; the other selected row moved from 3 to 2, so the set names
    // the same number but a different row. The focus is not handed on to it.
    EXPECT_EQ(selected_rows(list), (std::set<int> { 2 }));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
}

// The answer to LVN_DELETEALLITEMS controls only the notifications that follow. FALSE gives one
// LVN_DELETEITEM for each of the 3 rows, TRUE gives none, and the rows, selection and focus are
// gone in both cases.
TEST_F(ListViewItems, DeleteAllAsksTheParentWhetherItWantsEachRow)
{
    for (LRESULT answer : { FALSE, TRUE }) {
        add_rows(list, 3, 1);
        parent.notices.clear();
        parent.on_notify
            = [answer](const NMHDR* hdr) { return hdr->code == LVN_DELETEALLITEMS ? answer : 0; };
        EXPECT_TRUE(SendMessage(list, LVM_DELETEALLITEMS, 0, 0));
        std::vector<UINT> expected { LVN_DELETEALLITEMS };
        if (!answer)
            expected.insert(expected.end(), 3, LVN_DELETEITEM);
        EXPECT_EQ(parent.codes(), expected) << "answer " << answer;
        EXPECT_EQ(SendMessage(list, LVM_GETITEMCOUNT, 0, 0), 0);
        EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
        EXPECT_EQ(focused_row(list), -1);
    }
}

// The rows' notifications arrive before DestroyWindow returns, so a parent that keeps allocated
// memory in the item data can still release it. Other codes may be recorded as well, so only
// LVN_DELETEITEM is counted.
TEST_F(ListViewItems, DestroyingTheListDeletesItsRowsWithNotifications)
{
    add_rows(list, 4, 1);
    parent.notices.clear();
    DestroyWindow(list);
    int deleted = 0;
    for (const Notice& n : parent.notices)
        deleted += n.code == LVN_DELETEITEM;
    EXPECT_EQ(deleted, 4);
    EXPECT_FALSE(IsWindow(list));
}

// The start row itself is never a result: from 3, the search for the focused row 3 gives -1. A
// negative start searches from the top, and one at or past the last row finds nothing. Combined
// state flags must all match, so LVNI_SELECTED with LVNI_FOCUSED skips the selected row 1 and
// gives 3. LVNI_ABOVE turns the search upwards, from 4 to 3.
TEST_F(ListViewItems, NextItemSearchesAfterTheStart)
{
    add_rows(list, 6, 1);
    set_state(list, 1, LVIS_SELECTED, LVIS_SELECTED);
    set_state(list, 3, LVIS_SELECTED | LVIS_FOCUSED, 0xFFFF);
    set_state(list, 4, LVIS_DROPHILITED | LVIS_SELECTED, 0xFFFF);
    struct Case {
        int start;
        UINT flags;
        int result;
    } cases[] = {
        { -1, LVNI_FOCUSED, 3 },
        { 2, LVNI_FOCUSED, 3 },
        { 3, LVNI_FOCUSED, -1 },
        { -1, LVNI_SELECTED, 1 },
        { 1, LVNI_SELECTED, 3 },
        { 3, LVNI_SELECTED, 4 },
        { 4, LVNI_SELECTED, -1 },
        { -1, LVNI_SELECTED | LVNI_FOCUSED, 3 },
        { -1, LVNI_DROPHILITED, 4 },
        { -1, LVNI_ALL, 0 },
        { 2, LVNI_ALL, 3 },
        { 5, LVNI_ALL, -1 },
        { 4, LVNI_SELECTED | LVNI_ABOVE, 3 },
        { 1, LVNI_SELECTED | LVNI_ABOVE, -1 },
        { INT_MIN, LVNI_SELECTED, 1 },
        { INT_MAX, LVNI_SELECTED, -1 },
        { 6, LVNI_ALL, -1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(list, LVM_GETNEXTITEM, WPARAM(c.start), c.flags), c.result)
            << "start " << c.start << " flags " << c.flags;
}

// Focusing row 2 takes the focus from row 1. Row -1 addresses all rows: the selection part of such
// a request applies to each of them, while the focus stays on row 2.
TEST_F(ListViewItems, OneFocusedRowAtATime)
{
    add_rows(list, 4, 1);
    set_state(list, 1, LVIS_FOCUSED, LVIS_FOCUSED);
    set_state(list, 2, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(get_state(list, 1), 0u);
    EXPECT_EQ(get_state(list, 2), UINT(LVIS_FOCUSED));
    // Every row at once cannot take the focus; they can all be selected.
    set_state(list, -1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    EXPECT_EQ(focused_row(list), 2);
    EXPECT_EQ(selected_rows(list), (std::set<int> { 0, 1, 2, 3 }));
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), 4);
    set_state(list, -1, 0, LVIS_SELECTED);
    EXPECT_EQ(selected_rows(list), std::set<int> {});
    // Four rows exist, so row 4 is refused, and so is a null record.
    EXPECT_FALSE(set_state(list, 4, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_FALSE(SendMessage(list, LVM_SETITEMSTATE, 0, 0));
}

// With LVS_SINGLESEL, selecting row 2 clears row 0. A request to select all rows at once changes
// nothing, so row 2 remains the only one selected.
TEST(ListViewSingleSelection, SelectingOneRowDeselectsTheOther)
{
    Parent parent;
    HWND list = parent.create_list(kOwnerDrawn | LVS_SINGLESEL);
    add_columns(list, { 100 });
    add_rows(list, 3, 1);
    set_state(list, 0, LVIS_SELECTED, LVIS_SELECTED);
    set_state(list, 2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(selected_rows(list), std::set<int> { 2 });
    set_state(list, -1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(selected_rows(list), std::set<int> { 2 });
}

// Each row that changes sends LVN_ITEMCHANGING and then LVN_ITEMCHANGED, so moving the focus from
// row 0 to row 2 gives four notifications. Focus and selection set in one request on row 2 share
// one pair.
TEST_F(ListViewItems, StateChangesAreAnnouncedAndCanBeRefused)
{
    add_rows(list, 3, 1);
    set_state(list, 0, LVIS_FOCUSED, LVIS_FOCUSED);
    parent.notices.clear();
    set_state(list, 2, LVIS_FOCUSED | LVIS_SELECTED, 0xFFFF);
    // The focus leaves row 0 first, then row 2 changes.
    ASSERT_EQ(parent.codes(),
        (std::vector<UINT> {
            LVN_ITEMCHANGING, LVN_ITEMCHANGED, LVN_ITEMCHANGING, LVN_ITEMCHANGED }));
    EXPECT_EQ(parent.notices[1].item, 0);
    EXPECT_EQ(parent.notices[1].old_state, UINT(LVIS_FOCUSED));
    EXPECT_EQ(parent.notices[1].new_state, 0u);
    EXPECT_EQ(parent.notices[3].item, 2);
    EXPECT_EQ(parent.notices[3].old_state, 0u);
    EXPECT_EQ(parent.notices[3].new_state, UINT(LVIS_FOCUSED | LVIS_SELECTED));
    EXPECT_EQ(parent.notices[3].lparam, 102);

    // No notification when nothing changes.
    parent.notices.clear();
    set_state(list, 2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(parent.notices.empty());

    // TRUE in answer to LVN_ITEMCHANGING vetoes the change: row 1 keeps state 0 and the earlier
    // selection of row 2 stands.
    parent.on_notify
        = [](const NMHDR* hdr) { return hdr->code == LVN_ITEMCHANGING ? TRUE : FALSE; };
    set_state(list, 1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(get_state(list, 1), 0u);
    EXPECT_EQ(selected_rows(list), std::set<int> { 2 });
}

// A parent may destroy the list from any notification; the list must not touch itself
// afterwards (the sanitizers see it if it does).
TEST_F(ListViewItems, SurvivesBeingDestroyedByItsParent)
{
    // Each round picks one notification in which the parent destroys the list. The requests below
    // between them send all five kinds, in the order state change, insert, delete, delete all.
    for (UINT fatal :
        { LVN_ITEMCHANGING, LVN_ITEMCHANGED, LVN_INSERTITEM, LVN_DELETEITEM, LVN_DELETEALLITEMS }) {
        // Each round ends with the list destroyed, so every round but the first needs a new one.
        if (!IsWindow(list)) {
            list = parent.create_list(kOwnerDrawn);
            add_columns(list, { 100, 100 });
        }
        add_rows(list, 3, 2);
        HWND victim = list;
        // The handle is copied into the handler, so it stays bound to this round's window.
        // Destroying a list sends LVN_DELETEITEM for its rows, which can enter the handler again,
        // hence the check before DestroyWindow.
        parent.on_notify = [fatal, victim](const NMHDR* hdr) {
            if (hdr->code == fatal && IsWindow(victim))
                DestroyWindow(victim);
            return LRESULT(0);
        };
        set_state(list, 1, LVIS_SELECTED | LVIS_FOCUSED, 0xFFFF);
        // Any request may have been the fatal one, so the next is sent only while the window still
        // exists.
        if (IsWindow(list))
            insert_row(list, 0);
        if (IsWindow(list))
            SendMessage(list, LVM_DELETEITEM, 0, 0);
        if (IsWindow(list))
            SendMessage(list, LVM_DELETEALLITEMS, 0, 0);
        // Also proves that the notification was really sent: had it never come, the list would
        // still exist.
        EXPECT_FALSE(IsWindow(list)) << fatal;
        // The handler must not act while the next round creates its list and adds rows.
        parent.on_notify = nullptr;
    }
}

// A nonzero mask limits the change to its own bits, and mask 0 means all of them. With only grid
// lines set, mask 0 and full row select leave full row select alone, while the mask
// LVS_EX_FULLROWSELECT leaves both. Style bits outside the mask are ignored, as the last case
// shows. The request returns the style from before the change.
TEST_F(ListViewItems, ExtendedStyleWithMaskZeroReplacesEverything)
{
    struct Case {
        WPARAM mask;
        LPARAM style;
        DWORD before;
        DWORD after;
    } cases[] = {
        { 0, LVS_EX_FULLROWSELECT, LVS_EX_GRIDLINES, LVS_EX_FULLROWSELECT },
        { 0, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT, 0 },
        { LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT, LVS_EX_GRIDLINES,
            LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT },
        { LVS_EX_GRIDLINES, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT },
        { LVS_EX_GRIDLINES, LVS_EX_FULLROWSELECT, 0, 0 },
    };
    for (const Case& c : cases) {
        // Relies on the mask 0 rule itself to put the list in the case's starting style, whatever
        // the case before left.
        SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, c.before);
        EXPECT_EQ(
            DWORD(SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, c.mask, c.style)), c.before);
        EXPECT_EQ(DWORD(SendMessage(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)), c.after)
            << "mask " << c.mask << " style " << c.style;
    }
}

TEST_F(ListViewItems, ColumnRequests)
{
    // The fixture made three columns 160, 120, 120.
    HWND header = header_of(list);
    // The header is a child window of the list with control ID 0.
    EXPECT_EQ(GetDlgItem(list, 0), header);
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 3);
    struct WidthCase {
        int column;
        int width;
        BOOL found;
    } widths[] = { { 0, 160, TRUE }, { 2, 120, TRUE }, { 3, 0, FALSE }, { -1, 0, FALSE },
        { INT_MAX, 0, FALSE } };
    for (const WidthCase& c : widths) {
        LVCOLUMN column {};
        column.mask = LVCF_WIDTH;
        // No column has this width, so it shows whether the request wrote the field: a missing
        // column must leave it at -5. LVM_GETCOLUMNWIDTH has no such sign and answers 0.
        column.cx = -5;
        EXPECT_EQ(
            SendMessage(list, LVM_GETCOLUMN, WPARAM(c.column), reinterpret_cast<LPARAM>(&column)),
            c.found);
        EXPECT_EQ(column.cx, c.found ? c.width : -5);
        EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, WPARAM(c.column), 0), c.width) << c.column;
    }
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMN, 0, 0), FALSE);

    // Inserting at 0 puts the new column in front; beyond the end appends.
    EXPECT_EQ(add_column(list, 50, "front", 0), 0);
    // The result is the position really taken: four columns exist by now, so 99 becomes 4. A
    // negative position is refused, and the widths are then 50, 160, 120, 120 and 70.
    EXPECT_EQ(add_column(list, 70, "back", 99), 4);
    EXPECT_EQ(add_column(list, 70, "bad", -1), -1);
    EXPECT_EQ(SendMessage(list, LVM_INSERTCOLUMN, 0, 0), -1);
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 5);
    char caption[16] = "";
    LVCOLUMN column {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.pszText = caption;
    column.cchTextMax = sizeof caption;
    EXPECT_TRUE(SendMessage(list, LVM_GETCOLUMN, 0, reinterpret_cast<LPARAM>(&column)));
    EXPECT_EQ(std::string(caption), "front");
    EXPECT_EQ(column.cx, 50);
    EXPECT_EQ(column.fmt, LVCFMT_LEFT);
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0), 160);

    // A negative width counts as 0, as the header takes it.
    EXPECT_EQ(add_column(list, -30, "negative", 5), 5);
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 5, 0), 0);

    // The width travels in the low word of the LPARAM.
    EXPECT_TRUE(SendMessage(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(200, 0)));
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0), 200);
    RECT rc {};
    SendMessage(header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc));
    // Column 1 starts where the 50 wide front column ends, and 50 + 200 gives its right edge.
    EXPECT_EQ(rc.left, 50);
    EXPECT_EQ(rc.right, 250) << "the header follows the list's width";
    EXPECT_FALSE(SendMessage(list, LVM_SETCOLUMNWIDTH, 9, MAKELPARAM(200, 0)));

    // Six columns become five, so 5 is no longer a valid index, and the column widened to 200
    // moves from 1 to 0.
    EXPECT_TRUE(SendMessage(list, LVM_DELETECOLUMN, 0, 0));
    EXPECT_FALSE(SendMessage(list, LVM_DELETECOLUMN, 5, 0));
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 5);
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 200);
    // Setting a column from the list sends no header notifications to the list's parent.
    for (const Notice& n : parent.notices)
        EXPECT_NE(n.from, header) << n.code;
}

// The caption is set through the list but read back from the header control. Column 3 does not
// exist in the fixture's three, and a null record is refused too.
TEST_F(ListViewItems, SetColumnChangesTheCaptionInTheHeader)
{
    LVCOLUMN column {};
    column.mask = LVCF_TEXT;
    column.pszText = const_cast<char*>("Renamed");
    EXPECT_TRUE(SendMessage(list, LVM_SETCOLUMN, 1, reinterpret_cast<LPARAM>(&column)));
    EXPECT_FALSE(SendMessage(list, LVM_SETCOLUMN, 3, reinterpret_cast<LPARAM>(&column)));
    EXPECT_FALSE(SendMessage(list, LVM_SETCOLUMN, 1, 0));
    char text[16] = "";
    HDITEM item {};
    item.mask = HDI_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    EXPECT_TRUE(SendMessage(header_of(list), HDM_GETITEM, 1, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::string(text), "Renamed");
}

// The column takes the width of its widest cell, here the one in row 1, plus a little padding:
// more than 0 and less than 20 pixels beyond the text.
TEST_F(ListViewItems, AutosizeFitsTheWidestText)
{
    add_rows(list, 3, 3);
    set_text(list, 1, 1, "a much longer text than the others");
    // LVSCW_AUTOSIZE is negative, and MAKELPARAM keeps only its low 16 bits, so the list has to
    // read that word as signed to recognise it.
    EXPECT_TRUE(SendMessage(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(LVSCW_AUTOSIZE, 0)));
    HDC dc = GetDC(list);
    // A fresh device context holds the system font; measuring with that instead of the list's font
    // would give a width that does not belong to the drawn text.
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessage(list, WM_GETFONT, 0, 0)));
    SIZE size {};
    GetTextExtentPoint32(dc, "a much longer text than the others", 34, &size);
    ReleaseDC(list, dc);
    int width = int(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0));
    EXPECT_GT(width, size.cx);
    EXPECT_LT(width, size.cx + 20);
}

// Setting the mark returns the previous one, and -1 stands for none. Row 7 does not exist among 3
// rows, so that request clears the mark instead of keeping 2.
TEST_F(ListViewItems, SelectionMark)
{
    add_rows(list, 3, 1);
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTIONMARK, 0, 0), -1);
    EXPECT_EQ(SendMessage(list, LVM_SETSELECTIONMARK, 0, 2), -1);
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTIONMARK, 0, 0), 2);
    EXPECT_EQ(SendMessage(list, LVM_SETSELECTIONMARK, 0, 7), 2);
    EXPECT_EQ(SendMessage(list, LVM_GETSELECTIONMARK, 0, 0), -1);
}

// The comparison is exact: without DLGC_WANTTAB a dialog keeps Tab for moving between its
// controls.
TEST_F(ListViewItems, DialogCodeWantsArrowsAndCharactersButNotTab)
{
    EXPECT_EQ(SendMessage(list, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

// Setting a font on the list passes it on to the header, and a null font brings both back to the
// default GUI font.
TEST_F(ListViewItems, FontRequests)
{
    HFONT font
        = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    add_rows(list, 2, 1);
    auto font_of
        = [](HWND hwnd) { return reinterpret_cast<HGDIOBJ>(SendMessage(hwnd, WM_GETFONT, 0, 0)); };
    // Without a font of its own the list shows the default GUI font, and gives it to
    // its header.
    EXPECT_EQ(font_of(list), GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(font_of(header_of(list)), GetStockObject(DEFAULT_GUI_FONT));
    int rows_before = row_height(list);
    SendMessage(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(list, WM_GETFONT, 0, 0)), font);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessage(header_of(list), WM_GETFONT, 0, 0)), font);
    // The header grows with its font; the owner-drawn rows keep their measured height.
    int height = font_height(list, font) + 2 * GetSystemMetrics(SM_CYEDGE);
    EXPECT_EQ(header_height(list), height);
    EXPECT_EQ(item_rect(list, 0).top, height);
    EXPECT_EQ(row_height(list), rows_before);
    SendMessage(list, WM_SETFONT, 0, FALSE);
    EXPECT_EQ(font_of(list), GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(font_of(header_of(list)), GetStockObject(DEFAULT_GUI_FONT));
    // WM_SETFONT leaves the font with the caller, who deletes it here once the window that was
    // given it is gone.
    DestroyWindow(list);
    DeleteObject(font);
}
