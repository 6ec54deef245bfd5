// UTF-8, the platform's code page: reading characters, malformed sequences as one
// character each, stepping both ways, counting and case.
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Utf8, CharactersOfOneToFourBytesAreRead)
{
    struct Case {
        std::string text;
        char32_t code_point;
    } cases[] = {
        { "A", U'A' },
        { "\u00FC", U'\u00FC' },
        { "\u07FF", U'\u07FF' },
        { "\u0800", U'\u0800' },
        { "\u20AC", U'\u20AC' },
        { "\uFFFD", U'\uFFFD' },
        { "\U00010000", U'\U00010000' },
        { "\U0001F600", U'\U0001F600' },
        { "\U0010FFFF", U'\U0010FFFF' },
    };
    for (const Case& c : cases) {
        base::Utf8Char read = base::utf8_char_at(c.text, 0);
        EXPECT_TRUE(read.valid) << c.text;
        EXPECT_EQ(read.code_point, c.code_point) << c.text;
        EXPECT_EQ(read.length, c.text.size()) << c.text;
        EXPECT_EQ(base::utf8_of(c.code_point), c.text);
    }
}

// Each malformed sequence is one character U+FFFD: the longest start of a well-formed
// sequence, else one byte, as Unicode recommends.
TEST(Utf8, AMalformedSequenceIsOneCharacterOfItsMaximalPart)
{
    struct Case {
        const char* what;
        std::string text;
        // The characters read one after the other: their lengths, and "v" where valid.
        std::vector<uint32_t> lengths;
        std::string valid;
    } cases[] = {
        { "a stray continuation byte", "\x80z", { 1, 1 }, ".v" },
        { "lead bytes never used", "\xFF\xC0\xC1\xF5", { 1, 1, 1, 1 }, "...." },
        { "overlong, two bytes", "\xC0\xAF", { 1, 1 }, ".." },
        { "overlong, three bytes", "\xE0\x80\xAF", { 1, 1, 1 }, "..." },
        { "a surrogate", "\xED\xA0\x80", { 1, 1, 1 }, "..." },
        { "beyond U+10FFFF", "\xF4\x90\x80\x80", { 1, 1, 1, 1 }, "...." },
        { "cut short at the end", "\xE2\x82", { 2 }, "." },
        { "cut short by ASCII", "\xF0\x9F\x98z", { 3, 1 }, ".v" },
        { "cut short by a lead byte", "\xE2\xC3\xBC", { 1, 2 }, ".v" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> lengths;
        std::string valid;
        for (size_t at = 0; at < c.text.size();) {
            base::Utf8Char read = base::utf8_char_at(c.text, at);
            if (!read.valid)
                EXPECT_EQ(read.code_point, base::k_replacement_character);
            lengths.push_back(read.length);
            valid += read.valid ? 'v' : '.';
            at += read.length;
        }
        EXPECT_EQ(lengths, c.lengths);
        EXPECT_EQ(valid, c.valid);
        EXPECT_EQ(base::first_malformed_utf8(c.text), 0u);
    }
}

TEST(Utf8, ValidTextStaysAndEachMalformedSequenceBecomesOneReplacement)
{
    EXPECT_EQ(base::valid_utf8("Gr\u00FC\u00DFe \u4F60\u597D \U0001F600"),
        "Gr\u00FC\u00DFe \u4F60\u597D \U0001F600");
    EXPECT_EQ(base::valid_utf8("a\xE2\x82z"), "a\uFFFDz");
    EXPECT_EQ(base::valid_utf8("\xC0\xAF!"), "\uFFFD\uFFFD!");
    EXPECT_EQ(base::valid_utf8("ok\xFC"), "ok\uFFFD"); // the code-page-1252 u-umlaut
    EXPECT_EQ(base::first_malformed_utf8("ok \u00FC\xFF"), 5u);
    EXPECT_EQ(base::first_malformed_utf8("ok \u00FC"), std::string_view::npos);
    // What cannot be encoded is the replacement character too.
    EXPECT_EQ(base::utf8_of(0xD800), "\uFFFD");
    EXPECT_EQ(base::utf8_of(0x110000), "\uFFFD");
}

// Forwards and backwards, the text steps over the same boundaries, and a position inside
// a character belongs to that character's start.
TEST(Utf8, SteppingBothWaysMeetsTheSameBoundaries)
{
    const std::string text = "a\u00FC\u20AC\U0001F600\xE2\x82"
                             "b\x80\xF0\x9F\x98";
    std::vector<size_t> forwards { 0 };
    for (size_t at = 0; at < text.size();)
        forwards.push_back(at = base::utf8_next(text, at));
    EXPECT_EQ(forwards, (std::vector<size_t> { 0, 1, 3, 6, 10, 12, 13, 14, 17 }));
    std::vector<size_t> backwards { text.size() };
    for (size_t at = text.size(); at > 0;)
        backwards.insert(backwards.begin(), at = base::utf8_previous(text, at));
    EXPECT_EQ(backwards, forwards);
    for (size_t i = 0; i + 1 < forwards.size(); ++i)
        for (size_t at = forwards[i]; at < forwards[i + 1]; ++at)
            EXPECT_EQ(base::utf8_boundary_before(text, at), forwards[i]) << at;
    EXPECT_EQ(base::utf8_boundary_before(text, 99), text.size());
    EXPECT_EQ(base::utf8_previous(text, 0), 0u);
    EXPECT_EQ(base::utf8_next(text, text.size()), text.size());
}

TEST(Utf8, CharacterOffsetsCountCodePoints)
{
    const std::string text = "x\u00FC\u65E5\U0001F600\xFFy";
    EXPECT_EQ(base::utf8_length(text), 6u);
    EXPECT_EQ(base::utf8_length(""), 0u);
    EXPECT_EQ(base::utf8_offset_of(text, 0), 0u);
    EXPECT_EQ(base::utf8_offset_of(text, 3), 6u);
    EXPECT_EQ(base::utf8_offset_of(text, 5), 11u);
    EXPECT_EQ(base::utf8_offset_of(text, 99), text.size());
}

TEST(Utf8, LowerCaseFoldsTheLettersOfEuropeanAlphabets)
{
    struct Case {
        char32_t upper, lower;
    } cases[] = {
        { U'A', U'a' },
        { U'Z', U'z' },
        { U'a', U'a' },
        { U'1', U'1' },
        { U'\u00C4', U'\u00E4' }, // Ä
        { U'\u00DE', U'\u00FE' }, // Þ
        { U'\u00D7', U'\u00D7' }, // the multiplication sign has no case
        { U'\u00DF', U'\u00DF' }, // ß is lower case already
        { U'\u0160', U'\u0161' }, // Š
        { U'\u0152', U'\u0153' }, // Œ
        { U'\u0178', U'\u00FF' }, // Ÿ
        { U'\u015A', U'\u015B' }, // Ś
        { U'\u0141', U'\u0142' }, // Ł, an upper case at an odd code point
        { U'\u0130', U'i' }, // İ
        { U'\u0391', U'\u03B1' }, // Α
        { U'\u0388', U'\u03AD' }, // Έ
        { U'\u03A3', U'\u03C3' }, // Σ
        { U'\u041F', U'\u043F' }, // П
        { U'\u0401', U'\u0451' }, // Ё
        { U'\u0462', U'\u0463' }, // Ѣ
        { U'\u0531', U'\u0561' }, // Ա
        { U'\u1E9E', U'\u00DF' }, // ẞ
        { U'\uFF21', U'\uFF41' }, // full-width A
        { U'\u65E5', U'\u65E5' }, // no case
        { U'\U0001F600', U'\U0001F600' },
    };
    for (const Case& c : cases)
        EXPECT_EQ(uint32_t(base::lower_case(c.upper)), uint32_t(c.lower)) << uint32_t(c.upper);
}

}
