// The composed screen: z-order, what is composed again, the screen's size and place
// from the first window, popups kept inside it; and the classic metrics.
#include "WindowTest.h"

#include "gdi/Region.h"

namespace test {
namespace {

// Fixture for tests that read back the composed screen. The window a test creates first sets the
// size of the screen, so each test makes its large window before the popups that go over it.
class Screen : public WindowTest {
protected:
    // A popup that fills its client with one colour whenever it paints.
    HWND coloured(RECT rect, COLORREF color, HWND owner = nullptr)
    {
        // The window is visible before its handler is attached, so a paint sent during creation
        // would not use the colour. The InvalidateRect at the end asks for a paint once the
        // handler is in place.
        HWND hwnd = create(WS_POPUP | WS_VISIBLE, rect, owner);
        // The colour is captured by value because the handler goes on running after coloured() has
        // returned.
        on(hwnd, [color](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(h, &ps);
            HBRUSH brush = CreateSolidBrush(color);
            FillRect(hdc, &ps.rcPaint, brush);
            DeleteObject(brush);
            EndPaint(h, &ps);
            return 0;
        });
        // This marks the client for painting but does not paint it. The caller still has to pump()
        // or call UpdateWindow before the colour can be read.
        InvalidateRect(hwnd, nullptr, FALSE);
        return hwnd;
    }
};

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);

TEST_F(Screen, TopLevelWindowsAreComposedInZOrder)
{
    HWND back = coloured({ 0, 0, 200, 150 }, red);
    HWND front = coloured({ 50, 50, 100, 100 }, green, back);
    HWND hidden = create(WS_POPUP, { 120, 20, 180, 60 });
    pump();
    EXPECT_EQ(screen_pixel(10, 10), red);
    EXPECT_EQ(screen_pixel(60, 60), green);
    // A hidden window is not composed: (150, 40) lies in it.
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_EQ(screen_pixel(150, 40), red);
    // The owner raised above others keeps its owned window above it.
    SetActiveWindow(back);
    EXPECT_EQ(GetTopWindow(nullptr), front);
    EXPECT_EQ(screen_pixel(60, 60), green);
    // The test pumps no messages after the hide, so the red under (60, 60) has to come back
    // through composing alone.
    ShowWindow(front, SW_HIDE);
    EXPECT_EQ(screen_pixel(60, 60), red);
}

TEST_F(Screen, OnlyWhatChangedIsComposedAgain)
{
    HWND back = coloured({ 0, 0, 200, 150 }, red);
    HWND popup = coloured({ 20, 20, 60, 60 }, green);
    pump();
    gdi::Region dirty;
    user::ComposeScreen(&dirty);
    // With nothing changed between the two calls, the second has to report an empty region. The
    // region is also set anew by a call, not added to: the row checked below is no longer in it
    // when it is compared with the popup's move.
    user::ComposeScreen(&dirty);
    EXPECT_TRUE(dirty.is_empty());

    // The row starts at y 100, below the popup's bottom at 60, and reaches across the whole
    // window, so exactly this rectangle is due.
    RECT row { 0, 100, 200, 116 };
    InvalidateRect(back, &row, FALSE);
    UpdateWindow(back);
    user::ComposeScreen(&dirty);
    EXPECT_EQ(dirty, gdi::Region(row));

    // A move changes where the popup was and where it is now.
    SetWindowPos(popup, nullptr, 100, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    user::ComposeScreen(&dirty);
    gdi::Region moved(RECT { 20, 20, 60, 60 });
    moved.add(RECT { 100, 20, 140, 60 });
    EXPECT_EQ(dirty, moved);
    EXPECT_EQ(screen_pixel(30, 30), red);
    EXPECT_EQ(screen_pixel(110, 30), green);
}

TEST_F(Screen, TheFirstWindowIsTheScreenAndPopupsStayInsideIt)
{
    HWND main_window = coloured({ 50, 40, 250, 190 }, red);
    RECT r;
    GetWindowRect(main_window, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    SIZE size = user::ScreenSize();
    EXPECT_EQ(size.cx, 200);
    EXPECT_EQ(size.cy, 150);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 200);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 150);
    struct Case {
        RECT asked;
        POINT placed;
    };
    // Asked for x 180 with a width of 50, a popup on the 200 px screen goes to 200 - 50 = 150. The
    // 300 px one would get -100, so the left edge wins and it keeps its full width.
    const Case cases[] = {
        { { 180, 140, 230, 170 }, { 150, 120 } }, { { -20, -5, 30, 25 }, { 0, 0 } },
        { { 10, 10, 310, 40 }, { 0, 10 } }, // wider than the screen: at its left edge
    };
    for (const Case& c : cases) {
        HWND popup = create(WS_POPUP | WS_VISIBLE, c.asked, main_window);
        GetWindowRect(popup, &r);
        EXPECT_EQ(r.left, c.placed.x);
        EXPECT_EQ(r.top, c.placed.y);
        EXPECT_EQ(r.right - r.left, c.asked.right - c.asked.left);
        // Creation has already placed the popup inside, so the same outside rectangle is asked for
        // again to check that a move is corrected too.
        MoveWindow(popup, c.asked.left, c.asked.top, c.asked.right - c.asked.left,
            c.asked.bottom - c.asked.top, TRUE);
        GetWindowRect(popup, &r);
        EXPECT_EQ(r.left, c.placed.x);
        DestroyWindow(popup);
    }
    pump();
    EXPECT_EQ(user::ComposeScreen().width, 200);
    // Where no window is, the screen shows the desktop colour.
    MoveWindow(main_window, 0, 0, 200, 150, TRUE);
    ShowWindow(main_window, SW_HIDE);
    EXPECT_EQ(screen_pixel(10, 10), GetSysColor(COLOR_BACKGROUND));
}

TEST_F(Screen, ResizingTheFirstWindowResizesTheScreen)
{
    HWND main_window = coloured({ 0, 0, 100, 80 }, red);
    pump();
    EXPECT_EQ(user::ComposeScreen().width, 100);
    MoveWindow(main_window, 0, 0, 160, 90, TRUE);
    pump();
    gdi::Region dirty;
    const gdi::Bitmap& screen = user::ComposeScreen(&dirty);
    EXPECT_EQ(screen.width, 160);
    EXPECT_EQ(screen.height, 90);
    // (150, 85) lies outside the old 100 by 80 on both axes, so it is red only if the added area
    // was painted.
    EXPECT_EQ(screen.pixel(150, 85), red);
}

TEST_F(Screen, TheClassicMetrics)
{
    // The last two pairs are indexes that name no metric; they have to give 0.
    const std::pair<int, int> metrics[] = {
        { SM_CXICON, 32 },
        { SM_CYICON, 32 },
        { SM_CXSMICON, 16 },
        { SM_CYSMICON, 16 },
        { SM_CYCAPTION, 19 },
        { SM_CXDLGFRAME, 3 },
        { SM_CYDLGFRAME, 3 },
        { SM_CXBORDER, 1 },
        { SM_CXEDGE, 2 },
        { SM_CXFRAME, 4 },
        { SM_CXVSCROLL, 16 },
        { SM_CYHSCROLL, 16 },
        { SM_CXSIZE, 18 },
        { SM_CYSIZE, 18 },
        { -1, 0 },
        { 9999, 0 },
    };
    for (auto [index, value] : metrics)
        EXPECT_EQ(GetSystemMetrics(index), value) << index;
}

}
}
