// Update regions and painting: WM_PAINT that runs before UpdateWindow and RedrawWindow
// return, BeginPaint's erase and clip, invalidation during a paint, DCs clipped by the
// window tree, and which children share a parent's repaint.
#include "WindowTest.h"

namespace test {
namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// Fixture that tells drawing apart by colour: a test fills a window with a known colour, lets a
// paint run, and reads which pixels changed. What the paint handler records gathers in the two
// vectors until a test clears them.
class Paint : public WindowTest {
protected:
    // Paints its whole client red through BeginPaint, recording rcPaint and fErase.
    void paint_red(HWND hwnd)
    {
        on(hwnd, [this](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(h, &ps);
            painted.push_back(ps.rcPaint);
            erase_flags.push_back(ps.fErase);
            RECT client;
            GetClientRect(h, &client);
            HBRUSH brush = CreateSolidBrush(red);
            // Fills the whole client on purpose. Just the pixels inside the paint DC's clip turn
            // red, which is how the tests see the update region.
            FillRect(hdc, &client, brush);
            DeleteObject(brush);
            EndPaint(h, &ps);
            return 0;
        });
    }

    void fill_client(HWND hwnd, COLORREF color)
    {
        // GetDC draws outside the paint cycle: it is not limited to the update region and
        // validates nothing, so pending paints stay pending.
        HDC hdc = GetDC(hwnd);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(hdc, &client, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, hdc);
    }

    COLORREF at(HWND hwnd, int x, int y)
    {
        // Takes client coordinates, so (0, 0) is inside any border, and reads the pixel from the
        // screen.
        POINT pt { x, y };
        ClientToScreen(hwnd, &pt);
        return screen_pixel(pt.x, pt.y);
    }

    std::vector<RECT> painted;
    std::vector<BOOL> erase_flags;
};

// References let a test pass a braced rectangle directly, which EqualRect's pointers would not
// allow.
bool same(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }

TEST_F(Paint, UpdateWindowInsideAHandlerPaintsBeforeItReturns)
{
    HWND parent = top_level({ 0, 0, 120, 100 });
    HWND hwnd = child(parent, { 10, 10, 60, 60 });
    HWND inner = child(hwnd, { 5, 5, 20, 20 });
    pump();
    // Set after the first pump, so the initial paint is not recorded.
    paint_red(hwnd);
    std::vector<UINT> inside;
    on(parent, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_USER)
            return std::nullopt;
        // Makes the inner window invalid as well, as the parent does not clip its children.
        InvalidateRect(hwnd, nullptr, TRUE);
        clear_log();
        UpdateWindow(hwnd);
        inside = messages_of(hwnd, { WM_PAINT, WM_ERASEBKGND });
        // Each list covers one window, so the joined vector shows the order within a window, not
        // how the two windows' messages interleave.
        auto inner_paints = messages_of(inner, { WM_PAINT });
        inside.insert(inside.end(), inner_paints.begin(), inner_paints.end());
        return 0;
    });
    SendMessage(parent, WM_USER, 0, 0);
    // The child's children shared the invalidation and painted inside UpdateWindow too.
    EXPECT_EQ(inside, (std::vector<UINT> { WM_PAINT, WM_ERASEBKGND, WM_PAINT }));
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(inner, nullptr, FALSE));
    // Nothing invalid: UpdateWindow sends nothing.
    clear_log();
    UpdateWindow(hwnd);
    EXPECT_TRUE(log({ WM_PAINT }).empty());
}

