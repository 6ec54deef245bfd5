// PNG files of bitmaps (screenshots, test artefacts), through libpng.
#pragma once

#include "gdi/Bitmap.h"

#include <optional>
#include <string>

namespace gdi {

bool WritePng(const Bitmap& bitmap, const std::string& path);
// Any PNG libpng reads, converted to 8-bit RGB; alpha is dropped.
std::optional<Bitmap> ReadPng(const std::string& path);

}
