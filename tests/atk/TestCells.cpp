// The list's cells as the accessibility bridge shows them, asked as the ATK bridge asks
// for a client: made on demand and kept only while lately asked for, following their
// rows, in their place under their header, with their own colours and the ones shown.
#include "listctrl/ListFixture.h"

#include "host/atk/internal/Accessible.h"
#include "host/atk/internal/Events.h"
#include "host/atk/internal/Registry.h"
#include "support/LiveHeap.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace host::atk;
using C = DistinctSysColors;

// Questions a list window's accessible table and its cells through the public ATK calls, and
// checks how long cells live, where they are and what they say. The fixture builds a list of three
// columns, sets the application root and starts the events that keep the objects in step with the
// list. Tests reach the table through table() and take cells through cell(); each cell comes with
// a reference that the test must release. The static helpers turn ATK's answers into plain values
// that can be compared.
class Cells : public ::testing::Test {
protected:
    Cells()
        : window(3)
    {
        window.add_columns({ 90, 70, 50 });
        SetRoot(NewApplication("Prismrow"));
        StartEvents();
    }
    ~Cells() override
    {
        // The destructor's body runs before the members go, so the window still exists while the
        // events stop and the objects are forgotten.
        StopEvents();
        ForgetAll();
    }

    // The tests never release what this returns, unlike the result of cell().
    AtkObject* table() { return ObjectOf(window.hwnd()); }
    // A reference of the caller's, as a client's bridge holds one while it answers.
    AtkObject* cell(int row, int column)
    {
        return atk_table_ref_at(ATK_TABLE(table()), row, column);
    }
    static std::string name(AtkObject* object)
    {
        const char* text = atk_object_get_name(object);
        // ATK may answer null for an object without a name, and a std::string cannot be built from
        // null.
        return text ? text : "";
    }
    static std::string description(AtkObject* object)
    {
        const char* text = atk_object_get_description(object);
        return text ? text : "";
    }
    static bool defunct(AtkObject* object)
    {
        // The state set arrives with a reference of its own, so it is released once the question
        // is answered.
        AtkStateSet* states = atk_object_ref_state_set(object);
        bool gone = atk_state_set_contains_state(states, ATK_STATE_DEFUNCT);
        g_object_unref(states);
        return gone;
    }
    static std::pair<int, int> place(AtkObject* object)
    {
        // Neither a real position nor the -1 that a defunct cell reports, so an answer that was
        // never written shows up.
        int row = -2, column = -2;
        atk_table_cell_get_position(ATK_TABLE_CELL(object), &row, &column);
        return { row, column };
    }
    static std::map<std::string, std::string> attributes(AtkObject* object)
    {
        std::map<std::string, std::string> found;
        // The set belongs to the caller; names and values are copied into the map before it is
        // freed.
        AtkAttributeSet* set = atk_text_get_default_attributes(ATK_TEXT(object));
        for (GSList* i = set; i; i = i->next) {
            auto* attribute = static_cast<AtkAttribute*>(i->data);
            found[attribute->name] = attribute->value;
        }
        atk_attribute_set_free(set);
        return found;
    }

    // Declared before window, so the colours are in place before the window is built and last
    // until it has gone.
    C colors;
    ListWindow window;
};

// Walks every child as a client's GetChildren does, each held only while it is read.
void walk(AtkObject* table)
{
    int count = atk_object_get_n_accessible_children(table);
    for (int i = 0; i < count; ++i) {
        AtkObject* child = atk_object_ref_accessible_child(table, i);
        ASSERT_NE(child, nullptr) << i;
        ASSERT_NE(atk_object_get_name(child), nullptr);
        g_object_unref(child);
    }
}

TEST_F(Cells, WalkedOverAndOverInALongListHoldABoundedMemory)
{
    constexpr int kRows = 100000;
    window.add_rows(kRows);
    // Three headers and three cells for each row: 3 * 100001 = 300003 children.
    ASSERT_EQ(atk_object_get_n_accessible_children(table()), 3 * (kRows + 1));
    auto before = test::live_heap_bytes();
    if (!before)
        GTEST_SKIP() << "this build cannot count the heap";
    // The first walk may also pay for things allocated once. The two that follow show whether
    // memory grows with each pass.
    walk(table());
    size_t after_one = *test::live_heap_bytes();
    walk(table());
    walk(table());
    size_t after_three = *test::live_heap_bytes();
    // A cell kept for every one of the 300 003 children is 100 MB and more.
    EXPECT_LT(after_one - *before, 4u << 20) << "one walk";
    // The sizes are unsigned, so a heap that shrank would wrap to a huge difference; the condition
    // turns that into 0. The limits are 4 MiB for the first walk and 64 KiB for the other two
    // together.
    EXPECT_LT(after_three > after_one ? after_three - after_one : 0, 64u << 10) << "two more";
    // The last row's cells are still right.
    AtkObject* last = cell(kRows - 1, 2);
    EXPECT_EQ(name(last), "r99999c2");
    g_object_unref(last);
}

