#include "gdi/internal/RasterFont.h"

#include "gdi/internal/DialogFace.h"
#include "gdi/internal/OtherFonts.h"

#include <cstring>

namespace gdi {

// The dialog face needs no font file: fontconfig and FreeType start only when a program
// first asks for another face or size.
std::shared_ptr<RasterFont> RasterFont::get(const LOGFONT& logfont)
{
    if (std::shared_ptr<RasterFont> face = dialog_face(logfont))
        return face;
    return other_font(logfont);
}

RasterFont::RasterFont(std::string family, const LOGFONT& logfont)
    : m_family(std::move(family))
    , m_underline(logfont.lfUnderline != 0)
    , m_strike_out(logfont.lfStrikeOut != 0)
{
}

}
