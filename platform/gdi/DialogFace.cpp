#include "gdi/internal/DialogFace.h"

#include "base/CodePage1252.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace gdi {

namespace {

constexpr const char* k_face_name = "MS Sans Serif";
// The box drawn for characters that nothing has, as a raster font's default character.
constexpr uint8_t k_default_char = 0x7F;

class PictureFont : public RasterFont {
public:
    PictureFont(std::span<const FacePicture> pictures, bool bold, const LOGFONT& logfont)
        : RasterFont(k_face_name, logfont)
    {
        for (const FacePicture& picture : pictures)
            m_pictures[picture.byte] = &picture;
        compute_metrics(bold);
    }

private:
    static int width_of(const FacePicture& picture)
    {
        return static_cast<int>(std::strlen(picture.rows[0]));
    }

    void compute_metrics(bool bold)
    {
        TEXTMETRIC& tm = m_metrics;
        tm.tmHeight = k_face_cell;
        tm.tmAscent = k_face_ascent;
        tm.tmDescent = k_face_cell - k_face_ascent;
        // The em is 11 pixels (8 points at 96 DPI); the rows above it hold capitals' accents.
        tm.tmInternalLeading = 2;
        tm.tmExternalLeading = 0;
        // A raster face's average width is the width of "x".
        tm.tmAveCharWidth = width_of(*m_pictures['x']);
        for (const FacePicture* picture : m_pictures)
            if (picture)
                tm.tmMaxCharWidth = std::max<LONG>(tm.tmMaxCharWidth, width_of(*picture));
        tm.tmWeight = bold ? FW_BOLD : FW_NORMAL;
        tm.tmDigitizedAspectX = 96;
        tm.tmDigitizedAspectY = 96;
        tm.tmFirstChar = 0x20;
        tm.tmLastChar = 0xFF;
        tm.tmDefaultChar = k_default_char;
        tm.tmBreakChar = 0x20;
        // Variable pitch (the bit's name says the opposite), neither vector nor TrueType.
        tm.tmPitchAndFamily = FF_SWISS | TMPF_FIXED_PITCH;
        tm.tmCharSet = ANSI_CHARSET;
    }

    // The face has the characters of code page 1252, by their bytes there.
    std::optional<Glyph> render(char32_t code_point) override
    {
        std::optional<uint8_t> byte = base::unicode_to_cp1252(code_point);
        if (!byte || !m_pictures[*byte] || *byte == k_default_char)
            return std::nullopt;
        return glyph_of(*m_pictures[*byte]);
    }

    Glyph render_missing() override { return glyph_of(*m_pictures[k_default_char]); }

    // Only the rows holding ink are kept; the glyph is the whole advance wide.
    static Glyph glyph_of(const FacePicture& picture)
    {
        int width = width_of(picture);
        int first = 0;
        int last = k_face_cell;
        auto blank = [&](int row) { return !std::strchr(picture.rows[row], '#'); };
        while (first < last && blank(first))
            ++first;
        while (last > first && blank(last - 1))
            --last;
        return make_glyph(width, 0, k_face_ascent - first, width, last - first,
            [&](int x, int y) { return picture.rows[first + y][x] == '#'; });
    }

    std::array<const FacePicture*, 256> m_pictures {};
};

bool asks_for_the_face(const LOGFONT& logfont)
{
    bool size = logfont.lfHeight == 0 || logfont.lfHeight == -(k_face_cell - 2)
        || logfont.lfHeight == k_face_cell;
    return size && !logfont.lfItalic
        && strncasecmp(logfont.lfFaceName, k_face_name, LF_FACESIZE) == 0;
}

}

std::shared_ptr<RasterFont> dialog_face(const LOGFONT& logfont)
{
    if (!asks_for_the_face(logfont))
        return nullptr;
    bool bold = logfont.lfWeight >= FW_SEMIBOLD;
    // One font per look: weight, underline, strike-out.
    static std::shared_ptr<RasterFont> fonts[8];
    std::shared_ptr<RasterFont>& font
        = fonts[(bold ? 4 : 0) | (logfont.lfUnderline ? 2 : 0) | (logfont.lfStrikeOut ? 1 : 0)];
    if (!font)
        font = std::make_shared<PictureFont>(
            bold ? dialog_face_bold() : dialog_face_regular(), bold, logfont);
    return font;
}

std::shared_ptr<RasterFont> dialog_face_in_place_of(const LOGFONT& logfont)
{
    LOGFONT face = logfont;
    std::strncpy(face.lfFaceName, k_face_name, LF_FACESIZE);
    face.lfHeight = -(k_face_cell - 2);
    face.lfWidth = 0;
    face.lfItalic = FALSE;
    return dialog_face(face);
}

}
