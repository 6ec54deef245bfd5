// gdi::Bitmap: a 32-bit framebuffer, pixels 0x00BBGGRR (a COLORREF each), rows top down.
#pragma once

#include "base/windef.h"

#include <cstdint>
#include <vector>

namespace gdi {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Bitmap() = default;
    // Negative sizes give an empty bitmap.
    Bitmap(int w, int h, uint32_t fill = 0);

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Out-of-range reads give CLR_INVALID; out-of-range writes are ignored.
    uint32_t pixel(int x, int y) const
    {
        return contains(x, y) ? pixels[size_t(y) * width + x] : CLR_INVALID;
    }
    void set_pixel(int x, int y, uint32_t color)
    {
        if (contains(x, y))
            pixels[size_t(y) * width + x] = color;
    }
    uint32_t* row(int y) { return pixels.data() + size_t(y) * width; }
    const uint32_t* row(int y) const { return pixels.data() + size_t(y) * width; }
    RECT bounds() const { return { 0, 0, width, height }; }
    void fill(uint32_t color);

    bool operator==(const Bitmap&) const = default;
};

// An HBITMAP owns a Bitmap; selecting it into a memory DC makes it that DC's target.
HBITMAP CreateBitmapHandle(Bitmap bitmap);
Bitmap* BitmapFromHandle(HBITMAP hbm);

}
