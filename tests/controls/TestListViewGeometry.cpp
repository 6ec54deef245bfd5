// Row and cell rectangles, the header's place, hit testing and scrolling (requests, scroll
// bars, the wheel) of a report-view list.
#include "TestListViewSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using namespace listview_test;

namespace {

// RECT has no comparison operator, so the four edges are compared one by one.
bool same(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string str(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ","
        + std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// 16-pixel rows, as the parent answers WM_MEASUREITEM.
class ListViewGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the list exists, because an owner-drawn control asks its parent for the row
        // height with WM_MEASUREITEM while it is being created.
        parent.measure_height = 16;
        list = parent.create_list(kOwnerDrawn | WS_BORDER);
        // The column edges lie at 0, 160, 280 and 400. The expected rectangles in the tests are
        // built from these numbers, so changing a width means changing those too.
        add_columns(list, { 160, 120, 120 });
        // The header's height is also the y of the first row in client coordinates while the list
        // is scrolled to the top.
        top = header_height(list);
    }
    RECT client() const
    {
        // The client area leaves out the border and the scroll bars, so it is asked for afresh
        // instead of being kept. Its left and top are 0, which makes right and bottom the width
        // and height.
        RECT rc {};
        GetClientRect(list, &rc);
        return rc;
    }
    int top_index() const { return int(SendMessage(list, LVM_GETTOPINDEX, 0, 0)); }
    SCROLLINFO scroll_info(int bar) const
    {
        // GetScrollInfo needs the structure's size and the mask filled in beforehand; SIF_ALL asks
        // for range, page and position together.
        SCROLLINFO si { sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0 };
        GetScrollInfo(list, bar, &si);
        return si;
    }
    // The style bit is set while the bar is shown, so it tells a visible bar from one that merely
    // has a range.
    bool has_bar(DWORD bit) const { return GetWindowLongPtr(list, GWL_STYLE) & bit; }

    Parent parent;
    HWND list = nullptr;
    int top = 0;
};

}

TEST_F(ListViewGeometry, RowsSpanEveryColumnBelowTheHeader)
{
    add_rows(list, 5, 3);
    EXPECT_GT(top, 0);
    EXPECT_EQ(row_height(list), 16);
    for (int i = 0; i < 5; ++i) {
        RECT expected { 0, top + 16 * i, 400, top + 16 * (i + 1) };
        EXPECT_TRUE(same(item_rect(list, i), expected)) << i << ": " << str(item_rect(list, i));
    }
    // All cases ask about row 2, hence top + 32 to top + 48. The icon rectangle has no width, so
    // the label starts at 0, and the select bounds grow from the label's 160 pixels to the full
    // 400 with full-row selection.
    struct Case {
        int code;
        RECT expected;
        bool full_row;
    } cases[] = {
        { LVIR_BOUNDS, { 0, top + 32, 400, top + 48 }, false },
        { LVIR_LABEL, { 0, top + 32, 160, top + 48 }, false },
        { LVIR_ICON, { 0, top + 32, 0, top + 48 }, false },
        { LVIR_SELECTBOUNDS, { 0, top + 32, 160, top + 48 }, false },
        { LVIR_SELECTBOUNDS, { 0, top + 32, 400, top + 48 }, true },
    };
    for (const Case& c : cases) {
        // A mask of 0 in wParam replaces the whole extended style, so passing 0 also clears what
        // the case before switched on.
        SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, c.full_row ? LVS_EX_FULLROWSELECT : 0);
        EXPECT_TRUE(same(item_rect(list, 2, c.code), c.expected))
            << c.code << ": " << str(item_rect(list, 2, c.code));
    }
    // Subitem rectangles: subitem 0 stands for the whole row.
    struct SubCase {
        int subitem;
        RECT expected;
    } subs[] = { { 0, { 0, top, 400, top + 16 } }, { 1, { 160, top, 280, top + 16 } },
        { 2, { 280, top, 400, top + 16 } } };
    for (const SubCase& c : subs) {
        // The request travels in the rectangle itself: left holds the LVIR code and top the
        // subitem. The answer overwrites both, so the rectangle has to be built anew for every
        // request.
        RECT rc { LVIR_BOUNDS, c.subitem, 0, 0 };
        EXPECT_TRUE(SendMessage(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&rc)));
        EXPECT_TRUE(same(rc, c.expected)) << c.subitem << ": " << str(rc);
    }
}

