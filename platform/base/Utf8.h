// UTF-8, the platform's code page: every string that crosses into the platform as "ANSI"
// text is UTF-8. Positions stay byte offsets, as in any multi-byte code page; these step
// them by whole characters and read the characters out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

constexpr char32_t k_replacement_character = U'\uFFFD';

// One character of UTF-8 text. A malformed sequence is one character too: the longest
// start of a well-formed sequence there, or else its one byte (Unicode's "maximal
// subpart"), read as U+FFFD with `valid` false. So every byte belongs to exactly one
// character and text steps the same way forwards and backwards.
struct Utf8Char {
    char32_t code_point;
    uint32_t length;
    bool valid;
};

Utf8Char utf8_multibyte_char_at(std::string_view text, size_t at);

// The character starting at `at` (< text.size()).
inline Utf8Char utf8_char_at(std::string_view text, size_t at)
{
    auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80)
        return { byte, 1, true };
    return utf8_multibyte_char_at(text, at);
}

// The start of the character after the one at `at`; text.size() at the end.
inline size_t utf8_next(std::string_view text, size_t at)
{
    return at >= text.size() ? text.size() : at + utf8_char_at(text, at).length;
}

// The start of the character that ends at `at`; 0 at the start.
size_t utf8_previous(std::string_view text, size_t at);

// The nearest offset at or before `at` that lies between characters (at most the size):
// an offset inside a character moves back to its start.
size_t utf8_boundary_before(std::string_view text, size_t at);

void append_utf8(std::string& out, char32_t code_point);
std::string utf8_of(char32_t code_point);

// The offset of the first malformed sequence, or npos when the text is valid UTF-8.
size_t first_malformed_utf8(std::string_view text);

// The text with each malformed sequence replaced by U+FFFD: what leaves the program is
// always valid UTF-8.
std::string valid_utf8(std::string_view text);

// Characters in the text, and the byte offset after the first `characters` of them (the
// text's size when it has fewer): the character offsets that Unicode clients count.
size_t utf8_length(std::string_view text);
size_t utf8_offset_of(std::string_view text, size_t characters);

// A letter's simple lower-case form in the alphabets of Europe (Latin, Greek, Cyrillic,
// Armenian) and the full-width Latin letters; every other character as it is.
char32_t lower_case(char32_t code_point);
// C0, DEL and C1: characters that control, and show nothing.
constexpr bool is_control_character(char32_t cp)
{
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F);
}

}
