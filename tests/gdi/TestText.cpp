// Text: glyph colours, DrawText's flags, metrics, the font resolution and the glyph cache.
#include "TextCanvas.h"

#include "gdi/internal/RasterFont.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace test;

namespace {

// Scans row by row and gives up at the first pixel whose colour is not in the list. The canvas is
// not asked for its size, so the caller must pass the width and height it was made with, or pixels
// go unchecked.
bool only_colors(const Canvas& c, std::initializer_list<COLORREF> allowed, int width, int height)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (std::find(allowed.begin(), allowed.end(), c.at(x, y)) == allowed.end())
                return false;
    return true;
}

// Exact colours rule out smoothed edges: a pixel blended from ink and paper would be a colour
// outside the list and fail the scan.
TEST(Text, EveryTextPixelIsExactlyTheTextColour)
{
    for (int mode : { TRANSPARENT, OPAQUE }) {
        TextCanvas canvas(120, 20, mode);
        canvas.draw("SubLine 9-2 üäö &Info", { 2, 2, 118, 18 }, DT_SINGLELINE | DT_VCENTER);
        // Blue is let through in both modes here. The last check of the loop ties it to the mode:
        // some blue when OPAQUE, none when TRANSPARENT.
        EXPECT_TRUE(only_colors(canvas, { kPaper, kInk, kBlue }, 120, 20)) << mode;
        EXPECT_GT(canvas.count(kInk), 60);
        EXPECT_EQ(canvas.count(kBlue) > 0, mode == OPAQUE);
    }
}

// Neither colour alone need reach every edge of the cells, since a glyph may cover the blue at a
// border. So the boxes of background and ink are joined before they are compared with the cell:
// the measured width by tmHeight, starting at the rectangle's left edge, not filling the
// rectangle.
TEST(Text, OpaqueBackgroundCoversTheCharacterCellsOnly)
{
    TextCanvas canvas(80, 20, OPAQUE);
    RECT rect { 3, 0, 80, 20 };
    canvas.draw("Row 1", rect, DT_SINGLELINE | DT_VCENTER);
    int height = canvas.metrics().tmHeight;
    int top = (20 - height) / 2;
    RECT painted = canvas.bounds_of(kBlue);
    RECT ink = canvas.bounds_of(kInk);
    RECT both;
    UnionRect(&both, &painted, &ink);
    RECT cell { 3, top, 3 + canvas.extent("Row 1"), top + height };
    EXPECT_TRUE(EqualRect(&both, &cell))
        << both.left << "," << both.top << "," << both.right << "," << both.bottom;
}

// Clipped text is the unclipped text cut at the rectangle: no ellipsis, nothing outside.
TEST(Text, ClippedAtTheCellEdgeWithoutEllipsis)
{
    const char* text = "a long cell text that does not fit";
    RECT cell { 4, 2, 40, 18 };
    TextCanvas clipped(80, 20);
    TextCanvas unclipped(80, 20);
    clipped.draw(text, cell, DT_SINGLELINE | DT_VCENTER);
    unclipped.draw(text, cell, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    // Guards the comparison below: if the text fitted the cell, clipped and unclipped drawings
    // would agree without any clipping having happened.
    ASSERT_GT(unclipped.bounds_of(kInk).right, cell.right);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x) {
            POINT p { x, y };
            // PtInRect counts the left and top edges as inside and the right and bottom as
            // outside, so column 4 may hold ink and column 40 must be paper.
            COLORREF expected = PtInRect(&cell, p) ? unclipped.at(x, y) : kPaper;
            ASSERT_EQ(clipped.at(x, y), expected) << x << "," << y;
        }
    // Ink has to come up to the cut, which shows that letters are cut through rather than dropped
    // whole. The two pixels allow for a gap between strokes at that column.
    EXPECT_GE(clipped.bounds_of(kInk).right, cell.right - 2);
}

