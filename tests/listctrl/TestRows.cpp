// Rows and their colour records: insert positions, the demonstration colouring, the
// colour setters' bounds, deleting rows, and freeing every record with the window.
#include "ListFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

CStringArray Texts(std::initializer_list<const char*> texts)
{
    CStringArray array;
    for (const char* text : texts)
        array.Add(text);
    return array;
}

// The defaulted comparison lets EXPECT_EQ check whole vectors of cells at once, both colours of
// each.
struct Cell {
    ColorIndex background, text;
    bool operator==(const Cell&) const = default;
};

// Copies the record's two parallel arrays into values, so a snapshot taken before a call can still
// be compared after the record has changed.
std::vector<Cell> CellsOf(const CRowColors& colors)
{
    std::vector<Cell> cells;
    for (int c = 0; c < colors.m_nCount; c++)
        cells.push_back({ colors.m_pBackground[c], colors.m_pText[c] });
    return cells;
}

// The coloured cell of a row inserted at index r, with the palette's names.
struct Colouring {
    int r;
    int column;
    ColorIndex background, text;
};

// Rows 0 to 2 are coloured in column 0, rows 3 to 6 in column 1 and rows from 7 on in column 2.
// The colours start over after 16 rows while the column does not: row 16 has the colours of row 0
// and row 23 those of row 7, both in column 2.
const Colouring kColouring[] = {
    { 0, 0, BLUE, RED },
    { 1, 0, GREEN, MANGENTA },
    { 2, 0, CYAN, YELLOW },
    { 3, 1, RED, WHITE },
    { 4, 1, MANGENTA, DARKBLUE },
    { 5, 1, YELLOW, DARKGREEN },
    { 6, 1, WHITE, BLUEGREEN },
    { 7, 2, DARKBLUE, DEF_TEXT },
    { 8, 2, DARKGREEN, DEF_SELBACKGROUND },
    { 9, 2, DEF_BACKGROUND, DEF_SELTEXT },
    { 10, 2, DEF_TEXT, DEF_DESELBACKGROUND },
    { 16, 2, BLUE, RED },
    { 23, 2, DARKBLUE, DEF_TEXT },
};

// Builds what CellsOf should give for a row of nColumns cells: defaults everywhere except the
// coloured cell. A column at or past nColumns leaves only defaults, as with column 2 in a record
// of two.
std::vector<Cell> Expected(const Colouring& c, int nColumns)
{
    std::vector<Cell> cells(nColumns, Cell { DEF_BACKGROUND, DEF_TEXT });
    if (c.column < nColumns)
        cells[c.column] = { c.background, c.text };
    return cells;
}

TEST(InsertRow, ColoursOneCellAfterTheIndexItWasInsertedAt)
{
    ListWindow window(3);
    window.add_columns({ 100, 100, 100 });
    // The last entry of kColouring is row 23, so at least 24 rows are needed.
    window.add_rows(24);
    for (const Colouring& c : kColouring) {
        SCOPED_TRACE("row " + std::to_string(c.r));
        CRowColors* colors = window.list.GetRowColors(c.r);
        ASSERT_NE(colors, nullptr);
        EXPECT_EQ(colors->m_nCount, 3);
        EXPECT_EQ(colors->m_dwUserData, 0u);
        EXPECT_EQ(CellsOf(*colors), Expected(c, 3));
        EXPECT_EQ(
            window.list.GetItemText(c.r, 0), CString(("r" + std::to_string(c.r) + "c0").c_str()));
    }
}

TEST(InsertRow, ARecordWithoutTheColouredColumnKeepsTheDefaults)
{
    // Two columns: rows from 7 on would colour column 2, which the record lacks.
    ListWindow window(2);
    window.add_columns({ 100, 100 });
    window.add_rows(8);
    // Row 3 colours column 1, which two columns still include. For row 7 the colours given here do
    // not matter: 2 < 2 fails in Expected, so they are dropped.
    EXPECT_EQ(CellsOf(*window.list.GetRowColors(3)), Expected({ 3, 1, RED, WHITE }, 2));
    EXPECT_EQ(CellsOf(*window.list.GetRowColors(7)), Expected({ 7, 2, 0, 0 }, 2));
}

// The number of rows present first, the position passed to InsertRow, and the index the new row
// must get.
struct PositionCase {
    int existing;
    int position;
    int expected;
};

