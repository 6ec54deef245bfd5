// Painting of a report-view list: the row height from WM_MEASUREITEM, one WM_DRAWITEM
// per row that meets the update region, from inside the list's own WM_PAINT, the
// background around the rows, and the rows a list without owner drawing paints itself.
#include "TestListViewSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace listview_test;

namespace {

// The background test installs this as COLOR_WINDOW, so a pixel that matches it was painted from
// the system colour.
constexpr COLORREF kWindowColor = RGB(230, 255, 230);

int font_height(HWND list)
{
    // The qualifier is needed: a plain font_height would find only this one-argument function,
    // which hides the one from listview_test.
    return listview_test::font_height(
        list, reinterpret_cast<HGDIOBJ>(SendMessage(list, WM_GETFONT, 0, 0)));
}

// Starts each test with ten rows of 16 pixels, already painted once, and with an empty record of
// draws.
class ListViewPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before create_list, because the list asks for its row height while it is being
        // created.
        parent.measure_height = 16;
        list = parent.create_list(kOwnerDrawn);
        add_columns(list, { 160, 120, 120 });
        add_rows(list, 10, 3);
        // Carries out the first painting now, so that the draws it causes are cleared below and
        // not counted by a test.
        UpdateWindow(parent.hwnd());
        // The y position of row 0 in client coordinates. Row n covers top + 16n up to, but not
        // including, top + 16n + 16.
        top = header_height(list);
        parent.draws.clear();
    }
    // The rows drawn when this client rectangle alone is invalid.
    std::vector<int> rows_drawn_for(std::initializer_list<RECT> rects)
    {
        parent.draws.clear();
        for (const RECT& rc : rects)
            InvalidateRect(list, &rc, FALSE);
        UpdateWindow(list);
        return parent.drawn_rows();
    }

    Parent parent;
    HWND list = nullptr;
    int top = 0;
};

}

TEST(ListViewMeasure, AskedOnceAtCreationWithTheDefaultOffered)
{
    Parent parent;
    HWND list = parent.create_list(kOwnerDrawn);
    // Fatal on failure, since the next line refers to the first record.
    ASSERT_EQ(parent.measures.size(), 1u);
    const MEASUREITEMSTRUCT& mis = parent.measures[0];
    EXPECT_EQ(mis.CtlType, UINT(ODT_LISTVIEW));
    EXPECT_EQ(mis.CtlID, 1000u);
    // The font's height and a pixel above and below, when the parent leaves it.
    EXPECT_EQ(int(mis.itemHeight), font_height(list) + 2);
    add_columns(list, { 100 });
    add_rows(list, 2, 1);
    EXPECT_EQ(row_height(list), font_height(list) + 2);
}