TEST_F(Cells, KeptOnesFollowTheirRowsAndGoWithThem)
{
    window.add_rows(10);
    AtkObject* five = cell(5, 1);
    AtkObject* seven = cell(7, 2);
    AtkObject* nine = cell(9, 0);
    CStringArray texts;
    texts.Add("new");
    texts.Add("new1");
    texts.Add("new2");
    // Rows from 2 on move down by one, so the held cells now stand in rows 6, 8 and 10.
    ASSERT_EQ(window.list.InsertRow(&texts, 2), 2);
    EXPECT_EQ(place(five), std::make_pair(6, 1));
    EXPECT_EQ(name(five), "r5c1");
    AtkObject* again = cell(6, 1);
    EXPECT_EQ(again, five) << "one object per cell while it is kept";
    g_object_unref(again);
    // Row 6 is the former row 5, so this removes the row under five and moves the other two back
    // up to 7 and 9.
    ASSERT_TRUE(window.list.DeleteRow(6));
    EXPECT_TRUE(defunct(five));
    EXPECT_EQ(place(five), std::make_pair(-1, -1));
    ASSERT_TRUE(window.list.DeleteRow(0));
    // Over the three changes seven went from row 7 to 8, 7 and 6, and nine from 9 to 10, 9 and 8,
    // while the cell keeps its original text.
    EXPECT_EQ(place(seven), std::make_pair(6, 2));
    EXPECT_EQ(name(seven), "r7c2");
    EXPECT_EQ(place(nine), std::make_pair(8, 0));
    EXPECT_FALSE(defunct(seven));
    // A defunct cell still needs its reference released; losing the row does not free the object.
    for (AtkObject* held : { five, seven, nine })
        g_object_unref(held);
}

TEST_F(Cells, OneLetGoOfPastTheBoundAnswersNothingAndItsPlaceGetsANewOne)
{
    window.add_rows(2000);
    AtkObject* first = cell(0, 0);
    // The walk asks for 3 * 2001 = 6003 children, enough to push the first cell out of those being
    // followed although the test still holds it.
    walk(table());
    EXPECT_TRUE(defunct(first)) << "a held cell no longer followed must not answer for its old row";
    EXPECT_EQ(place(first), std::make_pair(-1, -1));
    AtkObject* again = cell(0, 0);
    // The old object is still held, so its address cannot have been reused and a different pointer
    // proves a new object.
    EXPECT_NE(again, first);
    EXPECT_EQ(name(again), "r0c0");
    EXPECT_FALSE(defunct(again));
    g_object_unref(again);
    g_object_unref(first);
}

TEST_F(Cells, TellTheirPlaceTheirHeaderAndTheirTable)
{
    window.add_rows(4);
    AtkObject* sub2 = cell(3, 2);
    EXPECT_EQ(place(sub2), std::make_pair(3, 2));
    int row = 0, column = 0, rows = 0, columns = 0;
    EXPECT_TRUE(
        atk_table_cell_get_row_column_span(ATK_TABLE_CELL(sub2), &row, &column, &rows, &columns));
    // Both spans are 1: a cell covers only itself.
    EXPECT_EQ(std::make_tuple(row, column, rows, columns), std::make_tuple(3, 2, 1, 1));
    GPtrArray* headers = atk_table_cell_get_column_header_cells(ATK_TABLE_CELL(sub2));
    ASSERT_EQ(headers->len, 1u);
    EXPECT_EQ(name(ATK_OBJECT(g_ptr_array_index(headers, 0))), "Sub2");
    g_ptr_array_unref(headers);
    headers = atk_table_cell_get_row_header_cells(ATK_TABLE_CELL(sub2));
    // Having no row header gives an empty array and not null, and it is released like the other.
    EXPECT_EQ(headers->len, 0u);
    g_ptr_array_unref(headers);
    AtkObject* owner = atk_table_cell_get_table(ATK_TABLE_CELL(sub2));
    EXPECT_EQ(owner, table());
    g_object_unref(owner);
    g_object_unref(sub2);
    // The headers come first among the children, each in its column.
    AtkTable* cells = ATK_TABLE(table());
    for (int c = 0; c < 3; ++c) {
        AtkObject* header = atk_object_ref_accessible_child(table(), c);
        // The child list and the column header call must lead to the same object, so the pointers
        // are compared.
        EXPECT_EQ(header, atk_table_get_column_header(cells, c));
        EXPECT_EQ(atk_table_get_column_at_index(cells, c), c);
        // A header has a column but no row.
        EXPECT_EQ(atk_table_get_row_at_index(cells, c), -1);
        g_object_unref(header);
    }
    // Cells are numbered row by row after the headers: (3, 2) is 3 + 3 * 3 + 2 = 14, the last of
    // 15 children, and 14 % 3 gives column 2.
    EXPECT_EQ(atk_table_get_column_at_index(cells, atk_table_get_index_at(cells, 3, 2)), 2);
    EXPECT_EQ(atk_table_get_column_at_index(cells, 3 * 5), -1) << "past the last cell";
}

