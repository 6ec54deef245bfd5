/*
 * Compares pictures exactly and leaves evidence on disk when they differ. MatchesReference either
 * writes the reference, when rebaselining, or reads it and hands both pictures to SamePicture.
 * That one saves the actual picture and a difference picture first, because its message quotes
 * their paths. Equal pictures write nothing.
 */
#include "Reference.h"

#include "gdi/Png.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace e2e {

namespace {

std::string hex(uint32_t color)
{
    // Six digits at least, so 255 becomes 0x0000FF; even eight digits fit the buffer.
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", color);
    return text;
}

// Writes a picture to the tests' output folder; its path.
std::string write_output(const gdi::Bitmap& picture, const std::string& file)
{
    std::filesystem::path out = PRISMROW_E2E_OUT;
    std::filesystem::create_directories(out);
    std::string path = (out / file).string();
    gdi::WritePng(picture, path);
    return path;
}

bool rebaselining()
{
    // Only the exact value 1 counts; unset, empty or "true" leaves the references alone.
    const char* value = std::getenv("PRISMROW_REBASELINE");
    return value && std::string(value) == "1";
}

}

gdi::Bitmap DifferencePicture(const gdi::Bitmap& reference, const gdi::Bitmap& actual)
{
    // Takes the larger of each dimension: 100x50 against 80x60 gives 100x60.
    int width = std::max(reference.width, actual.width);
    int height = std::max(reference.height, actual.height);
    gdi::Bitmap out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint32_t was = reference.pixel(x, y), now = actual.pixel(x, y);
            if (was != now) {
                out.set_pixel(x, y, 0x0000FF);
                continue;
            }
            // Each channel becomes a third of itself plus 170, so 0 gives 170, 90 gives 200 and
            // 255 gives exactly 255. No channel can carry into the next, and the faded copy stays
            // light enough for the red to stand out.
            uint32_t faded = 0;
            for (int shift : { 0, 8, 16 })
                faded |= (((was >> shift) & 0xFF) / 3 + 0xAA) << shift;
            out.set_pixel(x, y, faded);
        }
    return out;
}

testing::AssertionResult MatchesReference(const gdi::Bitmap& actual, const std::string& name)
{
    std::filesystem::path reference_path
        = std::filesystem::path(PRISMROW_E2E_REFERENCE) / (name + ".png");
    if (rebaselining()) {
        // Made from the file's parent, so a name that contains a subfolder works too.
        std::filesystem::create_directories(reference_path.parent_path());
        if (!gdi::WritePng(actual, reference_path.string()))
            return testing::AssertionFailure() << "cannot write " << reference_path;
        // Nothing is compared in this mode; the new picture simply becomes the reference.
        return testing::AssertionSuccess() << "wrote " << reference_path;
    }
    std::optional<gdi::Bitmap> reference = gdi::ReadPng(reference_path.string());
    if (!reference) {
        // The picture is saved here as well, so a new test's first result can be looked at before
        // it is accepted.
        std::string actual_path = write_output(actual, name + ".actual.png");
        return testing::AssertionFailure()
            << "no reference " << reference_path
            << " (scripts/rebaseline makes it); the picture is in " << actual_path;
    }
    return SamePicture(*reference, actual, name, "its reference");
}

testing::AssertionResult SamePicture(const gdi::Bitmap& expected, const gdi::Bitmap& actual,
    const std::string& name, const std::string& what)
{
    if (expected == actual)
        return testing::AssertionSuccess();
    std::string actual_path = write_output(actual, name + ".actual.png");
    std::string diff_path = write_output(DifferencePicture(expected, actual), name + ".diff.png");
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << name << " differs from " << what;
    // Pictures of different sizes are reported by size alone; the search for a pixel below relies
    // on both having the same bounds.
    if (expected.width != actual.width || expected.height != actual.height) {
        failure << ": " << actual.width << "x" << actual.height << " against " << expected.width
                << "x" << expected.height;
    } else {
        // Goes row by row from the top, so the first difference is the topmost, then the leftmost.
        // found ends both loops, keeping the message to one pixel.
        for (int y = 0, found = 0; y < actual.height && !found; ++y)
            for (int x = 0; x < actual.width && !found; ++x)
                if (actual.pixel(x, y) != expected.pixel(x, y)) {
                    failure << ": first at (" << x << "," << y << "), " << hex(actual.pixel(x, y))
                            << " where " << what << " has " << hex(expected.pixel(x, y));
                    found = 1;
                }
    }
    return failure << "; see " << actual_path << " and " << diff_path;
}

}