TEST(ListViewMeasure, AskedAgainWhenTheSizeChangesButNotForAFont)
{
    Parent parent;
    parent.measure_height = 20;
    HWND list = parent.create_list(kOwnerDrawn);
    add_columns(list, { 100 });
    add_rows(list, 3, 1);
    EXPECT_EQ(row_height(list), 20);
    // The parent would now answer 24, but the rows stay at 20 until the list asks again. Setting
    // the font and moving the window without resizing must not make it ask.
    parent.measure_height = 24;
    // As on Windows, a new font alone does not ask again.
    SendMessage(list, WM_SETFONT, SendMessage(list, WM_GETFONT, 0, 0), TRUE);
    SetWindowPos(list, nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(parent.measures.size(), 1u);
    EXPECT_EQ(row_height(list), 20);
    SetWindowPos(list, nullptr, 0, 0, 300, 140, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(parent.measures.size(), 2u);
    EXPECT_EQ(row_height(list), 24);
    // Two rows of 24 pixels lie above row 2, hence 48.
    EXPECT_EQ(item_rect(list, 2).top, header_height(list) + 48);
}

TEST(ListViewMeasure, ListsThatDrawThemselvesDoNotAsk)
{
    Parent parent;
    HWND list = parent.create_list(LVS_REPORT);
    add_columns(list, { 100 });
    add_rows(list, 1, 1);
    EXPECT_TRUE(parent.measures.empty());
    EXPECT_EQ(row_height(list), font_height(list) + 2);
}

TEST_F(ListViewPaint, DrawsOnlyTheRowsThatMeetTheUpdateRegion)
{
    RECT client {};
    GetClientRect(list, &client);
    // Rounds up, so that a row cut off by the bottom edge counts, and stops at the ten rows there
    // are. With 100 pixels below the header, 115 / 16 gives 7: six whole rows and four pixels of
    // the seventh.
    int visible = std::min(10, (int(client.bottom) - top + 15) / 16);
    std::vector<int> all(static_cast<size_t>(visible));
    for (int i = 0; i < visible; ++i)
        all[size_t(i)] = i;
    struct Case {
        // The right and bottom edges are exclusive. From top + 47 up to top + 65 the area takes
        // the last line of row 2, all of row 3 and the first line of row 4. The columns end at x =
        // 400 and the rows at top + 160, so areas beyond either draw nothing.
        std::vector<RECT> rects;
        std::vector<int> rows;
    } cases[] = {
        { { { 5, top + 33, 50, top + 40 } }, { 2 } },
        { { { 300, top + 47, 310, top + 65 } }, { 2, 3, 4 } },
        { { { 0, top + 16, 1, top + 17 } }, { 1 } },
        // Two rows far apart are two pieces of one region: the rows between stay.
        { { { 5, top + 20, 50, top + 21 }, { 5, top + 100, 50, top + 101 } }, { 1, 6 } },
        { { { 0, 0, 400, top } }, {} },
        { { { 0, top + 160, 400, client.bottom } }, {} },
        { { { 405, top, client.right, client.bottom } }, {} },
        { { client }, all },
    };
    for (const Case& c : cases) {
        parent.draws.clear();
        for (const RECT& rc : c.rects)
            InvalidateRect(list, &rc, FALSE);
        // Paints before it returns, so the record of draws is complete on the next line.
        UpdateWindow(list);
        EXPECT_EQ(parent.drawn_rows(), c.rows) << c.rects[0].top;
        for (const DrawCall& d : parent.draws)
            EXPECT_TRUE(d.inside_list_paint) << "row " << d.item;
    }
}

TEST_F(ListViewPaint, TheDrawItemRecord)
{
    set_state(list, 1, LVIS_SELECTED, LVIS_SELECTED);
    set_state(list, 2, LVIS_SELECTED | LVIS_FOCUSED, 0xFFFF);
    set_state(list, 3, LVIS_FOCUSED, LVIS_FOCUSED);
    SetFocus(list);
    // Row 3 took the focus in between. Setting it again leaves row 2 selected and focused, row 1
    // only selected and row 3 with nothing.
    set_state(list, 2, LVIS_SELECTED | LVIS_FOCUSED, 0xFFFF);
    struct Case {
        int row;
        UINT state;
    } cases[] = { { 0, 0 }, { 1, ODS_SELECTED }, { 2, ODS_SELECTED | ODS_FOCUS } };
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ASSERT_GE(parent.draws.size(), 3u);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(list, WM_GETFONT, 0, 0));
    for (const Case& c : cases) {
        auto found = std::find_if(parent.draws.begin(), parent.draws.end(),
            [&](const DrawCall& d) { return d.item == c.row; });
        ASSERT_NE(found, parent.draws.end()) << c.row;
        EXPECT_EQ(found->ctl_type, UINT(ODT_LISTVIEW));
        EXPECT_EQ(found->ctl_id, 1000u);
        EXPECT_EQ(found->action, UINT(ODA_DRAWENTIRE));
        EXPECT_EQ(found->state, c.state) << c.row;
        EXPECT_EQ(found->hwnd_item, list);
        // add_rows numbers the item data from 100, so row 2 carries 102.
        EXPECT_EQ(found->data, ULONG_PTR(100 + c.row));
        EXPECT_EQ(found->font, font) << "the owner draws in the list's font";
        RECT rc = item_rect(list, c.row);
        EXPECT_TRUE(EqualRect(&found->rc, &rc)) << c.row;
    }
    // The focus leaves: no row is drawn with ODS_FOCUS.
    SetFocus(parent.hwnd());
    parent.draws.clear();
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Row 2 still has LVIS_FOCUSED. ODS_FOCUS also depends on the list having the keyboard focus,
    // which it has just lost.
    for (const DrawCall& d : parent.draws)
        EXPECT_FALSE(d.state & ODS_FOCUS) << d.item;
}

TEST_F(ListViewPaint, AFocusChangeRepaintsTheFocusedAndSelectedRows)
{
    set_state(list, 1, LVIS_SELECTED, LVIS_SELECTED);
    set_state(list, 3, LVIS_FOCUSED, LVIS_FOCUSED);
    set_state(list, 5, LVIS_SELECTED, LVIS_SELECTED);
    for (HWND focus : { list, parent.hwnd() }) {
        // Finishes the painting that the state changes or the previous pass left pending, so the
        // draws recorded below come from the focus change alone.
        UpdateWindow(list);
        parent.draws.clear();
        parent.notices.clear();
        SetFocus(focus);
        UpdateWindow(list);
        // Row 3 is focused without being selected, and rows 1 and 5 are selected without being
        // focused. Both kinds look different with and without the keyboard focus, so all three
        // must be painted again in either direction.
        EXPECT_EQ(parent.drawn_rows(), (std::vector<int> { 1, 3, 5 }));
        EXPECT_EQ(parent.codes(), std::vector<UINT> { focus == list ? NM_SETFOCUS : NM_KILLFOCUS });
    }
}

TEST_F(ListViewPaint, RedrawItemsOnlyInvalidates)
{
    EXPECT_TRUE(SendMessage(list, LVM_REDRAWITEMS, 2, 3));
    EXPECT_TRUE(parent.draws.empty()) << "nothing is drawn before the next WM_PAINT";
    RECT update {};
    GetUpdateRect(list, &update, FALSE);
    // The right edge is copied from the update rectangle itself, so the test pins down the left
    // edge and the vertical extent only.
    RECT expected { 0, item_rect(list, 2).top, update.right, item_rect(list, 3).bottom };
    EXPECT_TRUE(EqualRect(&update, &expected));
    UpdateWindow(list);
    EXPECT_EQ(parent.drawn_rows(), (std::vector<int> { 2, 3 }));

    struct Case {
        int first;
        int last;
        // A range is cut to the rows that exist: 8 to 40 means 8 and 9, and -5 to 0 means row 0.
        // It fails when nothing is left, as with 10 to 12, or when it runs backwards.
        BOOL result;
    } cases[] = { { 9, 9, TRUE }, { 8, 40, TRUE }, { -5, 0, TRUE }, { 3, 2, FALSE },
        { 10, 12, FALSE }, { -3, -1, FALSE } };
    for (const Case& c : cases)
        EXPECT_EQ(SendMessage(list, LVM_REDRAWITEMS, WPARAM(c.first), c.last), c.result)
            << c.first << ".." << c.last;
}

TEST_F(ListViewPaint, ALongListDrawsOnlyTheRowsOnScreen)
{
    add_rows(list, 20000, 1);
    int per_page = int(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    SendMessage(list, LVM_ENSUREVISIBLE, 15000, FALSE);
    int top_index = int(SendMessage(list, LVM_GETTOPINDEX, 0, 0));
    parent.draws.clear();
    RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    std::vector<int> rows = parent.drawn_rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), top_index);
    // Row 15000 is scrolled in from below, so it is the last whole row on screen. When one more
    // row than a full page is drawn, that is row 15001, partly visible at the bottom.
    EXPECT_EQ(rows.back(), 15000 + (rows.size() > size_t(per_page) ? 1 : 0));
    EXPECT_LE(rows.size(), size_t(per_page + 1));
}