TEST_F(ListViewGeometry, BadRectangleRequestsFail)
{
    add_rows(list, 2, 3);
    // With two rows the valid indexes are 0 and 1, so 2 is the first one past the end. The extreme
    // values catch arithmetic done on the index before its range is checked.
    for (int row : { -1, 2, INT_MIN, INT_MAX }) {
        // The sevens are markers: top must still be 7 after the failed call.
        RECT rc { LVIR_BOUNDS, 7, 7, 7 };
        EXPECT_FALSE(SendMessage(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&rc)))
            << row;
        EXPECT_EQ(rc.top, 7);
    }
    // Row 0 exists, so it is the code 9, outside the LVIR values 0 to 3, that makes this call
    // fail.
    RECT rc { 9, 0, 0, 0 };
    EXPECT_FALSE(SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rc)));
    EXPECT_FALSE(SendMessage(list, LVM_GETITEMRECT, 0, 0));
    // Three columns give subitems 0 to 2, so 3 is just past the end and -1 just before the start.
    RECT sub { LVIR_BOUNDS, 3, 0, 0 };
    EXPECT_FALSE(SendMessage(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&sub)));
    sub = { LVIR_BOUNDS, -1, 0, 0 };
    EXPECT_FALSE(SendMessage(list, LVM_GETSUBITEMRECT, 0, reinterpret_cast<LPARAM>(&sub)));
    EXPECT_FALSE(SendMessage(list, LVM_GETSUBITEMRECT, 0, 0));
}

TEST_F(ListViewGeometry, WideningAColumnMovesTheCellsRightOfIt)
{
    add_rows(list, 3, 3);
    // Column 0 grows from 160 to 190, so the edges right of it move by 30: 280 becomes 310 and 400
    // becomes 430.
    SendMessage(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(190, 0));
    EXPECT_TRUE(same(item_rect(list, 1), { 0, top + 16, 430, top + 32 }))
        << str(item_rect(list, 1));
    RECT cell { LVIR_BOUNDS, 2, 0, 0 };
    SendMessage(list, LVM_GETSUBITEMRECT, 1, reinterpret_cast<LPARAM>(&cell));
    EXPECT_TRUE(same(cell, { 310, top + 16, 430, top + 32 })) << str(cell);
    // The header gives button positions in its own client coordinates. They can be compared
    // directly with the list's here because nothing is scrolled sideways.
    RECT button {};
    SendMessage(header_of(list), HDM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&button));
    EXPECT_EQ(button.left, 310);
    EXPECT_EQ(button.right, 430);
}

TEST_F(ListViewGeometry, NoHorizontalScrollingWhileTheColumnsFit)
{
    add_rows(list, 3, 3);
    EXPECT_FALSE(has_bar(WS_HSCROLL)) << "400 pixels of columns fit";
    // The request succeeds even though there is nowhere to go; the position simply stays 0.
    EXPECT_TRUE(SendMessage(list, LVM_SCROLL, 50, 0));
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), 0);
}

// Columns 700 pixels wide in all: the rows scroll sideways, and the header with them.
class WideColumns : public ListViewGeometry {
protected:
    void SetUp() override
    {
        ListViewGeometry::SetUp();
        add_rows(list, 3, 3);
        // The total becomes 160 + 420 + 120 = 700. The base SetUp has to run first, since it
        // creates the list and its columns.
        SendMessage(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(420, 0));
        width = client().right;
    }

    int width = 0;
};

