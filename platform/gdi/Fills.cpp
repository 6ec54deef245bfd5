// Area operations: FillRect and friends, pattern and bit blits, the focus rectangle,
// single pixels.
#include "gdi/internal/DeviceContext.h"

#include <algorithm>
#include <vector>

using namespace gdi;

namespace {

RECT normalized(int x, int y, int w, int h)
{
    long long x2 = 1LL * x + w, y2 = 1LL * y + h;
    return { base::saturate(std::min<long long>(x, x2)), base::saturate(std::min<long long>(y, y2)),
        base::saturate(std::max<long long>(x, x2)), base::saturate(std::max<long long>(y, y2)) };
}

// Applies f(pixel&) to every visible pixel of a target rectangle.
template <typename F> void for_each_pixel(DeviceContext& context, const RECT& target_rect, F&& f)
{
    Bitmap* bitmap = context.target_for(target_rect);
    if (!bitmap)
        return;
    for (const RECT& c : context.clip().rects()) {
        RECT part;
        if (!IntersectRect(&part, &target_rect, &c))
            continue;
        for (int y = part.top; y < part.bottom; ++y) {
            uint32_t* row = bitmap->row(y);
            for (int x = part.left; x < part.right; ++x)
                f(row[x], x, y);
        }
    }
}

}

// As on Windows, FillRect ignores the DC's raster operation and draws nothing for a
// rectangle with right <= left or bottom <= top.
int FillRect(HDC hdc, const RECT* lprc, HBRUSH hbr)
{
    DeviceContext* context = dc(hdc);
    Brush* brush = fill_brush(hbr);
    if (!context || !lprc || !brush)
        return 0;
    if (brush->style != BS_NULL)
        context->fill(context->to_target(*lprc), brush->current_color());
    return 1;
}

int FrameRect(HDC hdc, const RECT* lprc, HBRUSH hbr)
{
    DeviceContext* context = dc(hdc);
    Brush* brush = fill_brush(hbr);
    if (!context || !lprc || !brush)
        return 0;
    RECT r = context->to_target(*lprc);
    if (brush->style == BS_NULL || r.right <= r.left || r.bottom <= r.top)
        return 1;
    COLORREF color = brush->current_color();
    context->fill({ r.left, r.top, r.right, r.top + 1 }, color);
    context->fill({ r.left, r.bottom - 1, r.right, r.bottom }, color);
    context->fill({ r.left, r.top + 1, r.left + 1, r.bottom - 1 }, color);
    context->fill({ r.right - 1, r.top + 1, r.right, r.bottom - 1 }, color);
    return 1;
}

BOOL InvertRect(HDC hdc, const RECT* lprc)
{
    DeviceContext* context = dc(hdc);
    if (!context || !lprc)
        return FALSE;
    context->fill(context->to_target(*lprc), 0, R2_NOT);
    return TRUE;
}

// As on Windows, a negative width or height extends the rectangle left or up.
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    DeviceContext* context = dc(hdc);
    if (!context)
        return FALSE;
    RECT r = context->to_target(normalized(x, y, w, h));
    Brush& brush = context->brush();
    switch (rop) {
    case PATCOPY:
        if (brush.style != BS_NULL)
            context->fill(r, brush.current_color());
        return TRUE;
    case PATINVERT:
        if (brush.style != BS_NULL)
            context->fill(r, brush.current_color(), R2_XORPEN);
        return TRUE;
    case DSTINVERT:
        context->fill(r, 0, R2_NOT);
        return TRUE;
    case BLACKNESS:
        context->fill(r, RGB(0, 0, 0));
        return TRUE;
    case WHITENESS:
        context->fill(r, RGB(255, 255, 255));
        return TRUE;
    }
    return FALSE;
}

