// A small bitmap with a surface DC over it, for pixel-exact tests, and a text picture
// of its pixels: each colour becomes the character the legend gives it.
#pragma once

#include "gdi/Surface.h"
#include "gdi/wingdi.h"

#include <map>
#include <string>
#include <vector>

namespace test {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = kWhite);
    // A DC drawing at `origin` in the bitmap, clipped to `clip` (target coordinates).
    Canvas(int width, int height, COLORREF fill, POINT origin, const RECT& clip);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return m_dc; }
    gdi::Bitmap& bitmap() { return m_bitmap; }
    COLORREF at(int x, int y) const { return m_bitmap.pixel(x, y); }

    // Rows of the picture joined by newlines, '?' for a colour without a legend entry.
    std::string picture(const std::map<COLORREF, char>& legend) const;
    // How many pixels have that colour.
    int count(COLORREF color) const;
    // The smallest rectangle holding every pixel of that colour (empty if none).
    RECT bounds_of(COLORREF color) const;
    // Writes the bitmap to $PRISMROW_TEST_OUT/<name>.png for a person to look at.
    void save(const std::string& name) const;

private:
    gdi::Bitmap m_bitmap;
    HDC m_dc = nullptr;
};

// Joins picture rows, so expectations read as the image they describe.
std::string rows(std::initializer_list<const char*> lines);

}