TEST_F(Paint, RedrawWindowWithUpdateNowErasesAndPaintsTheWholeWindowBeforeReturning)
{
    HWND parent = top_level({ 0, 0, 120, 100 });
    HWND hwnd = child(parent, { 10, 10, 90, 70 }, 0, WS_CHILD | WS_VISIBLE | WS_BORDER);
    pump();
    // Blue differs from both the class brush and the red drawn later, so a pixel that was not
    // erased would give itself away.
    fill_client(hwnd, blue);
    std::vector<COLORREF> seen_in_paint;
    on(hwnd, [&](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(h, &ps);
        painted.push_back(ps.rcPaint);
        // Erased with the class brush by now.
        seen_in_paint.push_back(GetPixel(hdc, 70, 50));
        // Covers columns 0 to 39 and leaves the rest to the erase. It is 60 high, but the client
        // ends at 58.
        RECT half { 0, 0, 40, 60 };
        HBRUSH brush = CreateSolidBrush(red);
        FillRect(hdc, &half, brush);
        DeleteObject(brush);
        EndPaint(h, &ps);
        return 0;
    });
    clear_log();
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(messages_of(hwnd, { WM_PAINT, WM_ERASEBKGND }),
        (std::vector<UINT> { WM_PAINT, WM_ERASEBKGND }));
    ASSERT_EQ(painted.size(), 1u);
    // The 80 x 60 window less a 1-pixel border on each side leaves 78 x 58.
    EXPECT_TRUE(same(painted[0], { 0, 0, 78, 58 }));
    EXPECT_EQ(seen_in_paint, (std::vector<COLORREF> { GetSysColor(test_background) }));
    EXPECT_EQ(at(hwnd, 0, 0), red);
    EXPECT_EQ(at(hwnd, 39, 57), red);
    EXPECT_EQ(at(hwnd, 40, 0), GetSysColor(test_background));
    // The last pixel of the client, outside the red half, so it shows that the erase reached the
    // far corner.
    EXPECT_EQ(at(hwnd, 77, 57), GetSysColor(test_background));
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
}

TEST_F(Paint, ASentPaintWithNothingInvalidRunsTheHandlerAndDrawsNothing)
{
    HWND hwnd = top_level({ 0, 0, 80, 60 });
    pump();
    paint_red(hwnd);
    ASSERT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
    // The handler runs because the message is sent directly. BeginPaint then finds no update
    // region, so its rectangle and clip are empty and the red fill leaves no mark.
    SendMessage(hwnd, WM_PAINT, 0, 0);
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_TRUE(IsRectEmpty(&painted[0]));
    EXPECT_EQ(at(hwnd, 10, 10), GetSysColor(test_background));
}

TEST_F(Paint, BeginPaintErasesWhenAskedAndClipsToTheUpdateRegion)
{
    struct Case {
        BOOL erase;
        std::vector<UINT> messages;
    };
    const Case cases[] = { { TRUE, { WM_PAINT, WM_ERASEBKGND } }, { FALSE, { WM_PAINT } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.erase);
        HWND hwnd = top_level({ 0, 0, 80, 60 });
        pump();
        fill_client(hwnd, blue);
        paint_red(hwnd);
        RECT part { 10, 5, 30, 15 };
        InvalidateRect(hwnd, &part, c.erase);
        RECT update;
        EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
        EXPECT_TRUE(same(update, part));
        clear_log();
        pump();
        EXPECT_EQ(messages_of(hwnd, { WM_PAINT, WM_ERASEBKGND }), c.messages);
        ASSERT_EQ(painted.size(), 1u);
        EXPECT_TRUE(same(painted[0], part));
        // FALSE in both cases for different reasons: with erase asked for, WM_ERASEBKGND has
        // already done it; without, nothing was pending.
        EXPECT_EQ(erase_flags[0], FALSE);
        EXPECT_EQ(at(hwnd, 10, 5), red);
        // The part { 10, 5, 30, 15 } excludes its right and bottom edges, so (29, 14) is its last
        // pixel and (30, 14) must still be blue.
        EXPECT_EQ(at(hwnd, 29, 14), red);
        EXPECT_EQ(at(hwnd, 30, 14), blue);
        EXPECT_EQ(at(hwnd, 9, 5), blue);
        EXPECT_EQ(at(hwnd, 10, 15), blue);
        DestroyWindow(hwnd);
        // The vectors belong to the fixture, so the second case would find two entries if they
        // were kept.
        painted.clear();
        erase_flags.clear();
    }
}

TEST_F(Paint, InvalidatingDuringAPaintWaitsForTheNextCycle)
{
    HWND hwnd = top_level({ 0, 0, 80, 60 });
    pump();
    int paints = 0;
    bool invalid_after_first = false;
    on(hwnd, [&](HWND h, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        // Invalidates on the first paint alone. Doing so each time would keep the window invalid
        // and the pump would find no end of paints.
        if (++paints == 1) {
            RECT again { 0, 0, 5, 5 };
            InvalidateRect(h, &again, FALSE);
        }
        EndPaint(h, &ps);
        // Read after EndPaint, to show that ending the paint does not validate what was
        // invalidated during it.
        if (paints == 1)
            invalid_after_first = GetUpdateRect(h, nullptr, FALSE);
        return 0;
    });
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    // UpdateWindow sends one WM_PAINT and does not go round again for the new region. That is left
    // to the queue, which the pump below runs.
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(invalid_after_first);
    pump();
    EXPECT_EQ(paints, 2);
    EXPECT_FALSE(GetUpdateRect(hwnd, nullptr, FALSE));
}

