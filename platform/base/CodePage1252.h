// Code page 1252 (Windows Western), the encoding of every CString, and its mapping to
// Unicode and UTF-8 for the places where text leaves the program (fonts, host, dumps).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the C1 control characters of the same value, as Windows' own conversion does, so
// every byte string survives a round trip.
char32_t cp1252_to_unicode(uint8_t byte);
bool cp1252_is_defined(uint8_t byte);
// The lower-case form of a letter (ASCII, the Latin-1 letters, Š, Œ, Ž, Ÿ); every
// other byte, 0xD7 and 0xF7 (the multiplication and division signs) among them, as it is.
uint8_t cp1252_to_lower(uint8_t byte);
// The byte for a character, or nothing when the code page has no such character.
std::optional<uint8_t> unicode_to_cp1252(char32_t code_point);

std::string cp1252_to_utf8(std::string_view bytes);

// The length of the UTF-8 sequence at `at` (its code point in `cp`), or 0 for a malformed
// one: overlong forms, surrogates and values beyond U+10FFFF are malformed.
size_t decode_utf8(std::string_view text, size_t at, char32_t& cp);

// Converts UTF-8 text to code page 1252. Malformed UTF-8 or a character the code page
// lacks is an error, never replaced: the result is empty and *error_offset (when given)
// is the byte offset of the offending sequence.
std::optional<std::string> utf8_to_cp1252(std::string_view utf8, size_t* error_offset = nullptr);

}
