// Pens: solid, dotted and null lines and rectangle outlines, pixel by pixel.
#include "support/Canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace test;

namespace {

// Draws lines and rectangles on small canvases and compares them with pictures written as text,
// one character per pixel, using this legend to turn colours into characters. The table cases
// share one test body that selects a pen and an empty brush, sets the background, runs the case's
// draw function and compares the canvas. The separate tests cover what a table row cannot express:
// brushes, clipping, shifted origins, huge coordinates, raster operations, wide pens and failing
// calls. A pen made for a test has to leave its DC before it can be deleted.
const std::map<COLORREF, char> kLegend { { kWhite, '.' }, { kBlack, '#' }, { kGreen, 'g' },
    { kRed, 'r' } };

// One table row. The expected picture also gives the canvas size, so its rows must be equally
// long: the width is measured on the first one alone.
struct PenCase {
    const char* name;
    int style;
    int bk_mode;
    std::function<void(HDC)> draw;
    std::string expected;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter, so a failure
// shows the case name instead of a dump of the struct's bytes.
void PrintTo(const PenCase& c, std::ostream* os) { *os << c.name; }

class PenCases : public testing::TestWithParam<PenCase> { };

TEST_P(PenCases, DrawExactPixels)
{
    const PenCase& c = GetParam();
    // The first newline ends the first row. A picture of one row has none, find gives npos and the
    // minimum falls back to the whole length: "###ggg###gg." makes a canvas 12 wide and 1 high.
    int width = static_cast<int>(std::min(c.expected.find('\n'), c.expected.size()));
    int height = static_cast<int>(std::count(c.expected.begin(), c.expected.end(), '\n')) + 1;
    Canvas canvas(width, height);
    // Width 0 asks for a pen of one pixel, the width at which PS_DOT still shows its pattern.
    HPEN pen = CreatePen(c.style, 0, kBlack);
    HGDIOBJ old_pen = SelectObject(canvas.dc(), pen);
    // With no fill, the inside of a Rectangle case keeps the canvas white, and the picture shows
    // the outline alone.
    HGDIOBJ old_brush = SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    // Green differs from the white canvas, so a gap painted in OPAQUE mode reads as 'g' while an
    // untouched pixel reads as '.'.
    SetBkColor(canvas.dc(), kGreen);
    SetBkMode(canvas.dc(), c.bk_mode);
    c.draw(canvas.dc());
    EXPECT_EQ(canvas.picture(kLegend), c.expected);
    // Both old objects go back before the delete, because DeleteObject refuses a pen that a DC
    // still holds.
    SelectObject(canvas.dc(), old_brush);
    SelectObject(canvas.dc(), old_pen);
    EXPECT_TRUE(DeleteObject(pen));
}

// Draws one segment as a figure of its own: MoveToEx restarts the dot pattern, and LineTo leaves
// out the end point, so going from x = 1 to 6 paints 1 to 5.
void line(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// PS_DOT runs 3 on / 3 off from the first pixel of a figure.
INSTANTIATE_TEST_SUITE_P(Lines, PenCases,
    testing::Values(
        PenCase { "SolidEndPointLeftOut", PS_SOLID, OPAQUE, [](HDC dc) { line(dc, 1, 1, 6, 1); },
            rows({ "........", ".#####..", "........" }) },
        PenCase { "SolidRightToLeft", PS_SOLID, OPAQUE, [](HDC dc) { line(dc, 6, 1, 1, 1); },
            rows({ "........", "..#####.", "........" }) },
        PenCase { "SolidDiagonal", PS_SOLID, OPAQUE, [](HDC dc) { line(dc, 0, 0, 4, 4); },
            rows({ "#....", ".#...", "..#..", "...#.", "....." }) },
        PenCase { "DotGapsOpaque", PS_DOT, OPAQUE, [](HDC dc) { line(dc, 0, 0, 11, 0); },
            rows({ "###ggg###gg." }) },
        PenCase { "DotGapsTransparent", PS_DOT, TRANSPARENT, [](HDC dc) { line(dc, 0, 0, 11, 0); },
            rows({ "###...###..." }) },
        PenCase { "DotRunsOnAcrossLineTo", PS_DOT, TRANSPARENT,
            [](HDC dc) {
                // The first LineTo paints x = 0 to 3 and the second goes on at x = 4 with pattern
                // position 4, still in the gap. The next dots are therefore 6 to 8, as in one
                // unbroken line.
                MoveToEx(dc, 0, 0, nullptr);
                LineTo(dc, 4, 0);
                LineTo(dc, 11, 0);
            },
            rows({ "###...###..." }) },
        PenCase { "DotRunsOnAroundCorner", PS_DOT, TRANSPARENT,
            [](HDC dc) {
                // The corner (4,0) belongs to the second segment and has pattern position 4.
                // Positions 4 and 5 are gaps at y = 0 and 1, and 6 and 7 are dots at y = 2 and 3.
                MoveToEx(dc, 0, 0, nullptr);
                LineTo(dc, 4, 0);
                LineTo(dc, 4, 4);
            },
            rows({ "###..", ".....", "....#", "....#" }) },
        PenCase { "MoveToStartsNewFigure", PS_DOT, TRANSPARENT,
            [](HDC dc) {
                // The second line begins exactly where the first stopped, yet its MoveToEx
                // restarts the pattern: x = 4 to 6 are dots, 7 to 9 a gap and 10 a dot.
                line(dc, 0, 0, 4, 0);
                line(dc, 4, 0, 11, 0);
            },
            rows({ "###.###...#." }) },
        PenCase { "DotVertical", PS_DOT, OPAQUE, [](HDC dc) { line(dc, 0, 0, 0, 7); },
            rows({ "#", "#", "#", "g", "g", "g", "#", "." }) },
        PenCase { "NullPenDrawsNothing", PS_NULL, OPAQUE,
            [](HDC dc) {
                // OPAQUE mode is set here on purpose for the check: a null pen must not paint
                // background-coloured gaps either, neither for a line nor for an outline.
                line(dc, 0, 0, 5, 0);
                Rectangle(dc, 0, 0, 5, 2);
            },
            rows({ ".....", "....." }) },
        PenCase { "RectangleOutlineExclusive", PS_SOLID, OPAQUE,
            [](HDC dc) { Rectangle(dc, 1, 1, 6, 4); },
            rows({ ".......", ".#####.", ".#...#.", ".#####.", "......." }) },
        PenCase { "RectangleCornersReversed", PS_SOLID, OPAQUE,
            [](HDC dc) { Rectangle(dc, 6, 4, 1, 1); },
            rows({ ".......", ".#####.", ".#...#.", ".#####.", "......." }) },
        PenCase { "RectangleDotsRunClockwise", PS_DOT, TRANSPARENT,
            [](HDC dc) { Rectangle(dc, 0, 0, 8, 5); },
            rows({ "###...##", ".......#", "#.......", "#.......", "#...###." }) },
        PenCase { "RectangleDotsOpaqueGaps", PS_DOT, OPAQUE,
            [](HDC dc) { Rectangle(dc, 0, 0, 8, 5); },
            rows({ "###ggg##", "g......#", "#......g", "#......g", "#ggg###g" }) },
        PenCase { "RectangleOnePixelHigh", PS_SOLID, OPAQUE,
            [](HDC dc) { Rectangle(dc, 1, 0, 5, 1); }, rows({ ".####.", "......" }) },
        PenCase { "RectangleEmptyDrawsNothing", PS_SOLID, OPAQUE,
            [](HDC dc) {
                // First no width, then no height. With right and bottom exclusive, such a
                // rectangle has no pixels, so not even a single line of outline may appear.
                Rectangle(dc, 2, 0, 2, 2);
                Rectangle(dc, 0, 1, 4, 1);
            },
            rows({ "....", "...." }) }),
    [](const testing::TestParamInfo<PenCase>& info) { return info.param.name; });

// The rectangle covers x = 1 to 4 and y = 1 to 3. A black outline leaves the two pixels (2,2) and
// (3,2) to the brush; with the null pen the brush fills x = 1 to 3 and y = 1 to 2.
TEST(Rectangle, BrushFillsInsideOutline)
{
    struct Case {
        int pen;
        std::string expected;
    } cases[] = {
        { BLACK_PEN, rows({ "......", ".####.", ".#rr#.", ".####.", "......" }) },
        // Without a pen the figure is one pixel smaller each way, as on Windows.
        { NULL_PEN, rows({ "......", ".rrr..", ".rrr..", "......", "......" }) },
    };
    for (const Case& c : cases) {
        Canvas canvas(6, 5);
        HBRUSH red = CreateSolidBrush(kRed);
        // A stock pen needs no cleanup, so its predecessor is not kept. The red brush is created
        // here and does need the old brush put back before its delete.
        SelectObject(canvas.dc(), GetStockObject(c.pen));
        HGDIOBJ old = SelectObject(canvas.dc(), red);
        EXPECT_TRUE(Rectangle(canvas.dc(), 1, 1, 5, 4));
        EXPECT_EQ(canvas.picture(kLegend), c.expected) << "pen " << c.pen;
        SelectObject(canvas.dc(), old);
        EXPECT_TRUE(DeleteObject(red));
    }
}

// A partial repaint must give the same dots as painting everything at once, so the
// pattern has to be anchored to the figure, not to the clipped start.
TEST(Lines, DotsDrawnInClippedPiecesMatchWholeFigure)
{
    // Runs the same calls on whichever DC it is given, so two pictures can differ only through the
    // surface and its clip. The null brush stays selected at the end, which holds up no delete
    // because it is a stock object.
    auto draw = [](HDC dc) {
        HPEN pen = CreatePen(PS_DOT, 0, kBlack);
        HGDIOBJ old = SelectObject(dc, pen);
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, 1, 1, 29, 19);
        // The slanted line runs from the first clip piece used below through the third into the
        // second, and the vertical one returns to the third. The pattern thus has to survive
        // leaving a clip and entering it again.
        MoveToEx(dc, 3, 17, nullptr);
        LineTo(dc, 26, 3);
        LineTo(dc, 26, 16);
        SelectObject(dc, old);
        DeleteObject(pen);
    };
    Canvas whole(30, 20);
    draw(whole.dc());

    gdi::Bitmap pieces(30, 20, kWhite);
    // The three clips tile the 30 by 20 bitmap without overlap: 260 + 119 + 221 = 600 pixels. Each
    // pixel is open to drawing in exactly one pass, as in a repaint done piece by piece.
    for (RECT clip : { RECT { 0, 0, 13, 20 }, RECT { 13, 0, 30, 7 }, RECT { 13, 7, 30, 20 } }) {
        HDC dc = gdi::CreateSurfaceDC(&pieces, { 0, 0 }, gdi::Region(clip));
        draw(dc);
        DeleteDC(dc);
    }
    EXPECT_EQ(pieces, whole.bitmap());
    // Two blank bitmaps would be equal as well, so this makes sure that the figure was drawn at
    // all.
    EXPECT_GT(whole.count(kBlack), 40);

    // One DC clipped to a region of several rectangles with a hole: every pixel outside
    // the hole as in the whole figure, none inside it.
    const RECT hole { 13, 0, 30, 7 };
    gdi::Region region(RECT { 0, 0, 30, 20 });
    region.subtract(hole);
    // The first hole touches the top and right edges; this one is enclosed on all sides, so
    // clipping also has to resume to the right of a gap within a row.
    region.subtract(RECT { 5, 9, 8, 12 });
    gdi::Bitmap holed(30, 20, kWhite);
    HDC dc = gdi::CreateSurfaceDC(&holed, { 0, 0 }, region);
    draw(dc);
    DeleteDC(dc);
    // Comparing pixel by pixel lets a failure name its position. Where the region has no pixel,
    // the bitmap must keep its initial white.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            EXPECT_EQ(holed.pixel(x, y), region.contains({ x, y }) ? whole.at(x, y) : kWhite)
                << x << "," << y;
}

TEST(Lines, SurfaceOriginAndViewportShiftDrawing)
{
    // The DC's (0,0) sits at (2,1) of the bitmap; the viewport moves it one more pixel.
    Canvas canvas(8, 4, kWhite, { 2, 1 }, { 0, 0, 8, 4 });
    // The two shifts add up: logical (0,0) lands on bitmap pixel (2 + 1, 1 + 0) = (3,1), and the
    // line of three pixels fills columns 3 to 5.
    SetViewportOrgEx(canvas.dc(), 1, 0, nullptr);
    MoveToEx(canvas.dc(), 0, 0, nullptr);
    LineTo(canvas.dc(), 3, 0);
    EXPECT_EQ(canvas.picture(kLegend), rows({ "........", "...###..", "........", "........" }));
}

TEST(Lines, HugeCoordinatesDrawOnlyTheVisiblePartAtTheRightPhase)
{
    Canvas canvas(12, 3);
    HPEN pen = CreatePen(PS_DOT, 0, kBlack);
    SelectObject(canvas.dc(), pen);
    SetBkMode(canvas.dc(), TRANSPARENT);
    // x = 0 lies 100'000'000 pixels into the figure: position 4 of the 6-pixel pattern.
    MoveToEx(canvas.dc(), -100'000'000, 1, nullptr);
    // The length, 2'247'483'647, does not fit a 32-bit int, so the phase must be worked out in a
    // wider type. Positions 4 and 5 leave x = 0 and 1 blank, and dots follow at 2 to 4 and 8 to
    // 10.
    EXPECT_TRUE(LineTo(canvas.dc(), INT_MAX, 1));
    EXPECT_EQ(canvas.picture(kLegend), rows({ "............", "..###...###.", "............" }));
    POINT at;
    GetCurrentPositionEx(canvas.dc(), &at);
    // Clipping must not leak into the DC's state: the current position is the end point that was
    // asked for, not the last visible pixel.
    EXPECT_EQ(at.x, INT_MAX);

    // A rectangle far larger than the bitmap: the outline lies outside, the brush fills.
    SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
    // Here the width itself overflows an int. All 12 * 3 = 36 pixels must turn black, including
    // those the dotted line left white.
    EXPECT_TRUE(Rectangle(canvas.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX));
    EXPECT_EQ(canvas.count(kBlack), 36);
    // Selecting a stock pen releases the dotted one, which DeleteObject would otherwise refuse.
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

// XOR with the same colour is its own inverse, so a second pass over the same pixels must bring
// back the first picture.
TEST(Lines, XorPenTwiceRestores)
{
    Canvas canvas(6, 3, kGreen);
    SetROP2(canvas.dc(), R2_XORPEN);
    SelectObject(canvas.dc(), GetStockObject(WHITE_PEN));
    for (int pass = 0; pass < 2; ++pass) {
        MoveToEx(canvas.dc(), 0, 1, nullptr);
        LineTo(canvas.dc(), 6, 1);
        // White XOR green flips every channel and gives RGB(255, 0, 255); the second pass flips
        // them back.
        EXPECT_EQ(canvas.at(3, 1), pass == 0 ? RGB(255, 0, 255) : kGreen);
    }
    // 6 * 3 = 18 pixels, the whole canvas: nothing beside the line changed, and no pixel of it was
    // painted an odd number of times.
    EXPECT_EQ(canvas.count(kGreen), 18);
}

// The pen puts a 3 by 3 square around each point of the line. Points x = 2 to 5 at y = 2 give
// columns 1 to 6 and rows 1 to 3; the end point at x = 6 is left out here too, or column 7 would
// be black.
TEST(Lines, WidePensAreSolidSquares)
{
    Canvas canvas(8, 5);
    // As on Windows, a styled pen wider than one pixel draws solid.
    HPEN pen = CreatePen(PS_DOT, 3, kBlack);
    LOGPEN logpen;
    // Stops the test if the read fails, since logpen would then hold indeterminate values.
    ASSERT_EQ(GetObject(pen, sizeof logpen, &logpen), int(sizeof logpen));
    // The style is already replaced in the pen object itself, so a query reports PS_SOLID although
    // PS_DOT was asked for.
    EXPECT_EQ(logpen.lopnStyle, UINT(PS_SOLID));
    SelectObject(canvas.dc(), pen);
    MoveToEx(canvas.dc(), 2, 2, nullptr);
    LineTo(canvas.dc(), 6, 2);
    EXPECT_EQ(canvas.picture(kLegend),
        rows({ "........", ".######.", ".######.", ".######.", "........" }));
    SelectObject(canvas.dc(), GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

TEST(Lines, BadHandlesAndArgumentsFail)
{
    Canvas canvas(4, 4);
    // A value that no create call returned. The call must tell it from a live handle and fail
    // rather than follow it as a pointer.
    HDC forged = reinterpret_cast<HDC>(uintptr_t(0x12345678));
    EXPECT_FALSE(MoveToEx(nullptr, 0, 0, nullptr));
    EXPECT_FALSE(LineTo(forged, 3, 3));
    EXPECT_FALSE(Rectangle(nullptr, 0, 0, 3, 3));
    EXPECT_FALSE(Polyline(canvas.dc(), nullptr, 3));
    POINT one { 1, 1 };
    // A single point makes no segment; Polyline needs at least two.
    EXPECT_FALSE(Polyline(canvas.dc(), &one, 1));
    EXPECT_EQ(CreatePen(99, 0, kBlack), nullptr);
    // All 4 * 4 pixels are still white, so the refused calls painted nothing before they failed.
    EXPECT_EQ(canvas.count(kWhite), 16);
}

}