TEST_F(Paint, ValidateRectTakesAwayWhatNeedNotBePainted)
{
    HWND hwnd = top_level({ 0, 0, 80, 60 });
    pump();
    InvalidateRect(hwnd, nullptr, TRUE);
    RECT left { 0, 0, 40, 60 };
    // Takes columns 0 to 39 out of the 80 x 60 region, so { 40, 0, 80, 60 } is left.
    ValidateRect(hwnd, &left);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
    EXPECT_TRUE(same(update, { 40, 0, 80, 60 }));
    ValidateRect(hwnd, nullptr);
    EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));
    clear_log();
    pump();
    // The erase that InvalidateRect asked for goes away together with the region.
    EXPECT_TRUE(log({ WM_PAINT, WM_ERASEBKGND }).empty());
}

TEST_F(Paint, TheQueuePaintsParentsBeforeChildrenAndHiddenWindowsNot)
{
    HWND parent = top_level({ 0, 0, 120, 100 });
    HWND first = child(parent, { 0, 0, 50, 50 });
    HWND hidden = child(parent, { 60, 0, 100, 50 }, 0, WS_CHILD);
    pump();
    InvalidateRect(parent, nullptr, TRUE);
    // Invalidated by name, so its missing WM_PAINT is due to its being hidden and not to having
    // nothing to paint.
    InvalidateRect(hidden, nullptr, TRUE);
    clear_log();
    pump();
    std::vector<HWND> order;
    for (const Logged& l : log({ WM_PAINT }))
        order.push_back(l.hwnd);
    EXPECT_EQ(order, (std::vector<HWND> { parent, first }));
    // Shown, a window paints whole.
    ShowWindow(hidden, SW_SHOWNA);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(hidden, &update, FALSE));
    // In the window's own client coordinates: from x 60 to 100 and y 0 to 50 makes 40 x 50.
    EXPECT_TRUE(same(update, { 0, 0, 40, 50 }));
}

