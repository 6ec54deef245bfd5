// The header control: its requests and their results, its look as classic buttons, and
// the mouse: a divider drag that resizes the list's column, a click on a button.
#include "TestListViewSupport.h"

#include <gtest/gtest.h>

#include <climits>

using namespace listview_test;

namespace {

// Drives the header control through its window messages and through injected mouse input, then
// compares what it answers, paints and announces. The tests reach a header in two ways:
// make_header puts a bare one in a Parent and insert fills it, while the HeaderOfList fixture
// builds a three-column list and looks up the header the list owns. State is read back through
// width_of and rect_of or from screen pixels. Mouse gestures are built as steps that run_input
// performs in order, and Parent records the notifications in notices. Those pile up, so the record
// is cleared before an action whose own notifications matter.
HWND make_header(const Parent& parent, DWORD style = HDS_BUTTONS)
{
    // CreateWindowEx needs the class to exist. Registering here for each header keeps a test from
    // depending on another one having run first.
    RegisterHeaderClass();
    // The tests count on this 300 by 20 size: item rectangles end at 20, x 250 still lies inside
    // the header past the last button, and x 300 is already to its right.
    return CreateWindowEx(0, WC_HEADER, "", WS_CHILD | WS_VISIBLE | HDS_HORZ | style, 0, 0, 300, 20,
        parent.hwnd(), reinterpret_cast<HMENU>(7), nullptr, nullptr);
}

// Returns the control's answer: the index the item really got, or -1 when it was refused. An index
// past the end appends, so 5 in a header of one item gives 1.
int insert(HWND header, int index, int width, const char* text = "Caption", LPARAM data = 0)
{
    HDITEM item {};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT | HDI_LPARAM;
    item.cxy = width;
    // HDITEM also serves for reading texts back, so its pointer is not const; the cast is needed
    // to pass a literal.
    item.pszText = const_cast<char*>(text);
    item.fmt = HDF_LEFT | HDF_STRING;
    item.lParam = data;
    return int(SendMessage(header, HDM_INSERTITEM, WPARAM(index), reinterpret_cast<LPARAM>(&item)));
}

// Yields -1 when the request is refused. SendMessage's result is not checked here; instead cxy
// starts at -1 and a refused request leaves it so. No real width can be mistaken for that, as a
// negative width is stored as 0.
int width_of(HWND header, int index)
{
    HDITEM item {};
    item.mask = HDI_WIDTH;
    item.cxy = -1;
    SendMessage(header, HDM_GETITEM, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    return item.cxy;
}

// A refused request shows up here as an all-zero rectangle, which looks like an empty item at the
// left edge. Tests of refusal therefore send the message themselves.
RECT rect_of(HWND header, int index)
{
    RECT rc {};
    SendMessage(header, HDM_GETITEMRECT, WPARAM(index), reinterpret_cast<LPARAM>(&rc));
    return rc;
}

// Four items inserted as the insertion test does: in order 40, 0, 50, 60.
HWND header_of_four(const Parent& parent)
{
    HWND header = make_header(parent);
    // The row grows as 50; then 50, 60, since index 5 is past the end and appends; then 40, 50,
    // 60; then 40, 0, 50, 60, with -9 counted as 0. Deletion and refusal tests rely on these
    // positions.
    for (auto [index, width] : { std::pair { 0, 50 }, { 5, 60 }, { 0, 40 }, { 1, -9 } })
        insert(header, index, width);
    return header;
}

// Measures the default GUI font. This one-argument function hides the helper of the same name from
// unqualified lookup, so the call inside has to name the namespace.
int font_height(HWND window)
{
    return listview_test::font_height(window, GetStockObject(DEFAULT_GUI_FONT));
}

// Colours for the parts of a button that the classic scheme shares.
namespace look {
// The six values differ from one another, so a pixel read from the screen tells which part of the
// button painted it. Keep them distinct when changing one.
constexpr COLORREF kFace = RGB(200, 200, 190);
constexpr COLORREF kLight = RGB(220, 220, 210);
constexpr COLORREF kHilight = RGB(250, 250, 250);
constexpr COLORREF kShadow = RGB(120, 120, 110);
constexpr COLORREF kDarkShadow = RGB(10, 10, 10);
constexpr COLORREF kText = RGB(160, 0, 0);
}

// Ties each system colour a button is painted with to its test value. The pixel checks compare for
// exact equality with these.
const std::vector<SysColors::Entry> kButtonColors
    = { { COLOR_BTNFACE, look::kFace }, { COLOR_3DLIGHT, look::kLight },
          { COLOR_3DHILIGHT, look::kHilight }, { COLOR_3DSHADOW, look::kShadow },
          { COLOR_3DDKSHADOW, look::kDarkShadow }, { COLOR_BTNTEXT, look::kText } };

// A list with three columns whose header the tests drag and click.
class HeaderOfList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the list exists, because an owner-drawn control asks its parent for the item
        // height while it is being created.
        parent.measure_height = 16;
        list = parent.create_list(kOwnerDrawn);
        // The dividers therefore start at x 160, 280 and 400 in the header, and the presses in the
        // tests are aimed at those numbers.
        add_columns(list, { 160, 120, 120 });
        add_rows(list, 4, 3);
        header = header_of(list);
        // Paints before the records are cleared, so that rows drawn later count as repaints caused
        // by the test's own input.
        UpdateWindow(parent.hwnd());
        parent.notices.clear();
        parent.draws.clear();
    }
    // Codes of the header's notifications in the order they arrived. The record mixes them with
    // the list's own, such as LVN_COLUMNCLICK, so the sender decides.
    std::vector<UINT> header_codes() const
    {
        std::vector<UINT> codes;
        for (const Notice& n : parent.notices)
            if (n.from == header)
                codes.push_back(n.code);
        return codes;
    }
    // Returns a step for run_input and does nothing yet. The handle is copied into the closure,
    // and the point is converted to screen coordinates when the step runs, so it follows a header
    // that has moved by then.
    std::function<void()> press(POINT pt) const
    {
        HWND h = header;
        return [h, pt] {
            POINT at = on_screen(h, pt);
            user::InjectMouseMove(at);
            user::InjectMouseButton(user::MouseButton::Left, true, at);
        };
    }
    std::function<void()> move(POINT pt) const
    {
        HWND h = header;
        return [h, pt] { user::InjectMouseMove(on_screen(h, pt)); };
    }
    // Does not move the pointer first, unlike press, so a drag needs a move step to the same point
    // before it.
    std::function<void()> release(POINT pt) const
    {
        HWND h = header;
        return
            [h, pt] { user::InjectMouseButton(user::MouseButton::Left, false, on_screen(h, pt)); };
    }

