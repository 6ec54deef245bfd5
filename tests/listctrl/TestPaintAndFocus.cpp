// OnPaint's grid lines, the repaint on focus changes, and their order around the list
// view's own processing.
#include "ListFixture.h"

#include "user/Host.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using C = DistinctSysColors;

// The client x positions (list coordinates) at which grid-line pixels show.
std::set<int> LineColumns(ListWindow& window, const gdi::Bitmap& screen)
{
    // The bitmap is addressed in screen coordinates, so the client origin is added for each
    // lookup, while the set keeps the plain list x. Everything in kDeselText counts as a line, so
    // the caller must not have other content showing in that colour.
    POINT origin = window.client_origin();
    CRect client;
    window.list.GetClientRect(&client);
    std::set<int> columns;
    for (int x = client.left; x < client.right; x++)
        for (int y = client.top; y < client.bottom; y++)
            if (screen.pixel(origin.x + x, origin.y + y) == C::kDeselText) {
                columns.insert(x);
                // One hit settles the column. The scan may have to pass several rows first,
                // because a dotted line has gaps.
                break;
            }
    return columns;
}

// Child 0 of the list is its header. A client rectangle starts at 0, so its bottom is the header's
// height, which serves as a list y because the header sits at the top.
int HeaderBottom(ListWindow& window)
{
    RECT rc;
    ::GetClientRect(::GetDlgItem(window.hwnd(), 0), &rc);
    return rc.bottom;
}

// One column layout with the lines it must show. `lines` is called only after scrolling and
// painting, with the values the list then reports, so a case need not assume the client width or
// that the full scroll was granted.
struct GridCase {
    const char* name;
    std::vector<int> widths; // a width of -1 reaches exactly the client's right edge
    int scroll;
    // Expected lines from the widths and the scroll position the list reports.
    std::function<std::set<int>(int clientRight, int scrolled)> lines;
};

const GridCase kGridCases[] = {
    { "three columns inside", { 100, 80, 60 }, 0,
        [](int, int) {
            // The columns end at 100, 180 and 240, and a line takes the last pixel before each
            // end.
            return std::set<int> { 99, 179, 239 };
        } },
    { "a column beyond the edge", { 100, 400, 50 }, 0,
        [](int, int) { return std::set<int> { 99 }; } },
    { "a column ending at the edge", { 100, -1, 50 }, 0,
        [](int, int) { return std::set<int> { 99 }; } },
    { "a zero-width column", { 100, 0, 60 }, 0,
        [](int, int) {
            // The ends are 100, 100 and 160: the empty column ends where the first does and adds
            // no line of its own.
            return std::set<int> { 99, 159 };
        } },
    { "scrolled right", { 300, 300, 300 }, 60,
        [](int right, int s) {
            std::set<int> lines;
            // With s = 60 the ends move to 240, 540 and 840, giving lines at 239, 539 and 839 as
            // far as they fit. An end equal to `right` gives none, as in the case of the column
            // ending at the edge.
            for (int x : { 300 - s, 600 - s, 900 - s })
                if (x < right)
                    lines.insert(x - 1);
            return lines;
        } },
};

TEST(GridLines, DottedLinesOnTheLastPixelOfEachColumnUpToTheRightEdge)
{
    for (const GridCase& c : kGridCases) {
        SCOPED_TRACE(c.name);
        // Declared before the window, so it is destroyed after it and spans the window's whole
        // life.
        C colors;
        ListWindow window(3);
        CRect client;
        window.list.GetClientRect(&client);
        int used = 0;
        for (size_t i = 0; i < c.widths.size(); i++) {
            // For -1 the column takes what is left: after a first column of 100 it gets
            // client.right - 100 and so ends at client.right.
            int width = c.widths[i] == -1 ? client.right - used : c.widths[i];
            window.list.InsertColumn(
                static_cast<int>(i), "col", LVCFMT_LEFT, width, static_cast<int>(i));
            used += width;
        }
        window.add_rows(3);
        if (c.scroll)
            window.list.SendMessage(LVM_SCROLL, c.scroll, 0);
        window.list.Invalidate();
        const gdi::Bitmap& screen = window.paint();
        // Read again, because scroll bars that came with the columns and rows can shrink the
        // client area.
        window.list.GetClientRect(&client);
        int scrolled = window.list.GetScrollPos(SB_HORZ);
        if (c.scroll) {
            // Without this check a list that ignored the scroll would still match, since the
            // expected lines follow the reported position.
            ASSERT_GT(scrolled, 0);
        }
        EXPECT_EQ(LineColumns(window, screen), c.lines(client.right, scrolled));

        // Each line runs from the header's bottom to the client's last pixel row, dotted.
        POINT origin = window.client_origin();
        int top = HeaderBottom(window);
        for (int x : c.lines(client.right, scrolled)) {
            SCOPED_TRACE("line at " + std::to_string(x));
            int dots = 0;
            for (int y = top; y < client.bottom; y++)
                dots += screen.pixel(origin.x + x, origin.y + y) == C::kDeselText;
            // Three on and three off fill half the rows, give or take a cut period. In 100 rows,
            // 16 whole periods give 48 dots and the other four rows 1 to 3, so 49 to 51 against
            // 50.
            EXPECT_NEAR(dots, (client.bottom - top) / 2, 3);
            EXPECT_NE(screen.pixel(origin.x + x, origin.y + top - 1), C::kDeselText);
            // Dots of 3 pixels on and 3 off: one lies within the last 6 rows.
            int last = 0;
            for (int y = client.bottom - 6; y < client.bottom; y++)
                last += screen.pixel(origin.x + x, origin.y + y) == C::kDeselText;
            EXPECT_GT(last, 0);
        }
        // HasFailure covers the whole test so far, so once one case has failed the later ones save
        // their pictures too.
        if (HasFailure())
            test::save(screen, std::string("grid-") + c.name);
    }
}

