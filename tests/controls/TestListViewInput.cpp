// Selection and focus by mouse and keyboard, as a user drives the list: clicks with
// Ctrl and Shift, navigation keys, Space, typed characters, the wheel and the scroll bar.
#include "TestListViewSupport.h"
#include "support/QueuedInputHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace listview_test;

namespace {

// Used both as the parent's answer for the row height and to work out where to click, so the two
// cannot drift apart.
constexpr int kRowHeight = 16;

// The defaults aim at the middle of the row's height in the second column, which hits the row only
// under full-row selection.
struct Click {
    int row; // -1: below the last row
    std::vector<UINT> modifiers;
    int x = 200; // in the second column
    int dy = kRowHeight / 2; // below the row's top
};

struct TypeAheadStep {
    uint64_t pause; // before the character, in milliseconds
    char32_t typed;
    int focus;
};

class ListViewInput : public ::testing::Test {
protected:
    // Rows with these texts; each step types a character and checks the row it selects.
    void type_ahead_selects(
        const std::vector<const char*>& texts, const std::vector<TypeAheadStep>& steps)
    {
        // Starts without rows, since the rows come from the given texts instead.
        make(kOwnerDrawn, 0);
        for (const char* text : texts) {
            // The current count is the index after the last row, so every text is appended in
            // order.
            int row = int(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
            insert_row(list, row, text);
        }
        // Puts the focus on row 0 and gives the list the keyboard; the first search therefore
        // starts from row 0.
        run_clicks({ { 0, {} } });
        std::vector<std::function<void()>> input;
        for (const TypeAheadStep& s : steps) {
            // The step is captured by value because the functions run later, in run_input(), when
            // the loop variable is gone. Injecting and checking are separate functions so that the
            // character can be handled between them.
            input.push_back([s] {
                // Moves the host's clock instead of sleeping. The cast is unchecked, so these
                // tests must run with a QueuedInputHost installed.
                static_cast<test::QueuedInputHost*>(user::GetHost())->jump_clock(s.pause);
                user::InjectChar(s.typed);
            });
            input.push_back([this, s] {
                // The character is printed as a number, since char32_t does not print as text on a
                // narrow stream.
                EXPECT_EQ(focused_row(list), s.focus) << uint32_t(s.typed);
                EXPECT_EQ(selected_rows(list), std::set<int> { s.focus }) << uint32_t(s.typed);
            });
        }
        run_input(input);
    }

    void make(DWORD style, int rows, DWORD ex_style = LVS_EX_FULLROWSELECT)
    {
        // Has to come before create_list(), which is when the list asks its parent for the row
        // height.
        parent->measure_height = kRowHeight;
        list = parent->create_list(style);
        add_columns(list, { 160, 120, 120 });
        add_rows(list, rows, 3);
        // The zero mask replaces the whole extended style, so passing 0 for ex_style really turns
        // full-row selection off.
        SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, ex_style);
        top = header_height(list);
    }
    // A point in the row, or just below the last row for -1.
    POINT row_point(int row, int x, int dy) const
    {
        // Positions count from the top row: with row 10 on top, the middle of row 12 is at top + 2
        // * 16 + 8. For -1 the point lies 2 pixels below the last row, and dy is not used.
        int top_index = int(SendMessage(list, LVM_GETTOPINDEX, 0, 0));
        int count = int(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
        if (row < 0)
            return { x, top + (count - top_index) * kRowHeight + 2 };
        return { x, top + (row - top_index) * kRowHeight + dy };
    }
    // Each click a step of its own, so a row that scrolls into view moves the next one.
    void run_clicks(const std::vector<Click>& clicks)
    {
        for (const Click& c : clicks) {
            std::vector<std::function<void()>> steps;
            // The point is worked out when the step runs, not when it is queued, so it uses the
            // scroll position of that moment.
            steps.push_back([this, c] {
                POINT pt = row_point(c.row, c.x, c.dy);
                POINT at = on_screen(list, pt);
                // The modifiers go down before the button and come up after it, so they are held
                // for both the press and the release.
                for (UINT m : c.modifiers)
                    user::InjectKey(m, true);
                user::InjectMouseMove(at);
                user::InjectMouseButton(user::MouseButton::Left, true, at);
                user::InjectMouseButton(user::MouseButton::Left, false, at);
                for (UINT m : c.modifiers)
                    user::InjectKey(m, false);
            });
            run_input(steps);
        }
    }
    int top_index() const { return int(SendMessage(list, LVM_GETTOPINDEX, 0, 0)); }

    // A fresh parent and list for the next case of a table.
    void renew()
    {
        // Reset first, so that the old parent is gone before the new one is built; assigning
        // directly would build the new one while the old still lived. The members list and top
        // stay stale until make() is called again.
        parent.reset();
        parent = std::make_unique<Parent>();
    }

    std::unique_ptr<Parent> parent = std::make_unique<Parent>();
    HWND list = nullptr;
    int top = 0;
};

// Builds the label for failure messages: a Ctrl+click on row 5 becomes "ctrl+5@200". Any modifier
// other than VK_CONTROL is written as shift.
std::string describe(const std::vector<Click>& clicks)
{
    std::string text;
    for (const Click& c : clicks) {
        for (UINT m : c.modifiers)
            text += m == VK_CONTROL ? "ctrl+" : "shift+";
        text += std::to_string(c.row) + "@" + std::to_string(c.x) + " ";
    }
    return text;
}

}

TEST_F(ListViewInput, ClickSelection)
{
    // The selection and focus are those after the last click. Ctrl toggles a row, and the focus
    // follows even when the row is switched off: 2, Ctrl+5, Ctrl+2 leaves 5 selected and 2
    // focused. Shift replaces the selection with the range from the anchor, and a click that
    // misses the rows clears it.
    struct Case {
        DWORD style;
        DWORD ex_style;
        std::vector<Click> clicks;
        std::set<int> selected;
        int focus;
    } cases[] = {
        { 0, LVS_EX_FULLROWSELECT, { { 2, {} } }, { 2 }, 2 },
        { 0, LVS_EX_FULLROWSELECT, { { 2, {} }, { 5, {} } }, { 5 }, 5 },
        { 0, LVS_EX_FULLROWSELECT, { { 2, {} }, { 5, { VK_CONTROL } } }, { 2, 5 }, 5 },
        { 0, LVS_EX_FULLROWSELECT, { { 2, {} }, { 5, { VK_CONTROL } }, { 2, { VK_CONTROL } } },
            { 5 }, 2 },
        { 0, LVS_EX_FULLROWSELECT, { { 2, {} }, { 5, { VK_SHIFT } } }, { 2, 3, 4, 5 }, 5 },
        { 0, LVS_EX_FULLROWSELECT, { { 5, {} }, { 2, { VK_SHIFT } } }, { 2, 3, 4, 5 }, 2 },
        // The anchor stays where the range began.
        { 0, LVS_EX_FULLROWSELECT, { { 2, {} }, { 5, { VK_SHIFT } }, { 0, { VK_SHIFT } } },
            { 0, 1, 2 }, 0 },
        // A Ctrl+click moves the anchor.
        { 0, LVS_EX_FULLROWSELECT, { { 2, {} }, { 6, { VK_CONTROL } }, { 4, { VK_SHIFT } } },
            { 4, 5, 6 }, 4 },
        // Below the last row: the selection goes, the focus stays.
        { 0, LVS_EX_FULLROWSELECT, { { 2, {} }, { 5, { VK_SHIFT } }, { -1, {} } }, {}, 5 },
        // Without full-row selection only the first column's cell hits the row.
        { 0, 0, { { 2, {}, 50 }, { 4, {}, 200 } }, {}, 2 },
        { 0, 0, { { 4, {}, 159 } }, { 4 }, 4 },
        // One row at most in a single-selection list.
        { LVS_SINGLESEL, LVS_EX_FULLROWSELECT, { { 2, {} }, { 5, { VK_SHIFT } } }, { 5 }, 5 },
        { LVS_SINGLESEL, LVS_EX_FULLROWSELECT, { { 2, {} }, { 5, { VK_CONTROL } } }, { 5 }, 5 },
        { LVS_SINGLESEL, LVS_EX_FULLROWSELECT, { { 5, {} }, { 5, { VK_CONTROL } } }, {}, 5 },
    };
    for (const Case& c : cases) {
        // Selection, focus and anchor outlast a click, so every case gets a new list.
        renew();
        make(kOwnerDrawn | c.style, 7, c.ex_style);
        run_clicks(c.clicks);
        EXPECT_EQ(selected_rows(list), c.selected) << describe(c.clicks);
        EXPECT_EQ(focused_row(list), c.focus) << describe(c.clicks);
        // The list's own count must agree with the rows that report themselves selected.
        EXPECT_EQ(SendMessage(list, LVM_GETSELECTEDCOUNT, 0, 0), LRESULT(c.selected.size()));
    }
}

TEST_F(ListViewInput, AClickFocusesTheListAndIsAnnounced)
{
    make(kOwnerDrawn, 5);
    // Takes the focus away from the list so that the click has to bring it back. The notices are
    // cleared afterwards, to leave out those caused by the setup.
    SetFocus(parent->hwnd());
    parent->notices.clear();
    run_clicks({ { 3, {} } });
    EXPECT_EQ(GetFocus(), list);
    std::vector<UINT> codes = parent->codes();
    auto first
        = [&](UINT code) { return std::find(codes.begin(), codes.end(), code) - codes.begin(); };
    // first() gives codes.size() for a code that never came. Without these two checks a missing
    // notice could pass for a late one in the order comparisons.
    ASSERT_NE(first(NM_SETFOCUS), long(codes.size()));
    ASSERT_NE(first(NM_CLICK), long(codes.size()));
    EXPECT_LT(first(NM_SETFOCUS), first(LVN_ITEMCHANGED));
    EXPECT_LT(first(LVN_ITEMCHANGED), first(NM_CLICK))
        << "the click is announced when the button comes up";
    EXPECT_EQ(parent->notices[size_t(first(NM_CLICK))].item, 3);
    // The list may capture the mouse while the button is down, but has to let go once it is up.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ListViewInput, ClickingAPartlyShownRowScrollsItIntoView)
{
    make(kOwnerDrawn, 40);
    RECT client {};
    GetClientRect(list, &client);
    int per_page = int(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // Without leftover pixels there is no partly shown row to click on, so the case is skipped.
    if ((client.bottom - top) % kRowHeight == 0)
        GTEST_SKIP() << "no partly shown row at this size";
    // Rows count from 0, so row per_page is the first that does not fit whole. Clicking its top
    // pixel works however little of it shows; scrolling by one row then brings it fully into view.
    run_clicks({ { per_page, {}, 200, 0 } });
    EXPECT_EQ(top_index(), 1);
    EXPECT_EQ(selected_rows(list), std::set<int> { per_page });
}

TEST_F(ListViewInput, NavigationKeys)
{
    // Every case starts with a click on row 2, which sets the selection, the focus and the anchor.
    // Shift+Down and then Shift+Up twice moves the focus through 3 and 2 to 1, so the range
    // shrinks and turns over to 1 and 2. Ctrl with an arrow moves the focus alone.
    struct Case {
        DWORD style;
        std::vector<std::function<void()>> keys;
        std::set<int> selected;
        int focus;
        const char* what;
    } cases[] = {
        { 0, { key(VK_DOWN) }, { 3 }, 3, "down" },
        { 0, { key(VK_UP) }, { 1 }, 1, "up" },
        { 0, { key(VK_HOME) }, { 0 }, 0, "home" },
        { 0, { key(VK_END) }, { 49 }, 49, "end" },
        { 0, { key(VK_DOWN, { VK_SHIFT }), key(VK_DOWN, { VK_SHIFT }) }, { 2, 3, 4 }, 4,
            "shift+down twice" },
        { 0, { key(VK_UP, { VK_SHIFT }) }, { 1, 2 }, 1, "shift+up" },
        { 0, { key(VK_DOWN, { VK_SHIFT }), key(VK_UP, { VK_SHIFT }), key(VK_UP, { VK_SHIFT }) },
            { 1, 2 }, 1, "shift+down, shift+up twice" },
        { 0, { key(VK_END, { VK_SHIFT }) }, {}, 49, "shift+end" },
        { 0, { key(VK_DOWN, { VK_CONTROL }) }, { 2 }, 3, "ctrl+down" },
        { 0, { key(VK_DOWN, { VK_CONTROL }), key(VK_SPACE, { VK_CONTROL }) }, { 2, 3 }, 3,
            "ctrl+down, ctrl+space" },
        { 0, { key(VK_SPACE, { VK_CONTROL }) }, {}, 2, "ctrl+space on the selected row" },
        { 0, { key(VK_DOWN, { VK_CONTROL }), key(VK_SPACE) }, { 2, 3 }, 3, "ctrl+down, space" },
        { 0,
            { key(VK_DOWN, { VK_CONTROL }), key(VK_DOWN, { VK_CONTROL }),
                key(VK_SPACE, { VK_SHIFT }) },
            { 2, 3, 4 }, 4, "ctrl+down twice, shift+space" },
        { LVS_SINGLESEL, { key(VK_DOWN, { VK_SHIFT }), key(VK_DOWN, { VK_SHIFT }) }, { 4 }, 4,
            "single: shift+down twice" },
        { LVS_SINGLESEL, { key(VK_DOWN, { VK_CONTROL }), key(VK_SPACE, { VK_CONTROL }) }, { 3 }, 3,
            "single: ctrl+down, ctrl+space" },
    };
    for (Case& c : cases) {
        renew();
        make(kOwnerDrawn | c.style, 50);
        run_clicks({ { 2, {} } });
        run_input(c.keys);
        std::set<int> expected = c.selected;
        // The table leaves this selection empty because it is long: the rows 2 to 49 are filled in
        // here.
        if (std::string(c.what) == "shift+end")
            for (int i = 2; i < 50; ++i)
                expected.insert(i);
        EXPECT_EQ(selected_rows(list), expected) << c.what;
        EXPECT_EQ(focused_row(list), c.focus) << c.what;
        int per_page = int(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
        // Together the two checks demand that the focused row is among the whole rows of the page,
        // not merely partly shown.
        EXPECT_GE(c.focus, top_index()) << c.what << ": the focus is in view";
        EXPECT_LT(c.focus, top_index() + per_page) << c.what;
    }
}

TEST_F(ListViewInput, PageKeysGoToTheEdgeOfThePageFirst)
{
    make(kOwnerDrawn, 50);
    int p = int(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // With smaller pages the steps below would hardly differ from single-row moves.
    ASSERT_GT(p, 2);
    run_clicks({ { 0, {} } });
    // The steps build on one another. With a page of 10, Page Down first goes to row 9 without
    // scrolling, then to 18 with 9 on top, so one row stays in common. Page Up mirrors this, and
    // at either end of the list nothing moves.
    struct Step {
        UINT vk;
        int focus;
        int top;
    } steps[] = {
        { VK_NEXT, p - 1, 0 },
        { VK_NEXT, 2 * p - 2, p - 1 },
        { VK_PRIOR, p - 1, p - 1 },
        { VK_PRIOR, 0, 0 },
        { VK_PRIOR, 0, 0 },
        { VK_END, 49, 50 - p },
        { VK_NEXT, 49, 50 - p },
    };
    for (const Step& s : steps) {
        run_input({ key(s.vk) });
        EXPECT_EQ(focused_row(list), s.focus) << s.vk;
        EXPECT_EQ(selected_rows(list), std::set<int> { s.focus }) << s.vk;
        EXPECT_EQ(top_index(), s.top) << s.vk;
    }
}

TEST_F(ListViewInput, KeysAreAnnouncedToTheParent)
{
    make(kOwnerDrawn, 5);
    run_clicks({ { 0, {} } });
    // Drops what the click announced, so that the count covers the two keys alone.
    parent->notices.clear();
    // Down moves the focus and Q is an ordinary letter; both have to be announced.
    run_input({ key(VK_DOWN), key('Q') });
    int keydowns = 0;
    for (UINT code : parent->codes())
        keydowns += code == LVN_KEYDOWN;
    EXPECT_EQ(keydowns, 2);
}

TEST_F(ListViewInput, TypingSelectsTheNextRowStartingWithWhatWasTyped)
{
    // A search for one letter starts after the focused row and wraps around: b finds Banana, then
    // blueberry, then Banana again. A longer run may stay on the focused row, as "blu" does. A
    // pause of 1000 ms still continues the run, while 1001 ms starts a new one. Without a match
    // the focus stays.
    type_ahead_selects({ "apple", "Banana", "cherry", "blueberry", "avocado" },
        {
            { 5000, 'b', 1 },
            { 0, 'b', 3 },
            { 0, 'B', 1 }, // one letter again and again cycles
            { 2000, 'a', 4 },
            { 0, 'a', 0 },
            { 2000, 'z', 0 },
            { 2000, 'b', 1 },
            { 0, 'l', 3 },
            { 0, 'u', 3 }, // "blu": blueberry
            { 1001, 'c', 2 },
            { 1000, 'x', 2 }, // "cx" matches nothing
            { 1001, 'a', 4 },
        });
}

// A letter typed again steps; once another follows, the whole run is the prefix again,
// searched from the row reached; a pause starts afresh.
TEST_F(ListViewInput, ARepeatedLetterThenAnotherSearchesTheWholeRun)
{
    // After "aa" has stepped to avocado, r makes the run "aar". Aardvark fits too, but the search
    // goes on from row 2 and reaches aaron first. Letters that match nothing stay in the run, so
    // "aab" followed by a is "aaba" and finds nothing until a pause clears it.
    type_ahead_selects({ "apple", "aardvark", "avocado", "aaron", "banana" },
        {
            { 5000, 'a', 1 }, { 0, 'a', 2 }, // "aa" steps
            { 0, 'r', 3 }, // "aar": aaron, after avocado
            { 0, 'o', 3 }, // "aaro" still fits it
            { 0, 'a', 3 }, // "aaroa" matches nothing
            { 2000, 'a', 0 }, { 0, 'A', 1 }, { 0, 'b', 1 }, // "aab" matches nothing
            { 0, 'a', 1 }, { 2000, 'b', 4 }, { 0, 'a', 4 }, // "ba": banana
            { 0, 'b', 4 }, // "bab" matches nothing: no step through the b's
        });
}

// Characters of any length match whole, letters of every case alphabet without case.
TEST_F(ListViewInput, TypingMatchesWholeCharactersOfAnyScript)
{
    // These characters take several bytes each in the row texts but are typed as a single
    // char32_t, so comparing bytes would not do. "яб" wraps from row 1 to Яблоко in row 0, which
    // also shows that case is ignored beyond ASCII.
    type_ahead_selects({ "Яблоко", "яма", "Ёж", "日本", "日曜", "Ärger" },
        {
            { 5000, U'я', 1 }, // the first after the focused row
            { 0, U'б', 0 }, // "яб"
            { 2000, U'ё', 2 },
            { 2000, U'日', 3 },
            { 0, U'曜', 4 }, // "日曜"
            { 2000, U'ä', 5 },
            { 2000, U'Я', 0 },
        });
}

TEST_F(ListViewInput, TheWheelScrollsThreeRowsANotch)
{
    make(kOwnerDrawn, 50);
    run_clicks({ { 0, {} } });
    POINT at = on_screen(list, { 100, 60 });
    // One notch down gives row 3 and two more give 9. Five notches up would be 15 rows, more than
    // there are above, so the list stops at 0.
    run_input({ [at] { user::InjectMouseWheel(at, -WHEEL_DELTA); } });
    EXPECT_EQ(top_index(), 3);
    run_input({ [at] { user::InjectMouseWheel(at, -2 * WHEEL_DELTA); } });
    EXPECT_EQ(top_index(), 9);
    run_input({ [at] { user::InjectMouseWheel(at, 5 * WHEEL_DELTA); } });
    EXPECT_EQ(top_index(), 0);
    EXPECT_EQ(focused_row(list), 0) << "the wheel moves no focus";
}

TEST_F(ListViewInput, TheScrollBarArrowScrollsARow)
{
    make(kOwnerDrawn | WS_BORDER, 50);
    RECT client {};
    GetClientRect(list, &client);
    // The lower arrow of the vertical bar, just right of the client area.
    POINT arrow
        = on_screen(list, { client.right + GetSystemMetrics(SM_CXVSCROLL) / 2, client.bottom - 4 });
    // Press and release are separate functions, so the bar gets to handle the press before the
    // button comes up.
    run_input({ [arrow] {
                   user::InjectMouseMove(arrow);
                   user::InjectMouseButton(user::MouseButton::Left, true, arrow);
               },
        [arrow] { user::InjectMouseButton(user::MouseButton::Left, false, arrow); } });
    // A held arrow repeats, so the test asks for at least one row rather than exactly one, and
    // then that bar and list agree.
    EXPECT_GE(top_index(), 1);
    EXPECT_EQ(GetScrollPos(list, SB_VERT), top_index());
}

TEST_F(ListViewInput, LeftAndRightScrollSideways)
{
    make(kOwnerDrawn, 5);
    // Widens the columns to 160 + 120 + 400 = 680 pixels, to give the list something to scroll
    // sideways.
    SendMessage(list, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(400, 0));
    run_clicks({ { 1, {} } });
    run_input({ key(VK_RIGHT), key(VK_RIGHT) });
    int two_steps = GetScrollPos(list, SB_HORZ);
    EXPECT_GT(two_steps, 0);
    EXPECT_EQ(item_rect(list, 0).left, -two_steps);
    run_input({ key(VK_LEFT) });
    // Left undoes one of two equal steps. This holds as long as neither step to the right was cut
    // short by the end of the range.
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), two_steps / 2);
    EXPECT_EQ(selected_rows(list), std::set<int> { 1 }) << "sideways keys leave the selection";
    // Ctrl+End takes the focus to the last of the five rows, while the selection stays on row 1.
    run_input({ key(VK_END, { VK_CONTROL }) });
    EXPECT_EQ(focused_row(list), 4);
    EXPECT_EQ(selected_rows(list), std::set<int> { 1 });
}
