// PNG files of bitmaps (screenshots, test artefacts), through libpng.
#pragma once

#include "gdi/Bitmap.h"

#include <optional>
#include <string>

namespace gdi {

// Screens have no alpha; icon images carry it in each pixel's top byte (0 transparent,
// 255 opaque).
enum class PngAlpha { None, TopByte };

// The PNG file's bytes; nothing for an empty bitmap.
std::optional<std::string> EncodePng(const Bitmap& bitmap, PngAlpha alpha = PngAlpha::None);
bool WritePng(const Bitmap& bitmap, const std::string& path, PngAlpha alpha = PngAlpha::None);
// Any PNG libpng reads, converted to 8-bit RGB; alpha is dropped, or kept in the top
// byte (255 where the file has none).
std::optional<Bitmap> ReadPng(const std::string& path, PngAlpha alpha = PngAlpha::None);

}