TEST(Text, VerticalCentringUsesIntegerHalfOfTheSpareHeight)
{
    // The small heights make the spare height negative, where integer division rounds towards
    // zero. With a cell 13 high, height 12 gives (12 - 13) / 2 = 0, not -1, and height 5 gives -4.
    // The rectangle starts at row 4 to leave room for text that rises above it, and DT_NOCLIP
    // keeps that part visible.
    for (int height : { 5, 12, 13, 16, 17, 20, 31 }) {
        TextCanvas centred(60, 40);
        TextCanvas reference(60, 40);
        RECT rect { 0, 4, 60, 4 + height };
        int returned = centred.draw("Cell", rect, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
        int tm_height = centred.metrics().tmHeight;
        int top = 4 + (height - tm_height) / 2;
        TextOut(reference.dc(), 0, top, "Cell", 4);
        EXPECT_EQ(centred.bitmap(), reference.bitmap()) << "height " << height;
        // The value returned is the distance from the rectangle's top to the bottom of the text,
        // not the text's height. For a cell 13 high in a rectangle of 20, the text starts 3 rows
        // down and the result is 16.
        EXPECT_EQ(returned, top - 4 + tm_height) << "height " << height;
    }
}

TEST(Text, HorizontalAlignment)
{
    struct Case {
        UINT format;
        // Gives the expected offset of the text from the rectangle's left edge. The lambdas
        // capture nothing, so they convert to this plain function pointer.
        int (*left)(int rect_width, int text_width);
    } cases[] = {
        { DT_LEFT, [](int, int) { return 0; } },
        { DT_CENTER, [](int w, int t) { return (w - t) / 2; } },
        { DT_RIGHT, [](int w, int t) { return w - t; } },
        { DT_BOTTOM | DT_RIGHT, [](int w, int t) { return w - t; } },
    };
    for (const Case& c : cases) {
        TextCanvas aligned(90, 30);
        TextCanvas reference(90, 30);
        RECT rect { 5, 3, 85, 27 };
        aligned.draw("Align me", rect, DT_SINGLELINE | c.format);
        // Without DT_BOTTOM the text starts at the rectangle's top, row 3. With it the cell's
        // bottom edge meets row 27, so the top is found by going up one cell height.
        int top = (c.format & DT_BOTTOM) ? 27 - aligned.metrics().tmHeight : 3;
        TextOut(reference.dc(), 5 + c.left(80, aligned.extent("Align me")), top, "Align me", 8);
        EXPECT_EQ(aligned.bitmap(), reference.bitmap()) << c.format;
    }
}

TEST(Text, PrefixUnderlinesTheNextCharacterOnly)
{
    TextCanvas with_prefix(60, 20);
    TextCanvas plain(60, 20);
    RECT rect { 2, 2, 60, 20 };
    with_prefix.draw("&Save", rect, DT_SINGLELINE);
    plain.draw("Save", rect, DT_SINGLELINE | DT_NOPREFIX);
    // Everything plain draws is there; the extra ink is one row under the "S".
    TEXTMETRIC tm = plain.metrics();
    // The cell starts at row 2, so row 2 + tmAscent is the first below the baseline and the
    // underline is on the one after it. With an ascent of 11 that is row 14.
    int underline_y = 2 + tm.tmAscent + 1;
    int s_width = plain.extent("S");
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            // The line spans the character's whole advance, starting at the pen position, and not
            // just the columns where the "S" has ink.
            bool underline = y == underline_y && x >= 2 && x < 2 + s_width;
            COLORREF expected = underline ? kInk : plain.at(x, y);
            ASSERT_EQ(with_prefix.at(x, y), expected) << x << "," << y;
        }
}

// A doubled ampersand shows one, a lone one at the end shows nothing, DT_NOPREFIX leaves it as
// text and DT_HIDEPREFIX removes it without underlining. Comparing with TextOut, which knows no
// prefixes, also proves that no stray underline is drawn.
TEST(Text, PrefixCasesMatchTheTextTheyShow)
{
    struct Case {
        const char* drawn;
        UINT format;
        const char* shown;
    } cases[] = {
        { "A&&B", 0, "A&B" },
        { "&S", DT_NOPREFIX, "&S" },
        { "Tail&", 0, "Tail" },
        { "&Hidden", DT_HIDEPREFIX, "Hidden" },
    };
    for (const Case& c : cases) {
        TextCanvas drawn(60, 16);
        TextCanvas shown(60, 16);
        drawn.draw(c.drawn, { 0, 0, 60, 16 }, DT_SINGLELINE | c.format);
        TextOut(shown.dc(), 0, 0, c.shown, static_cast<int>(std::strlen(c.shown)));
        EXPECT_EQ(drawn.bitmap(), shown.bitmap()) << c.drawn;
    }
}