// Positions beyond the count, taken as unsigned, append: every negative one included.
const PositionCase kPositions[] = {
    { 0, -1, 0 },
    { 3, -1, 3 },
    { 3, -7, 3 },
    { 3, INT_MIN, 3 },
    { 3, 5, 3 },
    { 3, 3, 3 },
    { 3, 1, 1 },
    { 10, 0, 0 },
};

TEST(InsertRow, PositionsOutsideTheRowsAppend)
{
    for (const PositionCase& c : kPositions) {
        SCOPED_TRACE(
            "position " + std::to_string(c.position) + " on " + std::to_string(c.existing));
        ListWindow window(3);
        window.add_columns({ 100, 100, 100 });
        window.add_rows(c.existing);
        // Both the record pointers and their contents are kept. The pointers show that a record
        // moves along with its row, the contents that the insertion does not colour the old rows
        // anew for their new index.
        std::vector<CRowColors*> before;
        std::vector<std::vector<Cell>> beforeCells;
        for (int r = 0; r < c.existing; r++) {
            before.push_back(window.list.GetRowColors(r));
            beforeCells.push_back(CellsOf(*before.back()));
        }

        CStringArray texts = Texts({ "new", "new1", "new2" });
        // An assertion, because the reads below use the expected index and would look at the wrong
        // row otherwise.
        ASSERT_EQ(window.list.InsertRow(&texts, c.position), c.expected);
        ASSERT_EQ(window.list.GetItemCount(), c.existing + 1);
        EXPECT_EQ(window.list.GetItemText(c.expected, 0), CString("new"));
        EXPECT_EQ(window.list.GetItemText(c.expected, 2), CString("new2"));
        // Coloured for the index it got.
        int column = c.expected <= 2 ? 0 : c.expected <= 6 ? 1 : 2;
        // For the small indices in kPositions the background is the index plus 7 and the text the
        // index plus 10. Row 3 gives 10 and 13, which kColouring names RED and WHITE. The sum does
        // not hold from row 16 on, where the colours start over.
        Colouring expected = { c.expected, column, c.expected + 7, c.expected + 10 };
        EXPECT_EQ(CellsOf(*window.list.GetRowColors(c.expected)), Expected(expected, 3));

        // The other rows keep their own records and colours, shifted past the new one.
        for (int r = 0; r < c.existing; r++) {
            // Inserting at 1 among three rows leaves old row 0 in place and moves old rows 1 and 2
            // to 2 and 3. When the new row is appended, no old row moves.
            int now = r < c.expected ? r : r + 1;
            EXPECT_EQ(window.list.GetRowColors(now), before[r]) << "old row " << r;
            EXPECT_EQ(CellsOf(*before[r]), beforeCells[r]) << "old row " << r;
        }
    }
}

TEST(InsertRow, RefusesNullAndWrongCountsWithoutChangingTheList)
{
    ListWindow window(3);
    window.add_columns({ 100, 100, 100 });
    window.add_rows(2);
    // One text too few and one too many for three columns; InsertRow wants exactly one per column.
    CStringArray two = Texts({ "a", "b" });
    CStringArray four = Texts({ "a", "b", "c", "d" });
    EXPECT_EQ(window.list.InsertRow(nullptr, -1), -1);
    EXPECT_EQ(window.list.InsertRow(&two, -1), -1);
    EXPECT_EQ(window.list.InsertRow(&four, 0), -1);
    EXPECT_EQ(window.list.GetItemCount(), 2);
}

TEST(InsertRow, ARowTheListRefusesGetsNoRecord)
{
    ListWindow window(3);
    window.add_columns({ 100, 100, 100 });
    // Makes the list itself turn the row down, after InsertRow's own checks on the texts have
    // passed.
    window.list.m_bRefuseInsert = true;
    CStringArray texts = Texts({ "a", "b", "c" });
    EXPECT_EQ(window.list.InsertRow(&texts, -1), -1);
    EXPECT_EQ(window.list.GetItemCount(), 0);
    // Nothing is left to free: the leak checker would report a record made for no row.
}