TEST_F(WideColumns, TheBarCoversTheColumnsAndScrollingMovesRowsAndHeader)
{
    ASSERT_TRUE(has_bar(WS_HSCROLL));
    SCROLLINFO si = scroll_info(SB_HORZ);
    EXPECT_EQ(si.nMin, 0);
    // The range counts pixels and includes both ends, so 700 pixels run from 0 to 699. With a page
    // as wide as the client area, the last position is 700 - width.
    EXPECT_EQ(si.nMax, 699);
    EXPECT_EQ(si.nPage, UINT(width));

    SendMessage(list, LVM_SCROLL, 50, 0);
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), 50);
    // A scroll of 50 shifts everything left by 50: the row's 0 to 700 becomes -50 to 650, and the
    // label's 0 to 160 becomes -50 to 110.
    EXPECT_TRUE(same(item_rect(list, 1), { -50, top + 16, 650, top + 32 }))
        << str(item_rect(list, 1));
    EXPECT_TRUE(same(item_rect(list, 1, LVIR_LABEL), { -50, top + 16, 110, top + 32 }));
    // The header moves with the rows.
    RECT header {};
    // GetWindowRect answers in screen coordinates; mapping the rectangle as two points turns both
    // corners into the list's client coordinates.
    GetWindowRect(header_of(list), &header);
    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&header), 2);
    EXPECT_EQ(header.left, -50);
    RECT button {};
    SendMessage(header_of(list), HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&button));
    // The button's position does not include the scrolling, as it is relative to the header
    // window. Adding the header's own offset gives 160 - 50 = 110, the right edge of the first
    // cell.
    EXPECT_EQ(button.left + header.left, item_rect(list, 1, LVIR_LABEL).right);
}

TEST_F(WideColumns, EveryScrollCodeMovesTheRows)
{
    int last = 700 - width;
    // The order matters, as each case starts where the one before ended. SB_RIGHT goes first so
    // that the line to the left has room to move, and SB_LEFT does the same for the line to the
    // right.
    struct Case {
        int code;
        int pos; // -1: a line from where it was
    } cases[] = { { SB_RIGHT, last }, { SB_LINELEFT, -1 }, { SB_LEFT, 0 }, { SB_LINERIGHT, -1 },
        { SB_PAGERIGHT, std::min(last, width) }, { SB_PAGELEFT, 0 } };
    for (const Case& c : cases) {
        int previous = GetScrollPos(list, SB_HORZ);
        SendMessage(list, WM_HSCROLL, c.code, 0);
        int pos = GetScrollPos(list, SB_HORZ);
        if (c.pos >= 0) {
            EXPECT_EQ(pos, c.pos) << c.code;
        } else {
            EXPECT_NE(pos, previous) << "a line moves " << c.code;
        }
        // Checks the rows as well as the bar: at position p the left edge of a row lies at -p.
        EXPECT_EQ(item_rect(list, 0).left, -pos);
    }
}

TEST_F(WideColumns, NarrowColumnsAgainScrollBackToTheStart)
{
    SendMessage(list, LVM_SCROLL, 50, 0);
    // Now 160 + 50 + 120 = 330 pixels, less than the 400 that fit without a bar. The old position
    // 50 is no longer reachable and has to fall back to 0.
    SendMessage(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(50, 0));
    EXPECT_EQ(GetScrollPos(list, SB_HORZ), 0);
    EXPECT_EQ(item_rect(list, 0).left, 0);
    EXPECT_FALSE(has_bar(WS_HSCROLL));
}

