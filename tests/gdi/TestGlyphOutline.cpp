// GetGlyphOutline, through which the glyph-tables tool reads fonts for the page: each
// glyph as the text functions draw it.
#include "base/Utf8.h"
#include "support/Canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace test;

namespace {

// Draws a character with TextOut, fetches the same one through GetGlyphOutline and compares the
// two pixel by pixel, using one DC so that both see the same font. The bitmap is asked for twice,
// first without a buffer to learn its size, then with one of exactly that size. A second test
// feeds in requests that must return GDI_ERROR. Both pass this identity matrix, whose entries are
// FIXED values with the fraction first, so { 0, 1 } is 1.0.
const MAT2 kIdentity { { 0, 1 }, { 0, 0 }, { 0, 0 }, { 0, 1 } };

// The box placed at the pen position plus the glyph's origin holds exactly the pixels
// TextOut inks, and the pen moves on by the cell's advance.
TEST(GlyphOutline, BitmapsAreTheGlyphsTextOutDraws)
{
    // Covers a descender, a space and characters beyond ASCII; those take two or three UTF-8 bytes
    // in TextOut but are a single code point for GetGlyphOutline.
    for (UINT ch :
        { UINT('W'), UINT('g'), UINT('i'), UINT(0xFC), UINT(' '), UINT(0x20AC), UINT(0x65E5) }) {
        SCOPED_TRACE(ch);
        Canvas canvas(40, 30, kWhite);
        SetTextColor(canvas.dc(), kBlack);
        SetBkMode(canvas.dc(), TRANSPARENT);
        std::string text = base::utf8_of(ch); // the character is a code point
        ASSERT_TRUE(TextOut(canvas.dc(), 10, 5, text.data(), int(text.size())));
        TEXTMETRIC tm;
        ASSERT_TRUE(GetTextMetrics(canvas.dc(), &tm));
        GLYPHMETRICS gm {};
        DWORD size = GetGlyphOutline(canvas.dc(), ch, GGO_BITMAP, &gm, 0, nullptr, &kIdentity);
        ASSERT_NE(size, GDI_ERROR);
        std::vector<uint8_t> bits(size);
        ASSERT_EQ(
            GetGlyphOutline(canvas.dc(), ch, GGO_BITMAP, &gm, size, bits.data(), &kIdentity), size);
        // The origin's y counts upwards from the baseline, which lies tmAscent below the y given
        // to TextOut: with an ascent of 11 and an origin of 9, the box starts at row 5 + 11 - 9 =
        // 7.
        int left = 10 + gm.gmptGlyphOrigin.x, top = 5 + tm.tmAscent - gm.gmptGlyphOrigin.y;
        // Rows are padded to 4 bytes: a box 9 pixels wide takes 4 bytes a row, one of 33 takes 8.
        size_t stride = (gm.gmBlackBoxX + 31) / 32 * 4;
        ASSERT_EQ(size, stride * gm.gmBlackBoxY);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                int bx = x - left, by = y - top;
                bool in_box
                    = bx >= 0 && by >= 0 && bx < int(gm.gmBlackBoxX) && by < int(gm.gmBlackBoxY);
                // Testing in_box first keeps the index inside the buffer. The leftmost pixel is
                // the high bit, so bx 10 is mask 0x20 of byte 1. Pixels outside the box must not
                // be black either.
                bool inked = in_box && (bits[by * stride + bx / 8] & (0x80 >> (bx % 8)));
                EXPECT_EQ(canvas.at(x, y) == kBlack, inked) << x << "," << y;
            }
        SIZE extent;
        ASSERT_TRUE(GetTextExtentPoint32(canvas.dc(), text.data(), int(text.size()), &extent));
        EXPECT_EQ(gm.gmCellIncX, extent.cx);
        GLYPHMETRICS metrics_only {};
        EXPECT_EQ(
            GetGlyphOutline(canvas.dc(), ch, GGO_METRICS, &metrics_only, 0, nullptr, &kIdentity),
            0u);
        EXPECT_EQ(metrics_only.gmBlackBoxX, gm.gmBlackBoxX);
        EXPECT_EQ(metrics_only.gmCellIncX, gm.gmCellIncX);
    }
}

TEST(GlyphOutline, WhatItCannotGiveFails)
{
    Canvas canvas(4, 4);
    GLYPHMETRICS gm;
    MAT2 doubled = kIdentity;
    doubled.eM11.value = 2;
    uint8_t small[1];
    EXPECT_EQ(GetGlyphOutline(nullptr, 'A', GGO_BITMAP, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
    EXPECT_EQ(
        GetGlyphOutline(canvas.dc(), 'A', GGO_BITMAP, nullptr, 0, nullptr, &kIdentity), GDI_ERROR);
    EXPECT_EQ(GetGlyphOutline(canvas.dc(), 'A', GGO_BITMAP, &gm, 0, nullptr, nullptr), GDI_ERROR);
    EXPECT_EQ(GetGlyphOutline(canvas.dc(), 'A', GGO_BITMAP, &gm, 0, nullptr, &doubled), GDI_ERROR);
    EXPECT_EQ(GetGlyphOutline(canvas.dc(), 'A', 2, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
    EXPECT_EQ(
        GetGlyphOutline(canvas.dc(), 0x110000, GGO_BITMAP, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
    // One byte cannot hold even a single row, since rows are padded to 4.
    EXPECT_EQ(GetGlyphOutline(canvas.dc(), 'A', GGO_BITMAP, &gm, sizeof small, small, &kIdentity),
        GDI_ERROR)
        << "a buffer too small";
}

}
