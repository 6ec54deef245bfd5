// Area fills, blits, the focus rectangle, pixels, and the clip they all obey.
#include "support/Canvas.h"

#include "gdi/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>

using namespace test;

namespace {

// Cyan is here because it is white XOR red, which the focus rectangle test produces. A colour
// missing from the map shows as '?' and so fails a comparison.
const std::map<COLORREF, char> kLegend { { kWhite, '.' }, { kBlack, '#' }, { kGreen, 'g' },
    { kRed, 'r' }, { kBlue, 'b' }, { RGB(0, 255, 255), 'c' } };

// Red marks where a fill must reach, green where it must not: afterwards no red may
// be left and every green pixel must be intact.
struct RedGreen {
    Canvas canvas;
    int green = 0;
    // The red area is written straight into the bitmap, past the DC and its clip, so must_cover
    // has to lie within the canvas.
    RedGreen(int width, int height, const RECT& must_cover)
        : canvas(width, height, kGreen)
    {
        for (int y = must_cover.top; y < must_cover.bottom; ++y)
            for (int x = must_cover.left; x < must_cover.right; ++x)
                canvas.bitmap().set_pixel(x, y, kRed);
        green = canvas.count(kGreen);
    }
    // No red left means that the whole target was reached, and an unchanged green count that
    // nothing outside was. The last sum rules out a third colour: for { 1, 1, 4, 3 } on 6x5 it is
    // 6 + 24 = 30. The fill itself must be neither red nor green.
    void expect_covered(COLORREF fill)
    {
        EXPECT_EQ(canvas.count(kRed), 0);
        EXPECT_EQ(canvas.count(kGreen), green);
        EXPECT_EQ(canvas.count(fill) + green, canvas.bitmap().width * canvas.bitmap().height);
    }
};

TEST(FillRect, CoversLeftAndTopButNotRightAndBottom)
{
    // "covered" is the part of "rect" that lies on the 6x5 canvas. The last case has a width that
    // does not fit in an int, so it also tests that clipping copes with the extreme coordinates.
    struct Case {
        RECT rect;
        RECT covered;
    } cases[] = {
        { { 1, 1, 4, 3 }, { 1, 1, 4, 3 } },
        { { -5, -5, 2, 2 }, { 0, 0, 2, 2 } },
        { { 4, 1, 1, 3 }, { 0, 0, 0, 0 } }, // right < left: nothing, as on Windows
        { { 1, 2, 4, 2 }, { 0, 0, 0, 0 } },
        { { INT_MIN, INT_MIN, INT_MAX, INT_MAX }, { 0, 0, 6, 5 } },
    };
    for (const Case& c : cases) {
        RedGreen rg(6, 5, c.covered);
        HBRUSH blue = CreateSolidBrush(kBlue);
        EXPECT_TRUE(FillRect(rg.canvas.dc(), &c.rect, blue));
        rg.expect_covered(kBlue);
        DeleteObject(blue);
    }
}

// A row is stored in blocks of eight pixels aligned in memory, with overlapping ones at
// either end, and a row narrower than a block in a few overlapping stores: every width
// from one pixel up, at every position against the blocks, covers exactly its pixels.
TEST(FillRect, EveryWidthAtEveryAlignmentCoversExactlyItsPixels)
{
    HBRUSH blue = CreateSolidBrush(kBlue);
    for (int left = 0; left < 9; ++left)
        for (int width = 1; width <= 40; ++width) {
            RECT rect { left, 1, left + width, 3 };
            RedGreen rg(52, 4, rect);
            FillRect(rg.canvas.dc(), &rect, blue);
            SCOPED_TRACE(testing::Message() << "left " << left << ", width " << width);
            rg.expect_covered(kBlue);
        }
    DeleteObject(blue);
}

// The background mode governs the cells behind text, while ETO_OPAQUE fills its rectangle in both
// modes. An empty string leaves that fill as the only drawing.
TEST(FillRect, ExtTextOutOpaqueFillsWithBackgroundInEitherMode)
{
    for (int mode : { OPAQUE, TRANSPARENT }) {
        RedGreen rg(6, 4, { 2, 1, 5, 3 });
        SetBkColor(rg.canvas.dc(), kBlue);
        SetBkMode(rg.canvas.dc(), mode);
        RECT r { 2, 1, 5, 3 };
        EXPECT_TRUE(ExtTextOut(rg.canvas.dc(), 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
        rg.expect_covered(kBlue);
        EXPECT_EQ(GetBkColor(rg.canvas.dc()), kBlue);
    }
}

// Each step draws over the result of the one before, so the order of the calls is part of the
// expected pictures.
TEST(FillRect, FrameInvertAndPatternBlits)
{
    Canvas canvas(6, 4);
    // The frame is one pixel wide and lies inside the rectangle: its right edge is column 4, and
    // column 5 stays white.
    RECT frame { 0, 0, 5, 4 };
    EXPECT_TRUE(FrameRect(canvas.dc(), &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(canvas.picture(kLegend), rows({ "#####.", "#...#.", "#...#.", "#####." }));

    RECT inside { 1, 1, 3, 3 };
    // Only columns 1 and 2 of the white interior turn black; column 3 is outside the rectangle and
    // stays a gap.
    EXPECT_TRUE(InvertRect(canvas.dc(), &inside));
    EXPECT_EQ(canvas.picture(kLegend), rows({ "#####.", "###.#.", "###.#.", "#####." }));

    // A negative width extends the area to the left, as on Windows.
    EXPECT_TRUE(PatBlt(canvas.dc(), 6, 0, -2, 1, DSTINVERT));
    // PATCOPY and PATINVERT take the selected brush, while the DSTINVERT before them uses none.
    SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(PatBlt(canvas.dc(), 0, 3, 6, 1, PATCOPY));
    EXPECT_TRUE(PatBlt(canvas.dc(), 0, 2, 2, 1, PATINVERT));
    // Row 0 shows the negative width at work: columns 4 and 5 were flipped, so "#####." became
    // "####.#". In row 2, XOR with white turned the first two black pixels white.
    EXPECT_EQ(canvas.picture(kLegend), rows({ "####.#", "###.#.", "..#.#.", "......" }));
    // A raster operation that PatBlt does not accept must be reported as a failure.
    EXPECT_FALSE(PatBlt(canvas.dc(), 0, 0, 1, 1, 0x12345678));
}

TEST(BitBlt, CopiesBetweenSurfacesAndWithinOne)
{
    Canvas source(4, 2);
    source.bitmap().set_pixel(0, 0, kRed);
    source.bitmap().set_pixel(1, 1, kBlue);
    Canvas dest(6, 3);
    HDC memory = CreateCompatibleDC(dest.dc());
    HBITMAP bitmap = CreateCompatibleBitmap(dest.dc(), 4, 2);
    // The bitmap that was selected first is kept, because putting it back is what releases the new
    // one for deletion.
    HGDIOBJ old = SelectObject(memory, bitmap);
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(BitBlt(memory, 0, 0, 4, 2, source.dc(), 0, 0, SRCCOPY));
    // The source reaches only two of the three columns asked for; the third is untouched.
    EXPECT_TRUE(BitBlt(dest.dc(), 1, 1, 3, 2, memory, 2, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(dest.dc(), 4, 0, 2, 2, memory, 0, 0, SRCCOPY));
    // Columns 2 and 3 of the source are white, so the first copy leaves no mark. The second puts
    // red at (4, 0) and blue at (5, 1).
    EXPECT_EQ(dest.picture(kLegend), rows({ "....r.", ".....b", "......" }));
    // Overlapping within one bitmap reads the source before writing.
    EXPECT_TRUE(BitBlt(dest.dc(), 0, 0, 5, 3, dest.dc(), 1, 0, SRCCOPY));
    // Everything moves one column left. Column 5 is not written, so its blue pixel remains beside
    // the copy in column 4.
    EXPECT_EQ(dest.picture(kLegend), rows({ "...r..", "....bb", "......" }));
    EXPECT_FALSE(DeleteObject(bitmap)); // still selected
    SelectObject(memory, old);
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteDC(memory));
    // A deleted DC is refused as a source.
    EXPECT_FALSE(BitBlt(dest.dc(), 0, 0, 1, 1, memory, 0, 0, SRCCOPY));
}

TEST(BitBlt, BitmapGoesIntoOneMemoryDcOnly)
{
    Canvas canvas(2, 2);
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(canvas.dc(), 2, 2);
    EXPECT_NE(SelectObject(first, bitmap), nullptr);
    // The bitmap is still in the first DC, so the second must refuse it.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_EQ(SelectObject(canvas.dc(), bitmap), nullptr); // not a memory DC
    // Deleting the DC also releases its bitmap, so DeleteObject succeeds below without the old
    // bitmap being selected again.
    DeleteDC(first);
    DeleteDC(second);
    EXPECT_TRUE(DeleteObject(bitmap));
}

struct FocusCase {
    const char* name;
    RECT rect;
    COLORREF text;
    std::string expected;
};

// Each case draws the rectangle once and compares it, then draws it again to undo the XOR. In the
// black-text pictures a frame pixel is inverted where x + y is even, counted from the DC's origin
// and not from the rectangle's corner.
TEST(DrawFocusRect, XorsCheckerboardAnchoredToTheDcAndTwiceRestores)
{
    FocusCase cases[] = {
        // Default colours: set bits invert (XOR white), clear bits stay (XOR black).
        { "even corner", { 0, 0, 6, 4 }, kBlack, rows({ "#.#.#.", ".....#", "#.....", ".#.#.#" }) },
        // The pattern belongs to the DC, so a rectangle at an odd x starts on a gap.
        { "odd corner", { 1, 0, 6, 4 }, kBlack, rows({ "..#.#.", ".#...#", "......", ".#.#.#" }) },
        // Clear bits take the text colour: white ^ red is cyan.
        { "text colour", { 0, 0, 4, 3 }, kRed, rows({ "#c#c..", "c..#..", "#c#c..", "......" }) },
        // Top and bottom fall on one row and cancel.
        { "one row", { 0, 1, 6, 2 }, kBlack, rows({ "......", "......", "......", "......" }) },
    };
    for (const FocusCase& c : cases) {
        Canvas canvas(6, 4);
        SetTextColor(canvas.dc(), c.text);
        EXPECT_TRUE(DrawFocusRect(canvas.dc(), &c.rect));
        EXPECT_EQ(canvas.picture(kLegend), c.expected) << c.name;
        EXPECT_TRUE(DrawFocusRect(canvas.dc(), &c.rect));
        // All 6 x 4 pixels are white again.
        EXPECT_EQ(canvas.count(kWhite), 24) << c.name;
    }
}

TEST(DrawFocusRect, PatternFollowsTheSurfaceOriginNotTheRectangle)
{
    // Same logical rectangle in DCs whose origins differ by one pixel: identical
    // pictures relative to the origin, because the checkerboard moves with the DC.
    Canvas at0(8, 3, kWhite, { 0, 0 }, { 0, 0, 8, 3 });
    // The clip is given in bitmap coordinates, so it stays at 0 while the origin moves to 1.
    Canvas at1(8, 3, kWhite, { 1, 0 }, { 0, 0, 8, 3 });
    RECT r { 0, 0, 5, 3 };
    DrawFocusRect(at0.dc(), &r);
    DrawFocusRect(at1.dc(), &r);
    // x stops at 6 because it is compared with x + 1 in a bitmap 8 wide.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(at0.at(x, y), at1.at(x + 1, y)) << x << "," << y;
}

TEST(Pixels, SetAndGetInsideTheClipOnly)
{
    // The clip ends at x = 2, so x = 3 is on the bitmap and still out of reach.
    Canvas canvas(4, 4, kWhite, { 0, 0 }, { 0, 0, 2, 4 });
    EXPECT_EQ(SetPixel(canvas.dc(), 1, 1, kRed), kRed);
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 1), kRed);
    EXPECT_EQ(SetPixel(canvas.dc(), 3, 1, kRed), COLORREF(CLR_INVALID));
    EXPECT_EQ(GetPixel(canvas.dc(), 3, 1), COLORREF(CLR_INVALID));
    EXPECT_EQ(SetPixel(canvas.dc(), -1, INT_MAX, kRed), COLORREF(CLR_INVALID));
    // The refused calls must not have written anything either.
    EXPECT_EQ(canvas.count(kRed), 1);
}

TEST(Clipping, OwnClipNarrowsTheSurfaceClipAndSaveDcRestoresIt)
{
    Canvas canvas(8, 3, kWhite, { 0, 0 }, { 1, 0, 7, 3 });
    HDC dc = canvas.dc();
    RECT all { 0, 0, 8, 3 };
    RECT box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    // EqualRect wants pointers. The temporary array behind std::data lives until the end of the
    // full expression, which is long enough for the call.
    EXPECT_TRUE(EqualRect(&box, std::data({ RECT { 1, 0, 7, 3 } })));

    int saved = SaveDC(dc);
    EXPECT_EQ(saved, 1);
    // The surface clip { 1, 0, 7, 3 } cut with { 0, 1, 5, 3 } leaves { 1, 1, 5, 3 }, still one
    // rectangle. Taking out the pixel at (2, 1) next makes the region complex, and it is the gap
    // in row 1 of the picture.
    EXPECT_EQ(IntersectClipRect(dc, 0, 1, 5, 3), SIMPLEREGION);
    EXPECT_EQ(ExcludeClipRect(dc, 2, 1, 3, 2), COMPLEXREGION);
    SetBkColor(dc, kGreen);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.picture(kLegend), rows({ "........", ".#.##...", ".####..." }));

    // -1 means the latest saved state. Restoring brings back the background colour as well as the
    // clip.
    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetBkColor(dc), kWhite);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    // Back to the surface clip alone: 6 columns by 3 rows.
    EXPECT_EQ(canvas.count(RGB(128, 128, 128)), 18);
    EXPECT_FALSE(RestoreDC(dc, -1)); // nothing saved any more
}

TEST(Clipping, SelectClipRgnWorksInDeviceCoordinates)
{
    // With the origin at x = 2, a region starting at 0 lands on bitmap columns 2 and 3.
    Canvas canvas(6, 2, kWhite, { 2, 0 }, { 0, 0, 6, 2 });
    HRGN region = CreateRectRgn(0, 0, 2, 1);
    EXPECT_EQ(SelectClipRgn(canvas.dc(), region), SIMPLEREGION);
    // The DC keeps a copy: changing or deleting the region afterwards changes nothing.
    SetRectRgn(region, 0, 0, 0, 0);
    EXPECT_TRUE(DeleteObject(region));
    // Larger than the bitmap on every side, so only the clip shapes the result.
    RECT all { -10, -10, 10, 10 };
    FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.picture(kLegend), rows({ "..##..", "......" }));
    // A null region removes the DC's own clip and leaves the surface clip, which is why one
    // rectangle is still reported.
    EXPECT_EQ(SelectClipRgn(canvas.dc(), nullptr), SIMPLEREGION);
    EXPECT_EQ(SelectClipRgn(canvas.dc(), region), ERROR);
}

