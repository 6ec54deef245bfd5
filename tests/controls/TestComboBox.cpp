// The drop-down list combo box: its items, keyboard choice, the drop-down list with
// the mouse and the keyboard, and its behaviour inside a dialog.
#include "TestEditComboSupport.h"

#include "controls/Controls.h"
#include "controls/commctrl.h"
#include "support/QueuedInputHost.h"
#include "user/Resources.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace edit_combo_test;

namespace {

// Drives a drop-down list combo box the way a program and a user would, through CB_ messages and
// injected mouse and keyboard input, and checks the outcome. Before a test body runs, the fixture
// builds a parent that records notifications and a focused combo box holding these colours with
// item 1 chosen, then forgets what the setup itself notified. Injected input takes effect once the
// messages are pumped, so tests inject, pump and then look at the selection, the separate
// top-level "ComboLBox" window, the mouse capture and the recorded codes. The order and case of
// the colours matter: GREEN, GRAY and gold share a first letter, and so do BLUE and BLACK.
const char* const colors[] = { "RED", "GREEN", "GRAY", "BLUE", "YELLOW", "gold", "WHITE", "BLACK" };
// Must equal the length of `colors`. Tests also use it as the first index past the end and
// `color_count - 1` as the last item.
constexpr int color_count = 8;
constexpr int combo_id = 300;

// SendMessage returns after the message has been handled, so a result can be checked without
// pumping; only posted work and injected input need `pump()`.
LRESULT send(HWND combo, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return SendMessage(combo, message, wParam, lParam);
}

LPARAM text_param(const char* text) { return reinterpret_cast<LPARAM>(text); }

// Gives CB_ERR, which is -1, when nothing is chosen.
int current(HWND combo) { return static_cast<int>(send(combo, CB_GETCURSEL)); }
bool dropped(HWND combo) { return send(combo, CB_GETDROPPEDSTATE) != 0; }

std::string item_text(HWND combo, int index)
{
    // `index` must be an existing item: a CB_ERR length would turn into an enormous string size.
    // The length leaves out the terminating zero, which CB_GETLBTEXT writes into the slot
    // std::string keeps after its last character.
    std::string text(send(combo, CB_GETLBTEXTLEN, index), '\0');
    send(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    return text;
}

std::vector<std::string> items_of(HWND combo)
{
    std::vector<std::string> items;
    for (int i = 0; i < send(combo, CB_GETCOUNT); ++i)
        items.push_back(item_text(combo, i));
    return items;
}

// The visible drop-down list, if any.
HWND drop_list()
{
    HWND found = nullptr;
    // The lambda captures nothing, because it has to convert to a plain callback; the address of
    // the result travels through the LPARAM instead.
    EnumWindows(
        [](HWND hwnd, LPARAM found) {
            char name[16] = {};
            GetClassName(hwnd, name, sizeof name);
            if (std::string(name) == "ComboLBox" && IsWindowVisible(hwnd))
                *reinterpret_cast<HWND*>(found) = hwnd;
            // TRUE keeps the enumeration going, so if several lists were visible the last one
            // enumerated would be returned. Tests that use two combo boxes close the first list
            // before opening the second.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// Counts hidden lists as well as visible ones, so zero proves that the list windows are gone and
// not merely hidden as `drop_list` would report.
int list_windows()
{
    int n = 0;
    EnumWindows(
        [](HWND hwnd, LPARAM n) {
            char name[16] = {};
            GetClassName(hwnd, name, sizeof name);
            *reinterpret_cast<int*>(n) += std::string(name) == "ComboLBox";
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&n));
    return n;
}

// In screen coordinates, so rectangles of the combo box and of its list can be compared directly.
RECT window_rect(HWND hwnd)
{
    RECT rect {};
    GetWindowRect(hwnd, &rect);
    return rect;
}

RECT client_rect(HWND hwnd)
{
    RECT rect {};
    GetClientRect(hwnd, &rect);
    return rect;
}

// The height of a list row. Index -1 would ask for the height of the field's own item, which is 2
// pixels more.
int item_height(HWND combo) { return static_cast<int>(send(combo, CB_GETITEMHEIGHT, 0)); }

// The middle of row `row` of the open list, in its client coordinates.
POINT row_point(HWND combo, int row)
{
    int height = item_height(combo);
    // `row` counts from the top visible row, not from the first item. With rows 16 pixels high,
    // row 2 gives y = 2 * 16 + 8 = 40.
    return { 10, row * height + height / 2 };
}

// The scroll bar counts in items, so its position is the index of the item in the top row.
int scroll_pos(HWND list)
{
    SCROLLINFO info {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(list, SB_VERT, &info);
    return info.nPos;
}

// The middle of the row that shows `item` in the open list.
POINT item_point(HWND combo, HWND list, int item)
{
    // With item 1 in the top row, item 4 is in row 3. Use this instead of `row_point` when the
    // item matters, since a list can open already scrolled.
    return row_point(combo, item - scroll_pos(list));
}

// Gives each test a fresh parent and combo box. Tests that need another box make it with
// `make_combo` under id 301, so that its notifications can be told from those of the first.
class ComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The classes have to be registered before `make_combo` and the tests' edit controls
        // create windows of them.
        RegisterComboBoxClass();
        RegisterEditClass();
        parent = std::make_unique<Parent>();
        // Left, top, right, bottom: 150 wide and 100 high, where 100 is the height with the list
        // open. The geometry and paging tests count on these numbers.
        combo = make_combo({ 10, 10, 160, 110 });
        fill(combo);
        send(combo, CB_SETCURSEL, 1);
        SetFocus(combo);
        pump();
        // Taking the focus sends CBN_SETFOCUS; clearing here lets tests compare the whole record
        // with what they caused themselves.
        parent->notifications.clear();
    }
    // Destroys the windows while `host` still exists.
    void TearDown() override { parent.reset(); }

    // The bottom of `rect` limits the open list; the closed field takes its height from the font.
    HWND make_combo(RECT rect, DWORD style = 0, int id = combo_id)
    {
        return parent->add(
            "COMBOBOX", WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | style, rect, id);
    }
    // `n` may not exceed `color_count`. Static, so that a notification handler without captures
    // can call it too.
    static void fill(HWND combo, int n = color_count)
    {
        for (int i = 0; i < n; ++i)
            send(combo, CB_ADDSTRING, 0, text_param(colors[i]));
    }
    // The centre of the combo box's field, in its client coordinates.
    POINT field_point() const
    {
        RECT client = client_rect(combo);
        return { client.right / 2, client.bottom / 2 };
    }
    // The click is a full press and release. ASSERT_TRUE leaves just this helper when it fails,
    // not the calling test.
    void open_with_mouse()
    {
        click(combo, field_point());
        pump();
        ASSERT_TRUE(dropped(combo));
    }

    // Supplies the clock and the queue of timed input. Declared before `parent` so that it is
    // destroyed after it.
    test::QueuedInput host;
    std::unique_ptr<Parent> parent;
    HWND combo = nullptr;
};

// ---- Items

TEST_F(ComboTest, AddInsertDeleteAndReset)
{
    HWND box = make_combo({ 10, 150, 160, 250 }, 0, 301);
    // Without CBS_SORT an added string goes to the end, and the result is its index.
    EXPECT_EQ(send(box, CB_ADDSTRING, 0, text_param("b")), 0);
    EXPECT_EQ(send(box, CB_ADDSTRING, 0, text_param("a")), 1);
    EXPECT_EQ(send(box, CB_INSERTSTRING, 0, text_param("c")), 0);
    // Index -1 appends: "c", "b", "a" are there already, so "d" becomes item 3.
    EXPECT_EQ(send(box, CB_INSERTSTRING, static_cast<WPARAM>(-1), text_param("d")), 3);
    EXPECT_EQ(items_of(box), (std::vector<std::string> { "c", "b", "a", "d" }));

    // The selection follows its item when others come and go before it.
    send(box, CB_SETCURSEL, 2);
    // The list is now c, e, b, a, d, and the chosen "a" has moved from 2 to 3.
    send(box, CB_INSERTSTRING, 1, text_param("e"));
    EXPECT_EQ(current(box), 3);
    // Deleting returns the number of items left, here 4 of 5; "a" moves back to 2.
    EXPECT_EQ(send(box, CB_DELETESTRING, 0), 4);
    EXPECT_EQ(current(box), 2);
    EXPECT_EQ(item_text(box, current(box)), "a");
    // Removes "d", which comes after the chosen item, so the selection index stays.
    send(box, CB_DELETESTRING, 3);
    EXPECT_EQ(current(box), 2);
    // Deleting the chosen item leaves nothing chosen.
    send(box, CB_DELETESTRING, 2);
    EXPECT_EQ(current(box), CB_ERR);

    EXPECT_EQ(send(box, CB_RESETCONTENT), CB_OKAY);
    EXPECT_EQ(send(box, CB_GETCOUNT), 0);
    EXPECT_EQ(current(box), CB_ERR);
}

TEST_F(ComboTest, SortedComboBoxSortsAddedStringsOnly)
{
    HWND box = make_combo({ 10, 150, 160, 250 }, CBS_SORT, 301);
    for (const char* s : { "pear", "Apple", "banana", "apple" })
        send(box, CB_ADDSTRING, 0, text_param(s));
    // "Apple" and "apple" compare equal and keep the order in which they were added.
    EXPECT_EQ(items_of(box), (std::vector<std::string> { "Apple", "apple", "banana", "pear" }));
    // Goes after "banana" at 2 and pushes "pear" from 3 to 4.
    EXPECT_EQ(send(box, CB_ADDSTRING, 0, text_param("cherry")), 3);
    // An explicit index wins over CBS_SORT, so "zebra" lands first.
    send(box, CB_INSERTSTRING, 0, text_param("zebra"));
    EXPECT_EQ(item_text(box, 0), "zebra");
}

// Sorting and finding compare whole characters, letters without case in every alphabet
// that has case: code point order otherwise.
TEST_F(ComboTest, SortingAndFindingTakeWholeCharacters)
{
    HWND box = make_combo({ 10, 150, 160, 250 }, CBS_SORT, 301);
    for (const char* s : { "日本", "Ярослав", "zebra", "Ämter", "яблоко", "Ελλάδα", "ämter" })
        send(box, CB_ADDSTRING, 0, text_param(s));
    // Ignoring case is what puts "яблоко" before "Ярослав": the first letters are equal and "б"
    // precedes "р". By plain code points the capital "Я" would come first.
    EXPECT_EQ(items_of(box),
        (std::vector<std::string> {
            "zebra", "Ämter", "ämter", "Ελλάδα", "яблоко", "Ярослав", "日本" }));
    // "ЯР" must pass over "яблоко" at 4, which shares its first letter, and match "Ярослав" at 5
    // despite the case.
    EXPECT_EQ(send(box, CB_FINDSTRING, static_cast<WPARAM>(-1), text_param("ЯР")), 5);
    EXPECT_EQ(send(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text_param("ελλάδα")), 3);
    EXPECT_EQ(send(box, CB_FINDSTRING, static_cast<WPARAM>(-1), text_param("日")), 6);
}

TEST_F(ComboTest, ErrorsChangeNothing)
{
    // Handed to the failing text requests to show that they write nothing into it.
    char buffer[32] = "untouched";
    RECT* no_rect = nullptr;
    // Index `color_count` is past the end for most of these messages, but inserting there would be
    // a valid append, so the insert case uses `color_count + 1`. Index -1 is an error for deleting
    // or reading text, whereas for inserting it means the end; hence the insert at -2.
    struct {
        const char* name;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        { "text of an item past the end", CB_GETLBTEXT, color_count,
            reinterpret_cast<LPARAM>(buffer) },
        { "text of item -1", CB_GETLBTEXT, static_cast<WPARAM>(-1),
            reinterpret_cast<LPARAM>(buffer) },
        { "text into no buffer", CB_GETLBTEXT, 0, 0 },
        { "length past the end", CB_GETLBTEXTLEN, color_count, 0 },
        { "length of item -1", CB_GETLBTEXTLEN, static_cast<WPARAM>(-1), 0 },
        { "delete past the end", CB_DELETESTRING, color_count, 0 },
        { "delete -1", CB_DELETESTRING, static_cast<WPARAM>(-1), 0 },
        { "insert beyond the end", CB_INSERTSTRING, color_count + 1, text_param("x") },
        { "insert at -2", CB_INSERTSTRING, static_cast<WPARAM>(-2), text_param("x") },
        { "data of a missing item", CB_GETITEMDATA, color_count, 0 },
        { "data for a missing item", CB_SETITEMDATA, color_count, 5 },
        { "find what is not there", CB_FINDSTRING, static_cast<WPARAM>(-1), text_param("purple") },
        { "find without a string", CB_FINDSTRING, static_cast<WPARAM>(-1), 0 },
        { "exact find of a prefix", CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text_param("RE") },
        { "select what is not there", CB_SELECTSTRING, static_cast<WPARAM>(-1),
            text_param("purple") },
        { "height of item -2", CB_GETITEMHEIGHT, static_cast<WPARAM>(-2), 0 },
        { "dropped rectangle into nothing", CB_GETDROPPEDCONTROLRECT, 0,
            reinterpret_cast<LPARAM>(no_rect) },
        { "edit selection of a list", CB_GETEDITSEL, 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case runs on the same combo box, so the checks of count, selection and buffer also
        // catch damage left by an earlier case.
        EXPECT_EQ(send(combo, c.message, c.wParam, c.lParam), CB_ERR);
        EXPECT_EQ(send(combo, CB_GETCOUNT), color_count);
        EXPECT_EQ(current(combo), 1);
        EXPECT_STREQ(buffer, "untouched");
    }
    EXPECT_TRUE(parent->notifications.empty());
}

TEST_F(ComboTest, SetCurSel)
{
    EXPECT_EQ(send(combo, CB_SETCURSEL, 3), 3);
    EXPECT_EQ(current(combo), 3);
    // Out of range reports CB_ERR and clears the selection; so does -1.
    EXPECT_EQ(send(combo, CB_SETCURSEL, color_count), CB_ERR);
    EXPECT_EQ(current(combo), CB_ERR);
    send(combo, CB_SETCURSEL, 2);
    // CB_ERR is the normal answer here although the request to clear the selection is carried out.
    EXPECT_EQ(send(combo, CB_SETCURSEL, static_cast<WPARAM>(-1)), CB_ERR);
    EXPECT_EQ(current(combo), CB_ERR);
    // The window text is that of the chosen item, so it is empty once nothing is chosen.
    EXPECT_EQ(window_text(combo), "");
    // A program's choice notifies nobody.
    EXPECT_TRUE(parent->notifications.empty());

    HWND empty = make_combo({ 10, 150, 160, 250 }, 0, 301);
    EXPECT_EQ(current(empty), CB_ERR);
    // With no items even index 0 is out of range.
    EXPECT_EQ(send(empty, CB_SETCURSEL, 0), CB_ERR);
}

TEST_F(ComboTest, FindAndSelectStrings)
{
    // Prefixes ignore case and the search starts after the given item, wrapping round.
    EXPECT_EQ(send(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), text_param("gr")), 1);
    // The given index is excluded from the start of the search: after GREEN at 1 comes GRAY at 2.
    EXPECT_EQ(send(combo, CB_FINDSTRING, 1, text_param("gr")), 2);
    // Items 3 to 7 hold no "gr", so the search wraps to 0 and finds GREEN at 1.
    EXPECT_EQ(send(combo, CB_FINDSTRING, 2, text_param("gr")), 1);
    EXPECT_EQ(send(combo, CB_FINDSTRING, static_cast<WPARAM>(-1), text_param("GOLD")), 5);
    // An empty prefix matches any item, so the result is simply the one after 6.
    EXPECT_EQ(send(combo, CB_FINDSTRING, 6, text_param("")), 7);
    EXPECT_EQ(send(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text_param("blue")), 3);
    EXPECT_EQ(send(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text_param("BLU")), CB_ERR);

    // Finds by prefix like CB_FINDSTRING and also chooses what it finds, again without notifying
    // the parent.
    EXPECT_EQ(send(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), text_param("ye")), 4);
    EXPECT_EQ(current(combo), 4);
    EXPECT_EQ(window_text(combo), "YELLOW");
    // A search that fails keeps the earlier choice, unlike CB_SETCURSEL with a bad index.
    EXPECT_EQ(send(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), text_param("purple")), CB_ERR);
    EXPECT_EQ(current(combo), 4);
    EXPECT_TRUE(parent->notifications.empty());
}

TEST_F(ComboTest, ItemDataIsPointerSized)
{
    // Needs more than 32 bits; cut to 32 it would come back as 0x56789ABC.
    const ULONG_PTR big = static_cast<ULONG_PTR>(0x123456789ABCull);
    EXPECT_EQ(send(combo, CB_SETITEMDATA, 2, static_cast<LPARAM>(big)), TRUE);
    EXPECT_EQ(static_cast<ULONG_PTR>(send(combo, CB_GETITEMDATA, 2)), big);
    // Data that was not set reads as 0.
    EXPECT_EQ(send(combo, CB_GETITEMDATA, 1), 0);
    send(combo, CB_INSERTSTRING, 0, text_param("first"));
    // The data belongs to the item and moves with it, from index 2 to 3.
    EXPECT_EQ(static_cast<ULONG_PTR>(send(combo, CB_GETITEMDATA, 3)), big);
}

TEST_F(ComboTest, GetTextGivesTheChosenItem)
{
    EXPECT_EQ(window_text(combo), "GREEN");
    char buffer[4] = {};
    // The size includes the terminating zero: 4 bytes hold "GRE" and the zero, and the result
    // counts the 3 characters.
    EXPECT_EQ(send(combo, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 3);
    EXPECT_STREQ(buffer, "GRE");
    EXPECT_EQ(send(combo, WM_GETTEXT, 4, 0), 0);
}

// ---- Geometry

TEST_F(ComboTest, FieldHeightComesFromTheFont)
{
    HDC dc = GetDC(combo);
    // No font is selected into this DC, so these are the metrics of the default font, which the
    // combo box uses until it is given another.
    TEXTMETRIC metrics {};
    GetTextMetrics(dc, &metrics);
    ReleaseDC(combo, dc);
    EXPECT_EQ(item_height(combo), metrics.tmHeight);
    RECT rect = window_rect(combo);
    // For a text height of 16, a list row is 16, the field's item 18 and the whole closed window
    // 24 pixels high.
    EXPECT_EQ(rect.bottom - rect.top, metrics.tmHeight + 8);
    EXPECT_EQ(send(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), metrics.tmHeight + 2);

    // The height given at creation is the height with the list open.
    RECT dropped_rect {};
    EXPECT_TRUE(send(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped_rect)));
    EXPECT_EQ(dropped_rect.top, rect.top);
    // From the creation rectangle: 110 - 10 = 100 high and 160 - 10 = 150 wide.
    EXPECT_EQ(dropped_rect.bottom - dropped_rect.top, 100);
    EXPECT_EQ(dropped_rect.right - dropped_rect.left, 150);

    // So is a height given later; the field keeps its own.
    MoveWindow(combo, 10, 10, 150, 200, TRUE);
    rect = window_rect(combo);
    EXPECT_EQ(rect.bottom - rect.top, metrics.tmHeight + 8);
    send(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped_rect));
    EXPECT_EQ(dropped_rect.bottom - dropped_rect.top, 200);

    // A bigger font makes a taller field.
    HFONT font = CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    send(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    EXPECT_EQ(send(combo, WM_GETFONT), reinterpret_cast<LRESULT>(font));
    rect = window_rect(combo);
    EXPECT_GT(rect.bottom - rect.top, metrics.tmHeight + 8);
    EXPECT_EQ(rect.bottom - rect.top, item_height(combo) + 8);
    // WM_SETFONT does not hand over the font, so the test has to delete it, and the combo box
    // using it must go first.
    DestroyWindow(combo);
    DeleteObject(font);
}

TEST_F(ComboTest, ListIsAsTallAsTheDroppedHeightAllows)
{
    int row = item_height(combo);
    RECT field = window_rect(combo);
    open_with_mouse();
    HWND list = drop_list();
    ASSERT_TRUE(list);
    RECT rect = window_rect(list);
    int field_height = field.bottom - field.top;
    // The dropped height covers the field, a 1-pixel border above and below the rows, and as many
    // whole rows as fit. With 16-pixel rows and a 24-pixel field, (100 - 24 - 2) / 16 gives 4
    // rows, and the list is 4 * 16 + 2 = 66 pixels high.
    int rows = (100 - field_height - 2) / row;
    EXPECT_EQ(rect.top, field.bottom);
    EXPECT_EQ(rect.left, field.left);
    EXPECT_EQ(rect.right, field.right);
    EXPECT_EQ(rect.bottom - rect.top, rows * row + 2);
    // The scroll bar checks below need more items than rows.
    ASSERT_LT(rows, color_count);

    // More items than rows: the list has a scroll bar over all of them.
    SCROLLINFO info {};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    EXPECT_TRUE(GetScrollInfo(list, SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    // The range is inclusive, 0 to 7 for eight items.
    EXPECT_EQ(info.nMax, color_count - 1);
    EXPECT_EQ(info.nPage, static_cast<UINT>(rows));
    // The client area loses the border on both sides and the scroll bar.
    EXPECT_EQ(client_rect(list).right, rect.right - rect.left - 2 - GetSystemMetrics(SM_CXVSCROLL));
    // Closes this list, so that `drop_list` below can find just the one of the second combo box.
    press(VK_ESCAPE);
    pump();

    // Fewer items than rows: the list shrinks to them and needs no scroll bar.
    HWND small = make_combo({ 200, 10, 300, 110 }, 0, 301);
    fill(small, 2);
    // A point in the left part of the field, in client coordinates.
    click(small, { 10, 5 });
    pump();
    list = drop_list();
    ASSERT_TRUE(list);
    rect = window_rect(list);
    EXPECT_EQ(rect.bottom - rect.top, 2 * row + 2);
    EXPECT_EQ(client_rect(list).right, rect.right - rect.left - 2);
}

TEST_F(ComboTest, ParentMayFillTheListWhenItDropsDown)
{
    HWND lazy = make_combo({ 200, 10, 300, 110 }, 0, 301);
    // Filling during CBN_DROPDOWN works because the notification is sent before the list is
    // measured: its height below is that of three rows, not of an empty list. The count check
    // keeps a later opening from adding the items again.
    parent->on_command = [](int id, int code, HWND control) {
        if (id == 301 && code == CBN_DROPDOWN && SendMessage(control, CB_GETCOUNT, 0, 0) == 0)
            fill(control, 3);
    };
    click(lazy, { 10, 5 });
    pump();
    parent->on_command = nullptr;
    HWND list = drop_list();
    ASSERT_TRUE(list);
    RECT rect = window_rect(list);
    EXPECT_EQ(rect.bottom - rect.top, 3 * item_height(lazy) + 2);
    // All three items fit, so nothing is scrolled and row 2 is item 2.
    click(list, row_point(lazy, 2));
    pump();
    EXPECT_EQ(window_text(lazy), colors[2]);
}

TEST_F(ComboTest, ListOpensAboveWhenTheScreenEndsBelow)
{
    SIZE screen = user::ScreenSize();
    // The field begins 40 pixels above the bottom of the screen, and its dropped height of 100
    // would reach 60 pixels below it.
    HWND low = make_combo({ 10, screen.cy - 40, 160, screen.cy + 60 }, 0, 301);
    fill(low);
    RECT field = window_rect(low);
    click(low, { 10, 5 });
    pump();
    HWND list = drop_list();
    ASSERT_TRUE(list);
    RECT rect = window_rect(list);
    // The list's bottom edge meets the field's top, without covering the field.
    EXPECT_EQ(rect.bottom, field.top);
    EXPECT_GE(rect.top, 0);
}

// ---- Keyboard

TEST_F(ComboTest, ArrowsHomeEndAndPagesChooseWithoutOpening)
{
    // Page keys move by one row less than the list can show. With 16-pixel rows 4 fit, so a page
    // is 3: Page Down from 0 chooses 3 and Page Up from 7 chooses 4.
    int page
        = (100 - (window_rect(combo).bottom - window_rect(combo).top) - 2) / item_height(combo) - 1;
    // Steps stop at both ends instead of wrapping, and with nothing chosen (-1) either arrow
    // chooses item 0.
    struct {
        int from;
        UINT vk;
        int expected;
    } cases[] = {
        { 1, VK_DOWN, 2 }, { 1, VK_UP, 0 }, { 0, VK_UP, 0 },
        { color_count - 1, VK_DOWN, color_count - 1 }, { -1, VK_DOWN, 0 }, { -1, VK_UP, 0 },
        { 3, VK_HOME, 0 }, { 3, VK_END, color_count - 1 }, { 0, VK_NEXT, page },
        { color_count - 1, VK_PRIOR, color_count - 1 - page },
        { color_count - 2, VK_NEXT, color_count - 1 },
        { 1, VK_LEFT, 1 }, // not a key the combo box steps with
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << c.vk);
        // A program's choice sends nothing, so setting the start leaves no trace among the
        // notifications.
        send(combo, CB_SETCURSEL, c.from);
        parent->notifications.clear();
        press(c.vk);
        pump();
        EXPECT_EQ(current(combo), c.expected);
        EXPECT_FALSE(dropped(combo));
        std::vector<Notification> expected;
        // A key that leaves the selection where it was, such as Up on item 0, must not send
        // CBN_SELCHANGE.
        if (c.expected != c.from)
            expected.push_back({ combo_id, CBN_SELCHANGE });
        EXPECT_EQ(parent->notifications, expected);
    }
}

// Letters typed within a second of each other join into one prefix; one letter typed
// again and again steps through the items starting with it.
TEST_F(ComboTest, TypingSearchesByPrefixAndALetterRepeatedCycles)
{
    // The steps share one combo box and one typed prefix, so each depends on those before it and
    // their order cannot change. A single letter searches from the item after the chosen one; a
    // longer prefix starts with the chosen item itself, which is why "bl" stays on BLUE.
    struct {
        uint64_t pause; // before the letter, in milliseconds
        char typed;
        int expected;
    } steps[] = {
        { 5000, 'g', 2 }, // after GREEN comes GRAY
        { 0, 'g', 5 }, // then gold, whatever its case
        { 0, 'G', 1 }, // and round to GREEN
        { 2000, 'x', 1 }, // no item starts with x
        { 2000, 'b', 3 },
        { 0, 'l', 3 }, // BLUE still starts with "bl"
        { 0, 'a', 7 }, // "bla": BLACK
        { 1001, 'g', 1 }, // a longer pause starts afresh: after BLACK, round to GREEN
        { 0, 'o', 5 }, // "go": gold
        { 1001, 'g', 1 },
        { 1000, 'r', 1 }, // "gr" within the second: GREEN, not RED
        { 1001, 'r', 0 },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        // Moves the clock on without really waiting, just before the letter is typed.
        host.jump_clock(s.pause);
        type(std::string(1, s.typed));
        pump();
        EXPECT_EQ(current(combo), s.expected);
    }
    EXPECT_FALSE(dropped(combo));
}

TEST_F(ComboTest, TypingMatchesWholeCharacters)
{
    HWND box = make_combo({ 10, 150, 160, 250 }, 0, 301);
    for (const char* s : { "Öl", "Ödland", "Ελλάδα", "日本", "日曜" })
        send(box, CB_ADDSTRING, 0, text_param(s));
    // The fixture gave the focus to its own combo box; typed characters go to the focused window.
    SetFocus(box);
    // A second "ö" has to count as the same letter repeated, stepping from "Öl" to "Ödland",
    // although it takes several bytes in UTF-8. In "日曜" the first character finds "日本" at 3 and
    // the second narrows the choice to 4.
    struct {
        uint64_t pause;
        const char* typed;
        int expected;
    } steps[] = {
        { 5000, "ö", 0 },
        { 0, "ö", 1 },
        { 2000, "ε", 2 },
        { 2000, "日曜", 4 },
        { 2000, "Öd", 1 },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.typed);
        host.jump_clock(s.pause);
        type(s.typed);
        pump();
        EXPECT_EQ(current(box), s.expected);
    }
}

TEST_F(ComboTest, F4AndAltArrowsOpenAndClose)
{
    press(VK_F4);
    pump();
    EXPECT_TRUE(dropped(combo));
    EXPECT_TRUE(drop_list());
    // The focus stays on the combo box while its list is open, so keys keep going there.
    EXPECT_EQ(GetFocus(), combo);
    press(VK_F4);
    pump();
    EXPECT_FALSE(dropped(combo));
    EXPECT_FALSE(drop_list());
    // Down with Alt held opens the list instead of stepping the choice.
    press(VK_DOWN, { VK_MENU });
    pump();
    EXPECT_TRUE(dropped(combo));
    press(VK_UP, { VK_MENU });
    pump();
    EXPECT_FALSE(dropped(combo));
    // Closing by F4 or Alt+Up counts as accepting, hence CBN_SELENDOK; there is no CBN_SELCHANGE
    // because the choice stayed the same.
    EXPECT_EQ(parent->codes(),
        (std::vector<int> {
            CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP }));
    EXPECT_EQ(current(combo), 1);
}

TEST_F(ComboTest, ExtendedInterfaceOpensWithDown)
{
    EXPECT_EQ(send(combo, CB_GETEXTENDEDUI), FALSE);
    EXPECT_EQ(send(combo, CB_SETEXTENDEDUI, TRUE), CB_OKAY);
    EXPECT_EQ(send(combo, CB_GETEXTENDEDUI), TRUE);
    // With the extended interface F4 no longer opens the list; plain Down does, and it leaves the
    // choice at 1 instead of stepping to 2.
    press(VK_F4);
    pump();
    EXPECT_FALSE(dropped(combo));
    press(VK_DOWN);
    pump();
    EXPECT_TRUE(dropped(combo));
    EXPECT_EQ(current(combo), 1);
}

// Keys in the open list choose at once: the field follows and each change is told once;
// Enter then only closes.
TEST_F(ComboTest, KeysInTheOpenListChooseAtOnce)
{
    press(VK_F4);
    // Steps from GREEN at 1 to GRAY at 2 with the list still open, and the field's text changes
    // before the list closes.
    press(VK_DOWN);
    pump();
    EXPECT_TRUE(dropped(combo));
    EXPECT_EQ(current(combo), 2);
    EXPECT_EQ(window_text(combo), "GRAY");
    EXPECT_EQ(parent->codes(), (std::vector<int> { CBN_DROPDOWN, CBN_SELCHANGE }));
    type("b"); // BLUE comes after GRAY
    pump();
    EXPECT_EQ(current(combo), 3);
    press(VK_RETURN);
    pump();
    EXPECT_FALSE(dropped(combo));
    EXPECT_EQ(current(combo), 3);
    EXPECT_EQ(parent->codes(),
        (std::vector<int> {
            CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP }));
}

// Escape closes the list on the choice the keys made; what the mouse only hovered over
// is not chosen.
TEST_F(ComboTest, EscapeClosesTheOpenListOnTheKeysChoice)
{
    press(VK_F4);
    press(VK_END);
    press(VK_ESCAPE);
    pump();
    EXPECT_FALSE(dropped(combo));
    EXPECT_EQ(current(combo), color_count - 1);
    // Escape reports CBN_SELENDCANCEL, yet the selection does not go back to item 1: the End key
    // had already made its choice.
    EXPECT_EQ(parent->codes(),
        (std::vector<int> { CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP }));

    open_with_mouse();
    mouse_move(drop_list(), row_point(combo, 2));
    press(VK_ESCAPE);
    pump();
    EXPECT_EQ(current(combo), color_count - 1);
}

TEST_F(ComboTest, DialogCodeWantsEnterAndEscapeOnlyWhileOpen)
{
    // WM_GETDLGCODE carries the pending message in its lParam, so the combo box can answer for
    // this particular key.
    MSG enter = { combo, WM_KEYDOWN, VK_RETURN, 0, 0, {} };
    MSG escape = { combo, WM_KEYDOWN, VK_ESCAPE, 0, 0, {} };
    LRESULT closed = send(combo, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter));
    // Without DLGC_WANTMESSAGE the dialog manager keeps Enter for itself, so a closed combo box
    // does not stop it from ending a dialog.
    EXPECT_EQ(closed, DLGC_WANTARROWS | DLGC_WANTCHARS);
    send(combo, CB_SHOWDROPDOWN, TRUE);
    EXPECT_TRUE(
        send(combo, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE);
    EXPECT_TRUE(send(combo, WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(&escape))
        & DLGC_WANTMESSAGE);
    send(combo, CB_SHOWDROPDOWN, FALSE);
    EXPECT_FALSE(dropped(combo));
}

// ---- Mouse

TEST_F(ComboTest, ClickOpensHoverFollowsClickChooses)
{
    open_with_mouse();
    // The release over the field leaves the list open.
    HWND list = drop_list();
    ASSERT_TRUE(list);
    // The list holds the mouse capture so that it also sees clicks outside itself, while the focus
    // and the active window stay where they were.
    EXPECT_EQ(GetCapture(), list);
    EXPECT_EQ(GetFocus(), combo);
    EXPECT_EQ(GetActiveWindow(), parent->hwnd());

    // The highlight follows the mouse: Enter now takes the item under it.
    mouse_move(list, item_point(combo, list, 4));
    pump();
    // Hovering moves the highlight alone; the selection is still the old one.
    EXPECT_EQ(current(combo), 1);
    // The clicked item decides, not the one hovered before. The list opened with item 1 on top, so
    // item 3 is in row 2.
    click(list, item_point(combo, list, 3));
    pump();
    EXPECT_FALSE(dropped(combo));
    EXPECT_FALSE(drop_list());
    EXPECT_EQ(current(combo), 3);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(parent->codes(),
        (std::vector<int> { CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP }));
}

TEST_F(ComboTest, HoverThenEnterTakesTheHoveredItem)
{
    open_with_mouse();
    HWND list = drop_list();
    mouse_move(list, item_point(combo, list, 2));
    pump();
    // Enter turns the highlight into the choice; the hover alone would have left item 1.
    press(VK_RETURN);
    pump();
    EXPECT_EQ(current(combo), 2);
}

TEST_F(ComboTest, PressDragAndReleaseChooses)
{
    // The button goes down on the field and comes up over the list, so one drag opens, highlights
    // and chooses.
    mouse_down(combo, field_point());
    pump();
    HWND list = drop_list();
    ASSERT_TRUE(list);
    mouse_move(list, item_point(combo, list, 4));
    // Returns from item 4 to item 2 to show that the place of the release counts, not the farthest
    // item reached.
    mouse_move(list, item_point(combo, list, 2));
    mouse_up(list, item_point(combo, list, 2));
    pump();
    EXPECT_FALSE(dropped(combo));
    EXPECT_EQ(current(combo), 2);
}

TEST_F(ComboTest, ClickOutsideClosesWithoutAChoiceAndGoesNoFurther)
{
    // A target for the click that would take the focus if the click got through to it; the focus
    // staying on the combo box proves that it did not.
    HWND edit = parent->add("EDIT", ES_AUTOHSCROLL, { 200, 200, 300, 220 }, 400);
    open_with_mouse();
    HWND list = drop_list();
    mouse_move(list, row_point(combo, 3));
    click(edit, { 5, 5 });
    pump();
    EXPECT_FALSE(dropped(combo));
    EXPECT_EQ(current(combo), 1);
    EXPECT_EQ(GetFocus(), combo);
    EXPECT_EQ(parent->codes(), (std::vector<int> { CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP }));
}

TEST_F(ComboTest, ClickOnTheComboBoxAgainCloses)
{
    open_with_mouse();
    // The click that closes the list must not open it again at once.
    click(combo, field_point());
    pump();
    EXPECT_FALSE(dropped(combo));
    EXPECT_EQ(current(combo), 1);
}

TEST_F(ComboTest, WheelScrollsTheOpenListAndStepsTheClosedOne)
{
    open_with_mouse();
    HWND list = drop_list();
    // The chosen item opens at the top row.
    EXPECT_EQ(scroll_pos(list), 1);
    // One notch towards the user scrolls three rows. Injected positions are screen coordinates,
    // hence `on_screen`.
    user::InjectMouseWheel(on_screen(list, row_point(combo, 1)), -WHEEL_DELTA);
    pump();
    int rows = static_cast<int>(
        (window_rect(list).bottom - window_rect(list).top - 2) / item_height(combo));
    // Scrolling stops when the last item reaches the bottom row: with 4 rows that is 8 - 4 = 4,
    // the same as 1 + 3.
    EXPECT_EQ(scroll_pos(list), std::min(1 + 3, color_count - rows));
    // Two notches back would be six rows, so the list stops at the top.
    user::InjectMouseWheel(on_screen(list, row_point(combo, 1)), 2 * WHEEL_DELTA);
    pump();
    EXPECT_EQ(scroll_pos(list), 0);
    EXPECT_EQ(current(combo), 1);
    press(VK_ESCAPE);
    pump();

    // Over the closed field a notch steps the choice by one item, from 1 to 2, instead of
    // scrolling.
    user::InjectMouseWheel(on_screen(combo, field_point()), -WHEEL_DELTA);
    pump();
    EXPECT_EQ(current(combo), 2);
}

// The centre of the drop-down list's down arrow: the bottom of its scroll bar, inside
// the border.
POINT down_arrow_of(HWND list)
{
    // Screen coordinates. The right and bottom edges are exclusive, and the 1 steps over the
    // border. The arrow is taken as a square as wide as the scroll bar: with a right edge of 160
    // and a width of 16, x is 160 - 1 - 8 = 151.
    RECT window = window_rect(list);
    int arrow = GetSystemMetrics(SM_CXVSCROLL);
    return { window.right - 1 - arrow / 2, window.bottom - 1 - arrow / 2 };
}

TEST_F(ComboTest, ScrollBarArrowScrollsAndKeepsTheListOpen)
{
    open_with_mouse();
    HWND list = drop_list();
    // The list opens with the chosen item on top, at position 1; going to 0 first makes the
    // position afterwards equal the rows scrolled.
    send(list, WM_VSCROLL, SB_TOP);
    POINT down_arrow = down_arrow_of(list);
    user::InjectMouseMove(down_arrow);
    user::InjectMouseButton(user::MouseButton::Left, true, down_arrow);
    user::InjectMouseButton(user::MouseButton::Left, false, down_arrow);
    pump();
    EXPECT_TRUE(dropped(combo));
    EXPECT_EQ(scroll_pos(list), 1);
    // After the scroll bar has used the mouse, the list must hold the capture again to notice
    // clicks outside.
    EXPECT_EQ(GetCapture(), list);
}

// Time passes (timers firing on the way) in a message loop with nothing else to do.
void idle(test::QueuedInputHost& host, uint64_t ms)
{
    // Queues the waiting time for the loop below, in which timer messages are fetched and
    // dispatched like any others.
    host.add_wait(ms);
    MSG msg;
    // Compared with 0 because GetMessage can return -1 on an error, which a plain truth test would
    // take for a message.
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

TEST_F(ComboTest, AHeldArrowOfTheOpenListScrollsTheLongerTheMore)
{
    // 28 items leave room for the 14 rows of the longest case.
    for (int i = 0; i < 20; ++i)
        send(combo, CB_ADDSTRING, 0, text_param("more"));
    // The first repeat comes 400 ms after the press, then one every 50 ms.
    struct {
        // Milliseconds from press to release.
        uint64_t held;
        // One row for the press, one at 400 ms and one for each further 50 ms: 500 ms gives 1 + 1
        // + 2 = 4, and 1000 ms gives 1 + 1 + 12 = 14.
        int scrolled;
    } cases[] = { { 0, 1 }, { 399, 1 }, { 400, 2 }, { 500, 4 }, { 1000, 14 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        open_with_mouse();
        HWND list = drop_list();
        send(list, WM_VSCROLL, SB_TOP);
        POINT down_arrow = down_arrow_of(list);
        host.jump_clock(1000); // not a double click on the last case's arrow
        // The wait and the release are queued before the press, so that the pump after it passes
        // the time with the button down and then lets go.
        host.add_wait(c.held);
        host.add([=] { user::InjectMouseButton(user::MouseButton::Left, false, down_arrow); });
        user::InjectMouseMove(down_arrow);
        user::InjectMouseButton(user::MouseButton::Left, true, down_arrow);
        pump();
        EXPECT_EQ(scroll_pos(list), c.scrolled);
        EXPECT_TRUE(dropped(combo));
        // Closes the list so that the next case can open it again with a click.
        press(VK_ESCAPE);
        pump();
    }
}

TEST_F(ComboTest, ASelectionDraggedBelowTheListKeepsScrollingUntilItComesBack)
{
    for (int i = 0; i < 20; ++i)
        send(combo, CB_ADDSTRING, 0, text_param("more"));
    // The button stays down until the `mouse_up` near the end; the scrolling depends on that drag.
    mouse_down(combo, field_point());
    pump();
    HWND list = drop_list();
    ASSERT_TRUE(list);
    send(list, WM_VSCROLL, SB_TOP);
    RECT client = client_rect(list);
    mouse_move(list, { 10, client.bottom + 5 });
    pump();
    EXPECT_EQ(scroll_pos(list), 1) << "the move scrolls a row at once";
    // Ticks at 100, 200 and 300 ms fall within 350 ms: 1 + 3 = 4.
    idle(host, 350);
    EXPECT_EQ(scroll_pos(list), 4) << "then one every 100 ms";
    mouse_move(list, row_point(combo, 2));
    pump();
    // Long enough for five more rows if the timer were still running.
    idle(host, 500);
    EXPECT_EQ(scroll_pos(list), 4) << "back inside, it stops";
    mouse_up(list, row_point(combo, 2));
    pump();
    // The release is over row 2 with item 4 on top, so item 6 is chosen.
    EXPECT_EQ(current(combo), 4 + 2);
}

TEST_F(ComboTest, LosingTheFocusClosesTheList)
{
    HWND edit = parent->add("EDIT", ES_AUTOHSCROLL, { 200, 200, 300, 220 }, 400);
    press(VK_F4);
    press(VK_DOWN);
    pump();
    SetFocus(edit);
    pump();
    EXPECT_FALSE(dropped(combo));
    EXPECT_EQ(current(combo), 2) << "what the keys chose stays";
    // The list is closed, and reported as cancelled, before the combo box tells of losing the
    // focus; the edit control's EN_SETFOCUS comes last.
    EXPECT_EQ(parent->notifications,
        (std::vector<Notification> { { combo_id, CBN_DROPDOWN }, { combo_id, CBN_SELCHANGE },
            { combo_id, CBN_SELENDCANCEL }, { combo_id, CBN_CLOSEUP }, { combo_id, CBN_KILLFOCUS },
            { 400, EN_SETFOCUS } }));
    parent->notifications.clear();
    SetFocus(combo);
    // No pump is needed, since the focus notifications arrive before SetFocus returns.
    EXPECT_EQ(parent->notifications,
        (std::vector<Notification> { { 400, EN_KILLFOCUS }, { combo_id, CBN_SETFOCUS } }));
}

TEST_F(ComboTest, CancelModeClosesTheList)
{
    open_with_mouse();
    // The list is closed and the capture released by the time the message returns, so there is
    // nothing to pump.
    send(combo, WM_CANCELMODE);
    EXPECT_FALSE(dropped(combo));
    EXPECT_FALSE(drop_list());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(current(combo), 1);
}

// ---- In a dialog

struct DialogRun {
    int ok_commands = 0;
    int cancel_commands = 0;
    // Both flags start as true and the selection as -1, the values that fail the test, so a queued
    // step that did not run cannot pass unnoticed.
    bool dropped_after_enter = true;
    bool dropped_after_escape = true;
    int selection_after_enter = -1;
};
// Global because the dialog procedure is a plain function with no state of its own; each dialog
// test resets it first.
DialogRun g_run;

// Fills the combo box when the dialog starts, then counts the OK and Cancel commands and ends the
// dialog with the command's id, which becomes the result of DialogBoxIndirectParam.
INT_PTR CALLBACK combo_dialog(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        HWND box = GetDlgItem(dialog, combo_id);
        for (const char* c : colors)
            SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c));
        SendMessage(box, CB_SETCURSEL, 0, 0);
        // TRUE lets the dialog manager put the focus on the first tab stop, the combo box, so that
        // the tests' keys reach it.
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        (LOWORD(wParam) == IDOK ? g_run.ok_commands : g_run.cancel_commands)++;
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// The combo box is the sole control. The dialog has no buttons, so IDOK and IDCANCEL come from the
// dialog manager's handling of Enter and Escape.
const user::DialogItemTemplate combo_dialog_items[] = {
    { 0, 0, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, 5, 5, 80, 60,
        combo_id, "COMBOBOX", "", 0 },
};
const user::DialogTemplate combo_dialog_template = { false, 0, 0,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0, 0, 120, 90, nullptr,
    nullptr, "Combo", 8, 0, 0, DEFAULT_CHARSET, "MS Sans Serif", combo_dialog_items };

TEST_F(ComboTest, EnterAndEscapeInTheOpenListDoNotEndTheDialog)
{
    g_run = {};
    // Looks the control up when called: the dialog does not exist yet while the steps are being
    // queued.
    auto box = [] { return GetDlgItem(GetActiveWindow(), combo_id); };
    // The steps run inside the dialog's own message loop, because DialogBoxIndirectParam does not
    // return until the dialog ends. That is also why the later steps may capture locals by
    // reference.
    host.add([] { press(VK_F4); });
    host.add([] { press(VK_DOWN); });
    host.add([] { press(VK_RETURN); });
    host.add([&] {
        g_run.dropped_after_enter = dropped(box());
        g_run.selection_after_enter = current(box());
        press(VK_F4);
    });
    host.add([] { press(VK_ESCAPE); });
    host.add([&] {
        g_run.dropped_after_escape = dropped(box());
        // The list is closed by now, so this second Escape reaches the dialog. A `cancel_commands`
        // of exactly 1 shows that the first one did not.
        press(VK_ESCAPE);
    });
    INT_PTR result
        = DialogBoxIndirectParam(nullptr, &combo_dialog_template, parent->hwnd(), combo_dialog, 0);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(g_run.dropped_after_enter);
    EXPECT_FALSE(g_run.dropped_after_escape);
    EXPECT_EQ(g_run.selection_after_enter, 1);
    EXPECT_EQ(g_run.ok_commands, 0);
    EXPECT_EQ(g_run.cancel_commands, 1);
    // The dialog's list window went with it, and the fixture's combo box, not opened in this test,
    // has none either.
    EXPECT_EQ(list_windows(), 0);
}

TEST_F(ComboTest, EnterWithTheListClosedStillEndsTheDialog)
{
    g_run = {};
    // Steps the choice without opening the list, so the Enter that follows belongs to the dialog.
    host.add([] { press(VK_DOWN); });
    host.add([] { press(VK_RETURN); });
    EXPECT_EQ(
        DialogBoxIndirectParam(nullptr, &combo_dialog_template, parent->hwnd(), combo_dialog, 0),
        IDOK);
    EXPECT_EQ(g_run.ok_commands, 1);
}

// ---- Bad input

TEST_F(ComboTest, NotificationHandlersMayDestroyTheComboBox)
{
    // For each notification the handler destroys the combo box in the middle of sending it. The
    // input below goes through all these codes, and whatever point the combo box had reached, no
    // window or capture may be left behind.
    for (int code : { CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELENDCANCEL,
             CBN_KILLFOCUS }) {
        SCOPED_TRACE(code);
        HWND victim = make_combo({ 200, 10, 300, 110 }, 0, 301);
        fill(victim);
        SetFocus(victim);
        pump();
        // Checks the id so that the fixture's combo box survives; the last step needs it to take
        // the focus.
        parent->on_command = [code](int id, int got, HWND control) {
            if (id == 301 && got == code)
                DestroyWindow(control);
        };
        click(victim, { 10, 5 });
        pump();
        // There is no list to click if CBN_DROPDOWN already destroyed the combo box. Otherwise the
        // click chooses item 2 where nothing was chosen, which brings CBN_SELCHANGE, CBN_SELENDOK
        // and CBN_CLOSEUP.
        if (HWND list = drop_list())
            click(list, row_point(victim, 2));
        pump();
        // Still alive when the code is CBN_SELENDCANCEL or CBN_KILLFOCUS; opening the list and
        // pressing Escape sends the first of them.
        if (IsWindow(victim)) {
            press(VK_F4);
            press(VK_ESCAPE);
            pump();
        }
        // Moving the focus away brings the remaining one, CBN_KILLFOCUS.
        if (IsWindow(victim))
            SetFocus(combo);
        pump();
        // Removed before the next round, so that the new combo box is not destroyed by the handler
        // for the previous code.
        parent->on_command = nullptr;
        EXPECT_FALSE(IsWindow(victim));
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(list_windows(), 0);
    }
}

TEST_F(ComboTest, DestroyedWhileOpen)
{
    open_with_mouse();
    // The list is a top-level window, not a child, so the combo box has to destroy it and give up
    // the capture itself.
    DestroyWindow(combo);
    pump();
    EXPECT_EQ(list_windows(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

// The top-level window takes the list with it, whichever of the two goes first; the
// open list closes without a choice on the way.
TEST_F(ComboTest, DestroyedWithItsDialogWhileOpen)
{
    open_with_mouse();
    parent->notifications.clear();
    // Destroys the window but not the `Parent` object, so the notifications sent on the way can
    // still be read.
    DestroyWindow(parent->hwnd());
    pump();
    EXPECT_EQ(list_windows(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(IsWindow(combo));
    std::vector<int> codes = parent->codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_SELENDOK), 0);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_SELENDCANCEL), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_CLOSEUP), 1);
}

TEST_F(ComboTest, MessagesToADestroyedComboBox)
{
    DestroyWindow(combo);
    char buffer[8] = "kept";
    // The handle no longer names a window, so SendMessage itself answers 0 rather than CB_ERR, and
    // the buffer stays as it was.
    EXPECT_EQ(send(combo, CB_ADDSTRING, 0, text_param("x")), 0);
    EXPECT_EQ(send(combo, CB_GETCOUNT), 0);
    EXPECT_EQ(send(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 0);
    EXPECT_STREQ(buffer, "kept");
    EXPECT_EQ(send(combo, CB_SHOWDROPDOWN, TRUE), 0);
    EXPECT_EQ(list_windows(), 0);
}

// ---- Painting

TEST_F(ComboTest, PaintsTheFocusedFieldAndTheOpenList)
{
    open_with_mouse();
    HWND list = drop_list();
    mouse_move(list, row_point(combo, 2));
    pump();
    // A picture for people to look at; the checks below read the screen directly.
    write_screenshot("combo-open.png");

    COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // The focused field shows its choice highlighted.
    RECT field = client_rect(combo);
    EXPECT_GT(count_pixels(combo, field, highlight), 0);
    // The hovered row is highlighted, the others are not.
    int row = item_height(combo);
    // One pixel in from the row's corner, clear of the dotted focus rectangle along its edge.
    EXPECT_EQ(screen_pixel(on_screen(list, { 1, 2 * row + 1 })), highlight);
    EXPECT_EQ(screen_pixel(on_screen(list, { 1, 1 * row + 1 })), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(screen_pixel(on_screen(list, { 1, 3 * row + 1 })), GetSysColor(COLOR_WINDOW));

    // Closed and without the focus, the field is the window colour.
    press(VK_ESCAPE);
    HWND edit = parent->add("EDIT", ES_AUTOHSCROLL, { 200, 200, 300, 220 }, 400);
    // Closing alone is not enough, because a focused field keeps its highlight.
    SetFocus(edit);
    pump();
    EXPECT_EQ(count_pixels(combo, field, highlight), 0);
    EXPECT_GT(count_pixels(combo, field, GetSysColor(COLOR_WINDOW)), 0);
}

// The focus rectangle on the highlight is dotted: the highlight XORed with itself (black)
// and with the white text (pale yellow) by turns, on the focused field and on the open
// list's highlighted row.
TEST_F(ComboTest, TheFocusRectangleOnTheHighlightIsDottedBlackAndPaleYellow)
{
    // With a highlight of RGB(0, 0, 128), XOR with white gives RGB(255, 255, 127), and XOR with
    // itself gives black.
    const COLORREF black = RGB(0, 0, 0), pale_yellow = RGB(255, 255, 127);
    // Walks `length` pixels from `from` in steps of `step` and fails at the first one that is
    // neither colour or repeats its neighbour, so a solid line fails as well as a wrong colour.
    auto dotted = [&](HWND hwnd, POINT from, POINT step, int length) {
        // Equals neither colour, so the line may begin with either.
        COLORREF last = 0xFFFFFFFF;
        for (int i = 0; i < length; ++i) {
            POINT at { from.x + i * step.x, from.y + i * step.y };
            COLORREF pixel = screen_pixel(on_screen(hwnd, at));
            if ((pixel != black && pixel != pale_yellow) || pixel == last)
                return testing::AssertionFailure() << "at " << at.x << "," << at.y;
            last = pixel;
        }
        return testing::AssertionSuccess();
    };
    // The highlight is 1 pixel inside the field, itself inside the 2-pixel edge.
    RECT client = client_rect(combo);
    // The highlight ends before the 2-pixel edge, the drop button and the 1-pixel inset: for a
    // client width of 150 and a button of 16 that is 150 - 2 - 16 - 1 = 131. Starting at x = 3
    // leaves 128 pixels to check; downwards, 3 pixels go at either end.
    int right = client.right - 2 - GetSystemMetrics(SM_CXVSCROLL) - 1;
    EXPECT_TRUE(dotted(combo, { 3, 3 }, { 1, 0 }, right - 3));
    EXPECT_TRUE(dotted(combo, { 3, 3 }, { 0, 1 }, client.bottom - 6));

    open_with_mouse();
    HWND list = drop_list();
    press(VK_DOWN);
    pump();
    int row = item_height(combo);
    // The list opened with item 1 on top and Down chose item 2, so the highlighted row begins one
    // row height down.
    int top = (current(combo) - scroll_pos(list)) * row;
    EXPECT_TRUE(dotted(list, { 0, top }, { 1, 0 }, client_rect(list).right));
    EXPECT_TRUE(dotted(list, { 0, top }, { 0, 1 }, row));
}

TEST_F(ComboTest, DisabledFieldIsGrey)
{
    EnableWindow(combo, FALSE);
    pump();
    // Inside the sunken edge, left of the drop button.
    RECT field = client_rect(combo);
    // Cuts off the edge and then the button, so that their colours are not counted with the
    // field's.
    InflateRect(&field, -2, -2);
    field.right -= GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_GT(count_pixels(combo, field, GetSysColor(COLOR_GRAYTEXT)), 0);
    // Neither the window colour nor the highlight may appear, although the fixture had given this
    // combo box the focus.
    EXPECT_EQ(count_pixels(combo, field, GetSysColor(COLOR_WINDOW)), 0);
    EXPECT_EQ(count_pixels(combo, field, GetSysColor(COLOR_HIGHLIGHT)), 0);
}

}
