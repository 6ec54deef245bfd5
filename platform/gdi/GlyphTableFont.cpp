// The page's other fonts: the glyph tables its build made. A font the tables lack is the
// nearest they have (the same face and style first, then the size), as a font mapper
// gives what there is; with no table at all, none.
#include "base/CodePage1252.h"
#include "gdi/internal/GlyphTable.h"
#include "gdi/internal/OtherFonts.h"

#include <cstdlib>
#include <map>
#include <strings.h>
#include <tuple>

namespace gdi {

namespace {

bool bold(LONG weight) { return weight >= FW_SEMIBOLD; }

// Lower is closer: another face weighs more than another style, which weighs more than
// any difference in size.
long distance(const TableFont& font, const LOGFONT& lf)
{
    long face = strncasecmp(font.face, lf.lfFaceName, LF_FACESIZE) == 0 ? 0 : 1;
    long style = (bold(font.weight) != bold(lf.lfWeight)) + (font.italic != (lf.lfItalic != 0));
    return face * 1'000'000 + style * 10'000 + std::labs(font.height - lf.lfHeight);
}

const TableFont* closest(const LOGFONT& lf)
{
    const TableFont* best = nullptr;
    for (size_t i = 0; i < k_table_font_count; ++i)
        if (!best || distance(k_table_fonts[i], lf) < distance(*best, lf))
            best = &k_table_fonts[i];
    return best;
}

class GlyphTableFont : public RasterFont {
public:
    GlyphTableFont(const TableFont& table, const LOGFONT& logfont)
        : RasterFont(table.face, logfont)
        , m_table(table)
    {
        m_metrics = table.metrics;
        m_metrics.tmUnderlined = logfont.lfUnderline ? 1 : 0;
        m_metrics.tmStruckOut = logfont.lfStrikeOut ? 1 : 0;
    }

private:
    // A table has code page 1252's characters, by their bytes there.
    std::optional<Glyph> render(char32_t code_point) override
    {
        std::optional<uint8_t> byte = base::unicode_to_cp1252(code_point);
        return byte ? std::optional<Glyph>(glyph_of(*byte)) : std::nullopt;
    }
    // The default character's glyph is the font's box.
    Glyph render_missing() override { return glyph_of(uint8_t(m_table.metrics.tmDefaultChar)); }

    Glyph glyph_of(uint8_t byte) const
    {
        const TableGlyph& g = m_table.glyphs[byte];
        Glyph out = blank_glyph(g.advance, g.left, g.top, g.width, g.height);
        const uint64_t* words = m_table.words + g.first_word;
        out.bits.assign(words, words + out.bits.size());
        return out;
    }

    const TableFont& m_table;
};

}

// The page draws no more characters than its tables hold.
std::optional<Glyph> fallback_glyph(char32_t, const TEXTMETRIC&) { return std::nullopt; }

std::shared_ptr<RasterFont> other_font(const LOGFONT& logfont)
{
    const TableFont* table = closest(logfont);
    if (!table)
        return nullptr;
    using Key = std::tuple<const TableFont*, BYTE, BYTE>;
    static std::map<Key, std::shared_ptr<RasterFont>> cache;
    Key key { table, logfont.lfUnderline, logfont.lfStrikeOut };
    auto [it, made] = cache.try_emplace(key);
    if (made)
        it->second = std::make_shared<GlyphTableFont>(*table, logfont);
    return it->second;
}

}
