#include "gdi/internal/RasterFont.h"

#include "base/CodePage1252.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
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

// The cell is rounded outwards to whole pixels, as the hinted glyphs are: the dialog face at
// 11 pixels (ascent 9.96, descent 2.33) then measures 10 + 3, the classic 13-pixel cell, and
// the lowest row of descenders and the underline below the baseline stay inside it.
int cell_extent(long font_units, int ppem, int units_per_em)
{
    long long scaled = 1LL * std::max(0L, font_units) * ppem;
    return static_cast<int>((scaled + units_per_em - 1) / units_per_em);
}

constexpr int k_default_ppem = 11;

}

struct RasterFont::Impl {
    std::shared_ptr<Library> library;
    FT_Face face = nullptr;
    ~Impl()
    {
        if (face)
            FT_Done_Face(face);
    }
};

std::shared_ptr<RasterFont> RasterFont::get(const LOGFONT& logfont)
{
    std::string face_name(logfont.lfFaceName, strnlen(logfont.lfFaceName, LF_FACESIZE));
    int weight
        = logfont.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(logfont.lfWeight, 1, 1000);
    std::optional<FontFile> file = resolve_font(face_name, weight, logfont.lfItalic != 0);
    if (!file)
        return nullptr;

    using Key = std::tuple<std::string, int, LONG, LONG, bool, BYTE, BYTE>;
    static std::map<Key, std::shared_ptr<RasterFont>> cache;
    Key key { file->path, file->index, logfont.lfHeight, weight, logfont.lfItalic != 0,
        logfont.lfUnderline, logfont.lfStrikeOut };
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    auto impl = std::make_unique<Impl>();
    impl->library = library();
    if (!impl->library->handle
        || FT_New_Face(impl->library->handle, file->path.c_str(), file->index, &impl->face) != 0)
        return nullptr;
    std::shared_ptr<RasterFont> font(new RasterFont(std::move(impl), *file, logfont));
    if (font->m_ppem <= 0)
        return nullptr;
    cache.emplace(key, font);
    return font;
}

RasterFont::RasterFont(std::unique_ptr<Impl> impl, const FontFile& file, const LOGFONT& logfont)
    : m_impl(std::move(impl))
    , m_file(file)
    , m_underline(logfont.lfUnderline != 0)
    , m_strike_out(logfont.lfStrikeOut != 0)
{
    compute_metrics(logfont);
}

RasterFont::~RasterFont() = default;

// Windows takes a TrueType font's cell from the OS/2 table's win ascent and descent:
// a negative lfHeight is the em size, a positive one the whole cell height.
void RasterFont::compute_metrics(const LOGFONT& logfont)
{
    FT_Face face = m_impl->face;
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

namespace {

std::vector<InkRun> ink_runs(const std::vector<uint8_t>& ink, int width, int height)
{
    std::vector<InkRun> runs;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = ink.data() + size_t(y) * width;
        for (int x = 0; x < width;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            int left = x;
            while (x < width && row[x])
                ++x;
            runs.push_back({ y, left, x });
        }
    }
    return runs;
}

}

Glyph RasterFont::render(uint8_t byte)
{
    Glyph out;
    FT_Face face = m_impl->face;
    FT_UInt index = FT_Get_Char_Index(face, base::cp1252_to_unicode(byte));
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0
        || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0)
        return out;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    std::vector<uint8_t> ink(size_t(out.width) * out.height, 0);
    for (int y = 0; y < out.height; ++y) {
        const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
        for (int x = 0; x < out.width; ++x)
            ink[size_t(y) * out.width + x] = (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
    // Windows makes a bold face out of a regular one by striking each glyph twice,
    // one pixel apart; the cell grows by that pixel.
    if (m_embolden) {
        int width = out.width + 1;
        std::vector<uint8_t> bold(size_t(width) * out.height, 0);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < width; ++x) {
                bool here = x < out.width && ink[size_t(y) * out.width + x];
                bool left = x > 0 && ink[size_t(y) * out.width + x - 1];
                bold[size_t(y) * width + x] = here || left;
            }
        out.width = width;
        out.advance += 1;
        ink = std::move(bold);
    }
    out.ink = ink_runs(ink, out.width, out.height);
    return out;
}

}
