// The three option boxes under the list: each sets its display option to the box's own
// state and the list is drawn again at once: frames around the cells of normal rows,
// the dotted grid lines, and the big dotted frame of the focused row.
#include "Flows.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// The box starts unchecked, so the first press turns the frames on and the second takes them off.
// One session covers both states, each dump paired with the shot taken right after it.
TEST(Options, WithRectFramesEveryCellOfTheNormalRowsInTheSurfacePen)
{
    Session session;
    Result result = session.run(Press(kCellRects) + DumpTo("on.json") + ShotTo("on.png")
        + Press(kCellRects) + DumpTo("off.json") + ShotTo("off.png"));
    EXPECT_TRUE(EndedCleanly(result));

    Json on = session.json("on.json");
    EXPECT_EQ(Ctl(on, kCellRects)["checked"], 1);
    const Json& list = Ctl(on, kList);
    gdi::Bitmap shot = session.png("on.png");
    for (int row : VisibleRows(list)) {
        // DemoColouring names one coloured column per row. The other two cells must show the plain
        // window colours, and all three carry the black frame.
        Colouring coloured = DemoColouring(row);
        for (int column = 0; column < 3; ++column) {
            bool own = column == coloured.column;
            EXPECT_TRUE(FramedCellDrawn(shot, list, row, column,
                own ? ClassicPalette(coloured.background) : kClassicWindow,
                own ? ClassicPalette(coloured.text) : kClassicWindowText, 0x000000));
        }
    }

    Json off = session.json("off.json");
    EXPECT_EQ(Ctl(off, kCellRects)["checked"], 0);
    gdi::Bitmap plain = session.png("off.png");
    // The row is passed twice, as its place on the screen and as the index it was inserted under.
    // Nothing is deleted here, so both are the same.
    for (int row : VisibleRows(Ctl(off, kList)))
        EXPECT_TRUE(RowColouredAsInserted(plain, Ctl(off, kList), row, row));
}

TEST(Options, VertLinesTakesTheGridLinesAwayAndBringsThemBackInTheCurrentColour)
{
    // A colour unlike the classic grid colour, so lines found in it can only have been drawn after
    // the change.
    const COLORREF pen = RGB(0x33, 0x99, 0x66);
    Session session;
    // The grid starts switched on, so the first press removes it. The system colour changes while
    // no lines are shown, and the second press must pick it up.
    Result result = session.run(Press(kVertLines) + DumpTo("off.json") + ShotTo("off.png")
        + SysColor(kColorInactiveCaptionText, pen) + Press(kVertLines) + DumpTo("on.json")
        + ShotTo("on.png"));
    EXPECT_TRUE(EndedCleanly(result));

    Json off = session.json("off.json");
    EXPECT_EQ(Ctl(off, kVertLines)["checked"], 0);
    const Json& list = Ctl(off, kList);
    RECT area = RowArea(list);
    gdi::Bitmap bare = session.png("off.png");
    for (int x : GridColumns(list)) {
        EXPECT_EQ(
            CountColor(bare, { x, area.top, x + 1, area.bottom }, kClassicInactiveCaptionText), 0)
            << "x " << x;
        // The last pixel column of row 0's cells shows the cells' own colours there.
        std::set<COLORREF> expected;
        // Looks for the cell that ends on this grid column. Right edges are exclusive: a cell with
        // right 100 has its last pixels at x 99. If no cell ends here, the expected set stays
        // empty and the comparison below fails.
        for (int column = 0; column < 3; ++column) {
            RECT cell = CellRect(list, 0, column);
            if (cell.right - 1 == x) {
                Colouring coloured = DemoColouring(0);
                expected = { column == coloured.column ? ClassicPalette(coloured.background)
                                                       : kClassicWindow };
            }
        }
        RECT edge = RowRect(list, 0);
        EXPECT_EQ(ColorsIn(bare, { x, edge.top, x + 1, edge.bottom }), expected) << "x " << x;
    }

    Json on = session.json("on.json");
    EXPECT_EQ(Ctl(on, kVertLines)["checked"], 1);
    gdi::Bitmap lined = session.png("on.png");
    // The row area measured in the first dump is used again, since nothing in the script moves or
    // resizes the list.
    for (int x : GridColumns(Ctl(on, kList)))
        EXPECT_TRUE(DottedLine(lined, { x, area.top }, { x, area.bottom }, pen)) << "x " << x;
}

