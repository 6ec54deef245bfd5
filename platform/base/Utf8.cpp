/*
 * Decodes, steps through, repairs and encodes UTF-8, and lowers the case of single code points.
 * Decoding rests on one routine that reads a multi-byte character and reports a malformed one with
 * a length of at least 1, so the loops that add that length keep advancing and end. Stepping
 * backwards finds a candidate start and decodes forwards from it, which keeps both directions in
 * agreement. Nothing here keeps state between calls.
 */
#include "base/Utf8.h"

namespace base {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The rest of a character after its lead byte: how many bytes follow, and the range the
// first of them must lie in, which rules out overlong forms, surrogates and values
// beyond U+10FFFF (the table of well-formed sequences in the Unicode standard).
struct Lead {
    uint32_t following;
    int low, high;
    char32_t bits;
};

bool lead_of(unsigned char byte, Lead& out)
{
    // C0 and C1 are left out because they could only encode values below 0x80, and F5 upwards
    // because they would pass U+10FFFF.
    if (byte >= 0xC2 && byte <= 0xDF)
        out = { 1, 0x80, 0xBF, byte & 0x1Fu };
    else if (byte >= 0xE0 && byte <= 0xEF)
        out = { 2, byte == 0xE0 ? 0xA0 : 0x80, byte == 0xED ? 0x9F : 0xBF, byte & 0x0Fu };
    else if (byte >= 0xF0 && byte <= 0xF4)
        out = { 3, byte == 0xF0 ? 0x90 : 0x80, byte == 0xF4 ? 0x8F : 0xBF, byte & 0x07u };
    else
        return false;
    return true;
}

}

Utf8Char utf8_multibyte_char_at(std::string_view text, size_t at)
{
    Lead lead;
    if (!lead_of(static_cast<unsigned char>(text[at]), lead))
        return { k_replacement_character, 1, false };
    char32_t code_point = lead.bits;
    uint32_t length = 1;
    for (; length <= lead.following; ++length) {
        // Text cut off inside a character yields one malformed character of the bytes present: E2
        // 82 at the end has length 2.
        if (at + length >= text.size())
            return { k_replacement_character, length, false };
        auto byte = static_cast<unsigned char>(text[at + length]);
        int low = length == 1 ? lead.low : 0x80;
        int high = length == 1 ? lead.high : 0xBF;
        // The offending byte is not counted, so it is read next as a character of its own: E2 41
        // gives one malformed byte, then 'A'.
        if (byte < low || byte > high)
            return { k_replacement_character, length, false };
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code_point = (code_point << 6) | (byte & 0x3Fu);
    }
    return { code_point, length, true };
}

size_t utf8_boundary_before(std::string_view text, size_t at)
{
    if (at >= text.size())
        return text.size();
    // A character has one byte that is no continuation byte, its first, unless it is a
    // stray continuation byte alone.
    size_t start = at;
    // Three steps back are enough, as a character has at most three bytes after its lead.
    while (start > 0 && at - start < 3 && is_continuation(static_cast<unsigned char>(text[start])))
        --start;
    // The candidate counts only if its character reaches past `at`. In 61 80, offset 1 backs up to
    // 'a', which ends at 1, so the stray 80 keeps its own boundary.
    return start + utf8_char_at(text, start).length > at ? start : at;
}

size_t utf8_previous(std::string_view text, size_t at)
{
    at = utf8_boundary_before(text, at);
    // Once `at` is a boundary, the byte before it belongs to the previous character, whose start
    // is wanted.
    return at == 0 ? 0 : utf8_boundary_before(text, at - 1);
}

void append_utf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
        return;
    }
    // Surrogates and values beyond U+10FFFF have no well-formed encoding, so they are written as
    // EF BF BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = k_replacement_character;
    if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    }
    // The last six bits are written alike for every multi-byte length, which is why ASCII returns
    // early.
    out += static_cast<char>(0x80 | (cp & 0x3F));
}

