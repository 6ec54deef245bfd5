// Standard scroll bars: geometry, the values API, hiding and showing with the range, the
// messages of clicks and drags, and their pixels.
#include "TestClassicLookSupport.h"
#include "WindowTest.h"

#include "support/QueuedInputHost.h"
#include "user/internal/ScrollBar.h"

#include <gtest/gtest.h>

#include <algorithm>

using classic_test::DistinctColors;
using user::ScrollBarLayout;
using user::ScrollBarPart;
using user::ScrollBarValues;

namespace {

// Stores its arguments as given, with no clamping, so a case such as position 500 in a 0..99 range
// reaches ScrollBarLayout raw and the layout itself has to limit it. The default for disabled
// leaves both arrows enabled.
ScrollBarValues values(int min, int max, UINT page, int pos, UINT disabled = 0)
{
    ScrollBarValues v;
    v.min = min;
    v.max = max;
    v.page = page;
    v.pos = pos;
    v.disabled = disabled;
    return v;
}

// ---- geometry (arrows 16 px, so a 200 px bar has a 168 px track)

struct ThumbCase {
    const char* name;
    ScrollBarValues values;
    int length; // bar length
    // A zero bottom can stand for "no thumb" because a real thumb starts after the first arrow and
    // so ends well above 0.
    int thumb_top, thumb_bottom; // 0, 0: no thumb
};

// Makes a failing parameterised case print its name instead of the raw bytes of the struct.
void PrintTo(const ThumbCase& c, std::ostream* os) { *os << c.name; }

// Worked example for page 10 in 0..99: the thumb gets 168 * 10 / 100 = 16 px, which leaves 152 px
// of travel. The last position is 99 - 10 + 1 = 90, so position 45 puts the thumb at 16 + 45 * 152
// / 90 = 92. The offset range has a thumb of 84 px and a last position of 0, so position 0 is its
// far end: 16 + 84 = 100. In the 40 px bar the arrows leave only 8 px of track, no more than the
// minimum thumb.
const ThumbCase kThumbs[] = {
    { "page of 10 in 100, at the top", values(0, 99, 10, 0), 200, 16, 32 },
    { "at the last position", values(0, 99, 10, 90), 200, 168, 184 },
    { "half way", values(0, 99, 10, 45), 200, 92, 108 },
    { "position past the end is clamped", values(0, 99, 10, 500), 200, 168, 184 },
    { "offset range", values(-50, 49, 50, 0), 200, 100, 184 },
    { "tiny page keeps the 8 px minimum", values(0, 999, 1, 0), 200, 16, 24 },
    { "no page: a square thumb", values(0, 100, 0, 50), 200, 92, 108 },
    { "range fits in the page: no thumb", values(0, 9, 10, 0), 200, 0, 0 },
    { "empty range: no thumb", values(5, 5, 0, 5), 200, 0, 0 },
    { "disabled: no thumb", values(0, 99, 10, 0, ESB_DISABLE_BOTH), 200, 0, 0 },
    { "one arrow disabled keeps the thumb", values(0, 99, 10, 0, ESB_DISABLE_UP), 200, 16, 32 },
    { "track too short for the thumb", values(0, 99, 90, 0), 40, 0, 0 },
};

class ThumbTest : public ::testing::TestWithParam<ThumbCase> { };

// Runs each row twice, once per orientation, with the bar placed at (10, 20). The uneven offset
// shows up a layout that mixes the axes or forgets to add the origin of the bar.
TEST_P(ThumbTest, ThumbLengthAndPlaceFollowPageAndPosition)
{
    const ThumbCase& c = GetParam();
    for (bool vertical : { true, false }) {
        RECT bar
            = vertical ? RECT { 10, 20, 26, 20 + c.length } : RECT { 10, 20, 10 + c.length, 36 };
        ScrollBarLayout layout(bar, vertical, c.values);
        RECT thumb = layout.part_rect(ScrollBarPart::Thumb);
        bool expected = c.thumb_bottom != 0;
        EXPECT_EQ(layout.has_thumb(), expected) << (vertical ? "vertical" : "horizontal");
        // Without a thumb the part rectangle must be empty, and there are no edges left to
        // compare, so the loop goes on to the other orientation.
        if (!expected) {
            EXPECT_TRUE(IsRectEmpty(&thumb));
            continue;
        }
        // Turns the thumb's edges into distances from the start of the bar, the form in which the
        // table gives them.
        int start = vertical ? thumb.top - bar.top : thumb.left - bar.left;
        int end = vertical ? thumb.bottom - bar.top : thumb.right - bar.left;
        EXPECT_EQ(start, c.thumb_top) << (vertical ? "vertical" : "horizontal");
        EXPECT_EQ(end, c.thumb_bottom) << (vertical ? "vertical" : "horizontal");
        // Across the bar the thumb takes the bar's whole thickness.
        EXPECT_EQ(vertical ? thumb.right - thumb.left : thumb.bottom - thumb.top, 16);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ThumbTest, ::testing::ValuesIn(kThumbs));

// Probes both sides of each border along the bar. Parts are half-open: pixel 91 is still the page
// area, 92 is the first of the thumb, 107 its last, and 108 already belongs to the page area
// below. Points at 200 along, or at 16 and -1 across, are outside and give None.
TEST(ScrollBarGeometry, HitTestFindsEachPart)
{
    ScrollBarLayout layout({ 0, 0, 16, 200 }, true, values(0, 99, 10, 45)); // thumb 92..108
    struct {
        POINT point;
        ScrollBarPart part;
    } cases[] = {
        { { 8, 0 }, ScrollBarPart::LineUp },
        { { 8, 15 }, ScrollBarPart::LineUp },
        { { 8, 16 }, ScrollBarPart::PageUp },
        { { 8, 91 }, ScrollBarPart::PageUp },
        { { 0, 92 }, ScrollBarPart::Thumb },
        { { 15, 107 }, ScrollBarPart::Thumb },
        { { 8, 108 }, ScrollBarPart::PageDown },
        { { 8, 183 }, ScrollBarPart::PageDown },
        { { 8, 184 }, ScrollBarPart::LineDown },
        { { 8, 199 }, ScrollBarPart::LineDown },
        { { 8, 200 }, ScrollBarPart::None },
        { { 16, 100 }, ScrollBarPart::None },
        { { -1, 100 }, ScrollBarPart::None },
    };
    // The point is printed on failure because several rows expect the same part.
    for (auto& c : cases)
        EXPECT_EQ(layout.hit_test(c.point), c.part) << c.point.x << "," << c.point.y;
}

// Two 16 px arrows do not fit in 20 px, so each gets half, 10 px, and they meet at 10 with nothing
// between them. Pixel 9 therefore hits the upper arrow and pixel 10 the lower one, with no page
// area or thumb in between.
TEST(ScrollBarGeometry, ShortBarHalvesItsArrowsAndHasNoTrack)
{
    ScrollBarLayout layout({ 0, 0, 16, 20 }, true, values(0, 99, 10, 0));
    RECT up = layout.part_rect(ScrollBarPart::LineUp);
    RECT down = layout.part_rect(ScrollBarPart::LineDown);
    EXPECT_EQ(up.bottom - up.top, 10);
    EXPECT_EQ(down.top, 10);
    EXPECT_EQ(down.bottom, 20);
    EXPECT_FALSE(layout.has_thumb());
    EXPECT_EQ(layout.hit_test({ 5, 9 }), ScrollBarPart::LineUp);
    EXPECT_EQ(layout.hit_test({ 5, 10 }), ScrollBarPart::LineDown);
}

// Checks that position_for_thumb_at undoes thumb_start. If it did not, a thumb released without
// having moved could report another position than the one it was drawn for.
TEST(ScrollBarGeometry, DraggedThumbMapsBackToEveryPosition)
{
    // With more track pixels than positions, each position has a thumb place of its own.
    for (ScrollBarValues v : { values(0, 99, 10, 0), values(-20, 20, 5, 0), values(3, 60, 0, 3) }) {
        // The last reachable position lies below max when there is a page: 90 for 0..99 with page
        // 10, and 16 for -20..20 with page 5. With no page it is max itself, 60 in the third
        // range.
        int last = v.max_pos();
        int previous_start = -1;
        for (int pos = v.min; pos <= last; ++pos) {
            v.pos = pos;
            ScrollBarLayout layout({ 0, 0, 16, 300 }, true, v);
            int start = layout.thumb_start();
            // A strictly growing start means that no two positions share a thumb place. Without
            // that, mapping a place back could not give a single answer.
            EXPECT_GT(start, previous_start);
            EXPECT_EQ(layout.position_for_thumb_at(start), pos);
            previous_start = start;
        }
        // Thumb places far outside the track, as when the mouse is dragged beyond the bar, are
        // held to the first and last positions.
        ScrollBarLayout layout({ 0, 0, 16, 300 }, true, v);
        EXPECT_EQ(layout.position_for_thumb_at(-1000), v.min);
        EXPECT_EQ(layout.position_for_thumb_at(1000), last);
    }
}

// ---- the values API on windows

class ScrollBarWindowTest : public test::WindowTest {
protected:
    // The window is a visible popup without caption or border, so whatever its client area lacks
    // of the window's size is taken by scroll bars. Passing 0 as the style gives a window without
    // bars.
    HWND bar_window(DWORD extra_style = WS_VSCROLL, RECT rect = { 0, 0, 100, 200 })
    {
        return top_level(rect, WS_POPUP | WS_VISIBLE | extra_style);
    }

    static int client_width(HWND hwnd)
    {
        RECT client;
        GetClientRect(hwnd, &client);
        return client.right;
    }

    // True only when all the given bits are set, so asking for WS_VSCROLL | WS_HSCROLL demands
    // both bars, not either of them.
    static bool has_style(HWND hwnd, DWORD bits)
    {
        return (GetWindowLongPtr(hwnd, GWL_STYLE) & bits) == bits;
    }

    // Builds a SCROLLINFO with its size filled in, which the API requires. The mask decides which
    // of the other fields count, so callers can leave the rest at zero.
    static SCROLLINFO info(UINT mask, int min = 0, int max = 0, UINT page = 0, int pos = 0)
    {
        return { sizeof(SCROLLINFO), mask, min, max, page, pos, 0 };
    }
};

// The two getters differ on a window without a bar: GetScrollInfo fails, while GetScrollRange
// succeeds and reports 0..0.
TEST_F(ScrollBarWindowTest, ABarStartsWithTheRange0To100AndAWindowWithoutOneHasNothing)
{
    HWND with = bar_window();
    HWND without = bar_window(0);
    SCROLLINFO si = info(SIF_ALL);
    ASSERT_TRUE(GetScrollInfo(with, SB_VERT, &si));
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 100);
    EXPECT_EQ(si.nPage, 0u);
    EXPECT_EQ(si.nPos, 0);
    EXPECT_FALSE(GetScrollInfo(without, SB_VERT, &si));
    // Starting at 7 proves that the zeros checked below were written by the call.
    int min = 7, max = 7;
    EXPECT_TRUE(GetScrollRange(without, SB_HORZ, &min, &max));
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 0);
}

