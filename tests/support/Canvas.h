// A small bitmap with a surface DC over it, for pixel-exact tests, and questions about the
// pixels of any bitmap (a canvas, the composed screen) within an area: a text picture in
// which each colour becomes the character its legend gives, counts, bounds, the colours
// found. A picture that fails shows the drawing as text; save() keeps it as a PNG.
#pragma once

#include "gdi/Bitmap.h"
#include "gdi/Surface.h"
#include "gdi/wingdi.h"

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

using Legend = std::map<COLORREF, char>;
using PixelSet = std::set<std::pair<int, int>>;

// Rows of the picture joined by newlines, '?' for a colour without a legend entry.
std::string picture(const gdi::Bitmap&, const Legend&, const RECT& area);
int count(const gdi::Bitmap&, COLORREF, const RECT& area);
// The smallest rectangle holding every pixel of that colour (empty if none).
RECT bounds_of(const gdi::Bitmap&, COLORREF, const RECT& area);
PixelSet pixels_of(const gdi::Bitmap&, COLORREF, const RECT& area);
// Every colour found, in ascending order.
std::vector<COLORREF> colors_in(const gdi::Bitmap&, const RECT& area);
// Writes the bitmap to the tests' output folder as <name>.png for a person to look at.
void save(const gdi::Bitmap&, const std::string& name);

class Canvas {
public:
    // A DC drawing at `origin` in the bitmap, clipped to the whole bitmap.
    Canvas(int width, int height, COLORREF fill = kWhite, POINT origin = { 0, 0 });
    // The same clipped to `clip` (bitmap coordinates).
    Canvas(int width, int height, COLORREF fill, POINT origin, const RECT& clip);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_dc; }
    gdi::Bitmap& bitmap() { return m_bitmap; }
    const gdi::Bitmap& bitmap() const { return m_bitmap; }
    COLORREF at(int x, int y) const { return m_bitmap.pixel(x, y); }

    std::string picture(const Legend& legend) const
    {
        return test::picture(m_bitmap, legend, m_bitmap.bounds());
    }
    int count(COLORREF color) const { return test::count(m_bitmap, color, m_bitmap.bounds()); }
    RECT bounds_of(COLORREF color) const
    {
        return test::bounds_of(m_bitmap, color, m_bitmap.bounds());
    }
    PixelSet pixels_of(COLORREF color) const
    {
        return test::pixels_of(m_bitmap, color, m_bitmap.bounds());
    }
    void save(const std::string& name) const { test::save(m_bitmap, name); }

private:
    gdi::Bitmap m_bitmap;
    HDC m_dc = nullptr;
};

// Joins picture rows, so expectations read as the image they describe.
std::string rows(std::initializer_list<const char*> lines);

}
