/*
 * Encodes the bitmap in memory first, so a failed encoding leaves any file at the path untouched.
 */
#include "gdi/Png.h"

#include <cstdio>
#include <memory>

namespace gdi {

bool WritePng(const Bitmap& bitmap, const std::string& path, PngAlpha alpha)
{
    auto bytes = EncodePng(bitmap, alpha);
    if (!bytes)
        return false;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file)
        return false;
    // Flushing here brings out late write errors, since the result of the closing deleter is
    // dropped.
    return std::fwrite(bytes->data(), 1, bytes->size(), file.get()) == bytes->size()
        && std::fflush(file.get()) == 0;
}

}