// The steps run in order on one window, and each starts from the values the one before left. A
// step that sets only some fields therefore also checks that the others are kept, or pulled back
// into the new range.
TEST_F(ScrollBarWindowTest, SetScrollInfoKeepsPageAndPositionInsideTheRange)
{
    HWND hwnd = bar_window();
    struct {
        SCROLLINFO in;
        int min, max;
        UINT page;
        // In turn: 95 is cut to 99 - 10 + 1 = 90; -5 rises to 0; a page of 500 shrinks to the 100
        // units of the range; the range 10..19 lifts position 0 to 10; 18 is cut to 19 - 3 + 1 =
        // 17; and the reversed range 30..20 collapses to 30..30, which leaves room for a page of 1
        // and position 30 only.
        int pos;
    } steps[] = {
        { info(SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 95), 0, 99, 10, 90 },
        { info(SIF_POS, 0, 0, 0, -5), 0, 99, 10, 0 },
        { info(SIF_PAGE, 0, 0, 500), 0, 99, 100, 0 },
        { info(SIF_RANGE | SIF_PAGE, 10, 19, 3), 10, 19, 3, 10 },
        { info(SIF_POS, 0, 0, 0, 18), 10, 19, 3, 17 },
        { info(SIF_RANGE, 30, 20), 30, 30, 1, 30 },
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        int returned = SetScrollInfo(hwnd, SB_VERT, &steps[i].in, FALSE);
        SCROLLINFO out = info(SIF_ALL);
        GetScrollInfo(hwnd, SB_VERT, &out);
        // SetScrollInfo returns the position after clamping, not the one asked for and not the
        // previous one.
        EXPECT_EQ(returned, steps[i].pos) << "step " << i;
        EXPECT_EQ(out.nMin, steps[i].min) << "step " << i;
        EXPECT_EQ(out.nMax, steps[i].max) << "step " << i;
        EXPECT_EQ(out.nPage, steps[i].page) << "step " << i;
        EXPECT_EQ(out.nPos, steps[i].pos) << "step " << i;
        EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), steps[i].pos) << "step " << i;
    }
}

