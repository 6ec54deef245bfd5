#include "gdi/internal/TextPainter.h"

#include "base/Rect.h"

#include <algorithm>
#include <bit>

namespace gdi {

namespace {

// The pen position after the character at `index`, starting from `x`.
long long advance_after(RasterFont& font, std::string_view text, size_t index, long long x,
    long long line_start, const TextLineStyle& style)
{
    uint8_t byte = static_cast<uint8_t>(text[index]);
    if (style.dx)
        return x + style.dx[index];
    if (byte == '\t' && style.tab_width > 0) {
        long long offset = x - line_start;
        return line_start + (offset / style.tab_width + 1) * style.tab_width;
    }
    return x + font.advance(byte);
}

bool clip_to(const RECT& area, const std::optional<RECT>& extra, RECT& out)
{
    if (!extra)
        return (out = area), !IsRectEmpty(&area);
    return overlap(area, *extra, out);
}

// Writes the inked pixels of one glyph row within its columns [from, to), the glyph's left
// edge at pixel x of the bitmap row: the row's bits a word at a time, each run of ink found
// by counting bits and filled at once.
void fill_row(uint32_t* out, long long x, const uint64_t* words, int from, int to, COLORREF color)
{
    for (int word = from / 64; word * 64 < to; ++word) {
        int base = word * 64;
        uint64_t bits = words[word];
        if (from > base)
            bits &= ~uint64_t(0) << (from - base);
        if (to - base < 64)
            bits &= (uint64_t(1) << (to - base)) - 1;
        while (bits) {
            int start = std::countr_zero(bits);
            int length = std::countr_one(bits >> start);
            std::fill_n(&out[x + base + start], length, color);
            bits = start + length < 64 ? bits & (~uint64_t(0) << (start + length)) : 0;
        }
    }
}

void draw_glyph(Bitmap& bitmap, const Region& clip, const Glyph& glyph, long long x, long long y,
    COLORREF color, const std::optional<RECT>& extra)
{
    if (glyph.width <= 0 || glyph.height <= 0)
        return;
    RECT box { base::saturate(x), base::saturate(y), base::saturate(x + glyph.width),
        base::saturate(y + glyph.height) };
    RECT area;
    if (!clip_to(box, extra, area))
        return;
    for (const RECT& c : clip.rects()) {
        RECT part;
        if (!overlap(area, c, part))
            continue;
        int from = int(part.left - x);
        int to = int(part.right - x);
        for (int row = int(part.top - y); row < int(part.bottom - y); ++row)
            fill_row(bitmap.row(int(y) + row), x, glyph.row(row), from, to, color);
    }
}

}

int text_width(RasterFont& font, std::string_view text, const TextLineStyle& style)
{
    long long x = 0;
    for (size_t i = 0; i < text.size(); ++i)
        x = advance_after(font, text, i, x, 0, style);
    return base::saturate(x);
}

void draw_text_line(DeviceContext& context, RasterFont& font, POINT top_left, std::string_view text,
    const TextLineStyle& style)
{
    if (!context.target())
        return;
    const TEXTMETRIC& tm = font.metrics();
    const DeviceContext::State& s = context.state();
    long long width = text_width(font, text, style);
    auto fill
        = [&](long long left, long long top, long long right, long long bottom, COLORREF color) {
              RECT area;
              RECT box { base::saturate(left), base::saturate(top), base::saturate(right),
                  base::saturate(bottom) };
              if (clip_to(box, style.clip, area))
                  context.fill(area, color);
          };
    // As on Windows, an opaque DC fills the character cells, not the whole rectangle.
    if (style.opaque)
        fill(
            top_left.x, top_left.y, top_left.x + width, 1LL * top_left.y + tm.tmHeight, s.bk_color);

    long long baseline = 1LL * top_left.y + tm.tmAscent;
    // The underline sits one pixel below the baseline, inside the cell.
    long long underline_y = std::min(baseline + 1, 1LL * top_left.y + tm.tmHeight - 1);
    const Region& clip = context.clip();
    long long x = top_left.x;
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t byte = static_cast<uint8_t>(text[i]);
        long long next = advance_after(font, text, i, x, top_left.x, style);
        bool tab = byte == '\t' && style.tab_width > 0;
        if (style.glyphs && !tab) {
            const Glyph& glyph = font.glyph(byte);
            draw_glyph(*context.target(), clip, glyph, x + glyph.left, baseline - glyph.top,
                s.text_color, style.clip);
        }
        if ((style.underline && i < style.underline->size() && (*style.underline)[i])
            || font.underline())
            fill(x, underline_y, next, underline_y + 1, s.text_color);
        if (font.strike_out()) {
            long long strike_y = baseline - tm.tmAscent / 3;
            fill(x, strike_y, next, strike_y + 1, s.text_color);
        }
        x = next;
    }
}

}
