// Measures and draws one line of UTF-8 text with a RasterFont, a glyph per character in
// logical order (no shaping: a combining mark is drawn where its font puts it, over the
// character before; right-to-left text runs left to right): the opaque character-cell
// background, the glyphs in exactly the text colour, underlines.
#pragma once

#include "gdi/internal/DeviceContext.h"
#include "gdi/internal/RasterFont.h"

#include <optional>
#include <string_view>
#include <vector>

namespace gdi {

struct TextLineStyle {
    // Per-byte advances (ExtTextOut's lpDx: a character advances by its bytes' sum), or
    // null for the font's own.
    const INT* dx = nullptr;
    // Tab stops every tab_width pixels from the line start; 0 draws tabs as glyphs.
    int tab_width = 0;
    // Characters to underline (DrawText's prefix), by their first byte; null or short
    // for none.
    const std::vector<bool>* underline = nullptr;
    // Extra clip in target coordinates (ETO_CLIPPED, DrawText's rectangle).
    std::optional<RECT> clip;
    bool opaque = false;
    bool glyphs = true;
};

int text_width(RasterFont& font, std::string_view text, const TextLineStyle& style = {});

// Draws with the cell's top-left corner at `top_left` (target coordinates).
void draw_text_line(DeviceContext& context, RasterFont& font, POINT top_left, std::string_view text,
    const TextLineStyle& style);

}
