// The screen as a PNG file, as a script's `screenshot` and the end of a run write it.
#pragma once

#include "gdi/Bitmap.h"
#include "host/process/OutputFile.h"

#include <string>

namespace host {

// "-" writes to standard output; on failure false with the reason in *why ("nothing
// was shown" for a screen never drawn).
bool WriteScreenshot(
    const gdi::Bitmap& screen, const std::string& path, std::string* why, Links = Links::Follow);

}
