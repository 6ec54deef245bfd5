// Where the fonts other than the compiled-in dialog face come from, and the glyphs for
// characters a font lacks: on the desktop, the font file fontconfig finds for the LOGFONT,
// hinted and rendered without anti-aliasing through FreeType (FreeTypeFont.cpp), and for a
// character, the first face fontconfig offers for it (FallbackFonts.cpp); in the page,
// which has neither, the glyph tables the build made of the fonts its programs ask for
// (GlyphTableFont.cpp), and no more characters than code page 1252's.
#pragma once

#include "gdi/internal/RasterFont.h"

#include <optional>

namespace gdi {

// The shared font for this LOGFONT; null when there is none to be had (on the desktop,
// having said on standard error which and why).
std::shared_ptr<RasterFont> other_font(const LOGFONT& logfont);

// A glyph for a character the font whose cell this is lacks, one bit per pixel at its em
// size on its baseline (a bitmap strike of the face's file where one lies between the em
// and the cell height, as WenQuanYi Zen Hei holds its "Sharp" face for CJK); a bold cell
// gets bold glyphs, struck twice where the face is not bold itself. Nothing when no face
// has the character.
std::optional<Glyph> fallback_glyph(char32_t code_point, const TEXTMETRIC& cell);

}