// Source pixels outside the source bitmap leave the destination as it is. The source
// is read first, so overlapping blits within one bitmap come out right.
BOOL BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    if (rop == PATCOPY || rop == PATINVERT || rop == DSTINVERT || rop == BLACKNESS
        || rop == WHITENESS)
        return PatBlt(hdc, x, y, cx, cy, rop);
    DeviceContext* dst = dc(hdc);
    DeviceContext* src = dc(hdcSrc);
    if (!dst || !src || cx < 0 || cy < 0)
        return FALSE;
    if (rop != SRCCOPY && rop != SRCPAINT && rop != SRCAND && rop != SRCINVERT)
        return FALSE;
    Bitmap* from = src->target();
    if (!from || !dst->target())
        return FALSE;
    RECT target = dst->to_target(normalized(x, y, cx, cy));
    RECT visible;
    RECT bounds = dst->clip().bounds();
    if (!IntersectRect(&visible, &target, &bounds))
        return TRUE;
    POINT source_origin = src->to_target(POINT { x1, y1 });
    long long shift_x = 1LL * source_origin.x - target.left;
    long long shift_y = 1LL * source_origin.y - target.top;
    int width = visible.right - visible.left;
    std::vector<uint32_t> copy(size_t(width) * (visible.bottom - visible.top), CLR_INVALID);
    for (int row = visible.top; row < visible.bottom; ++row)
        for (int col = visible.left; col < visible.right; ++col) {
            long long sx = col + shift_x, sy = row + shift_y;
            if (sx >= 0 && sy >= 0 && sx < from->width && sy < from->height)
                copy[size_t(row - visible.top) * width + (col - visible.left)]
                    = from->row(int(sy))[sx];
        }
    for_each_pixel(*dst, visible, [&](uint32_t& pixel, int col, int row) {
        uint32_t s = copy[size_t(row - visible.top) * width + (col - visible.left)];
        if (s == CLR_INVALID)
            return;
        switch (rop) {
        case SRCCOPY:
            pixel = s;
            break;
        case SRCPAINT:
            pixel |= s;
            break;
        case SRCAND:
            pixel &= s;
            break;
        case SRCINVERT:
            pixel ^= s;
            break;
        }
    });
    return TRUE;
}

// The focus rectangle is an XOR with a one-pixel checkerboard brush whose set bits
// take the background colour and clear bits the text colour, so it depends on both,
// and drawing it twice restores the pixels. The pattern is anchored to the brush
// origin, not to the rectangle. Left and right edges leave out the rows the top and
// bottom edges cover, so corners are not inverted twice.
BOOL DrawFocusRect(HDC hdc, const RECT* lprc)
{
    DeviceContext* context = dc(hdc);
    if (!context || !lprc)
        return FALSE;
    RECT r = context->to_target(*lprc);
    if (r.right <= r.left || r.bottom <= r.top)
        return TRUE;
    const DeviceContext::State& s = context->state();
    POINT origin = context->surface_origin();
    POINT anchor { base::saturate(1LL * origin.x + s.brush_org.x),
        base::saturate(1LL * origin.y + s.brush_org.y) };
    auto xor_edge = [&](const RECT& edge) {
        for_each_pixel(*context, edge, [&](uint32_t& pixel, int x, int y) {
            bool set = ((x - anchor.x) + (y - anchor.y)) % 2 == 0;
            pixel ^= set ? s.bk_color : s.text_color;
        });
    };
    xor_edge({ r.left, r.top, r.right, r.top + 1 });
    xor_edge({ r.left, r.bottom - 1, r.right, r.bottom });
    xor_edge({ r.left, r.top + 1, r.left + 1, r.bottom - 1 });
    xor_edge({ r.right - 1, r.top + 1, r.right, r.bottom - 1 });
    return TRUE;
}

namespace {

// The pixel a logical point names, or null outside the clip or for a bad handle.
uint32_t* visible_pixel(HDC hdc, int x, int y)
{
    DeviceContext* context = dc(hdc);
    if (!context)
        return nullptr;
    POINT t = context->to_target(POINT { x, y });
    if (!context->visible(t.x, t.y))
        return nullptr;
    return context->target_for(RECT { t.x, t.y, t.x + 1, t.y + 1 })->row(t.y) + t.x;
}

}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    uint32_t* pixel = visible_pixel(hdc, x, y);
    if (!pixel)
        return CLR_INVALID;
    *pixel = color & 0x00FFFFFF;
    return *pixel;
}

COLORREF GetPixel(HDC hdc, int x, int y)
{
    uint32_t* pixel = visible_pixel(hdc, x, y);
    return pixel ? *pixel : CLR_INVALID;
}