TEST(InsertRow, AFailedStateRequestLeavesTheRowWithItsTextsAndNoRecord)
{
    ListWindow window(3);
    window.add_columns({ 100, 100, 100 });
    window.add_rows(1);
    // This failure comes later than a refused insertion: the row and its texts are already in the
    // list when the state request fails. So -1 does not mean that the row count is unchanged, and
    // the count goes from 1 to 2.
    window.list.m_bRefuseState = true;
    CStringArray texts = Texts({ "a", "b", "c" });
    EXPECT_EQ(window.list.InsertRow(&texts, 0), -1);
    window.list.m_bRefuseState = false;
    ASSERT_EQ(window.list.GetItemCount(), 2);
    EXPECT_EQ(window.list.GetItemText(0, 2), CString("c"));
    // Item data of zero is how a row without a record looks. The row that was there before, now at
    // index 1, keeps its record.
    EXPECT_EQ(window.list.GetItemData(0), 0u);
    EXPECT_NE(window.list.GetRowColors(1), nullptr);
}

// The expected value is the setter's result and also tells whether a colour is stored and the row
// redrawn.
struct SetterCase {
    const char* name;
    int row;
    int column;
    BOOL expected;
};

// With three rows and three columns, index 2 is the last valid one and 3 the first outside.
// INT_MIN has the bit pattern of unsigned 2^31, hence the name of the last case.
const SetterCase kSetterCases[] = {
    { "first cell", 0, 0, TRUE },
    { "last cell", 2, 2, TRUE },
    { "column 3", 1, 3, FALSE },
    { "column -1", 1, -1, FALSE },
    { "row beyond", 3, 0, FALSE },
    { "row -1", -1, 0, FALSE },
    { "row 2^31", INT_MIN, 0, FALSE },
};

TEST(CellColours, SettersStoreAnyIndexInsideTheRecordOnly)
{
    for (const SetterCase& c : kSetterCases) {
        for (bool text : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (text ? ", text" : ", background"));
            ListWindow window(3);
            window.add_columns({ 100, 100, 100 });
            window.add_rows(3);
            // Painting first clears the update region left by the insertions. Without it the
            // update rectangle checked below could come from them and not from the setter.
            window.paint();
            std::vector<std::vector<Cell>> before;
            for (int r = 0; r < 3; r++)
                before.push_back(CellsOf(*window.list.GetRowColors(r)));
            int drawn = window.list.m_nDrawItems;

            // -1 lies outside the palette; it is stored all the same.
            BOOL result = text ? window.list.SetCellTextColor(-1, c.row, c.column)
                               : window.list.SetCellBackground(-1, c.row, c.column);
            EXPECT_EQ(result, c.expected);
            if (c.expected) {
                // The member pointer picks the one field the setter may change, so the comparison
                // below also catches a setter that writes the other colour or another cell.
                before[c.row][c.column].*(text ? &Cell::text : &Cell::background) = -1;
                // The row is asked to be drawn again; nothing else is.
                RECT update;
                // FALSE asks for no background erase, and reading the rectangle does not validate
                // it, so the paint below still has the row to draw.
                ASSERT_TRUE(::GetUpdateRect(window.hwnd(), &update, FALSE));
                CRect row = window.list.GetRowRect(c.row, TRUE);
                EXPECT_TRUE(update.top <= row.top && update.bottom >= row.bottom)
                    << update << " " << row;
            }
            for (int r = 0; r < 3; r++)
                EXPECT_EQ(CellsOf(*window.list.GetRowColors(r)), before[r]) << "row " << r;
            window.paint();
            // One item more when a colour was stored, since only that row is invalid, and none
            // when the setter refused.
            EXPECT_EQ(window.list.m_nDrawItems, drawn + (c.expected ? 1 : 0));
        }
    }
}

TEST(CellColours, ARowWithoutARecordTakesNoColour)
{
    ListWindow window(3);
    window.add_columns({ 100, 100, 100 });
    // Inserted through the plain list call and not through InsertRow, so the row gets no record.
    window.list.InsertItem(0, "bare");
    EXPECT_EQ(window.list.GetRowColors(0), nullptr);
    EXPECT_FALSE(window.list.SetCellBackground(RED, 0, 0));
    EXPECT_FALSE(window.list.SetCellTextColor(RED, 0, 0));
}

