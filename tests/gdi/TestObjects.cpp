// Stock objects, SelectObject and the rules of DeleteObject.
#include "support/Canvas.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace test;

namespace {

// Checks the life of GDI objects: what the stock objects are, what selecting returns, when
// deleting is refused and what GetObject reads back. Handles are compared directly, which works
// because a stock id gives the same handle each time. An object made by a test can be deleted once
// no DC holds it, either as its current selection or in a saved state. After that its handle is
// dead, and later calls on it fail.
TEST(StockObjects, EveryIdGivesOneLastingObjectOfItsKind)
{
    struct Case {
        int id;
        DWORD type;
    } cases[] = {
        { WHITE_BRUSH, OBJ_BRUSH },
        { LTGRAY_BRUSH, OBJ_BRUSH },
        { GRAY_BRUSH, OBJ_BRUSH },
        { DKGRAY_BRUSH, OBJ_BRUSH },
        { BLACK_BRUSH, OBJ_BRUSH },
        { NULL_BRUSH, OBJ_BRUSH },
        { WHITE_PEN, OBJ_PEN },
        { BLACK_PEN, OBJ_PEN },
        { NULL_PEN, OBJ_PEN },
        { SYSTEM_FONT, OBJ_FONT },
        { DEFAULT_GUI_FONT, OBJ_FONT },
        { ANSI_VAR_FONT, OBJ_FONT },
        { ANSI_FIXED_FONT, OBJ_FONT },
    };
    for (const Case& c : cases) {
        HGDIOBJ object = GetStockObject(c.id);
        EXPECT_EQ(GetObjectType(object), c.type) << c.id;
        EXPECT_EQ(GetStockObject(c.id), object) << c.id;
        // Stock objects are never deleted.
        EXPECT_FALSE(DeleteObject(object)) << c.id;
        // The refused delete must leave the object usable, so its type is asked for a second time.
        EXPECT_EQ(GetObjectType(object), c.type) << c.id;
    }
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(DEFAULT_GUI_FONT + 1), nullptr);
    // 9 is a gap inside the range, between NULL_PEN and the fonts, so a check of the two bounds
    // alone would let it through.
    EXPECT_EQ(GetStockObject(9), nullptr);
    EXPECT_EQ(HOLLOW_BRUSH, NULL_BRUSH);
}

TEST(StockObjects, ColoursAndStyles)
{
    // Serves both tables below: style holds a BS_ value for brushes and a PS_ value for pens.
    struct Case {
        int id;
        UINT style;
        COLORREF color;
    } brushes[] = {
        { WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255) },
        { LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192) },
        { GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128) },
        { DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64) },
        { BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0) },
        { NULL_BRUSH, BS_NULL, 0 },
    };
    for (const Case& c : brushes) {
        LOGBRUSH lb;
        // An assertion rather than an expectation, because the fields read next would be
        // indeterminate if GetObject had failed.
        ASSERT_EQ(GetObject(GetStockObject(c.id), sizeof lb, &lb), int(sizeof lb));
        EXPECT_EQ(lb.lbStyle, c.style) << c.id;
        EXPECT_EQ(lb.lbColor, c.color) << c.id;
    }
    Case pens[] = { { WHITE_PEN, PS_SOLID, RGB(255, 255, 255) }, { BLACK_PEN, PS_SOLID, 0 },
        { NULL_PEN, PS_NULL, 0 } };
    for (const Case& c : pens) {
        LOGPEN lp;
        ASSERT_EQ(GetObject(GetStockObject(c.id), sizeof lp, &lp), int(sizeof lp));
        EXPECT_EQ(lp.lopnStyle, c.style) << c.id;
        EXPECT_EQ(lp.lopnColor, c.color) << c.id;
    }
    LOGFONT lf;
    ASSERT_EQ(GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), int(sizeof lf));
    // A negative height asks for the height of the characters, without the internal leading that a
    // positive cell height includes.
    EXPECT_EQ(lf.lfHeight, -11);
    EXPECT_STREQ(lf.lfFaceName, "MS Sans Serif");
    // With a null buffer GetObject copies nothing and returns the size a caller has to provide.
    EXPECT_EQ(GetObject(GetStockObject(BLACK_PEN), 0, nullptr), int(sizeof(LOGPEN)));
}

// Pen and brush are separate slots of the DC. Selecting the red brush right after the dotted pen
// returns the white brush, not the pen, so a caller can restore each kind on its own.
TEST(SelectObject, ReturnsThePreviousObjectOfThatKind)
{
    Canvas canvas(2, 2);
    HDC dc = canvas.dc();
    HPEN dotted = CreatePen(PS_DOT, 0, kRed);
    HBRUSH red = CreateSolidBrush(kRed);
    // A fresh DC starts with the black pen and the white brush, the GDI defaults.
    EXPECT_EQ(SelectObject(dc, dotted), GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(dc, red), GetStockObject(WHITE_BRUSH));
    // This select and the next hand back the two created objects. From then on the DC holds stock
    // objects alone, and the deletes further down can succeed.
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), red);
    EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), dotted);
    // A bad handle selects nothing and changes nothing.
    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(uintptr_t(0x3000005))), nullptr);
    // Still the null pen, so the two failed selects did not empty the slot.
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(NULL_PEN));
    EXPECT_TRUE(DeleteObject(dotted));
    EXPECT_TRUE(DeleteObject(red));
    // The handle was valid until the delete; a dead handle has to be refused just like one that
    // never existed.
    EXPECT_EQ(SelectObject(dc, dotted), nullptr);
}

