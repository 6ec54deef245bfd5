// Icons: a colour image plus an AND mask, as Windows keeps them, and the loader for
// .ico file data (4-bpp and 32-bpp images).
#pragma once

#include "base/windef.h"
#include "gdi/Bitmap.h"

#include <cstdint>
#include <span>
#include <vector>

namespace gdi {

struct Icon {
    // Colour image; for 32-bpp images the top byte is the alpha value.
    Bitmap color;
    // One entry per pixel: 1 where the screen shows through (the AND mask's set bits).
    std::vector<uint8_t> mask;
    bool has_alpha = false;
};

// Picks the image of exactly cx x cy, else the nearest larger one, else the largest;
// images of other sizes are scaled to cx x cy. Null on bad data.
HICON CreateIconFromIcoFile(std::span<const uint8_t> ico, int cx, int cy);
// Every image of the file as it is stored, in file order; images that do not decode
// are left out.
std::vector<Icon> IcoFileImages(std::span<const uint8_t> ico);
HICON CreateIconFromImage(Icon icon);
const Icon* IconFromHandle(HICON hicon);

}
