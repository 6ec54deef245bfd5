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

// Returns false when nothing is left to draw; without an extra clip the area passes through whole.
bool clip_to(const RECT& area, const std::optional<RECT>& extra, RECT& out)
{
    if (!extra)
        return (out = area), !IsRectEmpty(&area);
    return overlap(area, *extra, out);
}

// The bits of columns [from, to) of one 64-bit word whose first column is `base`.
uint64_t columns(long long from, long long to, long long base)
{
    uint64_t bits = ~uint64_t(0);
    if (from > base)
        bits &= ~uint64_t(0) << (from - base);
    if (to - base < 64)
        bits &= (uint64_t(1) << (to - base)) - 1;
    return bits;
}

// Writes the inked pixels of one 64-bit column of a glyph's rows: row by row, the word
// masked to the columns to draw and shifted so that its bit 0 is the pixel at `first`.
// Only ink is written and no pixel is tested: each set bit is found by counting.
void ink_rows(uint32_t* first, size_t stride, const uint64_t* bits, size_t words, int rows,
    uint64_t keep, int shift, COLORREF color)
{
    for (int row = 0; row < rows; ++row, first += stride, bits += words)
        for (uint64_t ink = (*bits & keep) >> shift; ink; ink &= ink - 1)
            first[std::countr_zero(ink)] = color;
}

// The glyph's ink inside `area`, its bitmap's top-left corner at (x, y).
void draw_glyph(
    Bitmap& bitmap, const Glyph& glyph, long long x, long long y, const RECT& area, COLORREF color)
{
    long long left = std::max<long long>(x, area.left);
    long long right = std::min<long long>(x + glyph.width, area.right);
    long long top = std::max<long long>(y, area.top);
    long long bottom = std::min<long long>(y + glyph.height, area.bottom);
    if (left >= right || top >= bottom)
        return;
    if (left == x && right == x + glyph.width && top == y && bottom == y + glyph.height) {
        uint32_t* corner = bitmap.row(int(y)) + x;
        for (int32_t offset : glyph_ink(glyph, bitmap.width))
            corner[offset] = color;
        return;
    }
    for (long long word = (left - x) / 64; x + word * 64 < right; ++word) {
        long long base = x + word * 64;
        long long from = std::max(left, base);
        ink_rows(bitmap.row(int(top)) + from, size_t(bitmap.width), glyph.row(int(top - y)) + word,
            size_t(glyph.words), int(bottom - top), columns(left, right, base), int(from - base),
            color);
    }
}

// The glyphs of the line inside one rectangle of the clip: the clip's rectangles are
// disjoint, so taking them one at a time writes each pixel once, and a rectangle the
// line does not reach costs a walk of the text without any pixel work.
void draw_glyphs(Bitmap& bitmap, RasterFont& font, long long x, long long baseline,
    std::string_view text, const TextLineStyle& style, const RECT& area, COLORREF color)
{
    long long line_start = x;
    for (size_t at = 0; at < text.size();) {
        base::Utf8Char c = base::utf8_char_at(text, at);
        if (style.dx || is_tab(c.code_point, style)) {
            long long next = advance_after(font, c, at, x, line_start, style);
            if (!is_tab(c.code_point, style)) {
                const Glyph& glyph = font.glyph(c.code_point);
                draw_glyph(bitmap, glyph, x + glyph.left, baseline - glyph.top, area, color);
            }
            x = next;
        } else {
            const Glyph& glyph = font.glyph(c.code_point);
            draw_glyph(bitmap, glyph, x + glyph.left, baseline - glyph.top, area, color);
            x += glyph.advance;
        }
        at += c.length;
    }
}

}

const std::vector<int32_t>& glyph_ink(const Glyph& glyph, int stride)
{
    if (glyph.ink_stride == stride)
        return glyph.ink;
    glyph.ink.clear();
    for (int y = 0; y < glyph.height; ++y)
        for (int word = 0; word < glyph.words; ++word)
            for (uint64_t ink = glyph.row(y)[word]; ink; ink &= ink - 1)
                glyph.ink.push_back(y * stride + 64 * word + std::countr_zero(ink));
    glyph.ink_stride = stride;
    return glyph.ink;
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
    if (!context.has_target())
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
    if (style.glyphs) {
        for (const RECT& c : context.clip().rects()) {
            RECT area;
            if (clip_to(c, style.clip, area))
                draw_glyphs(*context.target_for(area), font, top_left.x, baseline, text, style,
                    area, s.text_color);
        }
    }
    if (!style.underline && !font.underline() && !font.strike_out())
        return;
    // Underlines and strike-outs are in the glyphs' colour, so drawing them after every
    // glyph gives the same pixels as drawing them character by character.
    long long x = top_left.x;
    for (size_t at = 0; at < text.size();) {
        base::Utf8Char c = base::utf8_char_at(text, at);
        long long next = advance_after(font, c, at, x, top_left.x, style);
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
