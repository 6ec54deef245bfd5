/*
 * Builds and fills the framebuffer; when either side is zero or negative, both become 0 and no
 * pixels exist.
 */
#include "gdi/Bitmap.h"

#include <algorithm>

namespace gdi {

Bitmap::Bitmap(int w, int h, uint32_t fill_color)
    : width(std::max(w, 0))
    , height(std::max(h, 0))
    , pixels(size_t(width) * height, fill_color)
{
    if (width == 0 || height == 0)
        width = height = 0;
}

void Bitmap::fill(uint32_t color) { std::fill(pixels.begin(), pixels.end(), color); }

}
