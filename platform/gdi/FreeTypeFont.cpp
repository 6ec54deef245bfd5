/*
 * Turns a LOGFONT into a raster font drawn by FreeType. The lookup resolves face name, weight and
 * italic flag to a font file, tries a static cache, and on a miss opens the face and builds a font
 * object that owns it. The constructor picks a pixel size and works out the text metrics from the
 * file's tables; a size of zero afterwards tells the lookup that the face cannot be used. Failures
 * give null and are not cached, so a later request tries again.
 */
#include "gdi/internal/OtherFonts.h"

#include "gdi/internal/FontResolver.h"
#include "gdi/internal/FreeTypeFace.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

namespace gdi {

namespace {

int scale(long font_units, int ppem, int units_per_em)
{
    return static_cast<int>(std::lround(static_cast<double>(font_units) * ppem / units_per_em));
}

// The cell is rounded outwards to whole pixels, as the hinted glyphs are, so that the lowest
// row of descenders and the underline below the baseline stay inside it.
int cell_extent(long font_units, int ppem, int units_per_em)
{
    // Widened to long long before the product. With 434 units at 11 pixels per em of 2048, 4774 /
    // 2048 is 2.33 and gives 3, where rounding to nearest would give 2. Negative extents count as
    // 0.
    long long scaled = 1LL * std::max(0L, font_units) * ppem;
    return static_cast<int>((scaled + units_per_em - 1) / units_per_em);
}

constexpr int k_default_ppem = 11;

// Says once on standard error which font cannot be had and why (a stale fontconfig cache
// names a file that is gone, a file that FreeType cannot read); the caller draws the
// dialog face in its place.
std::nullptr_t cannot_have(const std::string& face_name, const std::string& why)
{
    std::string name = face_name;
    // Control characters become '?' so that the message stays on one line. The test for c >= 0
    // leaves UTF-8 bytes alone where char is signed.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return (c >= 0 && c < ' ') || c == 0x7F; }, '?');
    std::string line
        = "prismrow: no font for \"" + name + "\" (" + why + "); drawing it in the dialog face\n";
    static std::set<std::string> said;
    // The whole line is the key, so one face failing for two reasons is reported twice.
    if (said.insert(line).second)
        std::fputs(line.c_str(), stderr);
    return nullptr;
}

class FreeTypeFont : public RasterFont {
public:
    FreeTypeFont(std::unique_ptr<FreeTypeFace> face, const FontFile& file, const LOGFONT& logfont);
    int pixel_size() const { return m_ppem; }

private:
    void compute_metrics(const LOGFONT& logfont);
    std::optional<Glyph> render(char32_t code_point) override
    {
        return m_face->render(code_point, m_embolden);
    }
    Glyph render_missing() override { return m_face->render_missing(m_embolden); }

    std::unique_ptr<FreeTypeFace> m_face;
    FontFile m_file;
    int m_ppem = 0;
    bool m_embolden = false;
};

}

std::shared_ptr<RasterFont> other_font(const LOGFONT& logfont)
{
    // A name that fills the array has no terminator, hence the bounded length.
    std::string face_name(logfont.lfFaceName, strnlen(logfont.lfFaceName, LF_FACESIZE));
    int weight
        = logfont.lfWeight == FW_DONTCARE ? FW_NORMAL : std::clamp<int>(logfont.lfWeight, 1, 1000);
    std::optional<FontFile> file = resolve_font(face_name, weight, logfont.lfItalic != 0);
    if (!file)
        return cannot_have(face_name, "fontconfig knows no font");

    using Key = std::tuple<std::string, int, LONG, LONG, bool, BYTE, BYTE>;
    static std::map<Key, std::shared_ptr<FreeTypeFont>> cache;
    // Keyed by the resolved file, not the face name, so two names that lead to one file share a
    // font. Whatever else changes the metrics or the drawing has to be part of the key.
    Key key { file->path, file->index, logfont.lfHeight, weight, logfont.lfItalic != 0,
        logfont.lfUnderline, logfont.lfStrikeOut };
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    std::unique_ptr<FreeTypeFace> face = FreeTypeFace::open(file->path, file->index);
    if (!face)
        return cannot_have(face_name, "cannot open " + file->path);
    auto font = std::make_shared<FreeTypeFont>(std::move(face), *file, logfont);
    if (font->pixel_size() <= 0)
        return cannot_have(face_name,
            file->path + " has no size " + std::to_string(logfont.lfHeight) + " can be drawn at");
    cache.emplace(key, font);
    return font;
}

FreeTypeFont::FreeTypeFont(
    std::unique_ptr<FreeTypeFace> face, const FontFile& file, const LOGFONT& logfont)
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
    FT_Face face = m_face->handle();
    // A face without an em size would otherwise cause a division by zero below.
    int upem = face->units_per_EM ? face->units_per_EM : 2048;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    long win_ascent = os2 ? os2->usWinAscent : face->ascender;
    long win_descent = os2 ? os2->usWinDescent : -face->descender;
    long cell = std::max(1L, win_ascent + win_descent);

    // A positive height is scaled from cell to em: 16 with an em of 2048 and a cell of 2288 gives
    // 14.32, so 14 pixels. Ascent 1854 and descent 434 then round up to 13 and 3, which is 16
    // again.
    if (logfont.lfHeight < 0)
        m_ppem = std::min<long>(-static_cast<long>(logfont.lfHeight), 2048);
    else if (logfont.lfHeight > 0)
        m_ppem
            = static_cast<int>(std::lround(std::min<double>(logfont.lfHeight, 2048) * upem / cell));
    else
        m_ppem = k_default_ppem;
    if (!m_face->set_pixel_size(m_ppem)) {
        m_ppem = 0;
        return;
    }

    int weight = logfont.lfWeight == FW_DONTCARE ? FW_NORMAL : logfont.lfWeight;
    // Weight is added artificially only when a heavy font was asked for and the file found is not
    // bold itself.
    m_embolden = weight >= FW_SEMIBOLD && !m_file.bold;

    TEXTMETRIC& tm = m_metrics;
    tm.tmAscent = cell_extent(win_ascent, m_ppem, upem);
    tm.tmDescent = cell_extent(win_descent, m_ppem, upem);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max(0, static_cast<int>(tm.tmHeight) - m_ppem);
    if (hhea) {
        // The line gap counts only for what the win cell does not already take up beyond the hhea
        // ascent and descent; a negative rest becomes 0.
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
    // In Win32 the TMPF_FIXED_PITCH bit means the reverse of its name: it is set for variable
    // pitch fonts.
    tm.tmPitchAndFamily = (fixed ? FF_MODERN : FF_SWISS) | TMPF_VECTOR | TMPF_TRUETYPE
        | (fixed ? 0 : TMPF_FIXED_PITCH);
    tm.tmCharSet = ANSI_CHARSET;
}

}
