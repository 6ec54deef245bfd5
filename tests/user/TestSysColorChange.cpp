/*
 * Checks what a call to SetSysColors does to open windows. An accepted call notifies the top-level
 * windows and repaints them and a child in the new colour, while a refused one does neither. Both
 * tests pump and clear the log before the call and pump again after it, so the log holds only what
 * the call caused.
 */
#include "WindowTest.h"

namespace {

using test::pump;

using test::WindowTest;

using SysColorChange = WindowTest;

TEST_F(SysColorChange, EveryTopLevelWindowHearsOfItAndIsRepaintedInTheNewColours)
{
    HWND first = top_level({ 0, 0, 100, 80 });
    HWND second = top_level({ 20, 20, 60, 60 });
    // The child lies clear of the second window, so (5, 5), (40, 40) and (80, 60) each show a
    // different window.
    HWND inner = child(first, { 70, 50, 90, 70 });
    pump();
    ASSERT_EQ(screen_pixel(5, 5), GetSysColor(COLOR_WINDOW));
    clear_log();

    INT index = COLOR_WINDOW;
    COLORREF yellow = RGB(255, 255, 0);
    ASSERT_TRUE(SetSysColors(1, &index, &yellow));
    pump();

    EXPECT_EQ(messages_of(first, { WM_SYSCOLORCHANGE }).size(), 1u);
    EXPECT_EQ(messages_of(second, { WM_SYSCOLORCHANGE }).size(), 1u);
    EXPECT_FALSE(messages_of(inner, { WM_PAINT }).empty()) << "children are repainted too";
    EXPECT_EQ(screen_pixel(5, 5), yellow) << "first window, erased with its class brush";
    EXPECT_EQ(screen_pixel(40, 40), yellow) << "second window";
    EXPECT_EQ(screen_pixel(80, 60), yellow) << "the child";
}

// The whole request is checked first: a bad index among good ones changes nothing, and
// no window hears of it.
TEST_F(SysColorChange, ABadRequestChangesNothingAndTellsNoOne)
{
    HWND window = top_level({ 0, 0, 100, 80 });
    pump();
    clear_log();
    // The good index comes first, so setting colours one by one until the bad index is met would
    // already have turned COLOR_WINDOW yellow.
    INT indexes[] = { COLOR_WINDOW, COLOR_INFOBK + 1 };
    COLORREF colors[] = { RGB(255, 255, 0), RGB(255, 255, 0) };
    EXPECT_FALSE(SetSysColors(2, indexes, colors));
    EXPECT_FALSE(SetSysColors(0, indexes, colors));
    EXPECT_FALSE(SetSysColors(1, nullptr, colors));
    pump();
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_TRUE(messages_of(window, { WM_SYSCOLORCHANGE, WM_PAINT }).empty());
}

}