TEST(DeleteObject, RefusesObjectsThatADcHolds)
{
    Canvas canvas(2, 2);
    HDC dc = canvas.dc();
    HPEN pen = CreatePen(PS_DOT, 0, kBlack);
    HGDIOBJ old = SelectObject(dc, pen);
    EXPECT_FALSE(DeleteObject(pen));
    // A refused delete must not destroy the pen halfway: the DC goes on drawing with it.
    EXPECT_EQ(GetObjectType(pen), DWORD(OBJ_PEN));
    // A saved state holds it too: reselecting alone is not enough.
    SaveDC(dc);
    SelectObject(dc, old);
    EXPECT_FALSE(DeleteObject(pen));
    // Brings the pen back as the current one and discards the saved state. One hold remains, and
    // the next SelectObject ends it.
    RestoreDC(dc, -1);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    SelectObject(dc, old);
    EXPECT_TRUE(DeleteObject(pen));
    // A second delete finds a dead handle and fails instead of freeing the object twice.
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_EQ(GetObjectType(pen), 0u);

    // Deleting the DC lets go of what it held.
    gdi::Bitmap bitmap(1, 1);
    HDC other = gdi::CreateSurfaceDC(&bitmap, { 0, 0 }, gdi::Region(bitmap.bounds()));
    HBRUSH brush = CreateSolidBrush(kRed);
    SelectObject(other, brush);
    // The brush is now held twice, as the current selection and in the saved state. DeleteDC has
    // to drop both without a RestoreDC before it.
    SaveDC(other);
    EXPECT_FALSE(DeleteObject(brush));
    DeleteDC(other);
    EXPECT_TRUE(DeleteObject(brush));
}

// The pattern every drawing pass of the list control follows.
TEST(DeleteObject, DrawingPassReselectsThenDeletesItsPen)
{
    Canvas canvas(8, 4);
    HDC dc = canvas.dc();
    HPEN pen = CreatePen(PS_DOT, 0, kBlack);
    HGDIOBJ old_pen = SelectObject(dc, pen);
    HGDIOBJ old_brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, 8, 4);
    // Each restore returns what the pass had selected, which shows that drawing did not disturb
    // the selection. The order of the two restores does not matter, but the pen's must come before
    // its delete.
    EXPECT_EQ(SelectObject(dc, old_brush), GetStockObject(NULL_BRUSH));
    EXPECT_EQ(SelectObject(dc, old_pen), pen);
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    // Makes sure that the pass painted something and did not merely juggle handles.
    EXPECT_GT(canvas.count(kBlack), 0);
}

TEST(GdiObjects, CreationAndQueries)
{
    LOGBRUSH solid { BS_SOLID, RGB(1, 2, 3), 0 };
    HBRUSH brush = CreateBrushIndirect(&solid);
    LOGBRUSH back;
    ASSERT_EQ(GetObject(brush, sizeof back, &back), int(sizeof back));
    EXPECT_EQ(back.lbColor, RGB(1, 2, 3));
    LOGBRUSH hatched { 2, 0, 0 };
    // A hatched style is refused with null instead of being turned into a solid brush.
    EXPECT_EQ(CreateBrushIndirect(&hatched), nullptr);
    EXPECT_EQ(CreateBrushIndirect(nullptr), nullptr);
    EXPECT_TRUE(DeleteObject(brush));

    // The width is a POINT of which GDI uses x alone.
    LOGPEN lp { PS_DOT, { 1, 0 }, kRed };
    HPEN pen = CreatePenIndirect(&lp);
    LOGPEN pen_back;
    GetObject(pen, sizeof pen_back, &pen_back);
    EXPECT_EQ(pen_back.lopnStyle, UINT(PS_DOT));
    EXPECT_EQ(pen_back.lopnColor, kRed);
    EXPECT_TRUE(DeleteObject(pen));

    // Weight and italic are the fifth and sixth arguments. The long positional list is easy to
    // shift by one, so both are read back below.
    HFONT font = CreateFont(-13, 0, 0, 0, FW_BOLD, TRUE, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    LOGFONT lf;
    ASSERT_EQ(GetObject(font, sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_STREQ(lf.lfFaceName, "Arial");
    // A short buffer gets what fits.
    char head[4];
    // The result is the number of bytes copied, not the full size of the structure.
    EXPECT_EQ(GetObject(font, sizeof head, head), 4);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(CreateFontIndirect(nullptr), nullptr);

    LOGFONT long_name {};
    // Fills the whole array and leaves no room for a terminating zero.
    std::memset(long_name.lfFaceName, 'x', sizeof long_name.lfFaceName);
    HFONT truncated = CreateFontIndirect(&long_name);
    GetObject(truncated, sizeof lf, &lf);
    // One character has to give way to the terminator, which leaves 31. Without the cut, strlen
    // would run past the end of the array.
    EXPECT_EQ(std::strlen(lf.lfFaceName), size_t(LF_FACESIZE - 1));
    DeleteObject(truncated);

    EXPECT_EQ(GetObject(nullptr, sizeof lf, &lf), 0);
    EXPECT_EQ(GetObjectType(nullptr), 0u);
    EXPECT_FALSE(DeleteObject(nullptr));
}

}