// Unlike SetScrollInfo, SetScrollPos gives back the old position. The request for 80 returns 20
// and is stored as 50, the end of the range, because no page is set to lower that limit.
TEST_F(ScrollBarWindowTest, SetScrollPosReturnsThePreviousPosition)
{
    HWND hwnd = bar_window();
    SetScrollRange(hwnd, SB_VERT, 0, 50, FALSE);
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 20, FALSE), 0);
    EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 80, TRUE), 20);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 50);
    int min = 0, max = 0;
    EXPECT_TRUE(GetScrollRange(hwnd, SB_VERT, &min, &max));
    EXPECT_EQ(max, 50);
}

TEST_F(ScrollBarWindowTest, ARangeThatFitsHidesTheBarAndALargerOneBringsItBack)
{
    HWND hwnd = bar_window();
    // Collects the client width from each WM_SIZE. The handler is installed after the window
    // exists, so the sizes hold only changes made by hiding and showing the bar.
    std::vector<int> sizes;
    on(hwnd, [&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_SIZE)
            sizes.push_back(LOWORD(lParam));
        return std::nullopt;
    });
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    ASSERT_EQ(client_width(hwnd), 100 - bar);

    // With page 10 the range 0..9 is wholly visible and needs no bar. The range 0..10 used further
    // down is one unit longer, the smallest that can scroll.
    SCROLLINFO fits = info(SIF_RANGE | SIF_PAGE, 0, 9, 10);
    SetScrollInfo(hwnd, SB_VERT, &fits, TRUE);
    EXPECT_FALSE(has_style(hwnd, WS_VSCROLL));
    EXPECT_EQ(client_width(hwnd), 100);
    RECT rect;
    // A hidden bar has no rectangle, so the call fails instead of returning an empty one.
    EXPECT_FALSE(user::GetScrollBarRect(hwnd, SB_VERT, &rect));

    SCROLLINFO larger = info(SIF_RANGE | SIF_PAGE, 0, 10, 10);
    SetScrollInfo(hwnd, SB_VERT, &larger, TRUE);
    EXPECT_TRUE(has_style(hwnd, WS_VSCROLL));
    EXPECT_EQ(client_width(hwnd), 100 - bar);
    // Exactly one WM_SIZE for hiding and one for showing: the client area changes once each time,
    // with no step in between.
    EXPECT_EQ(sizes, (std::vector<int> { 100, 100 - bar }));

    // A range that needs no bar without a page hides it too, as SetScrollRange(0, 0) does.
    SetScrollRange(hwnd, SB_VERT, 0, 0, TRUE);
    EXPECT_FALSE(has_style(hwnd, WS_VSCROLL));
}

