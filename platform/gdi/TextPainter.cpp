#include "gdi/internal/TextPainter.h"

#include "base/Rect.h"
#include "base/Utf8.h"

#include <algorithm>
#include <bit>

namespace gdi {

namespace {

bool is_tab(char32_t code_point, const TextLineStyle& style)
{
    return code_point == '\t' && style.tab_width > 0;
}

// The pen position after the character `c` at byte `at`, starting from `x`. Advances
// given per byte add up over the character's bytes.
long long advance_after(RasterFont& font, const base::Utf8Char& c, size_t at, long long x,
    long long line_start, const TextLineStyle& style)
{
    if (style.dx) {
        for (size_t i = at; i < at + c.length; ++i)
            x += style.dx[i];
        return x;
    }
    if (is_tab(c.code_point, style)) {
        long long offset = x - line_start;
        return line_start + (offset / style.tab_width + 1) * style.tab_width;
    }
    return x + font.advance(c.code_point);
}

bool clip_to(const RECT& area, const std::optional<RECT>& extra, RECT& out)
{
    if (!extra)
        return (out = area), !IsRectEmpty(&area);
    return overlap(area, *extra, out);
}

// The bits of columns [from, to) of one 64-bit word whose first column is `base`.
uint64_t columns(int from, int to, int base)
{
    uint64_t bits = ~uint64_t(0);
    if (from > base)
        bits &= ~uint64_t(0) << (from - base);
    if (to - base < 64)
        bits &= (uint64_t(1) << (to - base)) - 1;
    return bits;
}

// Writes the inked pixels of one word of a glyph row, its first column at pixel `at` of the
// bitmap row: the word is taken whole and each set bit found by counting, so only ink is
// written and no pixel is tested.
void fill_word(uint32_t* row, long long at, uint64_t bits, COLORREF color)
{
    for (; bits; bits &= bits - 1)
        row[at + std::countr_zero(bits)] = color;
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
        for (int word = from / 64; word * 64 < to; ++word) {
            uint64_t keep = columns(from, to, word * 64);
            for (int row = int(part.top - y); row < int(part.bottom - y); ++row)
                fill_word(
                    bitmap.row(int(y) + row), x + word * 64, glyph.row(row)[word] & keep, color);
        }
    }
}

}

int text_width(RasterFont& font, std::string_view text, const TextLineStyle& style)
{
    long long x = 0;
    for (size_t at = 0; at < text.size();) {
        base::Utf8Char c = base::utf8_char_at(text, at);
        x = advance_after(font, c, at, x, 0, style);
        at += c.length;
    }
    return base::saturate(x);
}

void draw_text_line(DeviceContext& context, RasterFont& font, POINT top_left, std::string_view text,
    const TextLineStyle& style)
{
    if (!context.target())
        return;
    const TEXTMETRIC& tm = font.metrics();
    const DeviceContext::State& s = context.state();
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
        fill(top_left.x, top_left.y, top_left.x + text_width(font, text, style),
            1LL * top_left.y + tm.tmHeight, s.bk_color);

    long long baseline = 1LL * top_left.y + tm.tmAscent;
    // The underline sits one pixel below the baseline, inside the cell.
    long long underline_y = std::min(baseline + 1, 1LL * top_left.y + tm.tmHeight - 1);
    const Region& clip = context.clip();
    long long x = top_left.x;
    for (size_t at = 0; at < text.size();) {
        base::Utf8Char c = base::utf8_char_at(text, at);
        long long next = advance_after(font, c, at, x, top_left.x, style);
        if (style.glyphs && !is_tab(c.code_point, style)) {
            const Glyph& glyph = font.glyph(c.code_point);
            draw_glyph(*context.target(), clip, glyph, x + glyph.left, baseline - glyph.top,
                s.text_color, style.clip);
        }
        if ((style.underline && at < style.underline->size() && (*style.underline)[at])
            || font.underline())
            fill(x, underline_y, next, underline_y + 1, s.text_color);
        if (font.strike_out()) {
            long long strike_y = baseline - tm.tmAscent / 3;
            fill(x, strike_y, next, strike_y + 1, s.text_color);
        }
        x = next;
        at += c.length;
    }
}

}