std::string utf8_of(char32_t code_point)
{
    std::string out;
    append_utf8(out, code_point);
    return out;
}

size_t first_malformed_utf8(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        Utf8Char c = utf8_char_at(text, at);
        if (!c.valid)
            return at;
        at += c.length;
    }
    return std::string_view::npos;
}

std::string valid_utf8(std::string_view text)
{
    size_t bad = first_malformed_utf8(text);
    if (bad == std::string_view::npos)
        return std::string(text);
    // The text before the first malformed sequence is already known to be valid and is copied in
    // one piece.
    std::string out(text.substr(0, bad));
    for (size_t at = bad; at < text.size();) {
        Utf8Char c = utf8_char_at(text, at);
        if (c.valid)
            out.append(text.substr(at, c.length));
        else
            append_utf8(out, k_replacement_character);
        at += c.length;
    }
    return out;
}

size_t utf8_length(std::string_view text)
{
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at = utf8_next(text, at))
        ++count;
    return count;
}

size_t utf8_offset_of(std::string_view text, size_t characters)
{
    size_t at = 0;
    for (; characters > 0 && at < text.size(); --characters)
        at = utf8_next(text, at);
    return at;
}

namespace {

// Letters whose upper and lower case alternate, the upper case at an even or at an odd
// code point.
bool in_pairs(char32_t cp, char32_t first, char32_t last, bool upper_even)
{
    // Lower-case letters fail the parity test, so they reach the end of lower_case unchanged.
    return cp >= first && cp <= last && ((cp & 1) == 0) == upper_even;
}

}

char32_t lower_case(char32_t cp)
{
    if (cp < 0x80)
        return cp >= 'A' && cp <= 'Z' ? cp + 0x20 : cp;
    if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
        return cp + 0x20;
    switch (cp) {
    case 0x0130: // I with dot above
        // The encoded length can shrink here, from two bytes to one, so byte offsets may differ
        // between a text and its lowered form.
        return 'i';
    case 0x0178: // Y with diaeresis
        return 0xFF;
    case 0x0386:
        return 0x03AC;
    case 0x038C:
        return 0x03CC;
    case 0x04C0:
        return 0x04CF;
    case 0x1E9E: // capital sharp s
        return 0xDF;
    }
    // The ranges split where the parity flips or a letter has no neighbouring partner: 0x0139 is
    // upper case at an odd number and gives 0x013A.
    if (in_pairs(cp, 0x0100, 0x012F, true) || in_pairs(cp, 0x0132, 0x0137, true)
        || in_pairs(cp, 0x0139, 0x0148, false) || in_pairs(cp, 0x014A, 0x0177, true)
        || in_pairs(cp, 0x0179, 0x017E, false) || in_pairs(cp, 0x03D8, 0x03EF, true)
        || in_pairs(cp, 0x0460, 0x0481, true) || in_pairs(cp, 0x048A, 0x04BF, true)
        || in_pairs(cp, 0x04C1, 0x04CE, false) || in_pairs(cp, 0x04D0, 0x052F, true)
        || in_pairs(cp, 0x1E00, 0x1E95, true) || in_pairs(cp, 0x1EA0, 0x1EFF, true))
        return cp + 1;
    if (cp >= 0x0388 && cp <= 0x038A)
        return cp + 0x25;
    if (cp == 0x038E || cp == 0x038F)
        return cp + 0x3F;
    if ((cp >= 0x0391 && cp <= 0x03AB && cp != 0x03A2) || (cp >= 0x0410 && cp <= 0x042F)
        || (cp >= 0xFF21 && cp <= 0xFF3A))
        return cp + 0x20;
    if (cp >= 0x0400 && cp <= 0x040F)
        return cp + 0x50;
    if (cp >= 0x0531 && cp <= 0x0556)
        return cp + 0x30;
    return cp;
}

}
