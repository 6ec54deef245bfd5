// Measures and draws one line of code-page-1252 text with a RasterFont: the opaque
// character-cell background, the glyphs in exactly the text colour, underlines.
#pragma once

#include "gdi/internal/DeviceContext.h"
#include "gdi/internal/RasterFont.h"

#include <optional>
#include <string_view>
#include <vector>

namespace gdi {

struct TextLineStyle {
    // Per-character advances (ExtTextOut's lpDx), or null for the font's own.
    const INT* dx = nullptr;
    // Tab stops every tab_width pixels from the line start; 0 draws tabs as glyphs.
    int tab_width = 0;
    // Characters to underline (DrawText's prefix), by position; null or short for none.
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