    Parent parent;
    HWND list = nullptr;
    // A child of the list, looked up in SetUp and null before that.
    HWND header = nullptr;
};

}

TEST(HeaderRequests, InsertPlacesItemsAndRefusesBadIndices)
{
    Parent parent;
    HWND header = make_header(parent);
    struct Case {
        int index;
        int width;
        int result;
    } inserts[] = { { 0, 50, 0 }, { 5, 60, 1 }, { 0, 40, 0 }, { 1, -9, 1 }, { -1, 10, -1 },
        { INT_MIN, 10, -1 } };
    for (const Case& c : inserts)
        EXPECT_EQ(insert(header, c.index, c.width), c.result) << c.index;
    // A null item is refused like a bad index, and the count below shows that none of the three
    // refusals left an item behind.
    EXPECT_EQ(SendMessage(header, HDM_INSERTITEM, 0, 0), -1);
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 4);
    // Order now 40, 0 (a negative width counts as 0), 50, 60.
    int widths[] = { 40, 0, 50, 60 };
    // Each item must begin where the one before it ends: 0 to 40, 40 to 40 for the empty one, 40
    // to 90, then 90 to 150.
    int left = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(width_of(header, i), widths[i]) << i;
        RECT rc = rect_of(header, i);
        EXPECT_EQ(rc.left, left) << i;
        EXPECT_EQ(rc.right, left + widths[i]) << i;
        EXPECT_EQ(rc.top, 0);
        EXPECT_EQ(rc.bottom, 20);
        left += widths[i];
    }
}

