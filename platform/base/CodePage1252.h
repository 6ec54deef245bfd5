// Code page 1252 (Windows Western): the characters the compiled-in dialog face has
// pictures for, by the byte the classic face gave each.
#pragma once

#include <cstdint>
#include <optional>

namespace base {

// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to
// the C1 control characters of the same value, as Windows' own conversion does.
char32_t cp1252_to_unicode(uint8_t byte);
bool cp1252_is_defined(uint8_t byte);
// The byte for a character, or nothing when the code page has no such character.
std::optional<uint8_t> unicode_to_cp1252(char32_t code_point);

}
