// Which font file a face name finds through fontconfig, and which face has a character a
// font lacks: the desktop build's alone, the page draws from glyph tables.
#include "TextCanvas.h"

#include "gdi/internal/FontResolver.h"
#include "gdi/internal/FreeTypeFace.h"
#include "gdi/internal/OtherFonts.h"
#include "gdi/wingdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace test;

namespace {

TEST(Fonts, MsSansSerifFallsBackToTheArialMatch)
{
    std::optional<gdi::FontFile> dialog = gdi::resolve_font("MS Sans Serif", FW_NORMAL, false);
    std::optional<gdi::FontFile> arial = gdi::resolve_font("Arial", FW_NORMAL, false);
    ASSERT_TRUE(dialog && arial);
    if (dialog->family != "MS Sans Serif") {
        EXPECT_EQ(*dialog, *arial);
    }
    std::optional<gdi::FontFile> bold = gdi::resolve_font("MS Sans Serif", FW_BOLD, false);
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->family, dialog->family);
}

// A character a font lacks finds the first face that has it; one no face has, none.
TEST(Fonts, ACharacterFindsAFaceThatHasIt)
{
    for (char32_t character : { U'Ж', U'λ', U'ś', U'日', U'\U0001F600' }) {
        std::optional<gdi::FontFile> file = gdi::resolve_fallback(character, FW_NORMAL);
        ASSERT_TRUE(file) << uint32_t(character);
        std::unique_ptr<gdi::FreeTypeFace> face = gdi::FreeTypeFace::open(file->path, file->index);
        ASSERT_TRUE(face) << file->path;
        EXPECT_TRUE(face->has(character)) << file->family;
    }
    EXPECT_FALSE(gdi::resolve_fallback(0x10FFFD, FW_NORMAL));
}

// WenQuanYi Zen Hei's file holds a face of bitmaps from 12 pixels: for the dialog face's
// cell (an em of 11, 13 rows), its 12-pixel kanji, which fit the cell.
TEST(Fonts, CjkComesFromTheBitmapsThatFitTheCell)
{
    std::optional<gdi::FontFile> file = gdi::resolve_fallback(U'日', FW_NORMAL);
    if (!file || file->family.rfind("WenQuanYi Zen Hei", 0) != 0)
        GTEST_SKIP() << "CJK from " << (file ? file->family : "no font");
    TEXTMETRIC cell {};
    cell.tmHeight = 13;
    cell.tmAscent = 11;
    cell.tmDescent = 2;
    cell.tmInternalLeading = 2;
    cell.tmWeight = FW_NORMAL;
    std::optional<gdi::Glyph> glyph = gdi::fallback_glyph(U'日', cell);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->advance, 12);
    EXPECT_LE(glyph->top, cell.tmAscent);
    EXPECT_GE(glyph->top - glyph->height, -cell.tmDescent);
}

// What the face lacks comes from the fonts for it: each is a glyph of its own, none the box.
TEST(TextInEveryScript, CharactersTheFaceLacksComeFromOtherFonts)
{
    FaceCanvas box(20, 20);
    box.text_out(2, 2, "\x7F");
    std::vector<gdi::Bitmap> seen { box.bitmap() };
    for (const char* character : { "Ж", "λ", "ś", "日", "本", "\U0001F600", "\uFFFD" }) {
        FaceCanvas canvas(20, 20);
        canvas.text_out(2, 2, character);
        EXPECT_EQ(std::find(seen.begin(), seen.end(), canvas.bitmap()), seen.end()) << character;
        seen.push_back(canvas.bitmap());
    }
}

}
