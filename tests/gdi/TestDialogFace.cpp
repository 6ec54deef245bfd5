// The compiled-in dialog face: its metrics, every picture's shape against the classic
// face's measures, and letters that never touch in the program's own strings.
#include "TextCanvas.h"

#include "base/CodePage1252.h"
#include "base/Utf8.h"
#include "gdi/internal/DialogFace.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace test;

namespace {

struct Face {
    const char* name;
    int weight;
    std::span<const gdi::FacePicture> pictures;
};

const Face kFaces[] = {
    { "regular", FW_NORMAL, gdi::dialog_face_regular() },
    { "bold", FW_BOLD, gdi::dialog_face_bold() },
};

bool printable(int byte)
{
    return byte >= 0x20 && byte != 0x7F && base::cp1252_is_defined(uint8_t(byte));
}

const gdi::FacePicture* picture_of(std::span<const gdi::FacePicture> pictures, int byte)
{
    for (const gdi::FacePicture& picture : pictures)
        if (picture.byte == byte)
            return &picture;
    return nullptr;
}

// The first and one past the last row holding ink.
std::pair<int, int> ink_rows(const gdi::FacePicture& picture)
{
    int first = gdi::k_face_cell, last = 0;
    for (int row = 0; row < gdi::k_face_cell; ++row)
        if (std::strchr(picture.rows[row], '#')) {
            first = std::min(first, row);
            last = row + 1;
        }
    return { first, last };
}

TEST(DialogFace, MeasuresAsTheClassicFace)
{
    for (const Face& face : kFaces) {
        SCOPED_TRACE(face.name);
        FaceCanvas canvas(10, 13, face.weight);
        TEXTMETRIC tm = canvas.metrics();
        EXPECT_EQ(tm.tmHeight, 13);
        EXPECT_EQ(tm.tmAscent, 11);
        EXPECT_EQ(tm.tmDescent, 2);
        EXPECT_EQ(tm.tmInternalLeading, 2);
        EXPECT_EQ(tm.tmExternalLeading, 0);
        EXPECT_EQ(tm.tmWeight, face.weight);
        EXPECT_EQ(tm.tmAveCharWidth, canvas.extent("x"));
        EXPECT_EQ(tm.tmPitchAndFamily & (TMPF_VECTOR | TMPF_TRUETYPE), 0) << "a raster face";
    }
    // The dialog's base units: 52 letters average 6 pixels; "x", the average width, is 5.
    FaceCanvas regular(10, 13);
    int letters = regular.extent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ((letters + 26) / 52, 6) << letters;
    EXPECT_EQ(regular.metrics().tmAveCharWidth, 5);
}

// Each printable character of code page 1252 has its own picture, by its byte there, a
// whole cell of '.' and '#' as wide as the advance the text functions report for it.
TEST(DialogFace, EveryPrintableCharacterHasItsOwnCellPicture)
{
    for (const Face& face : kFaces) {
        SCOPED_TRACE(face.name);
        FaceCanvas canvas(10, 13, face.weight);
        for (int byte = 0; byte < 256; ++byte) {
            const gdi::FacePicture* picture = picture_of(face.pictures, byte);
            ASSERT_EQ(picture != nullptr, printable(byte) || byte == 0x7F) << byte;
            std::string text = base::utf8_of(base::cp1252_to_unicode(uint8_t(byte)));
            if (!picture) {
                // Control characters draw the default character.
                EXPECT_EQ(canvas.extent(text), canvas.extent("\x7F")) << byte;
                continue;
            }
            size_t width = std::strlen(picture->rows[0]);
            for (const char* row : picture->rows) {
                ASSERT_EQ(std::strlen(row), width) << byte;
                ASSERT_EQ(std::strspn(row, ".#"), width) << byte;
            }
            EXPECT_EQ(canvas.extent(text), int(width)) << byte;
        }
    }
}

// Capitals, digits and ascenders stand 9 rows on the baseline, the x-height is 6 rows,
// descenders reach 2 rows below it; a letter's last column stays clear for the gap.
TEST(DialogFace, LettersKeepTheClassicHeightsAndAGapOnTheRight)
{
    struct Height {
        const char* letters;
        int first;
        int last;
    } heights[] = {
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789bdfhkl", 2, 11 },
        { "acemnorsuvwxz", 5, 11 },
        { "gpqy", 5, 13 },
        { "j", 3, 13 },
        { "i", 3, 11 },
    };
    for (const Face& face : kFaces) {
        SCOPED_TRACE(face.name);
        for (const Height& height : heights)
            for (const char* c = height.letters; *c; ++c) {
                const gdi::FacePicture& picture = *picture_of(face.pictures, *c);
                EXPECT_EQ(ink_rows(picture), std::make_pair(height.first, height.last)) << *c;
            }
        for (const gdi::FacePicture& picture : face.pictures) {
            if (picture.byte == '_')
                continue;
            for (const char* row : picture.rows)
                EXPECT_EQ(row[std::strlen(row) - 1], '.') << int(picture.byte);
        }
    }
}

// Drawn character by character in alternating colours, no pixel of one character touches
// (even at a corner) a pixel of the next.
TEST(DialogFace, NoTwoNeighboursTouchInTheProgramsStrings)
{
    const char* strings[] = { "Item", "SubLine 9-2", "TextCol", "BackGND", "Sub",
        "Text:", "Info über Prismrow...", "Prismrow, Version 1.0", "big dotted Focus", "with rect",
        "vert. lines", "normal", "select", "focus", "set", "delete", "insert", "color + text",
        "DEF_SELBACKGROUND", "DEF_DESELTEXT", "MANGENTA", "BLUEGREEN", "PURPUR", "OLIV",
        "LIGHTGRAY", "DARKWHITE", "MIDDLEGRAY", "Move", "Close", "Alt+F4",
        "Please enter a positive integer.", "OK", "Straße" };
    const COLORREF inks[] = { kRed, kBlue };
    for (const Face& face : kFaces) {
        for (const char* text : strings) {
            FaceCanvas canvas(200, 13, face.weight);
            int x = 0;
            std::string_view all = text;
            for (size_t at = 0, i = 0; at < all.size(); at = base::utf8_next(all, at), ++i) {
                std::string_view one = all.substr(at, base::utf8_next(all, at) - at);
                SetTextColor(canvas.dc(), inks[i % 2]);
                TextOut(canvas.dc(), x, 0, one.data(), int(one.size()));
                x += canvas.extent(one);
            }
            for (int y = 0; y < 13; ++y)
                for (int px = 0; px + 1 < 200; ++px) {
                    COLORREF here = canvas.at(px, y);
                    if (here == kPaper)
                        continue;
                    for (int dy : { -1, 0, 1 }) {
                        if (y + dy < 0 || y + dy >= 13)
                            continue;
                        COLORREF right = canvas.at(px + 1, y + dy);
                        EXPECT_FALSE(right != kPaper && right != here)
                            << face.name << " \"" << text << "\" at " << px << "," << y;
                    }
                }
        }
    }
}

TEST(DialogFace, NeedsNoFontFileAndOtherSizesStillComeFromFreeType)
{
    LOGFONT lf {};
    std::strcpy(lf.lfFaceName, "ms sans serif");
    for (LONG height : { 0, -11, 13 }) {
        lf.lfHeight = height;
        std::shared_ptr<gdi::RasterFont> font = gdi::RasterFont::get(lf);
        ASSERT_TRUE(font);
        EXPECT_EQ(font, gdi::dialog_face(lf)) << height;
    }
    lf.lfHeight = -16;
    EXPECT_FALSE(gdi::dialog_face(lf));
    std::shared_ptr<gdi::RasterFont> larger = gdi::RasterFont::get(lf);
    ASSERT_TRUE(larger);
    EXPECT_GT(larger->metrics().tmHeight, 13);
    lf.lfHeight = -11;
    lf.lfItalic = TRUE;
    EXPECT_FALSE(gdi::dialog_face(lf));
}

}