TEST(Text, CalcRectMeasuresWithoutDrawing)
{
    TextCanvas canvas(100, 60);
    // The rectangle starts one pixel wide and high, so the right and bottom edges found later must
    // come from measuring. The left and top edges stay as the origin they are counted from.
    RECT rect { 10, 5, 11, 6 };
    int height = DrawText(canvas.dc(), "Width &test", -1, &rect, DT_SINGLELINE | DT_CALCRECT);
    TEXTMETRIC tm = canvas.metrics();
    EXPECT_EQ(height, tm.tmHeight);
    EXPECT_EQ(rect.right, 10 + canvas.extent("Width test"));
    EXPECT_EQ(rect.bottom, 5 + tm.tmHeight);

    // Without DT_SINGLELINE the text breaks at "\r\n" and at "\n", each counting as one break, so
    // there are three lines. The width is that of the widest line, not of the first or last.
    RECT lines { 0, 0, 100, 0 };
    EXPECT_EQ(DrawText(canvas.dc(), "one\r\nlonger two\nthree", -1, &lines, DT_CALCRECT),
        3 * tm.tmHeight);
    EXPECT_EQ(lines.right, canvas.extent("longer two"));
    EXPECT_EQ(canvas.count(kPaper), 100 * 60);
}

TEST(Text, WordBreakWrapsBetweenWords)
{
    TextCanvas wrapped(80, 60);
    TextCanvas reference(80, 60);
    int one_two = wrapped.extent("one two");
    // Two pixels more than "one two" needs, which is too little for a third word, so the break
    // must come before "three". The reference starts that word at column 0: the space at the break
    // does not indent the second line.
    RECT rect { 0, 0, one_two + 2, 60 };
    int height = wrapped.draw("one two three", rect, DT_WORDBREAK);
    int line = wrapped.metrics().tmHeight;
    EXPECT_EQ(height, 2 * line);
    TextOut(reference.dc(), 0, 0, "one two", 7);
    TextOut(reference.dc(), 0, line, "three", 5);
    EXPECT_EQ(wrapped.bitmap(), reference.bitmap());
}

