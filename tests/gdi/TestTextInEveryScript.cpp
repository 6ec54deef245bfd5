// Text beyond code page 1252 in the dialog face: characters the face lacks come from the
// fonts installed for them at its size on its baseline, one that no font has is the face's
// box, and measuring agrees with drawing whatever the mix.
#include "TextCanvas.h"

#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace test;

namespace {

// The texts of the table that every path of text goes through.
const char* const kTexts[] = {
    "Grün", "ś", "Привет", "Ελληνικά", "日本語",
    "a\u0301", // a with a combining acute accent
    "\U0001F600", // grinning face
    "\U0010FFFD", // private use: no font has it
};

// Each text has ink, all of it inside its character cells: from the pen position to its
// measured width, from the cell's top to its bottom, so nothing a cell clips is lost.
TEST(TextInEveryScript, EveryTextHasInkInsideItsCellsAsWideAsMeasured)
{
    for (LONG weight : { FW_NORMAL, FW_BOLD })
        for (const char* text : kTexts) {
            SCOPED_TRACE(testing::Message() << text << " weight " << weight);
            FaceCanvas canvas(80, 40, weight);
            canvas.text_out(10, 10, text);
            RECT ink = canvas.bounds_of(kInk);
            ASSERT_FALSE(IsRectEmpty(&ink));
            EXPECT_GE(ink.left, 10);
            EXPECT_LE(ink.right, 10 + canvas.extent(text));
            EXPECT_GE(ink.top, 10);
            EXPECT_LE(ink.bottom, 10 + canvas.metrics().tmHeight);
        }
}

// A mixed line measures as the sum of its characters, and DT_CALCRECT and drawing agree:
// the line drawn after its measured width continues exactly there.
TEST(TextInEveryScript, MeasuringAgreesWithDrawingForMixedText)
{
    FaceCanvas canvas(300, 20);
    std::string line;
    int sum = 0;
    for (const char* text : kTexts) {
        line += text;
        sum += canvas.extent(text);
    }
    EXPECT_EQ(canvas.extent(line), sum);
    RECT rect { 0, 0, 1, 1 };
    DrawText(canvas.dc(), line.c_str(), -1, &rect, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(rect.right, sum);

    FaceCanvas whole(300, 20);
    whole.text_out(0, 0, line);
    FaceCanvas pieces(300, 20);
    int x = 0;
    for (const char* text : kTexts) {
        pieces.text_out(x, 0, text);
        x += pieces.extent(text);
    }
    EXPECT_EQ(whole.bitmap(), pieces.bitmap());
}

// A character from another font stands on the face's baseline: the bottom of a letter
// without a descender is the bottom of "H".
TEST(TextInEveryScript, OtherFontsStandOnTheFacesBaseline)
{
    FaceCanvas latin(20, 20);
    latin.text_out(2, 2, "H");
    for (const char* letter : { "П", "Λ", "Ś" }) {
        FaceCanvas other(20, 20);
        other.text_out(2, 2, letter);
        EXPECT_EQ(other.bounds_of(kInk).bottom, latin.bounds_of(kInk).bottom) << letter;
    }
}

// No font has the character: the face's empty box stands in for it, which is what the
// face draws for a control character too.
TEST(TextInEveryScript, ACharacterNoFontHasIsTheFacesBox)
{
    FaceCanvas missing(20, 20);
    missing.text_out(2, 2, "\U0010FFFD");
    FaceCanvas box(20, 20);
    box.text_out(2, 2, "\x7F");
    EXPECT_EQ(missing.bitmap(), box.bitmap());
    EXPECT_EQ(missing.extent("\U0010FFFD"), box.extent("\x7F"));
    // A malformed sequence is drawn as U+FFFD.
    FaceCanvas malformed(20, 20);
    malformed.text_out(2, 2, "\xE2\x82");
    FaceCanvas replacement(20, 20);
    replacement.text_out(2, 2, "\uFFFD");
    EXPECT_EQ(malformed.bitmap(), replacement.bitmap());
}

TEST(TextInEveryScript, BoldTextHasBoldCharactersFromOtherFontsToo)
{
    for (const char* text : { "П", "日" }) {
        FaceCanvas regular(20, 20, FW_NORMAL);
        FaceCanvas bold(20, 20, FW_BOLD);
        regular.text_out(2, 2, text);
        bold.text_out(2, 2, text);
        EXPECT_GT(bold.count(kInk), regular.count(kInk)) << text;
    }
}

// The prefix underlines the whole character after it, however many bytes it takes.
TEST(TextInEveryScript, AnAmpersandUnderlinesTheWholeCharacterAfterIt)
{
    for (const char* character : { "x", "ü", "日", "\U0001F600" }) {
        SCOPED_TRACE(character);
        FaceCanvas underlined(40, 20);
        RECT rect { 2, 2, 40, 20 };
        std::string text = std::string("&") + character;
        DrawText(underlined.dc(), text.c_str(), -1, &rect, DT_SINGLELINE);
        FaceCanvas plain(40, 20);
        plain.text_out(2, 2, character);
        int underline_row = 2 + plain.metrics().tmAscent + 1;
        int width = plain.extent(character);
        for (int x = 0; x < 40; ++x)
            EXPECT_EQ(underlined.at(x, underline_row) == kInk, x >= 2 && x < 2 + width) << x;
    }
}

// DT_END_ELLIPSIS cuts whole characters: what shows is a prefix of characters and "...".
TEST(TextInEveryScript, AnEllipsisNeverCutsACharacter)
{
    const std::string text = "日本語ü😀Привет";
    FaceCanvas measure(10, 10);
    for (int width = measure.extent("..."); width < measure.extent(text); ++width) {
        SCOPED_TRACE(width);
        FaceCanvas cut(200, 20);
        RECT rect { 0, 0, width, 20 };
        DrawText(cut.dc(), text.c_str(), -1, &rect, DT_SINGLELINE | DT_END_ELLIPSIS);
        bool matched = false;
        for (size_t keep = 0; keep < text.size() && !matched; keep = base::utf8_next(text, keep)) {
            FaceCanvas reference(200, 20);
            reference.text_out(0, 0, text.substr(0, keep) + "...");
            matched = reference.bitmap() == cut.bitmap();
        }
        EXPECT_TRUE(matched);
    }
}

// ExtTextOut's advances are per byte, as the ANSI call gives them: a character moves on
// by its bytes' sum.
TEST(TextInEveryScript, AdvancesGivenPerByteAddUpOverACharacter)
{
    const std::string text = "日x";
    const INT dx[] = { 4, 4, 4, 5 };
    FaceCanvas spaced(40, 20);
    ExtTextOut(spaced.dc(), 0, 0, 0, nullptr, text.data(), UINT(text.size()), dx);
    FaceCanvas reference(40, 20);
    reference.text_out(0, 0, "日");
    reference.text_out(12, 0, "x");
    EXPECT_EQ(spaced.bitmap(), reference.bitmap());
}

}
