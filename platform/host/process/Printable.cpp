#include "host/process/Printable.h"

#include "base/CodePage1252.h"

#include <cstdio>

namespace host {

namespace {

bool is_control(char32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp <= 0x9F); }

}

std::string Printable(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char32_t cp = 0;
        size_t length = base::decode_utf8(text, at, cp);
        if (length && !is_control(cp)) {
            out.append(text.substr(at, length));
            at += length;
            continue;
        }
        // A control character's bytes, or the first byte of a malformed sequence.
        for (size_t end = at + (length ? length : 1); at < end; ++at) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[at]));
            out += escaped;
        }
    }
    return out;
}

}