TEST(Text, EndEllipsisShortensToFit)
{
    TextCanvas cut(100, 16);
    int width = cut.extent("abcdefgh");
    RECT rect { 0, 0, width, 16 };
    cut.draw("abcdefghijklmnop", rect, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_LE(cut.bounds_of(kInk).right, width);
    // The result is a prefix of the text followed by "...".
    bool matched = false;
    // Any number of kept letters is accepted as long as the result fits, so the test does not
    // depend on the font's widths. Keeping all eight can't match: those letters alone fill the
    // width, and the dots would exceed it.
    for (int keep = 0; keep <= 8 && !matched; ++keep) {
        std::string shown = std::string("abcdefgh").substr(0, keep) + "...";
        TextCanvas reference(100, 16);
        TextOut(reference.dc(), 0, 0, shown.c_str(), static_cast<int>(shown.size()));
        matched = reference.bitmap() == cut.bitmap() && reference.extent(shown.c_str()) <= width;
    }
    EXPECT_TRUE(matched);
}

// "ü" (two bytes of UTF-8) is one character: a "u" with marks above it.
TEST(Text, UWithDiaeresisIsAUWithMarksAbove)
{
    TextCanvas umlaut(20, 20);
    TextCanvas u(20, 20);
    // The count is in bytes, so the single character needs 2 here and the "u" needs 1.
    TextOut(umlaut.dc(), 2, 2, "ü", 2);
    TextOut(u.dc(), 2, 2, "u", 1);
    EXPECT_EQ(umlaut.extent("ü"), u.extent("u"));
    RECT u_box = u.bounds_of(kInk);
    RECT umlaut_box = umlaut.bounds_of(kInk);
    for (int y = u_box.top; y < u_box.bottom; ++y)
        for (int x = u_box.left; x < u_box.right; ++x)
            ASSERT_EQ(umlaut.at(x, y), u.at(x, y)) << x << "," << y;
    // The marks must begin at least two rows above the top of the "u". Together with the equal
    // bottoms this leaves the letter itself unmoved.
    EXPECT_LT(umlaut_box.top, u_box.top - 1);
    EXPECT_EQ(umlaut_box.bottom, u_box.bottom);
}

TEST(Text, TextOutAlignmentAndCurrentPosition)
{
    TextCanvas right(60, 16);
    SetTextAlign(right.dc(), TA_RIGHT);
    TextOut(right.dc(), 50, 0, "End", 3);
    EXPECT_LE(right.bounds_of(kInk).right, 50);
    // The reference point is the right edge of the last cell, so ink ends at or before column 50.
    // The two pixels allow for blank columns at the right of the "d".
    EXPECT_GE(right.bounds_of(kInk).right, 50 - 2);

    TextCanvas moving(60, 16);
    TextCanvas reference(60, 16);
    SetTextAlign(moving.dc(), TA_UPDATECP);
    MoveToEx(moving.dc(), 3, 1, nullptr);
    // Under TA_UPDATECP the coordinates passed are ignored. Text starts at the current position,
    // (3, 1) at first, and moves it on by its width, so "cd" joins "ab" as if both were one
    // string.
    TextOut(moving.dc(), 0, 0, "ab", 2);
    TextOut(moving.dc(), 0, 0, "cd", 2);
    TextOut(reference.dc(), 3, 1, "abcd", 4);
    EXPECT_EQ(moving.bitmap(), reference.bitmap());
    POINT at;
    GetCurrentPositionEx(moving.dc(), &at);
    EXPECT_EQ(at.x, 3 + moving.extent("abcd"));
}

TEST(Text, ExtentsAndMetrics)
{
    TextCanvas canvas(4, 4);
    TEXTMETRIC tm = canvas.metrics();
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    // 8 pt at 96 DPI is an 11-pixel em.
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11);
    EXPECT_GT(tm.tmAveCharWidth, 3);
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32(canvas.dc(), "SubLine", 7, &size));
    // The width of a string is the plain sum of its characters' advances, with no kerning where
    // the two parts meet.
    EXPECT_EQ(size.cx, canvas.extent("Sub") + canvas.extent("Line"));
    EXPECT_EQ(size.cy, tm.tmHeight);
    ASSERT_TRUE(GetTextExtentPoint32(canvas.dc(), "", 0, &size));
    EXPECT_EQ(size.cx, 0);

    HFONT bold
        = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HGDIOBJ old = SelectObject(canvas.dc(), bold);
    EXPECT_GT(canvas.extent("Bold text"), 0);
    int bold_width = canvas.extent("Bold text");
    // The first font goes back before the comparison, which measures with it, and before
    // DeleteObject, which must not be given a font still selected into a device context.
    SelectObject(canvas.dc(), old);
    EXPECT_GT(bold_width, canvas.extent("Bold text"));
    DeleteObject(bold);

    char face[LF_FACESIZE];
    // The count returned leaves out the terminating null: "MS Sans Serif" has 13 characters.
    EXPECT_EQ(GetTextFace(canvas.dc(), sizeof face, face), 13);
    EXPECT_STREQ(face, "MS Sans Serif");
}

// The dialog font's lowest ink, descenders and the prefix underline, lies inside the cell.
TEST(Text, DescendersAndThePrefixUnderlineStayInTheCell)
{
    TextCanvas canvas(80, 20);
    TEXTMETRIC tm = canvas.metrics();
    canvas.draw("&gjpqy", { 0, 0, 80, 20 }, DT_SINGLELINE | DT_NOCLIP);
    // Rows are visited from the top down, so the last one stored is the lowest. If nothing is
    // drawn it stays -1 and the first check below fails.
    int lowest = -1;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x)
            if (canvas.at(x, y) == kInk)
                lowest = y;
    EXPECT_GE(lowest, tm.tmAscent + 1) << "descenders and underline below the baseline";
    EXPECT_LT(lowest, tm.tmHeight) << "inside the cell";
}