TEST(ListViewBackground, TheAreaNoRowCoversShowsTheWindowColour)
{
    // Declared first, so the colour is in place before the list paints, and is destroyed after the
    // parent.
    SysColors colors({ { COLOR_WINDOW, kWindowColor } });
    Parent parent;
    parent.measure_height = 16;
    HWND list = parent.create_list(kOwnerDrawn);
    add_columns(list, { 150, 100 });
    add_rows(list, 3, 2);
    UpdateWindow(parent.hwnd());
    int top = header_height(list);
    // Row 2 covers top + 32 to top + 47, so top + 40 lies inside it until it is deleted below.
    EXPECT_EQ(screen_pixel(list, { 5, top + 40 }), kRowColor);
    // The last row goes; what it covered is background now, and so is the strip right
    // of the columns.
    SendMessage(list, LVM_DELETEITEM, 2, 0);
    UpdateWindow(list);
    EXPECT_EQ(screen_pixel(list, { 5, top + 40 }), kWindowColor);
    EXPECT_EQ(screen_pixel(list, { 5, top + 100 }), kWindowColor);
    // The columns end at 150 + 100 = 250, so x = 260 is right of them although row 0 is at that
    // height. The next check finds row 1 still painted at top + 20.
    EXPECT_EQ(screen_pixel(list, { 260, top + 5 }), kWindowColor);
    EXPECT_EQ(screen_pixel(list, { 5, top + 20 }), kRowColor);
    write_screenshot("listview-background.png");
}

