// The caret: hidden until shown, inverted pixels, the nesting count of HideCaret, a blink
// every GetCaretBlinkTime, shown again at once on every move, off while its window
// paints, one per thread, and gone with its window.
#include "WindowTest.h"
#include "support/QueuedInputHost.h"

namespace test {
namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);

// The window lies at the screen's origin and the tests use client and screen points as the same
// numbers.
class Caret : public WindowTest {
protected:
    void SetUp() override
    {
        hwnd = top_level({ 0, 0, 100, 80 });
        pump();
    }
    void TearDown() override
    {
        DestroyCaret();
        // The blink time is a setting apart from the caret, so the 100 ms that one test sets is
        // put back here.
        SetCaretBlinkTime(530);
        WindowTest::TearDown();
    }

    // The caret's pixels show after `ms` more milliseconds of an idle loop.
    COLORREF after(uint64_t ms, int x = 10, int y = 10)
    {
        // The loop below ends once this one step is used up. The clock keeps its place between
        // calls, so waits add up: after(529) and then after(1) reach 530.
        host.add_wait(ms);
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0) > 0)
            DispatchMessage(&msg);
        return screen_pixel(x, y);
    }

    // As a member it stays the window system's host until the fixture is destroyed, after
    // TearDown.
    test::QueuedInput host;
    HWND hwnd = nullptr;
};

TEST_F(Caret, ShownItInvertsItsPixelsAndBlinksEveryBlinkTime)
{
    EXPECT_EQ(GetCaretBlinkTime(), 530u);
    ASSERT_TRUE(CreateCaret(hwnd, nullptr, 2, 12));
    ASSERT_TRUE(SetCaretPos(10, 5));
    EXPECT_EQ(screen_pixel(10, 10), white) << "a new caret is hidden";
    ASSERT_TRUE(ShowCaret(hwnd));
    EXPECT_EQ(screen_pixel(10, 10), black);
    // Width 2 from x 10 covers columns 10 and 11, height 12 from y 5 covers rows 5 to 16; column
    // 12 and row 17 are the first ones outside.
    EXPECT_EQ(screen_pixel(11, 16), black) << "2 x 12 from the position";
    EXPECT_EQ(screen_pixel(12, 10), white);
    EXPECT_EQ(screen_pixel(10, 17), white);
    // The four waits bracket two flips to the millisecond: off at 530, on again at 1060.
    EXPECT_EQ(after(529), black);
    EXPECT_EQ(after(1), white);
    EXPECT_EQ(after(529), white);
    EXPECT_EQ(after(1), black);
    POINT pos {};
    ASSERT_TRUE(GetCaretPos(&pos));
    EXPECT_EQ(pos.x, 10);
    EXPECT_EQ(pos.y, 5);
}

TEST_F(Caret, AMoveShowsItAtOnceAndRestartsTheBlink)
{
    CreateCaret(hwnd, nullptr, 1, 10);
    ShowCaret(hwnd);
    EXPECT_EQ(after(600), white);
    SetCaretPos(30, 5);
    EXPECT_EQ(screen_pixel(30, 8), black);
    EXPECT_EQ(screen_pixel(0, 8), white) << "nothing left where it was";
    // The move came at 600 ms. A blink that kept its old rhythm would flip at 1060, 460 ms later,
    // and fail this check; a restarted one flips at 530, which the next 30 ms reach.
    EXPECT_EQ(after(500, 30, 8), black) << "a full period from the move";
    EXPECT_EQ(after(30, 30, 8), white);
}

TEST_F(Caret, HidingNestsAndAHiddenCaretDoesNotBlink)
{
    CreateCaret(hwnd, nullptr, 1, 10);
    SetCaretPos(10, 5);
    ShowCaret(hwnd);
    HideCaret(hwnd);
    HideCaret(hwnd);
    EXPECT_EQ(screen_pixel(10, 8), white);
    ShowCaret(hwnd);
    // 2000 ms spans several blink periods, so a caret that still blinked while hidden would have
    // had its chance to show.
    EXPECT_EQ(after(2000, 10, 8), white) << "hidden twice, shown once";
    ShowCaret(hwnd);
    EXPECT_EQ(screen_pixel(10, 8), black);
    ShowCaret(hwnd); // one show too many does not count ahead
    HideCaret(hwnd);
    EXPECT_EQ(screen_pixel(10, 8), white);
}

TEST_F(Caret, PaintingItsWindowLeavesOneCaretInPlace)
{
    CreateCaret(hwnd, nullptr, 1, 10);
    SetCaretPos(10, 5);
    ShowCaret(hwnd);
    bool hidden_while_painting = false;
    on(hwnd, [&](HWND w, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        // Read between BeginPaint and EndPaint, before the fill, so white here means the caret was
        // taken off and not painted over.
        hidden_while_painting = GetPixel(dc, 10, 8) == white;
        RECT all { 0, 0, 100, 80 };
        FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
        EndPaint(w, &ps);
        return 0;
    });
    InvalidateRect(hwnd, nullptr, TRUE);
    pump();
    EXPECT_TRUE(hidden_while_painting);
    EXPECT_EQ(screen_pixel(10, 8), black);
    EXPECT_EQ(after(530, 10, 8), white);
}

TEST_F(Caret, OnePerThreadAndGoneWithItsWindow)
{
    HWND other = top_level({ 0, 0, 50, 50 });
    CreateCaret(hwnd, nullptr, 1, 10);
    EXPECT_FALSE(ShowCaret(other)) << "the caret belongs to one window";
    EXPECT_FALSE(HideCaret(other));
    ASSERT_TRUE(CreateCaret(other, nullptr, 1, 10));
    EXPECT_FALSE(ShowCaret(hwnd)) << "a new caret replaces the old one";
    EXPECT_TRUE(ShowCaret(nullptr)) << "null names the caret's own window";
    DestroyWindow(other);
    POINT pos;
    // With its window gone the thread has no caret, so reading, moving and destroying it all fail.
    EXPECT_FALSE(GetCaretPos(&pos));
    EXPECT_FALSE(SetCaretPos(1, 1));
    EXPECT_FALSE(DestroyCaret());
    // Neither the handle of a destroyed window nor a number that was never a handle can own a
    // caret.
    EXPECT_FALSE(CreateCaret(other, nullptr, 1, 10));
    EXPECT_FALSE(CreateCaret(reinterpret_cast<HWND>(0x4711), nullptr, 1, 10));
    EXPECT_FALSE(SetCaretBlinkTime(0));
}

TEST_F(Caret, ANewBlinkTimeTakesEffectAtOnce)
{
    CreateCaret(hwnd, nullptr, 1, 10);
    SetCaretPos(10, 5);
    ShowCaret(hwnd);
    ASSERT_TRUE(SetCaretBlinkTime(100));
    EXPECT_EQ(GetCaretBlinkTime(), 100u);
    // Off at 100 ms and on at 200; had the old period run on, the caret would still be black until
    // 530.
    EXPECT_EQ(after(100, 10, 8), white);
    EXPECT_EQ(after(100, 10, 8), black);
}

}
}