// The range here fits its page, which would normally hide the bar. SIF_DISABLENOSCROLL keeps the
// style and disables both arrows instead, and a later scrollable range given with the same flag
// enables them again.
TEST_F(ScrollBarWindowTest, DisableNoScrollKeepsTheBarButDisablesIt)
{
    HWND hwnd = bar_window();
    SCROLLINFO fits = info(SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 10);
    SetScrollInfo(hwnd, SB_VERT, &fits, TRUE);
    EXPECT_TRUE(has_style(hwnd, WS_VSCROLL));
    EXPECT_EQ(user::scroll_bar_values(hwnd, SB_VERT)->disabled, UINT(ESB_DISABLE_BOTH));
    // Both arrows greyed: no button-text pixels left in the bar.
    DistinctColors colors;
    // The redraw comes after the colours object is made and is carried out at once, so the pixels
    // read below are of a freshly painted bar.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    RECT bar;
    ASSERT_TRUE(user::GetScrollBarRect(hwnd, SB_VERT, &bar));
    // Counts over the whole bar. The absence of text pixels alone would also pass for a bar that
    // was never painted, so some shadow pixels are required as well.
    int text_pixels = 0, shadow_pixels = 0;
    for (int y = bar.top; y < bar.bottom; ++y)
        for (int x = bar.left; x < bar.right; ++x) {
            text_pixels += screen_pixel(x, y) == DistinctColors::kBtnText;
            shadow_pixels += screen_pixel(x, y) == DistinctColors::kShadow;
        }
    EXPECT_EQ(text_pixels, 0);
    EXPECT_GT(shadow_pixels, 0);

    SCROLLINFO larger = info(SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 99, 10);
    SetScrollInfo(hwnd, SB_VERT, &larger, TRUE);
    EXPECT_EQ(user::scroll_bar_values(hwnd, SB_VERT)->disabled, UINT(ESB_ENABLE_BOTH));
}

