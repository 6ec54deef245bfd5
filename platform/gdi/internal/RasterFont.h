// A font at one pixel size, one bit per pixel, with Windows-style text metrics: the
// dialog face compiled into the program, or a face FreeType renders. A character the font
// lacks comes from a fallback face at the font's size, on its baseline, and one that no
// face has is the font's empty box. Each glyph is made once and kept.
#pragma once

#include "gdi/wingdi.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace gdi {

struct Glyph {
    int advance = 0;
    // Bitmap placement: left of the pen position, rows above the baseline.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The ink row by row, `words` words a row; bit x of a row (lowest first) is pixel x,
    // so drawing takes a row a word at a time and writes only its inked pixels.
    int words = 0;
    std::vector<uint64_t> bits;

    const uint64_t* row(int y) const { return bits.data() + size_t(y) * size_t(words); }

    // The inked pixels' offsets from the glyph's top-left pixel in a bitmap whose rows are
    // `ink_stride` pixels apart (glyph_ink).
    mutable std::vector<int32_t> ink;
    mutable int ink_stride = -1;
};

// The glyph's ink as offsets for a bitmap `stride` pixels wide: a glyph drawn whole is
// these stores and nothing else, its rows and bits taken apart once for the bitmap's width
// rather than at every draw.
const std::vector<int32_t>& glyph_ink(const Glyph& glyph, int stride);

// A glyph's place and size, with no ink yet.
inline Glyph blank_glyph(int advance, int left, int top, int width, int height)
{
    Glyph out;
    out.advance = advance;
    out.left = left;
    out.top = top;
    out.width = width;
    out.height = height;
    out.words = (width + 63) / 64;
    out.bits.assign(size_t(out.words) * size_t(height), 0);
    return out;
}

// A glyph of width x height pixels whose pixel (x, y) is inked where ink(x, y) says so.
template <typename Ink>
Glyph make_glyph(int advance, int left, int top, int width, int height, Ink ink)
{
    Glyph out = blank_glyph(advance, left, top, width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (ink(x, y))
                out.bits[size_t(y) * out.words + size_t(x / 64)] |= uint64_t(1) << (x % 64);
    return out;
}

class RasterFont {
public:
    // The shared font for this LOGFONT, never null: the dialog face stands in for one
    // that cannot be found or opened.
    static std::shared_ptr<RasterFont> get(const LOGFONT& logfont);
    virtual ~RasterFont() = default;

    const TEXTMETRIC& metrics() const { return m_metrics; }
    const std::string& family() const { return m_family; }
    bool underline() const { return m_underline; }
    bool strike_out() const { return m_strike_out; }

    const Glyph& glyph(char32_t code_point)
    {
        if (code_point < m_latin1.size()) {
            std::optional<Glyph>& glyph = m_latin1[code_point];
            if (!glyph)
                glyph = find(code_point);
            return *glyph;
        }
        return other_glyph(code_point);
    }
    int advance(char32_t code_point) { return glyph(code_point).advance; }

protected:
    RasterFont(std::string family, const LOGFONT& logfont);
    // The font's own glyph, or nothing when it has none for the character.
    virtual std::optional<Glyph> render(char32_t code_point) = 0;
    // Its box for characters nothing has.
    virtual Glyph render_missing() = 0;

    TEXTMETRIC m_metrics {};

private:
    Glyph find(char32_t code_point);
    const Glyph& other_glyph(char32_t code_point);

    std::string m_family;
    bool m_underline = false;
    bool m_strike_out = false;
    // Latin-1 looked up directly, as most text is; the rest by code point.
    std::array<std::optional<Glyph>, 256> m_latin1;
    std::unordered_map<char32_t, Glyph> m_other;
};

}
