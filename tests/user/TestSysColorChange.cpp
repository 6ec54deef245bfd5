/*
 * Checks that changing one system colour tells both top-level windows once through
 * WM_SYSCOLORCHANGE and repaints the screen, child included, in the new colour.
 */
#include "WindowTest.h"

#include "gdi/SysColors.h"

namespace {

using test::WindowTest;

class SysColorChange : public WindowTest {
protected:
    void TearDown() override
    {
        // System colours are shared beyond one window, so the yellow must not leak into later
        // tests.
        gdi::ResetSysColors();
        WindowTest::TearDown();
    }
};

TEST_F(SysColorChange, EveryTopLevelWindowHearsOfItAndIsRepaintedInTheNewColours)
{
    HWND first = top_level({ 0, 0, 100, 80 });
    HWND second = top_level({ 20, 20, 60, 60 });
    // Lies clear of the second window, so pixel (80, 60) can belong to this child alone.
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

}