TEST(HeaderRequests, GetCopiesWhatFitsAndRefusesBadIndices)
{
    Parent parent;
    HWND header = header_of_four(parent);
    // Index 4 is the first one past the four items; -1 and INT_MAX are the far ends.
    for (int bad : { -1, 4, INT_MAX }) {
        EXPECT_EQ(width_of(header, bad), -1) << bad;
        // Filled with recognisable values, to show that a refused request leaves the caller's
        // rectangle alone.
        RECT rc { 1, 2, 3, 4 };
        EXPECT_FALSE(
            SendMessage(header, HDM_GETITEMRECT, WPARAM(bad), reinterpret_cast<LPARAM>(&rc)));
        EXPECT_EQ(rc.left, 1);
    }
    EXPECT_FALSE(SendMessage(header, HDM_GETITEMRECT, 0, 0));
    EXPECT_FALSE(SendMessage(header, HDM_GETITEM, 0, 0));

    // cchTextMax counts the terminator, so five characters hold four of "Caption" and a null:
    // "Capt".
    char text[5] = "????";
    HDITEM item {};
    item.mask = HDI_TEXT | HDI_LPARAM | HDI_FORMAT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    EXPECT_TRUE(SendMessage(header, HDM_GETITEM, 2, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(std::string(text), "Capt");
    EXPECT_EQ(item.fmt, HDF_LEFT | HDF_STRING);
}

TEST(HeaderRequests, SetIsAnnouncedAndCanBeRefused)
{
    Parent parent;
    HWND header = header_of_four(parent);
    // Drops whatever the four insertions announced, leaving the request below as the sole source
    // of notifications.
    parent.notices.clear();
    HDITEM item {};
    item.mask = HDI_WIDTH;
    item.cxy = 75;
    EXPECT_TRUE(SendMessage(header, HDM_SETITEM, 2, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(width_of(header, 2), 75);
    // An ASSERT, because the lines below index the second notice and need it to exist.
    ASSERT_EQ(parent.codes(), (std::vector<UINT> { HDN_ITEMCHANGING, HDN_ITEMCHANGED }));
    EXPECT_EQ(parent.notices[1].item, 2);
    EXPECT_EQ(parent.notices[1].subitem, 75) << "the new width travels with the notification";
}

TEST(HeaderRequests, SetRefusedByTheParentOrForABadIndexChangesNothing)
{
    Parent parent;
    HWND header = header_of_four(parent);
    // A nonzero answer to HDN_ITEMCHANGING vetoes the change; other notifications get FALSE, so
    // nothing else is held up.
    parent.on_notify
        = [](const NMHDR* hdr) { return hdr->code == HDN_ITEMCHANGING ? TRUE : FALSE; };
    HDITEM item {};
    item.mask = HDI_WIDTH;
    item.cxy = 99;
    EXPECT_FALSE(SendMessage(header, HDM_SETITEM, 2, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(width_of(header, 2), 50);
    EXPECT_FALSE(SendMessage(header, HDM_SETITEM, 9, reinterpret_cast<LPARAM>(&item)));
    EXPECT_FALSE(SendMessage(header, HDM_SETITEM, 0, 0));
}

TEST(HeaderRequests, DeleteTakesOneItemAndRefusesBadIndices)
{
    Parent parent;
    HWND header = header_of_four(parent);
    EXPECT_TRUE(SendMessage(header, HDM_DELETEITEM, 0, 0));
    // With the first item gone 0, 50, 60 remain, so index 3, valid a moment ago, is now out of
    // range and item 1 is the one of width 50.
    EXPECT_FALSE(SendMessage(header, HDM_DELETEITEM, 3, 0));
    EXPECT_FALSE(SendMessage(header, HDM_DELETEITEM, WPARAM(-1), 0));
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(width_of(header, 1), 50);
}

TEST(HeaderRequests, LayoutTakesTheHeightFromTheFont)
{
    Parent parent;
    HWND header = make_header(parent);
    // The left edge is not 0, so that a width computed as 305 instead of 305 - 5 = 300 would be
    // noticed.
    RECT area { 5, 10, 305, 200 };
    WINDOWPOS pos {};
    HDLAYOUT layout { &area, &pos };
    EXPECT_TRUE(SendMessage(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)));
    int height = font_height(header) + 2 * GetSystemMetrics(SM_CYEDGE);
    EXPECT_EQ(pos.hwnd, header);
    EXPECT_EQ(pos.x, 5);
    EXPECT_EQ(pos.y, 10);
    EXPECT_EQ(pos.cx, 300);
    EXPECT_EQ(pos.cy, height);
    EXPECT_EQ(area.top, 10 + height) << "the header's height is taken off the top";
    EXPECT_EQ(area.bottom, 200);
    EXPECT_FALSE(SendMessage(header, HDM_LAYOUT, 0, 0));
    // Both pointers inside the structure are needed; a layout with nowhere to put the position is
    // refused.
    HDLAYOUT half { &area, nullptr };
    EXPECT_FALSE(SendMessage(header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&half)));

    HWND hidden = make_header(parent, HDS_HIDDEN);
    RECT other { 0, 0, 100, 100 };
    // Reuses pos, which still holds the visible header's height, so the 0 below must have been
    // written by this request.
    HDLAYOUT hidden_layout { &other, &pos };
    EXPECT_TRUE(SendMessage(hidden, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&hidden_layout)));
    EXPECT_EQ(pos.cy, 0);
    EXPECT_EQ(other.top, 0);
}

TEST(HeaderRequests, HitTesting)
{
    Parent parent;
    HWND header = make_header(parent);
    // The items span 0 to 100, 100 to 100 and 100 to 180. The divider at 100 thus belongs to two
    // items at once, and the table settles which one wins.
    insert(header, 0, 100);
    insert(header, 1, 0);
    insert(header, 2, 80);
    struct Case {
        POINT pt;
        int item;
        UINT flags;
    } cases[] = {
        { { 50, 5 }, 0, HHT_ONHEADER },
        { { 90, 5 }, 0, HHT_ONHEADER },
        // At a width-0 item the divider is that item's: dragging it opens the item.
        { { 99, 5 }, 1, HHT_ONDIVIDER },
        { { 102, 5 }, 1, HHT_ONDIVIDER },
        { { 140, 5 }, 2, HHT_ONHEADER },
        { { 179, 5 }, 2, HHT_ONDIVIDER },
        { { 250, 5 }, -1, HHT_NOWHERE },
        { { -1, 5 }, -1, HHT_TOLEFT },
        { { 50, 20 }, -1, HHT_BELOW },
        { { 300, -1 }, -1, HHT_TORIGHT | HHT_ABOVE },
    };
    // The item comes back twice, as the result and in iItem, and both must agree. Flags can
    // combine: a point above and to the right of the header carries two.
    for (const Case& c : cases) {
        HDHITTESTINFO info {};
        info.pt = c.pt;
        EXPECT_EQ(SendMessage(header, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)), c.item)
            << c.pt.x;
        EXPECT_EQ(info.iItem, c.item) << c.pt.x;
        EXPECT_EQ(info.flags, c.flags) << c.pt.x << "," << c.pt.y;
    }
    EXPECT_EQ(SendMessage(header, HDM_HITTEST, 0, 0), -1);
}

TEST_F(HeaderOfList, TheListsHeaderSitsOnTopAndShowsTheColumns)
{
    EXPECT_EQ(GetDlgCtrlID(header), 0);
    EXPECT_EQ(GetParent(header), list);
    RECT rc {};
    GetWindowRect(header, &rc);
    // GetWindowRect gives screen coordinates. Passing 2 converts the rectangle's two corners as a
    // pair of points into the list's client coordinates.
    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&rc), 2);
    RECT client {};
    GetClientRect(list, &client);
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, client.right);
    EXPECT_EQ(rc.bottom, font_height(header) + 2 * GetSystemMetrics(SM_CYEDGE));
    EXPECT_EQ(item_rect(list, 0).top, rc.bottom);
    EXPECT_EQ(SendMessage(header, HDM_GETITEMCOUNT, 0, 0), 3);
}