TEST(Options, BigDottedFocusFramesTheFocusedRowInTheSelectionTextColour)
{
    const COLORREF text = RGB(0xF0, 0xD0, 0x20);
    Session session;
    // FocusRow follows each press because the frame shows only while the list has the focus and a
    // row in it is focused.
    Result result = session.run(SysColor(kColorHighlightText, text) + Press(kBigFocus)
        + FocusRow("3") + DumpTo("big.json") + ShotTo("big.png") + Press(kBigFocus) + FocusRow("3")
        + DumpTo("plain.json") + ShotTo("plain.png"));
    EXPECT_TRUE(EndedCleanly(result));

    Json big = session.json("big.json");
    EXPECT_EQ(Ctl(big, kBigFocus)["checked"], 1);
    const Json& list = Ctl(big, kList);
    ASSERT_EQ(big["focus"], list["hwnd"]);
    RECT row = RowRect(list, 3);
    // The vertical grid lines are still on and cross the row in their own colour, so the checks
    // along horizontal edges are given their columns.
    auto grid = GridColumns(list);
    gdi::Bitmap shot = session.png("big.png");
    EXPECT_TRUE(RowFilled(shot, list, 3, kClassicActiveCaption, text));
    // A dotted outline in the text colour, its gaps in the fill: no XOR pattern.
    EXPECT_TRUE(DottedLine(shot, { row.left, row.top }, { row.right, row.top }, text, grid));
    EXPECT_TRUE(
        DottedLine(shot, { row.left, row.bottom - 1 }, { row.right, row.bottom - 1 }, text, grid));
    EXPECT_TRUE(DottedLine(shot, { row.left, row.top }, { row.left, row.bottom }, text));
    // The sets must be equal, so a solid line, which would give the text colour alone, fails just
    // as a third colour does.
    EXPECT_EQ(ColorsIn(shot, { row.left, row.top, row.right, row.top + 1 }, grid),
        (std::set<COLORREF> { kClassicActiveCaption, text }));

    Json plain = session.json("plain.json");
    EXPECT_EQ(Ctl(plain, kBigFocus)["checked"], 0);
    gdi::Bitmap standard = session.png("plain.png");
    // With the box off the same edge must carry the checkered standard frame. Row 3 has not moved,
    // so its rectangle from the first dump still fits.
    EXPECT_TRUE(CheckeredLine(
        standard, { row.left, row.top }, { row.right, row.top }, kClassicActiveCaption, grid));
    EXPECT_TRUE(RowFilled(standard, Ctl(plain, kList), 3, kClassicActiveCaption, text));
}

TEST(Options, ClickingABoxTwiceRestoresTheList)
{
    // Each box gets a session of its own, so that no box starts from a state another one left
    // behind.
    for (int box : { kBigFocus, kCellRects, kVertLines }) {
        SCOPED_TRACE(box);
        Session session;
        Result result = session.run(ShotTo("before.png") + Press(box) + ShotTo("once.png")
            + Press(box) + DumpTo("twice.json") + ShotTo("twice.png"));
        EXPECT_TRUE(EndedCleanly(result));
        Json dump = session.json("twice.json");
        RECT list = RectOf(Ctl(dump, kList)["rect"]);
        gdi::Bitmap before = session.png("before.png");
        if (box != kBigFocus) { // without a focused row the big focus shows nowhere
            EXPECT_FALSE(SameArea(before, session.png("once.png"), list));
        }
        // Only the list's rectangle is compared. The clicks also move the keyboard focus to the
        // box, which may show elsewhere in the window.
        EXPECT_TRUE(SameArea(before, session.png("twice.png"), list));
        // Compared with the opening dump, not a fixed value: the grid lines box starts checked and
        // the cell frames box does not.
        EXPECT_EQ(Ctl(dump, box)["checked"], Ctl(OpeningDump(), box)["checked"]);
    }
}

}
}
