// A font face at one pixel size, hinted and rendered without anti-aliasing through
// FreeType, with Windows-style text metrics. Each glyph is rasterised once and kept.
#pragma once

#include "gdi/internal/FontResolver.h"
#include "gdi/wingdi.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace gdi {

// Inked pixels [left, right) of one glyph row, in glyph coordinates.
struct InkRun {
    int row = 0;
    int left = 0;
    int right = 0;
};

struct Glyph {
    int advance = 0;
    // Bitmap placement: left of the pen position, rows above the baseline.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // Row by row, left to right: drawing writes only these pixels.
    std::vector<InkRun> ink;
};

class RasterFont {
public:
    // The shared font for this LOGFONT; null when no font file can be found or opened.
    static std::shared_ptr<RasterFont> get(const LOGFONT& logfont);
    ~RasterFont();

    const TEXTMETRIC& metrics() const { return m_metrics; }
    const std::string& family() const { return m_file.family; }
    int pixel_size() const { return m_ppem; }
    bool underline() const { return m_underline; }
    bool strike_out() const { return m_strike_out; }

    // Glyph of a code-page-1252 byte.
    const Glyph& glyph(uint8_t byte)
    {
        if (!m_glyphs[byte])
            m_glyphs[byte] = render(byte);
        return *m_glyphs[byte];
    }
    int advance(uint8_t byte) { return glyph(byte).advance; }

private:
    struct Impl;
    RasterFont(std::unique_ptr<Impl> impl, const FontFile& file, const LOGFONT& logfont);
    void compute_metrics(const LOGFONT& logfont);
    Glyph render(uint8_t byte);

    std::unique_ptr<Impl> m_impl;
    FontFile m_file;
    int m_ppem = 0;
    bool m_embolden = false;
    bool m_underline = false;
    bool m_strike_out = false;
    TEXTMETRIC m_metrics {};
    std::array<std::optional<Glyph>, 256> m_glyphs;
};

}
