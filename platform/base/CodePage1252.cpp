/*
 * Converts bytes of code page 1252 to Unicode and back through one table for 0x80 to 0x9F;
 * elsewhere byte and code point are equal, so both directions agree.
 */
#include "base/CodePage1252.h"

#include <array>

namespace base {

namespace {

// 0x80..0x9F; zero marks the undefined bytes.
constexpr std::array<char16_t, 32> k_high_controls = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, // 88-8F
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178, // 98-9F
};

}

char32_t cp1252_to_unicode(uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F && k_high_controls[byte - 0x80])
        return k_high_controls[byte - 0x80];
    return byte;
}

bool cp1252_is_defined(uint8_t byte)
{
    return byte < 0x80 || byte > 0x9F || k_high_controls[byte - 0x80] != 0;
}

std::optional<uint8_t> unicode_to_cp1252(char32_t code_point)
{
    if (code_point < 0x80 || (code_point >= 0xA0 && code_point <= 0xFF))
        return static_cast<uint8_t>(code_point);
    for (size_t i = 0; i < k_high_controls.size(); ++i) {
        uint8_t byte = static_cast<uint8_t>(0x80 + i);
        // Zero entries cannot match code point 0, which returned above; they match their own byte
        // value, so 0x81 gives 0x81, while 0x80 gives nothing because that byte is 0x20AC.
        if (k_high_controls[i] == code_point || (!k_high_controls[i] && code_point == byte))
            return byte;
    }
    return std::nullopt;
}

}
