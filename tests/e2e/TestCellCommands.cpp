// The "color + text" command: the cell named by the row and column fields takes the
// colours chosen in the two colour boxes, and the cell text when one is given; a row or
// column that names no cell changes nothing. The boxes are worked by keyboard and mouse.
#include "Flows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace e2e {
namespace {

constexpr COLORREF kClassicHighlight = 0x800000;

// Opens a colour box with a click and walks its list with the arrow keys to the position.
std::string ChooseByKeys(int box, int from, int to)
{
    std::string script = Press(box);
    for (int i = from; i != to; i += to > from ? 1 : -1)
        script += to > from ? "key Down\n" : "key Up\n";
    return script + "key Return\n";
}

std::string SetCell(const std::string& row, const std::string& column, const std::string& text)
{
    return Fill(kCellRow, row) + Fill(kCellColumn, column) + Fill(kCellText, text)
        + Press(kSetCell);
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return IsEmpty(inner)
        || (inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
            && inner.bottom <= outer.bottom);
}

// Where item `position` of an opened box's list is: the highlighted band marks the
// selected item, which gives the height of every item. The band's first and last rows are
// the dotted focus rectangle's.
POINT ItemCentre(const gdi::Bitmap& shot, const Json& dropped_list, int selected, int position)
{
    RECT client = RectOf(dropped_list["client"]);
    int x = client.left + 2, top = -1, bottom = -1;
    for (int y = client.top; y < client.bottom; ++y) {
        if (shot.pixel(x, y) != kClassicHighlight)
            continue;
        if (top < 0)
            top = y;
        bottom = y + 1;
    }
    if (top < 0)
        return { -1, -1 };
    --top;
    ++bottom;
    int height = bottom - top;
    return { (client.left + client.right) / 2, top + (position - selected) * height + height / 2 };
}

std::string LongText()
{
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

TEST(ColorAndText, WithoutATextOnlyTheColoursOfThatCellChange)
{
    Session session;
    Result result = session.run(ShotTo("before.png") + ChooseByKeys(kBackground, 0, 10)
        + ChooseByKeys(kTextColor, 1, 13) + SetCell("1", "2", "") + DumpTo("after.json")
        + ShotTo("after.png"));
    EXPECT_TRUE(EndedCleanly(result));
    Json dump = session.json("after.json");
    const Json& list = Ctl(dump, kList);
    EXPECT_EQ(Ctl(dump, kBackground)["text"], "RED");
    EXPECT_EQ(Ctl(dump, kTextColor)["text"], "WHITE");
    EXPECT_EQ(RowTexts(list, 1), SampleTexts(1));

    gdi::Bitmap before = session.png("before.png"), after = session.png("after.png");
    EXPECT_TRUE(CellDrawn(after, list, 1, 2, 0x0000FF, 0xFFFFFF));
    RECT changed = ChangedArea(before, after, RectOf(list["rect"]));
    EXPECT_FALSE(IsEmpty(changed));
    EXPECT_TRUE(Inside(changed, CellRect(list, 1, 2)));
}

TEST(ColorAndText, WithATextTheCellShowsItInItsNewColours)
{
    Session session;
    Result result = session.run(ChooseByKeys(kBackground, 0, 12) + ChooseByKeys(kTextColor, 1, 7)
        + SetCell("4", "0", "Neuer Text") + DumpTo("after.json") + ShotTo("after.png"));
    EXPECT_TRUE(EndedCleanly(result));
    Json dump = session.json("after.json");
    const Json& list = Ctl(dump, kList);
    EXPECT_EQ(RowTexts(list, 4),
        (std::vector<std::string> { "Neuer Text", "SubLine 4-1", "SubLine 4-2" }));
    gdi::Bitmap shot = session.png("after.png");
    EXPECT_TRUE(CellDrawn(shot, list, 4, 0, 0x00FFFF, 0xFF0000));
    // The row's own coloured cell keeps its colours.
    EXPECT_TRUE(CellDrawn(shot, list, 4, 1, ClassicPalette(11), ClassicPalette(14)));
}

TEST(ColorAndText, ANewBackgroundAlsoWritesTheTextColourShownInTheOtherBox)
{
    // Cell (3, 1) starts white on red; only the background box is touched.
    Session session;
    Result result = session.run(ChooseByKeys(kBackground, 0, 21) + SetCell("3", "1", "")
        + DumpTo("after.json") + ShotTo("after.png"));
    EXPECT_TRUE(EndedCleanly(result));
    Json dump = session.json("after.json");
    EXPECT_TRUE(
        CellDrawn(session.png("after.png"), Ctl(dump, kList), 3, 1, 0xC0C0C0, kClassicWindowText));
}

TEST(ColorAndText, ColoursChosenWithTheMouseFollowTheSystemColoursTheyName)
{
    // The first run shows where the items of the opened boxes are.
    Session session;
    session.run(Press(kBackground) + DumpTo("background.json") + ShotTo("background.png")
        + "key Escape\n" + Press(kTextColor) + DumpTo("text.json") + ShotTo("text.png"));
    auto item = [&](const std::string& name, int selected, int position) {
        Json dump = session.json(name + ".json");
        const Json* dropped = FindClass(dump, "ComboLBox");
        EXPECT_NE(dropped, nullptr) << name;
        POINT at = dropped ? ItemCentre(session.png(name + ".png"), *dropped, selected, position)
                           : POINT { -1, -1 };
        EXPECT_GE(at.y, 0) << "no highlighted item in the opened " << name << " box";
        return "click " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
    };
    std::string deselected_background = item("background", 0, 4),
                selected_text = item("text", 1, 3);
    ASSERT_FALSE(HasFailure());

    const COLORREF grey = RGB(0x5A, 0x6B, 0x7C), light = RGB(0xFA, 0xEB, 0x0C);
    Result result
        = session.run(SysColor(kColorInactiveCaption, grey) + SysColor(kColorHighlightText, light)
            + Press(kBackground) + deselected_background + Press(kTextColor) + selected_text
            + SetCell("6", "2", "") + DumpTo("after.json") + ShotTo("after.png"));
    EXPECT_TRUE(EndedCleanly(result));
    Json dump = session.json("after.json");
    EXPECT_EQ(Ctl(dump, kBackground)["cursel"], 4);
    EXPECT_EQ(Ctl(dump, kTextColor)["cursel"], 3);
    EXPECT_TRUE(CellDrawn(session.png("after.png"), Ctl(dump, kList), 6, 2, grey, light));
}

TEST(ColorAndText, ARowOrColumnThatNamesNoCellChangesNothing)
{
    const std::pair<const char*, const char*> cells[] = {
        { "1", "3" },
        { "1", "100" },
        { "1", "4294967295" },
        { "10", "0" },
        { "4294967295", "0" },
        { "2147483648", "1" },
    };
    for (auto [row, column] : cells) {
        SCOPED_TRACE(std::string("row ") + row + ", column " + column);
        Session session;
        Result result = session.run(ChooseByKeys(kBackground, 0, 10)
            + ChooseByKeys(kTextColor, 1, 13) + Fill(kCellRow, row) + Fill(kCellColumn, column)
            + Fill(kCellText, "X") + ShotTo("before.png") + Press(kSetCell) + DumpTo("after.json")
            + ShotTo("after.png"));
        EXPECT_TRUE(EndedCleanly(result));
        Json dump = session.json("after.json");
        const Json& list = Ctl(dump, kList);
        EXPECT_TRUE(Popups(dump).empty());
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(RowTexts(list, i), SampleTexts(i));
        EXPECT_TRUE(
            SameArea(session.png("before.png"), session.png("after.png"), RectOf(list["rect"])));
    }
}

// The text pixels of a cell drawn black on white, relative to its text rectangle.
std::set<std::pair<int, int>> CellInk(const gdi::Bitmap& shot, const Json& list, int row)
{
    RECT text = Shrunk(CellRect(list, row, 2));
    std::set<std::pair<int, int>> ink;
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < text.right; ++x)
            if (shot.pixel(x, y) == kClassicWindowText)
                ink.emplace(x - text.left, y - text.top);
    return ink;
}

int Lowest(const std::set<std::pair<int, int>>& ink)
{
    int lowest = -1;
    for (auto [x, y] : ink)
        lowest = std::max(lowest, y);
    return lowest;
}

// A cell text is drawn whole: the lowest row of descenders and the prefix underline lie
// inside the text rectangle, "&" underlines the next letter and "&&" shows one "&".
TEST(ColorAndText, CellTextsShowDescendersAndPrefixesWhole)
{
    Session session;
    Result result
        = session.run(SetCell("0", "2", "ab") + SetCell("1", "2", "a&b") + SetCell("2", "2", "a&&b")
            + SetCell("3", "2", "gjpqy") + DumpTo("cells.json") + ShotTo("cells.png"));
    EXPECT_TRUE(EndedCleanly(result));
    Json dump = session.json("cells.json");
    const Json& list = Ctl(dump, kList);
    gdi::Bitmap shot = session.png("cells.png");
    auto plain = CellInk(shot, list, 0), underlined = CellInk(shot, list, 1),
         ampersand = CellInk(shot, list, 2), descenders = CellInk(shot, list, 3);
    ASSERT_FALSE(plain.empty());

    // "a&b" is "ab" and one row more, under the "b" only.
    std::set<std::pair<int, int>> extra;
    for (auto pixel : underlined)
        if (!plain.count(pixel))
            extra.insert(pixel);
    ASSERT_GE(extra.size(), 3u) << "the underline is drawn";
    EXPECT_TRUE(std::includes(underlined.begin(), underlined.end(), plain.begin(), plain.end()));
    int line = extra.begin()->second;
    int a_right = 0;
    for (auto [x, y] : plain)
        if (x < extra.begin()->first)
            a_right = std::max(a_right, x);
    for (auto [x, y] : extra) {
        EXPECT_EQ(y, line) << "one row";
        EXPECT_GT(x, a_right) << "under the b, not the a";
    }
    EXPECT_GT(line, Lowest(plain)) << "below the baseline";

    // "a&&b" shows an ampersand between the letters and no underline.
    EXPECT_GT(ampersand.size(), plain.size() + 10);
    EXPECT_EQ(Lowest(ampersand), Lowest(plain));

    // Descenders reach below the baseline and stay in the rectangle, above its last row.
    RECT text = Shrunk(CellRect(list, 3, 2));
    EXPECT_GE(Lowest(descenders), Lowest(plain) + 2);
    EXPECT_LT(Lowest(descenders), text.bottom - text.top);
}

TEST(ColorAndText, TenThousandCharactersGoIntoACellThatShowsTheirStart)
{
    std::string text = LongText();
    Session session;
    Result result = session.run(ChooseByKeys(kBackground, 0, 12) + SetCell("2", "1", text)
        + DumpTo("after.json") + ShotTo("after.png"));
    EXPECT_TRUE(EndedCleanly(result));
    Json dump = session.json("after.json");
    const Json& list = Ctl(dump, kList);
    EXPECT_TRUE(Ctl(dump, kCellText)["text"] == text) << "the field does not hold the typed text";
    std::string shown = RowTexts(list, 2)[1];
    EXPECT_GE(shown.size(), 1000u);
    EXPECT_TRUE(text.compare(0, shown.size(), shown) == 0) << "the cell holds other text";
    EXPECT_EQ(RowTexts(list, 2)[2], "SubLine 2-2");
    gdi::Bitmap shot = session.png("after.png");
    // Cut at the cell's edge: the neighbours keep their own look.
    EXPECT_TRUE(CellDrawn(shot, list, 2, 1, 0x00FFFF, kClassicWindowText));
    EXPECT_TRUE(CellDrawn(shot, list, 2, 2, kClassicWindow, kClassicWindowText));
    EXPECT_TRUE(RowColouredAsInserted(shot, list, 3, 3));
}

TEST(ColorAndText, TheDumpShowsAllTenThousandCharactersOfTheCell)
{
    std::string text = LongText();
    Session session;
    Result result = session.run(SetCell("2", "1", text) + DumpTo("after.json"));
    EXPECT_TRUE(EndedCleanly(result));
    EXPECT_EQ(RowTexts(Ctl(session.json("after.json"), kList), 2)[1].size(), text.size());
}

}
}