TEST(HeaderOfListStyles, NoColumnHeaderHidesIt)
{
    Parent parent;
    HWND list = parent.create_list(kOwnerDrawn | LVS_NOCOLUMNHEADER);
    add_columns(list, { 100 });
    add_rows(list, 1, 1);
    // The header window still exists and holds its column; it is merely not visible, and the rows
    // start at 0.
    EXPECT_FALSE(IsWindowVisible(header_of(list)));
    EXPECT_EQ(item_rect(list, 0).top, 0);
    EXPECT_EQ(SendMessage(header_of(list), HDM_GETITEMCOUNT, 0, 0), 1);
}

TEST_F(HeaderOfList, DraggingADividerResizesTheColumnAndRepaintsTheList)
{
    // Grabbed exactly on the divider of an item that starts at 0, so the width equals the
    // pointer's x: 180 after the first move, 200 after the second.
    run_input({ press({ 160, 5 }), move({ 180, 6 }), move({ 200, 6 }), release({ 200, 6 }) });
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 200);
    EXPECT_EQ(width_of(header, 0), 200);
    // The row is as wide as all columns together: 200 + 120 + 120.
    EXPECT_EQ(item_rect(list, 0).right, 440);
    EXPECT_EQ(rect_of(header, 1).left, 200);
    std::vector<UINT> codes = header_codes();
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), HDN_BEGINTRACK);
    EXPECT_EQ(codes.back(), HDN_ENDTRACK);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), HDN_ITEMCHANGED), 2)
        << "the width follows each move";
    EXPECT_GE(std::count(codes.begin(), codes.end(), HDN_TRACK), 2);
    EXPECT_FALSE(parent.draws.empty()) << "the list repaints its rows";
    EXPECT_EQ(GetCapture(), nullptr);

    // Past the item's left edge the width stops at 0.
    run_input({ press({ 200, 5 }), move({ -40, 6 }), release({ -40, 6 }) });
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 0);
    EXPECT_EQ(item_rect(list, 0, LVIR_LABEL).right, 0);
}

