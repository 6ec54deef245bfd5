#include "gdi/internal/OtherFonts.h"

#include "base/CodePage1252.h"
#include "gdi/internal/FontResolver.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

namespace gdi {

namespace {

// The FreeType library outlives every face: each face keeps a reference.
struct Library {
    FT_Library handle = nullptr;
    Library() { FT_Init_FreeType(&handle); }
    ~Library()
    {
        if (handle)
            FT_Done_FreeType(handle);
    }
};

std::shared_ptr<Library> library()
{
    static std::shared_ptr<Library> instance = std::make_shared<Library>();
    return instance;
}

int scale(long font_units, int ppem, int units_per_em)
{
    return static_cast<int>(std::lround(static_cast<double>(font_units) * ppem / units_per_em));
}

// The cell is rounded outwards to whole pixels, as the hinted glyphs are, so that the lowest
// row of descenders and the underline below the baseline stay inside it.
int cell_extent(long font_units, int ppem, int units_per_em)
{
    long long scaled = 1LL * std::max(0L, font_units) * ppem;
    return static_cast<int>((scaled + units_per_em - 1) / units_per_em);
}

constexpr int k_default_ppem = 11;

struct Face {
    std::shared_ptr<Library> library;
    FT_Face face = nullptr;
    ~Face()
    {
        if (face)
            FT_Done_Face(face);
    }
};

class FreeTypeFont : public RasterFont {
public:
    FreeTypeFont(std::unique_ptr<Face> face, const FontFile& file, const LOGFONT& logfont);
    int pixel_size() const { return m_ppem; }

private:
    void compute_metrics(const LOGFONT& logfont);
    Glyph render(uint8_t byte) override;

    std::unique_ptr<Face> m_face;
    FontFile m_file;
    int m_ppem = 0;
    bool m_embolden = false;
};

}

std::shared_ptr<RasterFont> other_font(const LOGFONT& logfont)
{
    std::string face_name(logfont.lfFaceName, strnlen(logfont.lfFaceName, LF_FACESIZE));
    int weight
        = logfont.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(logfont.lfWeight, 1, 1000);
    std::optional<FontFile> file = resolve_font(face_name, weight, logfont.lfItalic != 0);
    if (!file)
        return nullptr;

    using Key = std::tuple<std::string, int, LONG, LONG, bool, BYTE, BYTE>;
    static std::map<Key, std::shared_ptr<FreeTypeFont>> cache;
    Key key { file->path, file->index, logfont.lfHeight, weight, logfont.lfItalic != 0,
        logfont.lfUnderline, logfont.lfStrikeOut };
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    auto face = std::make_unique<Face>();
    face->library = library();
    if (!face->library->handle
        || FT_New_Face(face->library->handle, file->path.c_str(), file->index, &face->face) != 0)
        return nullptr;
    auto font = std::make_shared<FreeTypeFont>(std::move(face), *file, logfont);
    if (font->pixel_size() <= 0)
        return nullptr;
    cache.emplace(key, font);
    return font;
}

FreeTypeFont::FreeTypeFont(std::unique_ptr<Face> face, const FontFile& file, const LOGFONT& logfont)
    : RasterFont(file.family, logfont)
    , m_face(std::move(face))
    , m_file(file)
{
    compute_metrics(logfont);
}

// Windows takes a TrueType font's cell from the OS/2 table's win ascent and descent:
// a negative lfHeight is the em size, a positive one the whole cell height.
void FreeTypeFont::compute_metrics(const LOGFONT& logfont)
{
    FT_Face face = m_face->face;
    int upem = face->units_per_EM ? face->units_per_EM : 2048;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    long win_ascent = os2 ? os2->usWinAscent : face->ascender;
    long win_descent = os2 ? os2->usWinDescent : -face->descender;
    long cell = std::max(1L, win_ascent + win_descent);

    if (logfont.lfHeight < 0)
        m_ppem = std::min<long>(-static_cast<long>(logfont.lfHeight), 2048);
    else if (logfont.lfHeight > 0)
        m_ppem
            = static_cast<int>(std::lround(std::min<double>(logfont.lfHeight, 2048) * upem / cell));
    else
        m_ppem = k_default_ppem;
    if (m_ppem <= 0 || FT_Set_Pixel_Sizes(face, 0, m_ppem) != 0) {
        m_ppem = 0;
        return;
    }

    int weight = logfont.lfWeight == FW_DONTCARE ? FW_NORMAL : logfont.lfWeight;
    m_embolden = weight >= FW_SEMIBOLD && !m_file.bold;

    TEXTMETRIC& tm = m_metrics;
    tm.tmAscent = cell_extent(win_ascent, m_ppem, upem);
    tm.tmDescent = cell_extent(win_descent, m_ppem, upem);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max(0, static_cast<int>(tm.tmHeight) - m_ppem);
    if (hhea) {
        long gap = hhea->Line_Gap - (cell - (hhea->Ascender - hhea->Descender));
        tm.tmExternalLeading = std::max(0, scale(gap, m_ppem, upem));
    }
    tm.tmAveCharWidth
        = os2 && os2->xAvgCharWidth > 0 ? scale(os2->xAvgCharWidth, m_ppem, upem) : advance('x');
    tm.tmMaxCharWidth = scale(face->max_advance_width, m_ppem, upem) + (m_embolden ? 1 : 0);
    tm.tmWeight = m_embolden || m_file.bold ? FW_BOLD : weight;
    tm.tmOverhang = 0;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = logfont.lfItalic ? 1 : 0;
    tm.tmUnderlined = logfont.lfUnderline ? 1 : 0;
    tm.tmStruckOut = logfont.lfStrikeOut ? 1 : 0;
    bool fixed = FT_IS_FIXED_WIDTH(face);
    tm.tmPitchAndFamily = (fixed ? FF_MODERN : FF_SWISS) | TMPF_VECTOR | TMPF_TRUETYPE
        | (fixed ? 0 : TMPF_FIXED_PITCH);
    tm.tmCharSet = ANSI_CHARSET;
}

Glyph FreeTypeFont::render(uint8_t byte)
{
    FT_Face face = m_face->face;
    FT_UInt index = FT_Get_Char_Index(face, base::cp1252_to_unicode(byte));
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0
        || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
        return {};
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    auto inked = [&](int x, int y) {
        return x >= 0 && x < int(bitmap.width)
            && (bitmap.buffer[y * bitmap.pitch + (x >> 3)] >> (7 - (x & 7))) & 1;
    };
    int advance = static_cast<int>((slot->advance.x + 32) >> 6);
    int width = static_cast<int>(bitmap.width);
    // Windows makes a bold face out of a regular one by striking each glyph twice,
    // one pixel apart; the cell grows by that pixel.
    int bold = m_embolden ? 1 : 0;
    return make_glyph(advance + bold, slot->bitmap_left, slot->bitmap_top, width + bold,
        static_cast<int>(bitmap.rows),
        [&](int x, int y) { return inked(x, y) || (bold && inked(x - 1, y)); });
}

}
