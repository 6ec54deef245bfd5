#include "gdi/internal/RasterFont.h"

#include "gdi/internal/DialogFace.h"
#include "gdi/internal/OtherFonts.h"

namespace gdi {

// The dialog face needs no font file: fontconfig and FreeType start only when a program
// first asks for another face or size, or draws a character the face lacks. A font that
// cannot be had is drawn in the dialog face, so text never goes missing.
std::shared_ptr<RasterFont> RasterFont::get(const LOGFONT& logfont)
{
    if (std::shared_ptr<RasterFont> face = dialog_face(logfont))
        return face;
    if (std::shared_ptr<RasterFont> other = other_font(logfont))
        return other;
    return dialog_face_in_place_of(logfont);
}

namespace {

// Control characters have no glyph anywhere; asking for one would start fontconfig.
bool is_control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

}

Glyph RasterFont::find(char32_t code_point)
{
    if (std::optional<Glyph> own = render(code_point))
        return std::move(*own);
    if (!is_control(code_point))
        if (std::optional<Glyph> other = fallback_glyph(code_point, m_metrics))
            return std::move(*other);
    return render_missing();
}

const Glyph& RasterFont::other_glyph(char32_t code_point)
{
    auto it = m_other.find(code_point);
    if (it == m_other.end())
        it = m_other.emplace(code_point, find(code_point)).first;
    return it->second;
}

RasterFont::RasterFont(std::string family, const LOGFONT& logfont)
    : m_family(std::move(family))
    , m_underline(logfont.lfUnderline != 0)
    , m_strike_out(logfont.lfStrikeOut != 0)
{
}

}