// The pointer stays on the screen however far a drag goes, so the width stops where the
// screen ends: 0 to the left, the screen's right edge to the right.
TEST_F(HeaderOfList, ADragPastTheScreenStopsAtItsEdge)
{
    // The pointer's last position is one less than the screen's width, as columns count from 0.
    const int screen_right = GetSystemMetrics(SM_CXSCREEN) - 1;
    // Widths count from the item's left edge, so this is subtracted from the screen's last column.
    // With a 1024-pixel screen and the item at 20, the widest drag gives 1023 - 20 = 1003.
    const int item_left = on_screen(header, { 0, 0 }).x;
    struct Case {
        int x;
        int width;
    };
    const Case cases[] = { { INT_MIN, 0 }, { -40000, 0 }, { INT_MAX, screen_right - item_left },
        { 40000, screen_right - item_left } };
    for (const Case& c : cases) {
        // Puts the divider back at 160, where the next press looks for it; the case before left it
        // at the screen's edge or at 0.
        SendMessage(list, LVM_SETCOLUMNWIDTH, 0, 160);
        run_input({ press({ 160, 5 }), move({ c.x, 6 }), release({ c.x, 6 }) });
        EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), c.width) << c.x;
        EXPECT_EQ(width_of(header, 0), c.width) << c.x;
    }
}

// Scrolled to the end of two columns of 30 000 pixels, the header lies more than 32 767
// pixels left of the list, and a drag of a divider still follows the pointer pixel for
// pixel.
TEST_F(HeaderOfList, ADragInAHeaderScrolledFarSideways)
{
    SendMessage(list, LVM_SETCOLUMNWIDTH, 0, 30000);
    SendMessage(list, LVM_SETCOLUMNWIDTH, 1, 30000);
    SendMessage(list, LVM_SCROLL, 100000, 0);
    UpdateWindow(parent.hwnd());
    RECT placed {}, list_rect {};
    GetWindowRect(header, &placed);
    GetWindowRect(list, &list_rect);
    // Makes sure the header really lies that far out. Mouse messages carry 16-bit coordinates, in
    // which a client x of 60000 would read as -5536, and a nearer header would not put that to the
    // test.
    ASSERT_LT(placed.left - list_rect.left, -32768);
    // The second column's divider is at 30000 + 30000. The drag goes 20 right, then ends 30 left
    // of the start, so the width becomes 29970.
    run_input(
        { press({ 60000, 5 }), move({ 60020, 6 }), move({ 59970, 6 }), release({ 59970, 6 }) });
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0), 29970);
    EXPECT_EQ(width_of(header, 1), 29970);
    EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 30000);
}

