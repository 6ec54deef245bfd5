/*
 * Encodes the whole PNG in memory before the path is touched, so a failed encoding writes nothing.
 */
#include "host/snapshot/Screenshot.h"

#include "gdi/Png.h"

namespace host {

bool WriteScreenshot(
    const gdi::Bitmap& screen, const std::string& path, std::string* why, Links links)
{
    auto png = gdi::EncodePng(screen);
    if (!png) {
        *why = "nothing was shown";
        return false;
    }
    return WriteOutput(path, *png, why, links);
}

}
