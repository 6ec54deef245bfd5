// CListCtrl over a real list view: each member's request and the answers the program
// relies on.
#include "AfxTest.h"

#include <gtest/gtest.h>

namespace {

// Sends requests through CListCtrl to a list view and checks the answers: cells, states,
// rectangles, widths, searches and deletions. Each test starts from a new list in report view with
// two columns, 100 and 80 wide, and rows 0 to 2. The list is a child of a top-level window, so
// destroying that window in TearDown removes the list as well.
class ListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        afx_test::Prepare();
        top = afx_test::MakeTopLevel();
        ASSERT_TRUE(list.Create(WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS,
            CRect(10, 10, 310, 160), CWnd::FromHandle(top), 1000));
        ASSERT_EQ(list.InsertColumn(0, "Item", LVCFMT_LEFT, 100), 0);
        ASSERT_EQ(list.InsertColumn(1, "Sub1", LVCFMT_LEFT, 80, 1), 1);
        for (int row = 0; row < 3; ++row)
            ASSERT_EQ(list.InsertItem(row, "row"), row);
    }
    void TearDown() override { ::DestroyWindow(top); }

    HWND top = nullptr;
    CListCtrl list;
};

TEST_F(ListCtrlTest, TheEightValueSetItemSetsTextDataAndMaskedState)
{
    EXPECT_TRUE(list.SetItem(1, 1, LVIF_TEXT, "cell", 0, 0, 0, 0));
    EXPECT_EQ(list.GetItemText(1, 1), "cell");
    // The mask selects only the item data, so the null text is ignored and the row's text stays.
    EXPECT_TRUE(list.SetItem(2, 0, LVIF_PARAM, nullptr, 0, 0, 0, 0x1234));
    EXPECT_EQ(list.GetItemData(2), 0x1234u);
    // The mask covers two bits but the state holds only one: selected is set and focused is
    // cleared.
    EXPECT_TRUE(
        list.SetItem(0, 0, LVIF_STATE, nullptr, 0, LVIS_SELECTED, LVIS_SELECTED | LVIS_FOCUSED, 0));
    EXPECT_EQ(list.GetItemState(0, 0xFFFF), UINT(LVIS_SELECTED));
    // The request the dialog makes for a cell's state: answered for an existing row.
    EXPECT_TRUE(list.SetItem(1, 1, LVIF_STATE, nullptr, 0, 0, 0xFFFFFFFF, 0));
}

TEST_F(ListCtrlTest, RowsThatDoNotExistGiveNothing)
{
    // One row before the first, one just past the last (the rows are 0 to 2), and one far outside.
    for (int row : { -1, 3, 1000000 }) {
        EXPECT_EQ(list.GetItemData(row), 0u) << row;
        EXPECT_EQ(list.GetItemText(row, 0), "") << row;
        CRect rect;
        EXPECT_FALSE(list.GetItemRect(row, &rect, LVIR_BOUNDS)) << row;
        EXPECT_FALSE(list.DeleteItem(row)) << row;
    }
    // The row exists here; it is the null rectangle that gives FALSE.
    EXPECT_FALSE(list.GetItemRect(0, nullptr, LVIR_BOUNDS));
}

TEST_F(ListCtrlTest, LongTextsComeBackWhole)
{
    // Long enough to be cut off by a read into a short fixed buffer.
    CString longText('x', 3000);
    list.SetItemText(0, 0, longText);
    EXPECT_EQ(list.GetItemText(0, 0), longText);
}

TEST_F(ListCtrlTest, ColumnsAndWidths)
{
    EXPECT_EQ(list.GetColumnWidth(0), 100);
    EXPECT_TRUE(list.SetColumnWidth(1, 55));
    LVCOLUMN column {};
    // The mask tells the control which fields to fill in; only the width is asked for.
    column.mask = LVCF_WIDTH;
    ASSERT_TRUE(list.GetColumn(1, &column));
    EXPECT_EQ(column.cx, 55);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 2);
    CRect bounds;
    ASSERT_TRUE(list.GetItemRect(0, &bounds, LVIR_BOUNDS));
    // In report view a row spans its columns: 100 + 55 = 155.
    EXPECT_EQ(bounds.Width(), 155);
}

TEST_F(ListCtrlTest, NextItemFollowsFocusAndSelection)
{
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // -1 starts the search before row 0. The start row itself is not examined, so from 1 the next
    // selected row is 2, and from 2 there is none.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 2);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetNextItem(1, LVNI_SELECTED), 2);
    EXPECT_EQ(list.GetNextItem(2, LVNI_SELECTED), -1);
    EXPECT_EQ(list.GetSelectedCount(), 2u);
}

TEST_F(ListCtrlTest, SetExtendedStyleReplacesTheWholeStyle)
{
    list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    // The call returns the style it replaces. The grid lines are not named this time, so they are
    // gone afterwards.
    EXPECT_EQ(list.SetExtendedStyle(LVS_EX_FULLROWSELECT),
        DWORD(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
    EXPECT_EQ(list.GetExtendedStyle(), DWORD(LVS_EX_FULLROWSELECT));
}

TEST_F(ListCtrlTest, DeletingRows)
{
    list.SetItemData(1, 11);
    list.SetItemData(2, 22);
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(list.GetItemCount(), 2);
    // The former row 2 has moved up to index 1 and brought its data along.
    EXPECT_EQ(list.GetItemData(1), 22u);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetTopIndex(), 0);
}

}