TEST_F(HeaderOfList, TheParentCanRefuseADrag)
{
    // The two refusals act at different stages: one when the drag is about to begin, the other at
    // the width change itself. Either way the column stays at 160, so the second round needs no
    // reset.
    for (UINT refused : { HDN_BEGINTRACK, HDN_ITEMCHANGING }) {
        parent.on_notify
            = [refused](const NMHDR* hdr) { return hdr->code == refused ? TRUE : FALSE; };
        run_input({ press({ 160, 5 }), move({ 190, 6 }), release({ 190, 6 }) });
        EXPECT_EQ(SendMessage(list, LVM_GETCOLUMNWIDTH, 0, 0), 160) << refused;
        EXPECT_EQ(width_of(header, 0), 160) << refused;
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(HeaderOfList, TheResizeCursorOverADivider)
{
    run_input({ move({ 161, 6 }) });
    // LoadCursor returns the same shared handle for a system cursor each time, which makes
    // comparing handles meaningful.
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
    run_input({ move({ 100, 6 }) });
    EXPECT_NE(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
}

TEST_F(HeaderOfList, ClickingAButtonAnnouncesTheColumn)
{
    // x 200 lies in the second column, 160 to 280, well away from both dividers, so this is a
    // click and not a drag.
    run_input({ press({ 200, 5 }), release({ 200, 5 }) });
    std::vector<UINT> codes = parent.codes();
    auto item_click = std::find(codes.begin(), codes.end(), HDN_ITEMCLICK);
    auto column_click = std::find(codes.begin(), codes.end(), LVN_COLUMNCLICK);
    ASSERT_NE(item_click, codes.end());
    ASSERT_NE(column_click, codes.end());
    // The header's click has to arrive before the list's column click.
    EXPECT_LT(item_click, column_click);
    // The code's position serves as an index into notices, which relies on codes() keeping one
    // entry per notice in the same order.
    EXPECT_EQ(parent.notices[size_t(column_click - codes.begin())].subitem, 1);
    // Released elsewhere, the press is no click.
    parent.notices.clear();
    // 350 is in the third column, so the button goes up over another item than it went down on.
    run_input({ press({ 200, 5 }), move({ 350, 5 }), release({ 350, 5 }) });
    codes = parent.codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), HDN_ITEMCLICK), 0);
}

TEST_F(HeaderOfList, DoubleClickingADividerFitsTheColumnToItsTexts)
{
    set_text(list, 2, 1, "a text wider than one hundred and twenty pixels, surely");
    // Two presses on the same spot in quick succession make a double click on the divider that
    // ends column 1.
    run_input({ press({ 280, 5 }), release({ 280, 5 }), press({ 280, 5 }), release({ 280, 5 }) });
    std::vector<UINT> codes = header_codes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), HDN_DIVIDERDBLCLICK), 1);
    // A lower bound, as the exact width depends on the font; the column started at 120.
    EXPECT_GT(SendMessage(list, LVM_GETCOLUMNWIDTH, 1, 0), 200);
}