TEST_F(Cells, DescribeTheirColoursAndTheFirstOneTheRows)
{
    window.add_rows(3);
    for (int row = 0; row < 3; ++row) { // the colours a new row shows off, away
        window.list.SetCellBackground(DEF_BACKGROUND, row, 0);
        window.list.SetCellTextColor(DEF_TEXT, row, 0);
    }
    window.list.SetCellBackground(RED, 1, 1);
    window.list.SetCellTextColor(WHITE, 1, 1);
    window.list.SetCellTextColor(BLUE, 1, 2);
    window.list.SetItemText(1, 2, "");
    // Column 0 also speaks for its row: in row 1 it joins what columns 1 and 2 say, while a cell
    // with default colours says nothing.
    struct Case {
        int row, column;
        std::string description;
    } cases[] = {
        { 1, 1, "background RED text WHITE" },
        { 1, 2, "text BLUE" },
        // A cell without text is told by its column.
        { 1, 0, "r1c1 background RED text WHITE, Sub2 text BLUE" },
        { 0, 0, "" },
        { 0, 1, "" },
    };
    for (const Case& c : cases) {
        AtkObject* object = cell(c.row, c.column);
        EXPECT_EQ(description(object), c.description) << c.row << "," << c.column;
        g_object_unref(object);
    }
}

TEST_F(Cells, TellTheirOwnColoursApartFromTheOnesShown)
{
    window.add_rows(3);
    window.list.SetCellBackground(RED, 1, 1);
    window.list.SetCellTextColor(WHITE, 1, 1);
    AtkObject* red = cell(1, 1);
    const std::map<std::string, std::string> own
        = { { "bg-color", "255,0,0" }, { "fg-color", "255,255,255" },
              { "drawn-bg-color", "255,0,0" }, { "drawn-fg-color", "255,255,255" } };
    // While the row is not selected, the drawn colours are the cell's own.
    EXPECT_EQ(attributes(red), own);
    window.list.SetFocus();
    window.list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    auto highlighted = own;
    // Only the drawn pair changes with the selection; bg-color and fg-color go on reporting what
    // was set on the cell.
    highlighted["drawn-bg-color"] = "10,40,140";
    highlighted["drawn-fg-color"] = "240,230,90";
    // Ties the numbers written as text above to the fixture's colours, so a changed palette fails
    // here and not as a wrong answer from the cell.
    ASSERT_EQ(C::kSelBackground, RGB(10, 40, 140));
    ASSERT_EQ(C::kSelText, RGB(240, 230, 90));
    EXPECT_EQ(attributes(red), highlighted);
    g_object_unref(red);
}

// Asked over and over while no message loop reaches its idle step, as the bridge
// answers a client inside the host's wait.
TEST_F(Cells, ColourQuestionsKeepNoMemory)
{
    window.add_rows(3);
    window.list.SetFocus();
    window.list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    AtkObject* cells[] = { cell(0, 0), cell(1, 1), cell(2, 2) };
    // One round before measuring, so that what is allocated on first use is not taken for growth.
    for (AtkObject* object : cells)
        attributes(object);
    auto before = test::live_heap_bytes();
    if (!before)
        GTEST_SKIP() << "this build cannot count the heap";
    for (int i = 0; i < 1000; ++i)
        attributes(cells[i % 3]);
    // Exact equality: even a small block kept for each question would show after 1000 of them.
    EXPECT_EQ(*test::live_heap_bytes(), *before);
    for (AtkObject* object : cells)
        g_object_unref(object);
}

}