TEST(ListViewSelfDrawn, RowsTextsAndTheSelectionInClassicColours)
{
    Parent parent;
    HWND list = parent.create_list(LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER);
    add_columns(list, { 120, 100, 100 });
    add_rows(list, 6, 3);
    // Needed for the check at x = 250. That is in the third column, which starts at 220, and
    // without full-row selection the highlight would stay in the first.
    SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    SetFocus(list);
    set_state(list, 1, LVIS_SELECTED | LVIS_FOCUSED, 0xFFFF);
    UpdateWindow(parent.hwnd());
    RECT row1 = item_rect(list, 1);
    RECT row2 = item_rect(list, 2);
    int middle = (row1.top + row1.bottom) / 2;
    EXPECT_EQ(screen_pixel(list, { 250, middle }), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(screen_pixel(list, { 250, (row2.top + row2.bottom) / 2 }), GetSysColor(COLOR_WINDOW));
    // Some pixels of row 2's first text are in the window text colour.
    int text_pixels = 0;
    // Counts pixels over an area, because where the strokes of the letters fall depends on the
    // font.
    for (int x = 0; x < 40; ++x)
        for (int y = row2.top; y < row2.bottom; ++y)
            text_pixels += screen_pixel(list, { x, y }) == GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_GT(text_pixels, 5);
    write_screenshot("listview-self-drawn-focused.png");

    // Without the focus the selection stays, in the face colour.
    SetFocus(parent.hwnd());
    UpdateWindow(list);
    // LVS_SHOWSELALWAYS keeps the selection visible here. Without that style an unfocused list
    // shows the row as unselected.
    EXPECT_EQ(screen_pixel(list, { 250, middle }), GetSysColor(COLOR_BTNFACE));
    write_screenshot("listview-self-drawn-unfocused.png");
}

// For a person to look at: an owner-drawn list with a header, a selection, the focus
// frame and horizontal scrolling.
TEST(ListViewScreenshot, OwnerDrawnList)
{
    Parent parent(460, 200);
    HWND list = parent.create_list(kOwnerDrawn | WS_BORDER, { 10, 10, 430, 156 });
    add_columns(list, { 160, 120, 120 });
    add_rows(list, 12, 3);
    SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    SetFocus(list);
    set_state(list, 2, LVIS_SELECTED, LVIS_SELECTED);
    set_state(list, 3, LVIS_SELECTED | LVIS_FOCUSED, 0xFFFF);
    UpdateWindow(parent.hwnd());
    write_screenshot("listview-owner-drawn.png");
    // The columns now take 160 + 120 + 300 = 580 pixels in a list 430 wide. That leaves at least
    // 150 to scroll, so the 120 asked for next is not cut short.
    SendMessage(list, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(300, 0));
    SendMessage(list, LVM_SCROLL, 120, 0);
    SendMessage(list, LVM_ENSUREVISIBLE, 11, FALSE);
    UpdateWindow(parent.hwnd());
    write_screenshot("listview-owner-drawn-scrolled.png");
    // Bringing row 11 into view moves the list vertically and must leave the horizontal position
    // alone.
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), 120);
}
