/*
 * Lets tests draw into a bitmap and check the result pixel by pixel. A Canvas ties a bitmap to a
 * DC that draws on it. The reading functions then turn an area into text, a count, a bounding box,
 * a set of positions or a list of colours. They first cut the area to the bitmap, so an area
 * reaching outside it is allowed and one wholly outside reads as empty.
 */
#include "support/Canvas.h"

#include "support/Output.h"

#include "gdi/Png.h"
#include "gdi/Region.h"
#include "gdi/Surface.h"

#include "base/Rect.h"

#include <algorithm>

namespace test {

namespace {

// The part of `area` that lies in the bitmap.
RECT inside(const gdi::Bitmap& bitmap, const RECT& area)
{
    RECT r {};
    RECT all = bitmap.bounds();
    IntersectRect(&r, &area, &all);
    return r;
}

// Calls `f(x, y, colour)` for each pixel of the area that lies in the bitmap.
template <typename F> void each_pixel(const gdi::Bitmap& bitmap, const RECT& area, F&& f)
{
    RECT r = inside(bitmap, area);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            f(x, y, bitmap.pixel(x, y));
}

}

std::string picture(const gdi::Bitmap& bitmap, const Legend& legend, const RECT& area)
{
    // Line breaks go between rows only, so the text compares equal to one built by rows(). A
    // colour missing from the legend shows as '?'.
    std::string out;
    RECT r = inside(bitmap, area);
    for (int y = r.top; y < r.bottom; ++y) {
        if (y > r.top)
            out += '\n';
        for (int x = r.left; x < r.right; ++x) {
            auto it = legend.find(bitmap.pixel(x, y));
            out += it == legend.end() ? '?' : it->second;
        }
    }
    return out;
}

int count(const gdi::Bitmap& bitmap, COLORREF color, const RECT& area)
{
    int n = 0;
    each_pixel(bitmap, area, [&](int, int, COLORREF c) { n += c == color; });
    return n;
}

RECT bounds_of(const gdi::Bitmap& bitmap, COLORREF color, const RECT& area)
{
    // Starts inside out, so the first match sets all four sides. Right and bottom are exclusive:
    // matches at x 3 and 5 give left 3 and right 6. Without a match right stays 0 and the zero
    // rectangle is returned.
    RECT r { bitmap.width, bitmap.height, 0, 0 };
    each_pixel(bitmap, area, [&](int x, int y, COLORREF c) {
        if (c != color)
            return;
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
    });
    return r.right > r.left ? r : RECT { 0, 0, 0, 0 };
}

PixelSet pixels_of(const gdi::Bitmap& bitmap, COLORREF color, const RECT& area)
{
    PixelSet found;
    each_pixel(bitmap, area, [&](int x, int y, COLORREF c) {
        if (c == color)
            found.insert({ x, y });
    });
    return found;
}

std::vector<COLORREF> colors_in(const gdi::Bitmap& bitmap, const RECT& area)
{
    // The set drops duplicates and sorts, so the result is in ascending COLORREF order, not in
    // order of appearance.
    std::set<COLORREF> found;
    each_pixel(bitmap, area, [&](int, int, COLORREF c) { found.insert(c); });
    return { found.begin(), found.end() };
}

void save(const gdi::Bitmap& bitmap, const std::string& name)
{
    gdi::WritePng(bitmap, output_path(name + ".png"));
}

Canvas::Canvas(int width, int height, COLORREF fill, POINT origin)
    : Canvas(width, height, fill, origin, RECT { 0, 0, width, height })
{
}

Canvas::Canvas(int width, int height, COLORREF fill, POINT origin, const RECT& clip)
    : m_bitmap(width, height, fill)
    , m_dc(gdi::CreateSurfaceDC(&m_bitmap, origin, gdi::Region(clip)))
{
}

// The DC was given the address of m_bitmap. This body runs before members are destroyed, so the DC
// goes first.
Canvas::~Canvas() { DeleteDC(m_dc); }

std::string rows(std::initializer_list<const char*> lines)
{
    std::string out;
    for (const char* line : lines) {
        if (!out.empty())
            out += '\n';
        out += line;
    }
    return out;
}

}
