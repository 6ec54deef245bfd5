/*
 * Converts text between code page 1252 and UTF-8 by way of single Unicode code points. Only bytes
 * 0x80 to 0x9F need the table; the others equal their code points. Going out, each byte passes
 * through cp1252_to_unicode and append_utf8, and neither step can fail. Coming in, decode_utf8
 * yields one code point at a time for unicode_to_cp1252, and the first failure of either ends the
 * conversion with no text.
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

// Three bytes are the longest form needed, since no byte maps to a code point above 0xFFFF. Byte
// 0x80 becomes 0x20AC, written as E2 82 AC.
void append_utf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}

// The caller must pass an offset below text.size(), because the lead byte is read without a check.
// When 0 is returned, cp may hold a partial value.
size_t decode_utf8(std::string_view text, size_t at, char32_t& cp)
{
    auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    uint8_t lead = byte(at);
    size_t length;
    char32_t min;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    // min catches overlong forms: C0 80 decodes to 0, below the 0x80 that a two-byte sequence must
    // reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

char32_t cp1252_to_unicode(uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x9F && k_high_controls[byte - 0x80])
        return k_high_controls[byte - 0x80];
    return byte;
}

uint8_t cp1252_to_lower(uint8_t c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    if (c == 0x8A || c == 0x8C || c == 0x8E)
        return c + 0x10;
    if (c == 0x9F)
        return 0xFF;
    return c;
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
        // The zero test keeps defined bytes from matching the C1 control of the same value: code
        // point 0x81 gives byte 0x81, but 0x80 finds nothing.
        if (k_high_controls[i] == code_point || (!k_high_controls[i] && code_point == byte))
            return byte;
    }
    return std::nullopt;
}

std::string cp1252_to_utf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes)
        append_utf8(out, cp1252_to_unicode(static_cast<uint8_t>(c)));
    return out;
}

std::optional<std::string> utf8_to_cp1252(std::string_view utf8, size_t* error_offset)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        char32_t cp;
        size_t length = decode_utf8(utf8, at, cp);
        std::optional<uint8_t> byte = length ? unicode_to_cp1252(cp) : std::nullopt;
        if (!byte) {
            if (error_offset)
                *error_offset = at;
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
        at += length;
    }
    return out;
}

}