// A large glyph's rows span several words of ink: clipped at any column, on either side of
// a word's edge, it draws exactly the unclipped glyph's pixels there.
TEST(Text, AGlyphWiderThanAWordClipsAtAnyColumn)
{
    HFONT large = CreateFont(-180, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    TextCanvas whole(240, 220);
    SelectObject(whole.dc(), large);
    TextOut(whole.dc(), 0, 0, "W", 1);
    RECT ink = whole.bounds_of(kInk);
    ASSERT_GT(ink.right - ink.left, 130) << "three words a row";
    // The columns lie at and beside multiples of 64, where one word of a row ends and the next
    // begins. A window of 37 columns may also cross such an edge inside: from 100 it runs to 136,
    // over the one at 128.
    for (int left : { 1, 63, 64, 65, 100, 127, 128, 129 }) {
        TextCanvas clipped(240, 220);
        SelectObject(clipped.dc(), large);
        IntersectClipRect(clipped.dc(), ink.left + left, 0, ink.left + left + 37, 220);
        TextOut(clipped.dc(), 0, 0, "W", 1);
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 240; ++x) {
                bool inside = x >= ink.left + left && x < ink.left + left + 37;
                ASSERT_EQ(clipped.at(x, y), inside ? whole.at(x, y) : kPaper)
                    << left << ": " << x << "," << y;
            }
        SelectObject(clipped.dc(), GetStockObject(SYSTEM_FONT));
    }
    // The font must be out of every device context before it is deleted. The ones it replaced were
    // not kept, so the stock font takes its place, as it does for each clipped canvas.
    SelectObject(whole.dc(), GetStockObject(SYSTEM_FONT));
    DeleteObject(large);
}

// A glyph drawn whole is stored by offsets worked out for the bitmap's row length: the
// same text in bitmaps of other widths, back and forth, gives the same ink in each.
TEST(Text, TheSameInkInBitmapsOfAnyWidth)
{
    // Returns the ink as a set of pixels, since whole bitmaps of different widths can't be
    // compared. The minimum count keeps empty sets from passing as equal.
    auto ink_of = [](int width) {
        FaceCanvas canvas(width, 20);
        canvas.text_out(3, 2, "Wg&|8");
        PixelSet ink = canvas.pixels_of(kInk);
        EXPECT_GT(ink.size(), 40u) << width;
        return ink;
    };
    PixelSet first = ink_of(40);
    // Width 40 comes back after 57 and again after 200, so offsets left from another row length
    // would show as misplaced ink. It is also the narrowest, and the text must fit it whole for
    // the sets to match.
    for (int width : { 57, 40, 64, 41, 200, 40 })
        EXPECT_EQ(ink_of(width), first) << width;
}

// A clip of several rectangles (a frame round a hole) draws the text once per rectangle:
// each pixel as the unclipped text has it inside the clip, paper outside.
TEST(Text, AClipOfManyRectanglesKeepsTheInkInsideIt)
{
    FaceCanvas whole(60, 20);
    whole.text_out(2, 3, "Mw8@Kg");
    FaceCanvas framed(60, 20);
    HRGN outer = CreateRectRgn(4, 2, 50, 18);
    HRGN hole = CreateRectRgn(11, 6, 30, 12);
    // The result replaces the outer region. What is left is a band above the hole, one below, and
    // a piece on either side: four rectangles. SelectClipRgn works on a copy, so the region can
    // still be asked about each pixel afterwards.
    CombineRgn(outer, outer, hole, RGN_DIFF);
    SelectClipRgn(framed.dc(), outer);
    framed.text_out(2, 3, "Mw8@Kg");
    int inside_ink = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) {
            bool inside = PtInRegion(outer, x, y);
            inside_ink += inside && whole.at(x, y) == kInk;
            ASSERT_EQ(framed.at(x, y), inside ? whole.at(x, y) : kPaper) << x << "," << y;
        }
    EXPECT_GT(inside_ink, 20);
    EXPECT_LT(inside_ink, whole.count(kInk)) << "the hole and the edges cut ink away";
    DeleteObject(outer);
    DeleteObject(hole);
}