TEST(GridLines, NoneWhenSwitchedOff)
{
    C colors;
    ListWindow window(3);
    window.add_columns({ 100, 80, 60 });
    window.add_rows(3);
    window.list.SetVertLines(FALSE);
    window.list.Invalidate();
    EXPECT_EQ(LineColumns(window, window.paint()), std::set<int> {});
    // Switched on again after the rows have been drawn: painted at once.
    window.list.SetVertLines(TRUE);
    // No Invalidate or paint() comes between the switch and this picture, so SetVertLines itself
    // has to bring the lines back.
    EXPECT_EQ(LineColumns(window, user::ComposeScreen()), (std::set<int> { 99, 179, 239 }));
}

// Starts each test with the focus in the list, rows 0 and 2 selected, rows 1 and 3 not, and
// everything painted, so that a later change of pixels comes from the test's own focus moves.
class Focus : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.add_columns({ 100, 80, 60 });
        window.add_rows(4);
        window.list.SetFocus();
        window.list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        window.list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        window.list.SetVertLines(FALSE);
        window.list.Invalidate();
        window.paint();
    }

    // The fill colour of a row on the screen, sampled away from its text.
    COLORREF row_fill(int row)
    {
        CRect cell = window.list.GetCellRect(row, 2, TRUE);
        POINT origin = window.client_origin();
        return user::ComposeScreen().pixel(
            origin.x + cell.right - 3, origin.y + (cell.top + cell.bottom) / 2);
    }

    C colors;
    ListWindow window { 3 };
};

TEST_F(Focus, LeavingTheListRepaintsItsSelectedRowsDeselectedAtOnce)
{
    EXPECT_EQ(row_fill(0), C::kSelBackground);
    EXPECT_EQ(row_fill(2), C::kSelBackground);
    EXPECT_EQ(row_fill(1), C::kWindow);

    // No message loop runs here: the pixels must be there when SetFocus returns.
    window.other.SetFocus();
    EXPECT_EQ(row_fill(0), C::kDeselBackground);
    EXPECT_EQ(row_fill(2), C::kDeselBackground);
    EXPECT_EQ(row_fill(1), C::kWindow);

    // The rows kept their selection and were only drawn differently, so the selected colour
    // returns without selecting them again.
    window.list.SetFocus();
    EXPECT_EQ(row_fill(0), C::kSelBackground);
    EXPECT_EQ(row_fill(2), C::kSelBackground);
}

TEST_F(Focus, KillFocusPaintsFirstThenHandsOnTheMessage)
{
    std::vector<UINT> order;
    // The hook sees messages as they reach the list view's default processing, so the order
    // recorded is the one in which the list hands them on.
    window.list.m_onDefault = [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_PAINT || message == WM_KILLFOCUS)
            order.push_back(message);
    };
    window.other.SetFocus();
    // The hook refers to the local `order`, while the window belongs to the fixture and outlives
    // this body. Left in place, it would write to a destroyed vector during teardown.
    window.list.m_onDefault = nullptr;
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(order[1], static_cast<UINT>(WM_KILLFOCUS));
}

TEST_F(Focus, MovingIntoTheListsOwnChildRepaintsNoRow)
{
    HWND header = ::GetDlgItem(window.hwnd(), 0);
    ASSERT_NE(header, nullptr);
    // Clears any pending update area, so that older damage cannot raise the draw count during the
    // focus move. The same is done before the way back.
    window.list.ValidateRect(nullptr);
    int drawn = window.list.m_nDrawItems;
    ::SetFocus(header);
    EXPECT_EQ(window.list.m_nDrawItems, drawn);
    window.list.ValidateRect(nullptr);
    window.list.SetFocus();
    EXPECT_EQ(window.list.m_nDrawItems, drawn);
}

TEST(FocusWithoutShowSelAlways, SelectedRowsLookNormalOnceTheFocusLeaves)
{
    C colors;
    // Removes just this one style bit. Selected rows then take the plain window colour without the
    // focus, where the Focus tests expect kDeselBackground.
    ListWindow window(3, kListStyle & ~LVS_SHOWSELALWAYS);
    window.add_columns({ 100, 80, 60 });
    window.add_rows(4);
    window.list.SetFocus();
    window.list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    window.list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    window.list.Invalidate();
    window.paint();
    // The grid lines stay on here, but they lie on a column's last pixel, so a sample three pixels
    // in from the right edge misses them.
    auto fill = [&](int row) {
        CRect cell = window.list.GetCellRect(row, 2, TRUE);
        POINT origin = window.client_origin();
        return user::ComposeScreen().pixel(
            origin.x + cell.right - 3, origin.y + (cell.top + cell.bottom) / 2);
    };
    EXPECT_EQ(fill(0), C::kSelBackground);
    EXPECT_EQ(fill(2), C::kSelBackground);
    window.other.SetFocus();
    EXPECT_EQ(fill(0), C::kWindow);
    EXPECT_EQ(fill(2), C::kWindow);
}

}