TEST_F(ListViewGeometry, VerticalScrollingByWholeRows)
{
    add_rows(list, 50, 1);
    int per_page = int(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // A page counts whole rows, so the division drops a row that is partly shown: 100 pixels below
    // the header would give 6 rows, with 4 pixels left over.
    EXPECT_EQ(per_page, (client().bottom - top) / 16);
    ASSERT_TRUE(has_bar(WS_VSCROLL));
    SCROLLINFO si = scroll_info(SB_VERT);
    EXPECT_EQ(si.nMin, 0);
    // The vertical bar counts rows, not pixels: 50 rows run from 0 to 49, and the highest top row
    // is 50 - per_page.
    EXPECT_EQ(si.nMax, 49);
    EXPECT_EQ(si.nPage, UINT(per_page));

    // Windows rounds dy to the nearest row: 8 pixels of 16 scroll one row, 7 none.
    struct Case {
        int dy;
        int top;
    } cases[]
        = { { 0, 5 }, { 7, 5 }, { 8, 6 }, { 16, 6 }, { 23, 6 }, { 24, 7 }, { -7, 5 }, { -8, 4 },
              { -1000, 0 }, { 100000, 50 - per_page }, { INT_MIN, 0 }, { INT_MAX, 50 - per_page } };
    for (const Case& c : cases) {
        SendMessage(list, LVM_SCROLL, 0, 5 * 16);
        // The middle one of these three requests runs into the start of the list wherever the last
        // case ended, so the third lands on row 5 every time.
        SendMessage(list, LVM_SCROLL, 0, -16 * 1000);
        SendMessage(list, LVM_SCROLL, 0, 5 * 16);
        ASSERT_EQ(top_index(), 5);
        EXPECT_TRUE(SendMessage(list, LVM_SCROLL, 0, c.dy));
        EXPECT_EQ(top_index(), c.top) << "dy " << c.dy;
        EXPECT_EQ(GetScrollPos(list, SB_VERT), c.top);
        EXPECT_EQ(item_rect(list, c.top).top, top) << "the top row sits under the header";
    }
}

TEST_F(ListViewGeometry, ScrollBarAndWheelMessages)
{
    add_rows(list, 50, 1);
    int per_page = int(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // Each case starts at row 10. The page cases expect 10 + per_page and 10 - per_page without
    // clamping, so they need a page of at most 10 rows; keep that in mind when changing the size
    // of the list.
    struct Case {
        UINT message;
        WPARAM wParam;
        int top;
    } cases[] = {
        { WM_VSCROLL, SB_LINEDOWN, 11 },
        { WM_VSCROLL, SB_LINEUP, 9 },
        { WM_VSCROLL, SB_PAGEDOWN, 10 + per_page },
        { WM_VSCROLL, SB_PAGEUP, 10 - per_page },
        { WM_VSCROLL, SB_TOP, 0 },
        { WM_VSCROLL, SB_BOTTOM, 50 - per_page },
        { WM_VSCROLL, SB_ENDSCROLL, 10 },
        // Three rows per notch; forward (positive) scrolls up.
        { WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 7 },
        { WM_MOUSEWHEEL, MAKEWPARAM(0, -2 * WHEEL_DELTA), 16 },
        { WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 10 },
    };
    // The half notch has to stay the last case. The whole notches before it leave no remainder,
    // and the check after the loop uses up the one it leaves.
    for (const Case& c : cases) {
        SendMessage(list, WM_VSCROLL, SB_TOP, 0);
        SendMessage(list, LVM_SCROLL, 0, 10 * 16);
        ASSERT_EQ(top_index(), 10);
        SendMessage(list, c.message, c.wParam, 0);
        EXPECT_EQ(top_index(), c.top)
            << c.message << " " << LOWORD(c.wParam) << " " << short(HIWORD(c.wParam));
    }
    // Half notches add up: with the half left from the last case, a whole one.
    SendMessage(list, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA / 2), 0);
    // Returning to row 10 has not dropped the stored half: 60 + 60 makes one notch of 120, which
    // scrolls three rows up from 10.
    EXPECT_EQ(top_index(), 7);
}

TEST_F(ListViewGeometry, EnsureVisibleScrollsJustEnough)
{
    add_rows(list, 50, 1);
    int per_page = int(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // True when the space below the header is no multiple of 16, so that row per_page shows in
    // part while the list is at the top.
    bool partial_row = (client().bottom - top) % 16 != 0;
    // A row below the view becomes the last whole one: row 40 needs top 40 - per_page + 1. With
    // partial_ok a row already showing in part counts as visible and nothing moves. Rows outside 0
    // to 49 fail and leave the top alone.
    struct Case {
        int row;
        BOOL partial_ok;
        int top;
        BOOL result;
    } cases[] = {
        { 3, FALSE, 0, TRUE },
        { per_page - 1, FALSE, 0, TRUE },
        { per_page, FALSE, 1, TRUE },
        { per_page, TRUE, partial_row ? 0 : 1, TRUE },
        { 40, FALSE, 41 - per_page, TRUE },
        { 49, FALSE, 50 - per_page, TRUE },
        { 50, FALSE, 0, FALSE },
        { -1, FALSE, 0, FALSE },
        { INT_MIN, FALSE, 0, FALSE },
    };
    for (const Case& c : cases) {
        SendMessage(list, WM_VSCROLL, SB_TOP, 0);
        EXPECT_EQ(SendMessage(list, LVM_ENSUREVISIBLE, WPARAM(c.row), c.partial_ok), c.result)
            << c.row;
        EXPECT_EQ(top_index(), c.top) << c.row << " partial " << c.partial_ok;
    }
    // From below, the row comes to the top.
    SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
    SendMessage(list, LVM_ENSUREVISIBLE, 5, FALSE);
    EXPECT_EQ(top_index(), 5);
}

TEST_F(ListViewGeometry, ScrollBarsFollowTheRowCount)
{
    int per_page = int(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    // Exactly one page is the boundary: no bar yet, and a single row more brings it and allows one
    // step of scrolling.
    add_rows(list, per_page, 1);
    EXPECT_FALSE(has_bar(WS_VSCROLL)) << "a page of rows fits";
    add_rows(list, 1, 1);
    EXPECT_TRUE(has_bar(WS_VSCROLL));
    SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(top_index(), 1);
    // Deleting rows scrolls back as far as the rows left need.
    SendMessage(list, LVM_DELETEITEM, 0, 0);
    EXPECT_EQ(top_index(), 0);
    EXPECT_FALSE(has_bar(WS_VSCROLL));
    SendMessage(list, LVM_DELETEALLITEMS, 0, 0);
    EXPECT_EQ(top_index(), 0);
    // The page size depends on the height of the list, not on its rows, so an empty list gives the
    // same number as before.
    EXPECT_EQ(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0), per_page);
}

TEST_F(ListViewGeometry, HitTesting)
{
    add_rows(list, 3, 3);
    RECT rc = client();
    // Right and bottom edges are exclusive: x 159 is the last pixel of the first column and 399
    // the last of the row. A point over the header is nowhere, one outside the client area gets a
    // direction, and the corner gets two flags at once.
    struct Case {
        POINT pt;
        bool full_row;
        int item;
        UINT flags;
    } cases[] = {
        { { 5, top + 1 }, false, 0, LVHT_ONITEMLABEL },
        { { 159, top + 16 + 15 }, false, 1, LVHT_ONITEMLABEL },
        { { 200, top + 20 }, false, -1, LVHT_NOWHERE },
        { { 200, top + 20 }, true, 1, LVHT_ONITEMLABEL },
        { { 399, top + 40 }, true, 2, LVHT_ONITEMLABEL },
        { { 405, top + 40 }, true, -1, LVHT_NOWHERE },
        { { 5, top + 48 }, true, -1, LVHT_NOWHERE },
        { { 5, top - 1 }, true, -1, LVHT_NOWHERE },
        { { -1, top + 1 }, true, -1, LVHT_TOLEFT },
        { { 5, -3 }, true, -1, LVHT_ABOVE },
        { { rc.right, rc.bottom }, true, -1, LVHT_TORIGHT | LVHT_BELOW },
    };
    for (const Case& c : cases) {
        SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, c.full_row ? LVS_EX_FULLROWSELECT : 0);
        LVHITTESTINFO info {};
        info.pt = c.pt;
        EXPECT_EQ(SendMessage(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.item)
            << c.pt.x << "," << c.pt.y << " full " << c.full_row;
        EXPECT_EQ(info.iItem, c.item);
        EXPECT_EQ(info.flags, c.flags) << c.pt.x << "," << c.pt.y;
    }
    LVHITTESTINFO info {};
    // x 300 lies between 280 and 400, so it is subitem 2, and top + 20 falls into row 1.
    info.pt = { 300, top + 20 };
    EXPECT_EQ(SendMessage(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&info)), 1);
    EXPECT_EQ(info.iSubItem, 2);
    EXPECT_EQ(SendMessage(list, LVM_HITTEST, 0, 0), -1);
}

// Beyond the 16 bits of a scroll message's position.
TEST_F(ListViewGeometry, RowsFarDownALongList)
{
    // More than the 65535 that 16 bits can hold, so a position cut to 16 bits would show up in the
    // checks below.
    constexpr int kRows = 100000;
    for (int i = 0; i < kRows; ++i)
        insert_row(list, i, "x");
    int per_page = int(SendMessage(list, LVM_GETCOUNTPERPAGE, 0, 0));
    SendMessage(list, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(top_index(), kRows - per_page);
    // The last row fills the last whole row of the page, so no empty space is left below the final
    // rows.
    EXPECT_EQ(item_rect(list, kRows - 1).top, top + 16 * (per_page - 1));
    // Rows above the view have negative coordinates. With a page of 10 rows this is top - 1599840,
    // which needs a full 32-bit value as well.
    EXPECT_EQ(item_rect(list, 0).top, top - 16 * (kRows - per_page));
    EXPECT_EQ(scroll_info(SB_VERT).nMax, kRows - 1);
    EXPECT_EQ(scroll_info(SB_VERT).nPos, kRows - per_page);
}
