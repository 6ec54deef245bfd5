// Faces other than the compiled-in one: the font file fontconfig finds for the LOGFONT,
// hinted and rendered without anti-aliasing through FreeType.
#pragma once

#include "gdi/internal/RasterFont.h"

namespace gdi {

// The shared font for this LOGFONT; null when no font file can be found or opened.
std::shared_ptr<RasterFont> freetype_font(const LOGFONT& logfont);

}
