// Row and cell rectangles, asked of the list view at every call, and row invalidation.
#include "ListFixture.h"

#include <gtest/gtest.h>

namespace {

// Checks row and cell rectangles against bounds(), which asks the control directly with
// LVIR_BOUNDS, so the expected values do not come from GetRowRect or GetCellRect. GoogleTest
// builds a new fixture for each test, so a widened or scrolled list does not carry over into the
// next one. The column widths given in SetUp are repeated as literals in the tests and must change
// together with them.
class Geometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.add_columns({ 90, 70, 50 });
        window.add_rows(5);
    }

    CRect bounds(int row)
    {
        CRect rc;
        window.list.GetItemRect(row, &rc, LVIR_BOUNDS);
        return rc;
    }

    ListWindow window { 3 };
};

TEST_F(Geometry, RowRectangleIsTheListsBoundsFullOrShrunkByOne)
{
    for (int row = 0; row < 5; row++) {
        CRect full = window.list.GetRowRect(row, TRUE);
        EXPECT_EQ(full, bounds(row)) << "row " << row;
        EXPECT_EQ(window.list.GetRowRect(row, FALSE),
            CRect(full.left + 1, full.top + 1, full.right - 1, full.bottom - 1));
    }
    // Bottom is exclusive, so neighbouring rows share an edge value without a gap or an overlap.
    EXPECT_EQ(window.list.GetRowRect(1, TRUE).top, window.list.GetRowRect(0, TRUE).bottom);
}

TEST_F(Geometry, CellsAreContiguousAndFollowTheColumnWidths)
{
    const int widths[] = { 90, 70, 50 };
    for (int row = 0; row < 5; row++) {
        CRect rowRect = bounds(row);
        // Running left edge: from a row left of 0 the cells start at 0, 90 and 160, and the last
        // ends at 210.
        int left = rowRect.left;
        for (int c = 0; c < 3; c++) {
            CRect full = window.list.GetCellRect(row, c, TRUE);
            EXPECT_EQ(full, CRect(left, rowRect.top, left + widths[c], rowRect.bottom))
                << "cell " << c;
            EXPECT_EQ(window.list.GetCellRect(row, c, FALSE),
                CRect(left + 1, rowRect.top + 1, left + widths[c] - 1, rowRect.bottom - 1));
            left += widths[c];
        }
    }
}

TEST_F(Geometry, AWidenedColumnMovesTheCellsAfterIt)
{
    CRect before[3];
    for (int c = 0; c < 3; c++)
        before[c] = window.list.GetCellRect(2, c, TRUE);
    // 90 to 115 adds 25, so later cells shift by 25 and keep their widths.
    window.list.SetColumnWidth(0, 115);
    EXPECT_EQ(window.list.GetCellRect(2, 0, TRUE).right, before[0].right + 25);
    for (int c = 1; c < 3; c++) {
        CRect now = window.list.GetCellRect(2, c, TRUE);
        EXPECT_EQ(now.left, before[c].left + 25) << "cell " << c;
        EXPECT_EQ(now.Width(), before[c].Width()) << "cell " << c;
    }
}

TEST_F(Geometry, HorizontalScrollingMovesRowsAndCellsLeft)
{
    // Wider than the client area, so that the list can scroll.
    window.list.SetColumnWidth(0, 300);
    window.list.SetColumnWidth(1, 300);
    CRect row = window.list.GetRowRect(1, TRUE);
    CRect cell = window.list.GetCellRect(1, 2, FALSE);
    window.list.SendMessage(LVM_SCROLL, 40, 0);
    // The distance is read back, because the control may scroll by less than the 40 asked for.
    int scrolled = window.list.GetScrollPos(SB_HORZ);
    ASSERT_GT(scrolled, 0);
    CRect movedRow = window.list.GetRowRect(1, TRUE);
    EXPECT_EQ(movedRow, CRect(row.left - scrolled, row.top, row.right - scrolled, row.bottom));
    // A negative left shows that the rectangle is not clipped to the client area.
    EXPECT_LT(movedRow.left, 0);
    CRect movedCell = window.list.GetCellRect(1, 2, FALSE);
    EXPECT_EQ(movedCell, CRect(cell.left - scrolled, cell.top, cell.right - scrolled, cell.bottom));
}

TEST_F(Geometry, InvalidateRowMarksTheFullRowRectangle)
{
    // Empties the update region first; otherwise GetUpdateRect would return a box around older
    // invalid areas as well.
    window.list.ValidateRect(nullptr);
    EXPECT_TRUE(window.list.InvalidateRow(3, FALSE));
    RECT update;
    ASSERT_TRUE(window.list.GetUpdateRect(&update, FALSE));
    EXPECT_EQ(CRect(update), window.list.GetRowRect(3, TRUE));
}

TEST_F(Geometry, InvalidatingARowThatDoesNotExistDoesNoHarm)
{
    // The "set" command passes whatever number was typed.
    for (int row : { -1, 5, 1 << 30, INT32_MIN })
        window.list.InvalidateRow(row, TRUE);
    // Valid rows are 0 to 4, so 5 is the first past the end. Painting afterwards makes the list
    // process whatever those calls invalidated.
    window.paint();
    EXPECT_EQ(window.list.GetItemCount(), 5);
}

}
