// Code page 1252, the characters of the compiled-in dialog face, and its mapping to Unicode.
#include "base/CodePage1252.h"

#include <gtest/gtest.h>

namespace {

// Checks the code page's mapping in both directions: chosen characters against their known code
// points, the bytes without a character, a round trip of all 256 bytes, and code points that have
// no byte.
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
    // Each of these bytes maps to the code point of its own value, such as 0x81 to U+0081.
    for (uint8_t byte : { 0x81, 0x8D, 0x8F, 0x90, 0x9D }) {
        EXPECT_FALSE(base::cp1252_is_defined(byte));
        EXPECT_EQ(base::cp1252_to_unicode(byte), char32_t(byte));
    }
    // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(base::unicode_to_cp1252(base::cp1252_to_unicode(uint8_t(b))), uint8_t(b)) << b;
}

TEST(CodePage1252, CharactersOutsideTheCodePageHaveNoByte)
{
    // U+0080 has no byte because 0x80 is taken by the euro sign.
    for (char32_t outside : { U'\u0100', U'\u0080', U'\u4E2D', U'\U0001F600' })
        EXPECT_FALSE(base::unicode_to_cp1252(outside)) << uint32_t(outside);
}

}
