// Code page 1252 and its mapping to Unicode and UTF-8.
#include "base/CodePage1252.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage1252, HighBytesMapToTheirCharacters)
{
    struct Case {
        uint8_t byte;
        char32_t code_point;
    } cases[] = {
        { 0x41, U'A' },
        { 0x80, U'\u20AC' },
        { 0x82, U'\u201A' },
        { 0x85, U'\u2026' },
        { 0x8A, U'\u0160' },
        { 0x93, U'\u201C' },
        { 0x94, U'\u201D' },
        { 0x96, U'\u2013' },
        { 0x99, U'\u2122' },
        { 0x9F, U'\u0178' },
        { 0xA0, U'\u00A0' },
        { 0xE4, U'\u00E4' },
        { 0xFC, U'\u00FC' },
        { 0xFF, U'\u00FF' },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::cp1252_to_unicode(c.byte), c.code_point) << int(c.byte);
        EXPECT_EQ(base::unicode_to_cp1252(c.code_point), c.byte) << int(c.byte);
        EXPECT_TRUE(base::cp1252_is_defined(c.byte));
    }
}

TEST(CodePage1252, UndefinedBytesStayC1ControlsAndEveryByteRoundTrips)
{
    for (uint8_t byte : { 0x81, 0x8D, 0x8F, 0x90, 0x9D }) {
        EXPECT_FALSE(base::cp1252_is_defined(byte));
        EXPECT_EQ(base::cp1252_to_unicode(byte), char32_t(byte));
    }
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    std::optional<std::string> back = base::utf8_to_cp1252(base::cp1252_to_utf8(all));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, all);
}

TEST(CodePage1252, Utf8ConversionBothWays)
{
    EXPECT_EQ(base::cp1252_to_utf8("Inf&o \xFC"
                                   "ber \x80"),
        "Inf&o \u00FCber \u20AC");
    EXPECT_EQ(base::utf8_to_cp1252("Gr\u00FC\u00DFe \u201Cx\u201D"),
        std::string("Gr\xFC\xDF"
                    "e \x93x\x94"));
    EXPECT_EQ(base::utf8_to_cp1252(""), std::string());
}

// A character the code page lacks, or broken UTF-8, is an error with its offset.
TEST(CodePage1252, CharactersOutsideTheCodePageAreErrors)
{
    struct Case {
        std::string utf8;
        size_t offset;
    } cases[] = {
        { "ab\u4E2D", 2 }, // CJK
        { "\u0080", 0 }, // the C1 control whose byte holds the euro sign
        { "x\U0001F600", 1 }, // outside the BMP
        { "ok\xC3", 2 }, // truncated sequence
        { "\xC0\xAF", 0 }, // overlong
        { "a\xED\xA0\x80", 1 }, // surrogate
        { "\xFF", 0 }, { "ab\x80z", 2 }, // stray continuation byte
    };
    for (const Case& c : cases) {
        size_t offset = 99;
        EXPECT_FALSE(base::utf8_to_cp1252(c.utf8, &offset)) << c.utf8;
        EXPECT_EQ(offset, c.offset) << c.utf8;
    }
    EXPECT_FALSE(base::unicode_to_cp1252(U'\u0100'));
    EXPECT_FALSE(base::unicode_to_cp1252(U'\u0080'));
}

TEST(CodePage1252, LowerCaseFoldsLettersOnly)
{
    struct Case {
        uint8_t byte, lower;
    } cases[] = {
        { 'A', 'a' },
        { 'Z', 'z' },
        { 'a', 'a' },
        { '1', '1' },
        { '@', '@' },
        { 0xC4, 0xE4 }, // Ä
        { 0xDE, 0xFE }, // Þ
        { 0xD7, 0xD7 }, // the multiplication sign has no case
        { 0xDF, 0xDF }, // ß is lower case already
        { 0x8A, 0x9A }, // Š
        { 0x8C, 0x9C }, // Œ
        { 0x8E, 0x9E }, // Ž
        { 0x9F, 0xFF }, // Ÿ
        { 0xF7, 0xF7 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::cp1252_to_lower(c.byte), c.lower) << int(c.byte);
}

}
