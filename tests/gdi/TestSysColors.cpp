// System colours: the Windows Standard scheme, changing them, and the system brushes.
#include "support/Canvas.h"

#include "gdi/SysColors.h"

#include <gtest/gtest.h>

using namespace test;

namespace {

// Every test starts from the standard scheme: the tests' main resets the colours too.

TEST(SysColors, StartAtTheWindowsStandardScheme)
{
    // The position in the table is the COLOR_ index, so the order matters: entry 5, white, is
    // COLOR_WINDOW.
    const COLORREF expected[] = {
        RGB(192, 192, 192),
        RGB(0, 128, 128),
        RGB(0, 0, 128),
        RGB(128, 128, 128),
        RGB(192, 192, 192),
        RGB(255, 255, 255),
        RGB(0, 0, 0),
        RGB(0, 0, 0),
        RGB(0, 0, 0),
        RGB(255, 255, 255),
        RGB(192, 192, 192),
        RGB(192, 192, 192),
        RGB(128, 128, 128),
        RGB(0, 0, 128),
        RGB(255, 255, 255),
        RGB(192, 192, 192),
        RGB(128, 128, 128),
        RGB(128, 128, 128),
        RGB(0, 0, 0),
        RGB(192, 192, 192),
        RGB(255, 255, 255),
        RGB(0, 0, 0),
        RGB(192, 192, 192),
        RGB(0, 0, 0),
        RGB(255, 255, 225),
    };
    // Ties the table's length to the last index, 24; with fewer entries the loop below would read
    // past its end.
    static_assert(std::size(expected) == COLOR_INFOBK + 1);
    for (int i = 0; i <= COLOR_INFOBK; ++i)
        EXPECT_EQ(GetSysColor(i), expected[i]) << i;
    // An index out of range gives 0, which is also black, so a caller cannot tell a failure from
    // the result.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(COLOR_INFOBK + 1), 0u);
}

TEST(SysColors, ChangingThemChangesColoursAndBrushes)
{
    // Taken before the change, so the handle can be compared with the one returned afterwards.
    HBRUSH window = GetSysColorBrush(COLOR_WINDOW);
    INT ids[] = { COLOR_WINDOW, COLOR_ACTIVECAPTION };
    // The second value has its top byte set. It must be dropped, since the colour is expected back
    // as plain RGB(4, 5, 6).
    COLORREF values[] = { RGB(1, 2, 3), 0xFF000000 | RGB(4, 5, 6) };
    EXPECT_TRUE(gdi::set_sys_colors(2, ids, values));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(4, 5, 6));

    // The brush is the same object and now paints the new colour.
    EXPECT_EQ(GetSysColorBrush(COLOR_WINDOW), window);
    Canvas canvas(3, 1);
    RECT r { 0, 0, 1, 1 };
    FillRect(canvas.dc(), &r, window);
    r = { 1, 0, 2, 1 };
    // FillRect also accepts a colour index plus one in place of a brush. The added one keeps index
    // 0 from looking like a null handle.
    FillRect(canvas.dc(), &r, reinterpret_cast<HBRUSH>(COLOR_ACTIVECAPTION + 1));
    EXPECT_EQ(canvas.at(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(canvas.at(1, 0), RGB(4, 5, 6));
    LOGBRUSH lb;
    GetObject(window, sizeof lb, &lb);
    EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
}

TEST(SysColors, BadRequestsChangeNothing)
{
    // The first id is valid and the second is one past COLOR_INFOBK. The request must be checked
    // as a whole before anything is stored.
    INT ids[] = { COLOR_WINDOW, 25 };
    COLORREF values[] = { RGB(9, 9, 9), RGB(9, 9, 9) };
    EXPECT_FALSE(gdi::set_sys_colors(2, ids, values));
    EXPECT_FALSE(gdi::set_sys_colors(1, nullptr, values));
    EXPECT_FALSE(gdi::set_sys_colors(1, ids, nullptr));
    EXPECT_FALSE(gdi::set_sys_colors(0, ids, values));
    // Still white, so the valid first entry of the refused request was not applied.
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));

    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
    EXPECT_EQ(GetSysColorBrush(COLOR_INFOBK + 1), nullptr);
    // System brushes behave as stock objects.
    EXPECT_FALSE(DeleteObject(GetSysColorBrush(COLOR_BTNFACE)));
    EXPECT_EQ(GetObjectType(GetSysColorBrush(COLOR_BTNFACE)), DWORD(OBJ_BRUSH));

    // FillRect's colour-index brushes exist for 1..25 only.
    Canvas canvas(2, 2);
    RECT r { 0, 0, 2, 2 };
    // 26 stands for index 25, one past the last colour; the highest value accepted is COLOR_INFOBK
    // + 1 = 25.
    EXPECT_EQ(FillRect(canvas.dc(), &r, reinterpret_cast<HBRUSH>(26)), 0);
    EXPECT_EQ(FillRect(canvas.dc(), &r, reinterpret_cast<HBRUSH>(31)), 0);
    // All four pixels are still white: the failed fills painted nothing.
    EXPECT_EQ(canvas.count(kWhite), 4);
}

}