TEST(HeaderLook, RaisedButtonsWithClippedLeftAlignedCaptions)
{
    // Declared before the parent, so the colours are in place before the header is created and are
    // destroyed after the parent.
    SysColors colors(kButtonColors);
    Parent parent;
    HWND header = make_header(parent);
    insert(header, 0, 80, "Name");
    // Far wider than its 40-pixel button, to force clipping.
    insert(header, 1, 40, "WWWWWWWWWWWWWWW");
    insert(header, 2, 60, "Size");
    UpdateWindow(parent.hwnd());
    RECT a = rect_of(header, 0);
    RECT b = rect_of(header, 1);
    auto pixel = [&](int x, int y) { return screen_pixel(header, { x, y }); };
    int middle = (a.top + a.bottom) / 2;
    // A push button's bevel: across the divider, shadow and dark shadow end one button, the
    // hilight and the light line start the next.
    const COLORREF divider[] = { look::kShadow, look::kDarkShadow, look::kHilight, look::kLight };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pixel(a.right - 2 + i, middle), divider[i]) << "column " << i;
    EXPECT_EQ(pixel(a.left, middle), look::kHilight);
    // Three pixels in, past the two columns of the left bevel, so going down from here crosses the
    // top bevel alone.
    EXPECT_EQ(pixel(a.left + 3, a.top), look::kHilight);
    EXPECT_EQ(pixel(a.left + 3, a.top + 1), look::kLight);
    EXPECT_EQ(pixel(a.left + 3, a.top + 2), look::kFace);
    // The caption starts a little right of the left edge, in the button text colour.
    int first_text = -1;
    // Goes column by column from the left, so the first hit is the caption's leftmost pixel. The
    // break leaves just the rows; the outer condition then ends the scan. Without any hit the
    // value stays -1 and fails the check below.
    for (int x = a.left; x < a.right && first_text < 0; ++x)
        for (int y = a.top; y < a.bottom; ++y)
            if (pixel(x, y) == look::kText) {
                first_text = x;
                break;
            }
    EXPECT_GE(first_text, a.left + 4);
    EXPECT_LE(first_text, a.left + 10);
    // The long caption stops before the button's inner edge; the next button is clean.
    for (int x = b.right - 2; x < b.right + 6; ++x)
        for (int y = b.top; y < b.bottom; ++y)
            EXPECT_NE(pixel(x, y), look::kText) << x << "," << y;
    // Past the last button, the face alone.
    EXPECT_EQ(pixel(250, middle), look::kFace);
    EXPECT_EQ(pixel(250, a.bottom - 1), look::kFace);
    write_screenshot("header-buttons.png");
}

// Held down, a button is flat inside a shadow frame and its caption moves a pixel right
// and down.
TEST(HeaderLook, APressedButtonIsFlatWithItsCaptionMoved)
{
    SysColors colors(kButtonColors);
    Parent parent;
    HWND header = make_header(parent);
    insert(header, 0, 80, "Name");
    UpdateWindow(parent.hwnd());
    RECT a = rect_of(header, 0);
    auto caption = [&] {
        // Starts inside out so that the first text pixel sets all four sides: one at (9, 5) gives
        // 9, 5, 10, 6, with right and bottom exclusive. Without text it stays inside out.
        RECT ink { 1000, 1000, -1, -1 };
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x)
                if (screen_pixel(header, { x, y }) == look::kText)
                    ink = { std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                        std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1) };
        return ink;
    };
    RECT up = caption();
    POINT at = on_screen(header, { 40, 8 });
    // Presses without releasing, so the pixels below are read while the button is held down.
    run_input({ [at] {
        user::InjectMouseMove(at);
        user::InjectMouseButton(user::MouseButton::Left, true, at);
    } });
    // One point on each side of the frame: left, right, top and bottom. The item covers x 0 to 79.
    for (POINT frame :
        { POINT { 0, 8 }, POINT { 79, 8 }, POINT { 40, 0 }, POINT { 40, a.bottom - 1 } })
        EXPECT_EQ(screen_pixel(header, frame), look::kShadow) << frame.x << "," << frame.y;
    // Directly inside the frame comes the face, with no light line between as on a raised button.
    EXPECT_EQ(screen_pixel(header, { 1, 8 }), look::kFace);
    RECT down = caption();
    EXPECT_EQ(down.left, up.left + 1);
    EXPECT_EQ(down.top, up.top + 1);
    write_screenshot("header-pressed.png");
    run_input({ [at] { user::InjectMouseButton(user::MouseButton::Left, false, at); } });
    // After the release the raised bevel is back at both ends.
    EXPECT_EQ(screen_pixel(header, { 79, 8 }), look::kDarkShadow);
    EXPECT_EQ(screen_pixel(header, { 0, 8 }), look::kHilight);
}