TEST(Clipping, SurfaceClipChangesApplyToTheNextDrawing)
{
    Canvas canvas(4, 1);
    // Replaces the clip of a DC that already exists, which has to take effect without creating it
    // anew.
    gdi::SetSurfaceClip(canvas.dc(), gdi::Region(RECT { 2, 0, 4, 1 }));
    RECT all { 0, 0, 4, 1 };
    FillRect(canvas.dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(canvas.picture(kLegend), "..##");
    EXPECT_EQ(gdi::SurfaceBitmap(canvas.dc()), &canvas.bitmap());
}

TEST(DeviceContext, FreshStateAndBadHandles)
{
    Canvas canvas(2, 2);
    HDC dc = canvas.dc();
    EXPECT_EQ(GetBkColor(dc), kWhite);
    EXPECT_EQ(GetTextColor(dc), kBlack);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_DC));

    gdi::Bitmap bitmap(2, 2);
    HDC gone = gdi::CreateSurfaceDC(&bitmap, { 0, 0 }, gdi::Region(bitmap.bounds()));
    EXPECT_TRUE(DeleteDC(gone));
    EXPECT_FALSE(DeleteDC(gone));
    // Three ways for a handle to be wrong: null, already deleted, and belonging to an object that
    // is not a DC.
    for (HDC bad : { HDC(nullptr), gone, reinterpret_cast<HDC>(GetStockObject(BLACK_PEN)) }) {
        RECT r { 0, 0, 2, 2 };
        EXPECT_EQ(SetBkColor(bad, kRed), COLORREF(CLR_INVALID));
        EXPECT_EQ(SetBkMode(bad, TRANSPARENT), 0);
        EXPECT_EQ(FillRect(bad, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
        EXPECT_FALSE(DrawFocusRect(bad, &r));
        EXPECT_EQ(SelectObject(bad, GetStockObject(NULL_PEN)), nullptr);
        EXPECT_EQ(SaveDC(bad), 0);
        EXPECT_EQ(IntersectClipRect(bad, 0, 0, 1, 1), ERROR);
    }
    EXPECT_EQ(gdi::CreateSurfaceDC(nullptr, { 0, 0 }, gdi::Region()), nullptr);
    // 7 is neither OPAQUE nor TRANSPARENT, and 0 reports the failure.
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(FillRect(dc, nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    RECT r { 0, 0, 2, 2 };
    EXPECT_EQ(FillRect(dc, &r, reinterpret_cast<HBRUSH>(uintptr_t(0x4000099))), 0);
    EXPECT_FALSE(DrawFocusRect(dc, nullptr));
    // None of the failed calls may have touched the canvas, so its 2 x 2 pixels are still white.
    EXPECT_EQ(canvas.count(kWhite), 4);
}

}