TEST(Fonts, GlyphsAreRasterisedOnceAndFontsShared)
{
    LOGFONT lf {};
    lf.lfHeight = -11;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    std::shared_ptr<gdi::RasterFont> font = gdi::RasterFont::get(lf);
    ASSERT_TRUE(font);
    EXPECT_EQ(gdi::RasterFont::get(lf), font);
    const gdi::Glyph& first = font->glyph('S');
    // Addresses are compared, not contents: a second request must return the very glyph stored by
    // the first, and the reference taken earlier must still be valid.
    EXPECT_EQ(&font->glyph('S'), &first);
    EXPECT_GT(first.width, 0);
    // Hinted advances are whole pixels and the same for every call.
    EXPECT_EQ(font->advance('S'), first.advance);
    lf.lfHeight = -22;
    EXPECT_NE(gdi::RasterFont::get(lf), font);
}

TEST(Text, BadInputDrawsNothing)
{
    TextCanvas canvas(20, 10);
    RECT rect { 0, 0, 20, 10 };
    EXPECT_EQ(DrawText(nullptr, "x", 1, &rect, 0), 0);
    EXPECT_EQ(DrawText(canvas.dc(), "x", 1, nullptr, 0), 0);
    EXPECT_EQ(DrawText(canvas.dc(), nullptr, 3, &rect, 0), 0);
    EXPECT_FALSE(TextOut(canvas.dc(), 0, 0, nullptr, 2));
    // TextOut and GetTextExtentPoint32 refuse negative counts. Only DrawText reads -1 as a text
    // that ends at its null.
    EXPECT_FALSE(TextOut(canvas.dc(), 0, 0, "abc", -2));
    EXPECT_FALSE(ExtTextOut(nullptr, 0, 0, 0, nullptr, "a", 1, nullptr));
    SIZE size;
    EXPECT_FALSE(GetTextExtentPoint32(canvas.dc(), "a", 1, nullptr));
    EXPECT_FALSE(GetTextExtentPoint32(canvas.dc(), "a", -1, &size));
    EXPECT_FALSE(GetTextMetrics(canvas.dc(), nullptr));
    // A rectangle turned inside out clips everything away.
    RECT inverted { 20, 10, 0, 0 };
    DrawText(canvas.dc(), "abc", 3, &inverted, DT_SINGLELINE);
    // Text far outside the bitmap is clipped, not written out of bounds.
    TextOut(canvas.dc(), INT_MAX - 5, INT_MIN + 5, "abc", 3);
    TextOut(canvas.dc(), -3, -8, "Wide text", 9);
    // The width and height of this rectangle exceed the range of an int, so centring in it tests
    // the arithmetic as well as the clipping.
    RECT far { INT_MIN, INT_MIN, INT_MAX, INT_MAX };
    DrawText(canvas.dc(), "far", 3, &far, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    // Ink is allowed because some of the calls above may leave part of their text on the canvas,
    // such as the one starting at (-3, -8). Nothing may leave any other colour.
    EXPECT_TRUE(only_colors(canvas, { kPaper, kInk }, 20, 10));
}

// Not an assertion about pixels: a picture for a person to check that the dialog
// font looks right (crisp, readable).
TEST(Text, SamplePicture)
{
    TextCanvas canvas(240, 64, OPAQUE);
    // With paper as the background colour the opaque cells of the first two lines don't show. The
    // third line then switches to white on dark blue, like a selected row.
    SetBkColor(canvas.dc(), kPaper);
    canvas.draw("Inf&o über Prismrow...", { 4, 2, 236, 18 }, DT_SINGLELINE | DT_VCENTER);
    canvas.draw(
        "SubLine 9-2   Row 10   BackGND   TextCol", { 4, 20, 236, 36 }, DT_SINGLELINE | DT_VCENTER);
    SetTextColor(canvas.dc(), RGB(255, 255, 255));
    SetBkColor(canvas.dc(), RGB(0, 0, 128));
    canvas.draw("Selected € “quoted” text", { 4, 38, 236, 54 }, DT_SINGLELINE | DT_VCENTER);
    canvas.save("text_sample");
    // Paper is not pure white, so the count takes in only the glyphs of the selected line.
    EXPECT_GT(canvas.count(RGB(255, 255, 255)), 30);
}

}