// Starts without bars, shows both, then hides only the horizontal one to check that the vertical
// one stays. A bar number that does not exist, 7, is refused.
TEST_F(ScrollBarWindowTest, ShowAndEnableScrollBar)
{
    HWND hwnd = bar_window(0);
    EXPECT_TRUE(ShowScrollBar(hwnd, SB_BOTH, TRUE));
    EXPECT_TRUE(has_style(hwnd, WS_VSCROLL | WS_HSCROLL));
    EXPECT_TRUE(ShowScrollBar(hwnd, SB_HORZ, FALSE));
    EXPECT_TRUE(has_style(hwnd, WS_VSCROLL));
    EXPECT_FALSE(has_style(hwnd, WS_HSCROLL));
    EXPECT_FALSE(ShowScrollBar(hwnd, 7, TRUE));

    EXPECT_TRUE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_UP));
    // EnableScrollBar reports whether it changed something, so repeating the same state returns
    // FALSE although nothing is wrong with the arguments.
    EXPECT_FALSE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_UP)) << "already so";
    EXPECT_TRUE(EnableScrollBar(hwnd, SB_BOTH, ESB_DISABLE_BOTH));
    // The horizontal bar was hidden above, yet its arrow state is still recorded.
    EXPECT_EQ(user::scroll_bar_values(hwnd, SB_HORZ)->disabled, UINT(ESB_DISABLE_BOTH));
}

// Tries a destroyed window, a null handle and a made-up one on each call, then a live window with
// bad arguments. Failure means 0 or FALSE according to the return type of the call.
TEST_F(ScrollBarWindowTest, BadHandlesBarsAndStructuresFail)
{
    HWND stale = bar_window();
    DestroyWindow(stale);
    HWND live = bar_window();
    SCROLLINFO si = info(SIF_ALL, 0, 10, 2, 3);
    int min = 0, max = 0;
    for (HWND hwnd : { stale, static_cast<HWND>(nullptr), reinterpret_cast<HWND>(0x5678) }) {
        EXPECT_EQ(SetScrollInfo(hwnd, SB_VERT, &si, TRUE), 0);
        EXPECT_FALSE(GetScrollInfo(hwnd, SB_VERT, &si));
        EXPECT_EQ(SetScrollPos(hwnd, SB_VERT, 3, TRUE), 0);
        EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 0);
        EXPECT_FALSE(SetScrollRange(hwnd, SB_VERT, 0, 5, TRUE));
        EXPECT_FALSE(GetScrollRange(hwnd, SB_VERT, &min, &max));
        EXPECT_FALSE(ShowScrollBar(hwnd, SB_VERT, TRUE));
        EXPECT_FALSE(EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_BOTH));
        RECT rect;
        EXPECT_FALSE(user::GetScrollBarRect(hwnd, SB_VERT, &rect));
        // TrackScrollBar has nothing to return. The check is that it comes back at once instead of
        // waiting for a mouse button to be released.
        user::TrackScrollBar(hwnd, SB_VERT, { 0, 0 });
    }
    EXPECT_EQ(SetScrollInfo(live, SB_CTL, &si, TRUE), 0);
    EXPECT_EQ(SetScrollInfo(live, SB_VERT, nullptr, TRUE), 0);
    // The structure is valid apart from its size field, so a wrong cbSize alone must make both the
    // setter and the getter refuse it.
    SCROLLINFO wrong_size = si;
    wrong_size.cbSize = 3;
    EXPECT_EQ(SetScrollInfo(live, SB_VERT, &wrong_size, TRUE), 0);
    EXPECT_FALSE(GetScrollInfo(live, SB_VERT, &wrong_size));
    EXPECT_FALSE(GetScrollRange(live, SB_VERT, nullptr, &max));
    // The rejected structures carried position 3, so a position of 0 shows that none of them was
    // stored.
    EXPECT_EQ(GetScrollPos(live, SB_VERT), 0);
}

// ---- clicks and drags

struct Scroll {
    int code;
    int pos;
    bool operator==(const Scroll&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Scroll& s)
{
    return os << "{" << s.code << "," << s.pos << "}";
}

// Gives each test a 200 px bar at position 45, whose thumb spans 92..108, and records the messages
// that injected mouse input causes. The window never moves the bar by itself; a test that needs
// this sets on_scroll.
class ScrollBarClickTest : public ScrollBarWindowTest {
protected:
    void SetUp() override
    {
        hwnd = bar_window(WS_VSCROLL, { 0, 0, 100, 200 });
        SCROLLINFO si = info(SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 45);
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
        ASSERT_TRUE(user::GetScrollBarRect(hwnd, SB_VERT, &bar));
        on(hwnd, [this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_VSCROLL) {
                // The position word is only 16 bits wide. The cast to short restores the sign that
                // HIWORD drops, so a negative position would not show up as a large positive one.
                scrolls.push_back({ LOWORD(wParam), short(HIWORD(wParam)) });
                // The track position is asked for inside the handler, while the drag is still
                // running; once the drag is over there is nothing left to track.
                SCROLLINFO track = info(SIF_TRACKPOS);
                GetScrollInfo(hwnd, SB_VERT, &track);
                track_positions.push_back(track.nTrackPos);
                // Called last, after the message has been recorded, because a test may destroy the
                // window here and nothing afterwards may use it.
                if (on_scroll)
                    on_scroll(LOWORD(wParam));
            }
            return std::nullopt;
        });
    }