TEST(DeleteRow, Results)
{
    ListWindow window(3);
    window.add_columns({ 100, 100, 100 });
    window.add_rows(3);
    window.list.InsertItem(3, "bare"); // a row without a record
    // Four rows exist, 0 to 3, so 4 is the first index past the end and gives FALSE. A negative
    // index gives TRUE though no row goes, and so does row 3, which has no record and stays. TRUE
    // is therefore no proof of a deletion, which is why the count is checked as well.
    EXPECT_FALSE(window.list.DeleteRow(4)); // the row count
    EXPECT_FALSE(window.list.DeleteRow(INT_MAX));
    EXPECT_TRUE(window.list.DeleteRow(-1));
    EXPECT_TRUE(window.list.DeleteRow(INT_MIN));
    EXPECT_TRUE(window.list.DeleteRow(3)); // no record: stays
    EXPECT_EQ(window.list.GetItemCount(), 4);

    CRowColors* second = window.list.GetRowColors(1);
    std::vector<Cell> secondCells = CellsOf(*second);
    EXPECT_TRUE(window.list.DeleteRow(0));
    ASSERT_EQ(window.list.GetItemCount(), 3);
    // The same record, not an equal copy, must now be found at row 0.
    EXPECT_EQ(window.list.GetRowColors(0), second);
    EXPECT_EQ(CellsOf(*second), secondCells);
    EXPECT_EQ(window.list.GetItemText(0, 0), CString("r1c0"));
}

TEST(DeleteRow, PutsTheSavedItemDataBackBeforeTheRowGoes)
{
    ListWindow window(3);
    window.add_columns({ 100, 100, 100 });
    window.add_rows(2);
    CountRecords(window.list);
    // A recognisable value in the record's saved item data, to be found again in the item itself
    // at deletion.
    window.list.GetRowColors(1)->m_dwUserData = 0x5A5A;
    // Starts at a value that is neither empty item data nor the marker, so the check fails if the
    // hook is not reached.
    DWORD_PTR dataWhenDeleted = 1;
    // Runs when LVM_DELETEITEM gets to the list's default processing. The row still exists at that
    // moment, so its item data can be read and must already be the saved value instead of the
    // record pointer.
    window.list.m_onDefault = [&](UINT message, WPARAM wParam, LPARAM) {
        if (message == LVM_DELETEITEM)
            dataWhenDeleted = window.list.GetItemData(static_cast<int>(wParam));
    };
    EXPECT_TRUE(window.list.DeleteRow(1));
    EXPECT_EQ(dataWhenDeleted, 0x5A5Au);
    EXPECT_EQ(CountedRowColors::s_nLive, 1);
    // The hook refers to a local that is destroyed before the window is, so it has to be removed
    // while that local still exists.
    window.list.m_onDefault = nullptr;
}

TEST(DeleteAllRows, RemovesRowsWithAndWithoutRecords)
{
    ListWindow window(3);
    window.add_columns({ 100, 100, 100 });
    window.list.InsertItem(0, "bare");
    window.add_rows(3);
    window.list.InsertItem(2, "bare");
    // Six rows now, three of them without a record. DeleteRow leaves such rows in place, so
    // calling it row by row would not empty this list.
    window.list.InsertItem(5, "bare");
    CountRecords(window.list);
    ASSERT_EQ(CountedRowColors::s_nLive, 3);
    EXPECT_TRUE(window.list.DeleteAllRows());
    EXPECT_EQ(window.list.GetItemCount(), 0);
    EXPECT_EQ(CountedRowColors::s_nLive, 0);
    EXPECT_TRUE(window.list.DeleteAllRows());
}

TEST(OnDestroy, FreesEveryRecordBeforeTheDefaultProcessing)
{
    auto window = std::make_unique<ListWindow>(3);
    window->add_columns({ 100, 100, 100 });
    window->add_rows(10);
    window->list.InsertItem(4, "bare");
    CountRecords(window->list);
    ASSERT_EQ(CountedRowColors::s_nLive, 10);

    // Both start at -1, so a hook that does not see WM_DESTROY cannot pass for an empty list.
    int rowsAtDefault = -1, liveAtDefault = -1;
    window->list.m_onDefault = [&](UINT message, WPARAM, LPARAM) {
        // Only WM_DESTROY is recorded; the LVM_GETITEMCOUNT sent below must not set the values
        // again.
        if (message != WM_DESTROY)
            return;
        rowsAtDefault = static_cast<int>(window->list.SendMessage(LVM_GETITEMCOUNT));
        liveAtDefault = CountedRowColors::s_nLive;
    };
    // Destroying the parent destroys the list as its child, which is how WM_DESTROY reaches the
    // list here.
    window->parent.DestroyWindow();
    EXPECT_EQ(rowsAtDefault, 0);
    EXPECT_EQ(liveAtDefault, 0);
    EXPECT_EQ(CountedRowColors::s_nLive, 0);
    // The hook uses the window and two locals, so it is dropped before the window object is
    // released.
    window->list.m_onDefault = nullptr;
    window.reset();
}

}
