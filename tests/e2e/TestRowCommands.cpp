// The row commands of the main dialog: "insert" appends a row with the three new-row
// texts, "delete" removes the numbered row with its record, "set" writes a row's
// selection or focus mark; and how the list then draws those rows.
#include "Flows.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// The button comes last because it applies the chosen mark to the numbered row. The row is text so
// that tests can type numbers beyond the int range. Afterwards the focus is on the button, or on
// the list if the focus mark was set.
std::string SetState(int radio, const std::string& row)
{
    return Press(radio) + Fill(kStateRow, row) + Press(kSet);
}

TEST(Insert, AppendsRowsWithTheFieldTextsAndTheColouringOfTheirIndex)
{
    Session session;
    // The first two inserts use the texts the fields open with, the third the typed ones. The
    // literal is split after \x9F because a hex escape takes in every hex digit that follows, and
    // "e" is one.
    Result result = session.run(Press(kInsert) + DumpTo("one.json") + Press(kInsert)
        + Fill(kNewItem, "Neu") + Fill(kNewSub1, "Zeile")
        + Fill(kNewSub2,
            "Stra\xC3\x9F"
            "e")
        + Press(kInsert) + DumpTo("three.json") + ScrollListDown(13) + DumpTo("bottom.json")
        + ShotTo("bottom.png"));
    EXPECT_TRUE(EndedCleanly(result));

    // This is a copy because the parsed dump is a temporary that is gone after this statement. A
    // reference into it would dangle.
    const Json one = Ctl(session.json("one.json"), kList);
    // The list opens with ten rows, 0 to 9, so the first insert lands at index 10. A wrong count
    // stops the test before rows are read by index.
    ASSERT_EQ(one["rows"].size(), 11u);
    EXPECT_EQ(RowTexts(one, 10), (std::vector<std::string> { "Item", "Sub1", "Sub2" }));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(RowTexts(one, i), SampleTexts(i));

    Json three = session.json("three.json");
    const Json& list = Ctl(three, kList);
    ASSERT_EQ(list["rows"].size(), 13u);
    EXPECT_EQ(RowTexts(list, 11), (std::vector<std::string> { "Item", "Sub1", "Sub2" }));
    EXPECT_EQ(RowTexts(list, 12),
        (std::vector<std::string> { "Neu", "Zeile",
            "Stra\xC3\x9F"
            "e" }));
    for (const auto& row : list["rows"])
        EXPECT_EQ(row["data"], true);
    // The fields keep their texts for the next row.
    EXPECT_EQ(Ctl(three, kNewItem)["text"], "Neu");
    EXPECT_EQ(Ctl(three, kNewSub2)["text"],
        "Stra\xC3\x9F"
        "e");

    const Json bottom = Ctl(session.json("bottom.json"), kList);
    auto shown = VisibleRows(bottom);
    // Calling back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(shown.back(), 12);
    gdi::Bitmap shot = session.png("bottom.png");
    // Row 10 was the first one inserted, and its colours must follow from index 10, continuing the
    // sequence of the opening rows.
    EXPECT_TRUE(RowColouredAsInserted(shot, bottom, 10, 10));
}