    // Screen point at a distance along the bar (the window sits at the screen's origin).
    POINT at(int along) const { return { (bar.left + bar.right) / 2, bar.top + along }; }

    // Presses at `from`, moves through `moves`, releases at the last point.
    static void press_and_release(POINT from, std::vector<POINT> moves = {})
    {
        // Press, moves and release are separate steps, so the scroll bar's own loop can handle one
        // before the next arrives. The lambdas copy their points, since the loop variable p is
        // gone by the time its step runs.
        std::vector<std::function<void()>> steps { [=] {
            user::InjectMouseMove(from);
            user::InjectMouseButton(user::MouseButton::Left, true, from);
        } };
        for (POINT p : moves)
            steps.push_back([=] { user::InjectMouseMove(p); });
        // The button is released where the mouse last was, or at the pressed point if it never
        // moved.
        POINT last = moves.empty() ? from : moves.back();
        steps.push_back([=] { user::InjectMouseButton(user::MouseButton::Left, false, last); });
        test::run_input(steps);
    }

    HWND hwnd = nullptr;
    RECT bar {};
    std::vector<Scroll> scrolls;
    // Filled together with scrolls, one entry per message, but not emptied when a test clears
    // scrolls. The indexes match only in a test that has not cleared it.
    std::vector<int> track_positions;
    std::function<void(int)> on_scroll;
};

// The distances fall in the four areas around the thumb at 92..108. Each click sends its code once
// and then SB_ENDSCROLL, both with 0 as position, and gives up the mouse capture. As the window
// ignores the messages, the thumb stays put and one layout serves all four cases.
TEST_F(ScrollBarClickTest, ArrowsAndPageAreasSendTheirCodeThenEndScroll)
{
    struct {
        const char* name;
        int along;
        int code;
    } cases[] = {
        { "up arrow", 4, SB_LINEUP },
        { "page up", 40, SB_PAGEUP },
        { "page down", 150, SB_PAGEDOWN },
        { "down arrow", 195, SB_LINEDOWN },
    };
    for (auto& c : cases) {
        scrolls.clear();
        press_and_release(at(c.along));
        EXPECT_EQ(scrolls, (std::vector<Scroll> { { c.code, 0 }, { SB_ENDSCROLL, 0 } })) << c.name;
        EXPECT_EQ(GetCapture(), nullptr) << c.name;
    }
}

TEST_F(ScrollBarClickTest, ThumbDragTracksAndLandsWithItsPosition)
{
    // The thumb of position 45 spans 92..108; grabbed at 100 and dragged 38 px down, its top
    // stands at 130, which is position MulDiv(130 - 16, 90, 152) = 68.
    press_and_release(at(100), { at(110), at(110), at(138) });
    // The thumb was grabbed 8 px below its top at 92, so the mouse at 110 puts the top at 102.
    // That gives 86 * 90 / 152 = 50.9, rounded by MulDiv to 51. The second move to 110 changes no
    // position and must not add another SB_THUMBTRACK.
    int first = MulDiv(102 - 16, 90, 152);
    ASSERT_EQ(scrolls,
        (std::vector<Scroll> { { SB_THUMBTRACK, first }, { SB_THUMBTRACK, 68 },
            { SB_THUMBPOSITION, 68 }, { SB_ENDSCROLL, 0 } }));
    EXPECT_EQ(track_positions[0], first) << "SIF_TRACKPOS follows the drag";
    EXPECT_EQ(track_positions[1], 68);
    // The window did not take the position: the bar keeps its own and the drag is over.
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 45);
    EXPECT_FALSE(user::scroll_bar_values(hwnd, SB_VERT)->tracking);
}

