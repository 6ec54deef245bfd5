/*
 * Walks the text one UTF-8 character at a time, copying a valid printable one unchanged and
 * spelling out the others byte by byte.
 */
#include "host/process/Printable.h"

#include "base/Utf8.h"

#include <cstdio>

namespace host {

std::string Printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        base::Utf8Char c = base::utf8_char_at(text, at);
        if (c.valid && !base::is_control_character(c.code_point)) {
            out.append(text.substr(at, c.length));
            at += c.length;
            continue;
        }
        // A control character's bytes, or those of a malformed sequence.
        for (size_t end = at + c.length; at < end; ++at) {
            // A backslash, x, two hex digits and the terminating zero; the cast below keeps a byte
            // above 0x7F from being sign-extended.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[at]));
            out += escaped;
        }
    }
    return out;
}

}
