// The palette: every index's name and colour, the fallback, and system colours asked
// afresh on every call.
#include "listctrl/Palette.h"
#include "support/SysColors.h"

#include "user/winuser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

namespace {

struct Entry {
    ColorIndex index;
    const char* name;
    int sysColor; // -1: a fixed colour
    COLORREF fixed;
};

// Written out from the palette's own definition: the system colour each DEF_ index
// stands for, and the RGB triple of every fixed colour.
const Entry kPalette[] = {
    { DEF_BACKGROUND, "DEF_BACKGROUND", COLOR_WINDOW, 0 },
    { DEF_TEXT, "DEF_TEXT", COLOR_WINDOWTEXT, 0 },
    { DEF_SELBACKGROUND, "DEF_SELBACKGROUND", COLOR_ACTIVECAPTION, 0 },
    { DEF_SELTEXT, "DEF_SELTEXT", COLOR_HIGHLIGHTTEXT, 0 },
    { DEF_DESELBACKGROUND, "DEF_DESELBACKGROUND", COLOR_INACTIVECAPTION, 0 },
    { DEF_DESELTEXT, "DEF_DESELTEXT", COLOR_INACTIVECAPTIONTEXT, 0 },
    { BLACK, "BLACK", -1, RGB(0, 0, 0) },
    { BLUE, "BLUE", -1, RGB(0, 0, 255) },
    { GREEN, "GREEN", -1, RGB(0, 255, 0) },
    { CYAN, "CYAN", -1, RGB(0, 255, 255) },
    { RED, "RED", -1, RGB(255, 0, 0) },
    { MANGENTA, "MANGENTA", -1, RGB(255, 0, 255) },
    { YELLOW, "YELLOW", -1, RGB(255, 255, 0) },
    { WHITE, "WHITE", -1, RGB(255, 255, 255) },
    { DARKBLUE, "DARKBLUE", -1, RGB(0, 0, 128) },
    { DARKGREEN, "DARKGREEN", -1, RGB(0, 128, 0) },
    { BLUEGREEN, "BLUEGREEN", -1, RGB(0, 128, 128) },
    { BROWN, "BROWN", -1, RGB(128, 0, 0) },
    { PURPUR, "PURPUR", -1, RGB(128, 0, 128) },
    { OLIV, "OLIV", -1, RGB(128, 128, 0) },
    { DARKGRAY, "DARKGRAY", -1, RGB(128, 128, 128) },
    { LIGHTGRAY, "LIGHTGRAY", -1, RGB(192, 192, 192) },
    { LIGHTBLUE, "LIGHTBLUE", -1, RGB(166, 202, 240) },
    { DARKWHITE, "DARKWHITE", -1, RGB(255, 251, 240) },
    { MIDDLEGRAY, "MIDDLEGRAY", -1, RGB(160, 160, 164) },
};

// Gives the system colours behind the palette and the highlight distinct values no scheme
// uses, and puts the old ones back.
class DistinctSysColors : public ::testing::Test {
protected:
    test::SysColors m_colors { { { COLOR_WINDOW, RGB(10, 20, 30) },
        { COLOR_WINDOWTEXT, RGB(11, 21, 31) }, { COLOR_ACTIVECAPTION, RGB(12, 22, 32) },
        { COLOR_HIGHLIGHTTEXT, RGB(13, 23, 33) }, { COLOR_INACTIVECAPTION, RGB(14, 24, 34) },
        { COLOR_INACTIVECAPTIONTEXT, RGB(15, 25, 35) }, { COLOR_HIGHLIGHT, RGB(16, 26, 36) } } };
};

TEST(Palette, NameTableHasOneRowPerIndexInOrder)
{
    ASSERT_EQ(std::size(g_colorNames), std::size(kPalette));
    for (size_t i = 0; i < std::size(g_colorNames); i++) {
        SCOPED_TRACE(kPalette[i].name);
        EXPECT_EQ(g_colorNames[i].nIndex, static_cast<int>(i));
        EXPECT_EQ(g_colorNames[i].nIndex, kPalette[i].index);
        EXPECT_STREQ(g_colorNames[i].szName, kPalette[i].name);
        // The rest of the buffer is zero, so the name can be copied as a whole row.
        size_t length = std::strlen(g_colorNames[i].szName);
        for (size_t c = length; c < sizeof g_colorNames[i].szName; c++)
            EXPECT_EQ(g_colorNames[i].szName[c], '\0') << "byte " << c;
    }
    EXPECT_EQ(sizeof g_colorNames[0].szName, 52u);
    EXPECT_EQ(std::strlen(g_colorNames[DEF_DESELBACKGROUND].szName), 19u);
}

TEST_F(DistinctSysColors, EveryIndexResolvesToItsColour)
{
    for (const Entry& e : kPalette) {
        SCOPED_TRACE(e.name);
        COLORREF expected = e.sysColor >= 0 ? GetSysColor(e.sysColor) : e.fixed;
        EXPECT_EQ(ResolveColor(e.index), expected);
    }
}

TEST_F(DistinctSysColors, SelectedBackgroundIsTheActiveCaptionNotTheHighlight)
{
    EXPECT_EQ(ResolveColor(DEF_SELBACKGROUND), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_NE(ResolveColor(DEF_SELBACKGROUND), GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(DistinctSysColors, SystemColoursAreAskedAfreshOnEveryCall)
{
    const INT ids[] = { COLOR_WINDOW, COLOR_INACTIVECAPTIONTEXT };
    const COLORREF first[] = { RGB(1, 2, 3), RGB(4, 5, 6) };
    const COLORREF second[] = { RGB(200, 100, 50), RGB(7, 8, 9) };
    ASSERT_TRUE(SetSysColors(2, ids, first));
    EXPECT_EQ(ResolveColor(DEF_BACKGROUND), RGB(1, 2, 3));
    EXPECT_EQ(ResolveColor(DEF_DESELTEXT), RGB(4, 5, 6));
    ASSERT_TRUE(SetSysColors(2, ids, second));
    EXPECT_EQ(ResolveColor(DEF_BACKGROUND), RGB(200, 100, 50));
    EXPECT_EQ(ResolveColor(DEF_DESELTEXT), RGB(7, 8, 9));
}

TEST(Palette, IndicesOutsideThePaletteAndDarkGreenShareTheFallback)
{
    const ColorIndex outside[] = { DARKGREEN, 25, 26, 1000, -1, -2, INT32_MIN, INT32_MAX };
    for (ColorIndex index : outside)
        EXPECT_EQ(ResolveColor(index), RGB(0, 128, 0)) << "index " << index;
    EXPECT_EQ(ResolveColor(DARKGREEN), 0x008000u);
}

TEST(Palette, RedLiesInTheLowByte)
{
    EXPECT_EQ(ResolveColor(RED), 0x0000FFu);
    EXPECT_EQ(ResolveColor(BLUE), 0xFF0000u);
    EXPECT_EQ(ResolveColor(BLACK), 0u);
    EXPECT_EQ(ResolveColor(LIGHTBLUE), 0xF0CAA6u);
    EXPECT_EQ(ResolveColor(DARKWHITE), 0xF0FBFFu);
    EXPECT_EQ(ResolveColor(MIDDLEGRAY), 0xA4A0A0u);
}

TEST(Palette, ChoicePositionsMapBackThroughTheTable)
{
    // The dialog fills its choosers from the table and maps a position p back through
    // row p's index; with the table in index order every position maps to itself.
    for (int p = 0; p < static_cast<int>(std::size(g_colorNames)); p++)
        EXPECT_EQ(g_colorNames[p].nIndex, p);
    EXPECT_STREQ(g_colorNames[0].szName, "DEF_BACKGROUND");
    EXPECT_STREQ(g_colorNames[11].szName, "MANGENTA");
    EXPECT_STREQ(g_colorNames[24].szName, "MIDDLEGRAY");
}

}