// The mouse moves from the arrow onto the thumb and then off the bar to the left. Neither move
// sends a further code or starts a drag; the release still sends SB_ENDSCROLL and leaves no part
// drawn as pressed.
TEST_F(ScrollBarClickTest, LeavingAPressedArrowStillEndsTheScroll)
{
    press_and_release(at(4), { at(100), { bar.left - 30, bar.top + 4 } });
    EXPECT_EQ(scrolls, (std::vector<Scroll> { { SB_LINEUP, 0 }, { SB_ENDSCROLL, 0 } }));
    EXPECT_EQ(user::scroll_bar_values(hwnd, SB_VERT)->pressed, ScrollBarPart::None);
}

// A click on the disabled arrow sends nothing at all, not even SB_ENDSCROLL. The page area and the
// opposite arrow behave as before.
TEST_F(ScrollBarClickTest, ADisabledArrowIgnoresClicksAndThePageAreasStillWork)
{
    EnableScrollBar(hwnd, SB_VERT, ESB_DISABLE_UP);
    press_and_release(at(4));
    EXPECT_TRUE(scrolls.empty());
    press_and_release(at(40));
    press_and_release(at(195));
    EXPECT_EQ(scrolls,
        (std::vector<Scroll> {
            { SB_PAGEUP, 0 }, { SB_ENDSCROLL, 0 }, { SB_LINEDOWN, 0 }, { SB_ENDSCROLL, 0 } }));
}

// The window disappears inside its own SB_LINEDOWN handler, while the scroll loop still waits for
// the release. The loop has to notice this: no SB_ENDSCROLL follows, the capture is gone, and the
// move and release still queued do no harm.
TEST_F(ScrollBarClickTest, AWindowDestroyedWhileScrollingEndsTheLoopQuietly)
{
    on_scroll = [this](int code) {
        if (code == SB_LINEDOWN)
            DestroyWindow(hwnd);
    };
    press_and_release(at(195), { at(190) });
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(scrolls, (std::vector<Scroll> { { SB_LINEDOWN, 0 } }));
    EXPECT_EQ(GetCapture(), nullptr);
}

// ---- auto-repeat: the first repeat 400 ms after the press, then one every 50 ms

TEST_F(ScrollBarClickTest, AHeldArrowRepeatsTheLongerTheMoreWhileTheMouseStaysOnIt)
{
    struct {
        const char* name;
        uint64_t held;
        int line_downs;
    } cases[] = {
        { "a click", 0, 1 },
        { "held for less than the delay", 399, 1 },
        { "held for the delay", 400, 2 },
        { "held for a second", 1000, 1 + 13 },
        { "held for two seconds", 2000, 1 + 33 },
    };
    for (auto& c : cases) {
        scrolls.clear();
        POINT arrow = at(195);
        test::run_input({ [=] { user::InjectMouseButton(user::MouseButton::Left, true, arrow); },
            test::wait_step(c.held),
            [=] { user::InjectMouseButton(user::MouseButton::Left, false, arrow); } });
        int line_downs = static_cast<int>(
            std::count(scrolls.begin(), scrolls.end(), Scroll { SB_LINEDOWN, 0 }));
        EXPECT_EQ(line_downs, c.line_downs) << c.name;
        EXPECT_EQ(scrolls.back(), (Scroll { SB_ENDSCROLL, 0 })) << c.name;
    }
}

TEST_F(ScrollBarClickTest, TheRepeatPausesWhileTheMouseIsOffTheArrow)
{
    POINT arrow = at(195);
    // Only x leaves the bar; the height stays that of the arrow, so being level with it is not
    // enough to keep the repeat going.
    POINT away { bar.left - 30, arrow.y };
    test::run_input({ [=] { user::InjectMouseButton(user::MouseButton::Left, true, arrow); },
        test::wait_step(450), [=] { user::InjectMouseMove(away); }, test::wait_step(1000),
        [=] { user::InjectMouseMove(arrow); }, test::wait_step(100),
        [=] { user::InjectMouseButton(user::MouseButton::Left, false, arrow); } });
    // The press, repeats at 400 and 450, then two more once back on the arrow.
    EXPECT_EQ(std::count(scrolls.begin(), scrolls.end(), Scroll { SB_LINEDOWN, 0 }), 5);
}

