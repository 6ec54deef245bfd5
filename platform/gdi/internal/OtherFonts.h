// Where the fonts other than the compiled-in dialog face come from: on the desktop, the
// font file fontconfig finds for the LOGFONT, hinted and rendered without anti-aliasing
// through FreeType (FreeTypeFont.cpp); in the page, which has neither, the glyph tables
// the build made of the fonts its programs ask for (GlyphTableFont.cpp).
#pragma once

#include "gdi/internal/RasterFont.h"

namespace gdi {

// The shared font for this LOGFONT; null when there is none to be had.
std::shared_ptr<RasterFont> other_font(const LOGFONT& logfont);

}