TEST_F(Paint, ChildrenShareTheirParentsRepaintAsTheFlagsAndStylesSay)
{
    struct Case {
        const char* name;
        DWORD parent_style;
        UINT flags;
        bool child_invalid;
    };
    const Case cases[] = {
        { "default", 0, RDW_INVALIDATE, true },
        { "clip children", WS_CLIPCHILDREN, RDW_INVALIDATE, false },
        { "all children", WS_CLIPCHILDREN, RDW_INVALIDATE | RDW_ALLCHILDREN, true },
        { "no children", 0, RDW_INVALIDATE | RDW_NOCHILDREN, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND parent = top_level({ 0, 0, 120, 100 }, WS_POPUP | WS_VISIBLE | c.parent_style);
        HWND under = child(parent, { 10, 10, 50, 50 });
        HWND beside = child(parent, { 70, 10, 110, 50 });
        pump();
        // Overlaps the first child, which starts at (10, 10), in a 20 x 20 square: { 0, 0, 20, 20
        // } in that child's coordinates. The second child starts at x = 70 and is not touched.
        RECT area { 0, 0, 30, 30 };
        // None of the rows has RDW_UPDATENOW, so the regions stay pending and can be read.
        RedrawWindow(parent, &area, nullptr, c.flags);
        RECT update;
        EXPECT_EQ(GetUpdateRect(under, &update, FALSE), c.child_invalid);
        if (c.child_invalid) {
            EXPECT_TRUE(same(update, { 0, 0, 20, 20 }));
        }
        EXPECT_FALSE(GetUpdateRect(beside, &update, FALSE));
        EXPECT_TRUE(GetUpdateRect(parent, &update, FALSE));
        DestroyWindow(parent);
    }
}

TEST_F(Paint, DrawingIsClippedByTheParentsClientAreasButGetDcIgnoresTheUpdateRegion)
{
    HWND parent = top_level({ 0, 0, 120, 100 });
    HWND box = child(parent, { 20, 20, 70, 70 }, 0, WS_CHILD | WS_VISIBLE | WS_BORDER);
    // Reaches out of its parent's client area to the right and below.
    HWND inner = child(box, { 30, 30, 90, 90 });
    pump();
    // The parent does not clip its children, so this blue also covers the box and its border. That
    // is why the border pixel is expected to be blue below.
    fill_client(parent, blue);
    RECT small { 0, 0, 2, 2 };
    InvalidateRect(inner, &small, FALSE);
    fill_client(inner, red);
    // All of the inner window's visible client, not only its update region.
    EXPECT_EQ(at(inner, 0, 0), red);
    // The box's client is 48 wide and the inner window starts at 30 in it, so 18 pixels show and
    // 17 is the last.
    EXPECT_EQ(at(inner, 17, 17), red);
    // Not over the box's border (the box's client ends 48 pixels in), nor beyond.
    EXPECT_EQ(at(box, 48, 48), blue);
    EXPECT_EQ(at(box, 47, 47), red);
    EXPECT_EQ(at(parent, 75, 75), blue);

    // The paint DC of the inner window is clipped to its update region as well.
    paint_red(parent);
    // Back to blue, so that red afterwards can only come from the paint handler.
    fill_client(inner, blue);
    paint_red(inner);
    RECT corner { 10, 10, 12, 12 };
    InvalidateRect(inner, &corner, FALSE);
    UpdateWindow(inner);
    EXPECT_EQ(at(inner, 10, 10), red);
    // The corner { 10, 10, 12, 12 } excludes 12, so this pixel is just outside the update region,
    // though the handler fills the whole client.
    EXPECT_EQ(at(inner, 12, 12), blue);

    // The window DC reaches the frame: the box's border.
    HDC window_dc = GetWindowDC(box);
    // A window DC has its origin at the window's outer corner, so (0, 0) is a border pixel that a
    // client DC could not reach.
    SetPixel(window_dc, 0, 0, red);
    ReleaseDC(box, window_dc);
    POINT corner_on_screen { 20, 20 };
    ClientToScreen(parent, &corner_on_screen);
    EXPECT_EQ(screen_pixel(corner_on_screen.x, corner_on_screen.y), red);
}

TEST_F(Paint, SiblingsClipOnlyWithClipSiblings)
{
    // Runs the same layout with and without the style, so the style alone decides who owns the
    // overlap.
    for (DWORD clip : { DWORD(0), DWORD(WS_CLIPSIBLINGS) }) {
        SCOPED_TRACE(clip);
        HWND parent = top_level({ 0, 0, 120, 100 });
        child(parent, { 0, 0, 50, 50 });
        HWND below = child(parent, { 25, 25, 75, 75 }, 0, WS_CHILD | WS_VISIBLE | clip);
        pump();
        fill_client(below, red);
        // (30, 30) lies in both; the earlier sibling is above in z-order.
        EXPECT_EQ(at(parent, 30, 30), clip ? GetSysColor(test_background) : red);
        // Lies in the lower sibling alone, so it is red either way and shows that the fill did
        // take place.
        EXPECT_EQ(at(parent, 60, 60), red);
        DestroyWindow(parent);
    }
}

TEST_F(Paint, TheFrameIsPaintedFirstWhenItIsInvalid)
{
    HWND parent = top_level({ 0, 0, 120, 100 });
    HWND hwnd = child(parent, { 10, 10, 60, 60 }, 0, WS_CHILD | WS_VISIBLE | WS_BORDER);
    pump();
    clear_log();
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    // WM_PAINT comes first because the frame and erase messages are sent while it is being
    // handled, the frame before the background.
    EXPECT_EQ(messages_of(hwnd, { WM_PAINT, WM_NCPAINT, WM_ERASEBKGND }),
        (std::vector<UINT> { WM_PAINT, WM_NCPAINT, WM_ERASEBKGND }));
    clear_log();
    // Without RDW_FRAME and RDW_ERASE the same call brings neither message, so each depends on its
    // flag and not on the window being invalid.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(messages_of(hwnd, { WM_PAINT, WM_NCPAINT, WM_ERASEBKGND }),
        (std::vector<UINT> { WM_PAINT }));
}

}
}