TEST_F(ScrollBarClickTest, AHeldPageAreaStopsOnceTheThumbReachesTheMouse)
{
    // The bar does not move its own thumb for a page code, so the window has to do it here.
    // Otherwise the thumb would never reach the mouse and the repeat would not end.
    on_scroll = [this](int code) {
        if (code == SB_PAGEDOWN)
            SetScrollPos(hwnd, SB_VERT, GetScrollPos(hwnd, SB_VERT) + 10, TRUE);
    };
    POINT track = at(150);
    // Three seconds are enough for more than fifty repeats, so the count of three comes from the
    // thumb's arrival and not from the release. At 65 the thumb still ends above 150, which is why
    // a third page is needed.
    test::run_input({ [=] { user::InjectMouseButton(user::MouseButton::Left, true, track); },
        test::wait_step(3000),
        [=] { user::InjectMouseButton(user::MouseButton::Left, false, track); } });
    // From 45 by pages: at 75 the thumb spans 142..158, under the mouse at 150.
    EXPECT_EQ(std::count(scrolls.begin(), scrolls.end(), Scroll { SB_PAGEDOWN, 0 }), 3);
    EXPECT_EQ(GetScrollPos(hwnd, SB_VERT), 75);
}

// ---- pixels

TEST_F(ScrollBarWindowTest, PaintsArrowsTrackAndThumbWhereTheLayoutPutsThem)
{
    DistinctColors colors;
    HWND hwnd = bar_window(WS_VSCROLL | WS_HSCROLL, { 0, 0, 120, 200 });
    SCROLLINFO si = info(SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 45);
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    RECT bar, horizontal;
    ASSERT_TRUE(user::GetScrollBarRect(hwnd, SB_VERT, &bar));
    ASSERT_TRUE(user::GetScrollBarRect(hwnd, SB_HORZ, &horizontal));
    ScrollBarLayout layout(bar, true, *user::scroll_bar_values(hwnd, SB_VERT));
    RECT thumb = layout.part_rect(ScrollBarPart::Thumb);
    RECT up = layout.part_rect(ScrollBarPart::LineUp);

    gdi::Bitmap shot = user::ComposeScreen();
    test::save(shot, "scrollbar-window");

    // Arrow buttons: raised with a glyph.
    EXPECT_EQ(screen_pixel(up.left + 5, up.top), DistinctColors::kLight);
    int glyph = 0;
    for (int y = up.top; y < up.bottom; ++y)
        for (int x = up.left; x < up.right; ++x)
            glyph += screen_pixel(x, y) == DistinctColors::kBtnText;
    EXPECT_EQ(glyph, 16);
    // The thumb is a raised button face.
    EXPECT_EQ(screen_pixel(thumb.left, thumb.top), DistinctColors::kLight);
    EXPECT_EQ(screen_pixel(thumb.left + 1, thumb.top + 1), DistinctColors::kHilight);
    // A RECT excludes its right and bottom edges, so the last pixel of the thumb is one less in
    // both directions.
    EXPECT_EQ(screen_pixel(thumb.right - 1, thumb.bottom - 1), DistinctColors::kDkShadow);
    EXPECT_EQ(screen_pixel(thumb.left + 5, thumb.top + 5), DistinctColors::kFace);
    // The track is checkered face and hilight on either side of the thumb.
    for (int y : { int(thumb.top) - 3, int(thumb.bottom) + 3 }) {
        COLORREF a = screen_pixel(bar.left + 4, y), b = screen_pixel(bar.left + 5, y);
        EXPECT_NE(a, b);
        EXPECT_TRUE(a == DistinctColors::kFace || a == DistinctColors::kHilight);
        EXPECT_TRUE(b == DistinctColors::kFace || b == DistinctColors::kHilight);
        EXPECT_EQ(screen_pixel(bar.left + 4, y + 1), b);
    }
    // The box between the two bars.
    EXPECT_EQ(screen_pixel(bar.left + 8, horizontal.top + 8), DistinctColors::kFace);
}

TEST_F(ScrollBarClickTest, HeldPageAreaShowsInvertedAndReturnsOnRelease)
{
    DistinctColors colors;
    RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    POINT probe = at(40);
    COLORREF before = screen_pixel(probe.x, probe.y);
    // Starts as a value no pixel has, so the test fails if the step that reads the held colour
    // never runs.
    COLORREF held = CLR_INVALID;
    // The colour has to be read in a step of its own between press and release, because the
    // inversion exists only while the button is down. That step captures by reference to hand its
    // result out, while the other two copy the point.
    test::run_input({ [=] { user::InjectMouseButton(user::MouseButton::Left, true, probe); },
        [&] { held = screen_pixel(probe.x, probe.y); },
        [=] { user::InjectMouseButton(user::MouseButton::Left, false, probe); } });
    // Inverting flips all three colour bytes, and XOR with 0xFFFFFF does the same to a COLORREF
    // while leaving its top byte at zero.
    EXPECT_EQ(held, before ^ 0xFFFFFF);
    EXPECT_EQ(screen_pixel(probe.x, probe.y), before);
}

}