// The row number field opens with "0", so the button alone deletes row 0. Colours belong to the
// row and not to its position: afterwards row 0 shows the texts and colours of sample 1, row 8
// those of sample 9.
TEST(Delete, RowZeroGoesAndTheRowsBelowMoveUpWithTheirColours)
{
    Session session;
    Result result = session.run(Press(kDelete) + DumpTo("after.json") + ShotTo("after.png"));
    EXPECT_TRUE(EndedCleanly(result));
    Json dump = session.json("after.json");
    const Json& list = Ctl(dump, kList);
    ASSERT_EQ(list["rows"].size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(RowTexts(list, i), SampleTexts(i + 1));
    // The number stays in its field, so another press deletes the new row 0. The test that empties
    // the list relies on this.
    EXPECT_EQ(Ctl(dump, kDeleteRow)["text"], "0");

    gdi::Bitmap shot = session.png("after.png");
    for (int row : VisibleRows(list))
        EXPECT_TRUE(RowColouredAsInserted(shot, list, row, row + 1));
}

TEST(Delete, ARowNumberAtOrBeyondTheCountDeletesNothing)
{
    // 2147483648 and above arrive as negative rows.
    for (const char* number : { "10", "11", "2147483647", "2147483648" }) {
        SCOPED_TRACE(number);
        Session session;
        // The first shot is taken after the number is typed, so only the press lies between the
        // two pictures.
        Result result = session.run(Fill(kDeleteRow, number) + ShotTo("before.png") + Press(kDelete)
            + DumpTo("after.json") + ShotTo("after.png"));
        EXPECT_TRUE(EndedCleanly(result));
        Json dump = session.json("after.json");
        const Json& list = Ctl(dump, kList);
        ASSERT_EQ(list["rows"].size(), 10u);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(RowTexts(list, i), SampleTexts(i));
        // These numbers are ignored silently, with no message box.
        EXPECT_TRUE(Popups(dump).empty());
        EXPECT_TRUE(
            SameArea(session.png("before.png"), session.png("after.png"), RectOf(list["rect"])));
    }
}

TEST(Delete, EmptyingTheListAndRefillingItStartsTheColouringAgain)
{
    std::string script;
    // Ten presses empty the list, and the eleventh meets a list with no rows and must do no harm.
    for (int i = 0; i < 11; ++i)
        script += Press(kDelete);
    script
        += DumpTo("empty.json") + Press(kInsert) + DumpTo("refilled.json") + ShotTo("refilled.png");
    Session session;
    Result result = session.run(script);
    EXPECT_TRUE(EndedCleanly(result));
    EXPECT_TRUE(Ctl(session.json("empty.json"), kList)["rows"].empty());
    const Json list = Ctl(session.json("refilled.json"), kList);
    ASSERT_EQ(list["rows"].size(), 1u);
    EXPECT_EQ(RowTexts(list, 0), (std::vector<std::string> { "Item", "Sub1", "Sub2" }));
    // The row inserted into the emptied list is coloured as index 0. The colouring follows the
    // current row count, not the number of rows ever inserted, which would give index 10.
    EXPECT_TRUE(RowColouredAsInserted(session.png("refilled.png"), list, 0, 0));
}

// The three forms of a marked row, each in its own colours, and how unmarked rows stay.
class SetCommand : public testing::Test {
protected:
    // Collects the state of each row in list order. The values add up: 0 is unmarked, 1 focused, 2
    // selected, and 3 both.
    static std::vector<int> States(const Json& list)
    {
        std::vector<int> states;
        for (const auto& row : list["rows"])
            states.push_back(row["state"]);
        return states;
    }
};

TEST_F(SetCommand, SelectMarksRowsWhileTheFocusStaysOnTheButtonSoTheyAreDrawnDeselected)
{
    Session session;
    // Selecting row 5 must leave row 2 selected, as marks add up across commands. The later reset
    // names row 2 alone, so row 5 keeps its mark.
    Result result = session.run(SetState(kSelect, "2") + SetState(kSelect, "5") + DumpTo("two.json")
        + ShotTo("two.png") + SetState(kNormal, "2") + DumpTo("one.json") + ShotTo("one.png"));
    EXPECT_TRUE(EndedCleanly(result));

    Json two = session.json("two.json");
    const Json& list = Ctl(two, kList);
    EXPECT_EQ(States(list), (std::vector<int> { 0, 0, 2, 0, 0, 2, 0, 0, 0, 0 }));
    // The focus on the button is what makes the selected rows appear in the inactive colours
    // checked below.
    EXPECT_EQ(two["focus"], Ctl(two, kSet)["hwnd"]);
    gdi::Bitmap shot = session.png("two.png");
    // Rows scrolled out of view have no pixels to check, so the loop keeps to the visible ones.
    for (int row : VisibleRows(list)) {
        if (row == 2 || row == 5)
            EXPECT_TRUE(
                RowFilled(shot, list, row, kClassicInactiveCaption, kClassicInactiveCaptionText));
        else
            EXPECT_TRUE(RowColouredAsInserted(shot, list, row, row));
    }

    Json one = session.json("one.json");
    EXPECT_EQ(States(Ctl(one, kList)), (std::vector<int> { 0, 0, 0, 0, 0, 2, 0, 0, 0, 0 }));
    EXPECT_EQ(one["focus"], Ctl(one, kSet)["hwnd"]);
    gdi::Bitmap after = session.png("one.png");
    EXPECT_TRUE(RowColouredAsInserted(after, Ctl(one, kList), 2, 2));
    EXPECT_TRUE(
        RowFilled(after, Ctl(one, kList), 5, kClassicInactiveCaption, kClassicInactiveCaptionText));
}

TEST_F(SetCommand, FocusMarksOneRowAndGivesTheListTheKeyboardFocus)
{
    // Colours of the marked forms set afresh: the rows drawn next must show them.
    const COLORREF selected = RGB(0x20, 0x40, 0x60), selected_text = RGB(0xFF, 0xE0, 0x10);
    Session session;
    // Row 5 is selected and drawn before the colours change. It must be redrawn in the new ones
    // once the list gets the focus, not only row 3.
    Result result = session.run(SetState(kSelect, "5") + SysColor(kColorActiveCaption, selected)
        + SysColor(kColorHighlightText, selected_text) + SetState(kFocus, "3")
        + DumpTo("focus.json") + ShotTo("focus.png"));
    EXPECT_TRUE(EndedCleanly(result));

    Json dump = session.json("focus.json");
    const Json& list = Ctl(dump, kList);
    EXPECT_EQ(States(list), (std::vector<int> { 0, 0, 0, 1, 0, 2, 0, 0, 0, 0 }));
    EXPECT_EQ(dump["focus"], list["hwnd"]);

    gdi::Bitmap shot = session.png("focus.png");
    // Row 3 focused: the selection colours inside, the checkered focus frame on its edges.
    EXPECT_TRUE(RowFilled(shot, list, 3, selected, selected_text));
    // The row is cut to the part of the list that shows rows, so that the edges checked for the
    // frame lie on the screen.
    RECT focused = Intersection(RowRect(list, 3), RowArea(list));
    auto grid = GridColumns(list);
    EXPECT_TRUE(CheckeredLine(
        shot, { focused.left, focused.top }, { focused.right, focused.top }, selected, grid));
    EXPECT_TRUE(CheckeredLine(shot, { focused.left, focused.bottom - 1 },
        { focused.right, focused.bottom - 1 }, selected, grid));
    EXPECT_TRUE(CheckeredLine(
        shot, { focused.left, focused.top }, { focused.left, focused.bottom }, selected));
    // Row 5 selected in a list with the focus: the same colours, no frame.
    EXPECT_TRUE(RowFilled(shot, list, 5, selected, selected_text));
    RECT other = RowRect(list, 5);
    // A strip one pixel high along the top edge. A frame would add a second colour to it, so a set
    // of exactly one colour proves there is none.
    RECT top_edge { other.left, other.top, other.right, other.top + 1 };
    EXPECT_EQ(ColorsIn(shot, top_edge, grid), std::set<COLORREF> { selected });
    for (int row : VisibleRows(list)) {
        if (row != 3 && row != 5) {
            EXPECT_TRUE(RowColouredAsInserted(shot, list, row, row));
        }
    }
}

TEST_F(SetCommand, FocusOnASelectedRowKeepsItsSelection)
{
    Session session;
    Result result = session.run(
        SetState(kSelect, "4") + SetState(kFocus, "4") + DumpTo("d.json") + ShotTo("s.png"));
    EXPECT_TRUE(EndedCleanly(result));
    Json dump = session.json("d.json");
    const Json& list = Ctl(dump, kList);
    // Row 4 holds 3, which is selected (2) plus focused (1): setting the focus adds its mark and
    // leaves the other in place.
    EXPECT_EQ(States(list), (std::vector<int> { 0, 0, 0, 0, 3, 0, 0, 0, 0, 0 }));
    gdi::Bitmap shot = session.png("s.png");
    EXPECT_TRUE(RowFilled(shot, list, 4, kClassicActiveCaption, kClassicHighlightText));
    RECT r = RowRect(list, 4);
    EXPECT_TRUE(CheckeredLine(
        shot, { r.left, r.top }, { r.right, r.top }, kClassicActiveCaption, GridColumns(list)));
}

TEST_F(SetCommand, FocusWithoutARowOnlyMovesTheKeyboardFocus)
{
    Session session;
    // 4294967295 is 2^32 - 1 and arrives as row -1, which names no single row. No row gets the
    // mark, yet the list still takes the keyboard focus.
    Result result = session.run(ShotTo("before.png") + SetState(kFocus, "4294967295")
        + DumpTo("d.json") + ShotTo("after.png"));
    EXPECT_TRUE(EndedCleanly(result));
    Json dump = session.json("d.json");
    const Json& list = Ctl(dump, kList);
    EXPECT_EQ(States(list), std::vector<int>(10, 0));
    EXPECT_EQ(dump["focus"], list["hwnd"]);
    EXPECT_TRUE(
        SameArea(session.png("before.png"), session.png("after.png"), RectOf(list["rect"])));
}

TEST_F(SetCommand, LeavingTheListRedrawsTheMarkedRowsAsAListWithoutFocus)
{
    Session session;
    // A click into the row number field takes the focus off the list after both marks are set.
    Result result = session.run(SetState(kSelect, "5") + SetState(kFocus, "3") + Press(kStateRow)
        + DumpTo("d.json") + ShotTo("s.png"));
    EXPECT_TRUE(EndedCleanly(result));
    Json dump = session.json("d.json");
    const Json& list = Ctl(dump, kList);
    EXPECT_EQ(dump["focus"], Ctl(dump, kStateRow)["hwnd"]);
    // The states are the same as while the list had the focus. Losing it changes how the rows are
    // drawn, not what they are marked with.
    EXPECT_EQ(States(list), (std::vector<int> { 0, 0, 0, 1, 0, 2, 0, 0, 0, 0 }));
    gdi::Bitmap shot = session.png("s.png");
    // The focused row that is not selected is drawn as any other row, the selected one grey.
    EXPECT_TRUE(RowColouredAsInserted(shot, list, 3, 3));
    EXPECT_TRUE(RowFilled(shot, list, 5, kClassicInactiveCaption, kClassicInactiveCaptionText));
}

TEST_F(SetCommand, NormalClearsBothMarksAndAnUnknownRowChangesNothing)
{
    Session session;
    // Row 6 goes from 2 to 3 and then to 0, so one reset clears both marks. Next come row 10, one
    // past the last, and -1, tried on a list with no marks left.
    Result result = session.run(SetState(kSelect, "6") + SetState(kFocus, "6")
        + SetState(kNormal, "6") + DumpTo("cleared.json") + SetState(kSelect, "10")
        + SetState(kNormal, "4294967295") + DumpTo("unknown.json"));
    EXPECT_TRUE(EndedCleanly(result));
    EXPECT_EQ(States(Ctl(session.json("cleared.json"), kList)), std::vector<int>(10, 0));
    Json unknown = session.json("unknown.json");
    EXPECT_EQ(States(Ctl(unknown, kList)), std::vector<int>(10, 0));
    // A row number that does not exist brings up no message box here either.
    EXPECT_TRUE(Popups(unknown).empty());
}

}
}
