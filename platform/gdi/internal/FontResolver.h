// Finds the font file for a face name through fontconfig: the named family where one
// exists, or the monospaced family fontconfig puts in its place (Liberation Mono or DejaVu
// Sans Mono for "Courier New"); else fontconfig's match for "Arial" (Liberation Sans on
// Debian), else its match for "sans-serif"; and the faces for characters a font lacks.
#pragma once

#include <optional>
#include <string>

namespace gdi {

struct FontFile {
    std::string path;
    int index = 0;
    std::string family;
    bool bold = false;
    bool italic = false;
    bool monospaced = false;

    bool operator==(const FontFile&) const = default;
};

// weight in LOGFONT units (FW_*). Nothing only when fontconfig knows no font at all.
std::optional<FontFile> resolve_font(const std::string& face, int weight, bool italic);

// The first face, in fontconfig's order for upright sans-serif text of that weight, that
// has the character; nothing when none has it.
std::optional<FontFile> resolve_fallback(char32_t code_point, int weight);

}
