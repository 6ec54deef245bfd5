// Fonts as tables of glyphs, for the page: the glyph-tables build tool writes them from
// what the desktop build draws, so the page's text has the desktop's pixels.
#pragma once

#include "gdi/wingdi.h"

#include <cstddef>
#include <cstdint>

namespace gdi {

struct TableGlyph {
    int16_t advance;
    int16_t left;
    int16_t top;
    int16_t width;
    int16_t height;
    // Its rows in the font's words, (width + 63) / 64 words a row, bit x pixel x.
    uint32_t first_word;
};

// One LOGFONT as it was asked for (face, height, weight, italic) and what it gave.
struct TableFont {
    const char* face;
    LONG height;
    LONG weight;
    bool italic;
    TEXTMETRIC metrics;
    const TableGlyph* glyphs; // 256, by code-page-1252 byte
    const uint64_t* words;
};

extern const TableFont k_table_fonts[];
extern const size_t k_table_font_count;

}
