// Columns resized through the header and the list scrolled sideways: the cells and the
// grid lines are placed from the current widths and scroll position at every paint.
#include "Flows.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

std::string At(POINT p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// Drags the divider at the right edge of column `column` by `dx` pixels.
std::string DragDivider(const Json& list, int column, int dx)
{
    RECT header = RectOf(FindClass(list, "SysHeader32")->at("rect"));
    int x = header.left;
    for (int i = 0; i <= column; ++i)
        x += list["columns"][i]["width"].get<int>();
    int y = (header.top + header.bottom) / 2;
    return "drag " + At({ x, y }) + " " + At({ x + dx, y }) + "\n";
}

// Clicks on the right arrow of the horizontal scroll bar: the strip between the client
// area and the bottom border, whose right square is the arrow.
std::string ScrollRight(const Json& list, int clicks)
{
    RECT outer = RectOf(list["rect"]), client = RectOf(list["client"]);
    int border = client.left - outer.left, bar = outer.bottom - border - client.bottom;
    std::string script;
    for (int i = 0; i < clicks; ++i)
        script += "click " + At({ client.right - bar / 2, client.bottom + bar / 2 }) + "\n";
    return script;
}

testing::AssertionResult LinesAt(const gdi::Bitmap& shot, const Json& list)
{
    RECT area = RowArea(list);
    for (int x : GridColumns(list))
        if (auto dotted
            = DottedLine(shot, { x, area.top }, { x, area.bottom }, kClassicInactiveCaptionText);
            !dotted)
            return dotted;
    return testing::AssertionSuccess();
}

TEST(ColumnWidths, WideningAColumnMovesTheCellsAndGridLinesAfterIt)
{
    const Json& opening = Ctl(OpeningDump(), kList);
    int first = opening["columns"][0]["width"];
    Session session;
    Result result = session.run(DragDivider(opening, 0, 60) + DumpTo("d.json") + ShotTo("s.png"));
    EXPECT_TRUE(EndedCleanly(result));
    Json dump = session.json("d.json");
    const Json& list = Ctl(dump, kList);
    EXPECT_EQ(list["columns"][0]["width"], first + 60);
    gdi::Bitmap shot = session.png("s.png");
    for (int row : VisibleRows(list))
        EXPECT_TRUE(RowColouredAsInserted(shot, list, row, row));
    // The last column now ends beyond the client area: it gets no line.
    EXPECT_EQ(GridColumns(list).size(), 2u);
    EXPECT_TRUE(LinesAt(shot, list));
}

TEST(ColumnWidths, ScrollingSidewaysMovesEveryCellAndLineByTheScroll)
{
    const Json& opening = Ctl(OpeningDump(), kList);
    Session session;
    std::string widen = DragDivider(opening, 0, 60);
    session.run(widen + DumpTo("wide.json"));
    Json wide = session.json("wide.json");
    Result result = session.run(widen + ShotTo("unscrolled.png") + ScrollRight(Ctl(wide, kList), 3)
        + DumpTo("d.json") + ShotTo("s.png"));
    EXPECT_TRUE(EndedCleanly(result));
    Json dump = session.json("d.json");
    const Json& list = Ctl(dump, kList);
    int scroll = list["scroll"][0];
    ASSERT_GT(scroll, 0);
    EXPECT_EQ(RowRect(list, 0).left, RectOf(list["client"]).left - scroll);
    gdi::Bitmap shot = session.png("s.png");
    for (int row : VisibleRows(list))
        EXPECT_TRUE(RowColouredAsInserted(shot, list, row, row));
    EXPECT_TRUE(LinesAt(shot, list));
    // Where the first line was before the scroll there is none now.
    RECT area = RowArea(list);
    int before = GridColumns(list)[0] + scroll;
    EXPECT_EQ(CountColor(
                  shot, { before, area.top, before + 1, area.bottom }, kClassicInactiveCaptionText),
        0);
    EXPECT_GT(CountColor(session.png("unscrolled.png"),
                  { before, area.top, before + 1, area.bottom }, kClassicInactiveCaptionText),
        0);
}

TEST(ColumnWidths, AZeroWidthColumnDrawsItsLineOnThePreviousOne)
{
    const Json& opening = Ctl(OpeningDump(), kList);
    Session session;
    Result result = session.run(DragDivider(opening, 1, -200) + DumpTo("d.json") + ShotTo("s.png"));
    EXPECT_TRUE(EndedCleanly(result));
    Json dump = session.json("d.json");
    const Json& list = Ctl(dump, kList);
    ASSERT_EQ(list["columns"][1]["width"], 0);
    std::vector<int> lines = GridColumns(list);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], lines[1]);
    gdi::Bitmap shot = session.png("s.png");
    EXPECT_TRUE(LinesAt(shot, list));
    // The third column's cells start right after the first column's.
    for (int row : VisibleRows(list)) {
        Colouring coloured = DemoColouring(row);
        for (int column : { 0, 2 }) {
            bool own = column == coloured.column;
            EXPECT_TRUE(CellDrawn(shot, list, row, column,
                own ? ClassicPalette(coloured.background) : kClassicWindow,
                own ? ClassicPalette(coloured.text) : kClassicWindowText));
        }
        EXPECT_EQ(CellRect(list, row, 2).left, CellRect(list, row, 0).right);
    }
}

}
}
