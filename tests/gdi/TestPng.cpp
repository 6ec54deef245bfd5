// PNG files: what is written reads back pixel for pixel; bad files read as nothing.
#include "gdi/Png.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Writes bitmaps to PNG files, reads them back and compares the pixels, with and without alpha in
// the top byte. The files go to the directory named by an environment variable, or else to the
// system's temporary one, which is created if needed. Failures are expected as a false or empty
// result, not as an exception. File names are fixed, so a later run writes over the files of an
// earlier one.
std::string out_path(const std::string& name)
{
    const char* dir = std::getenv("PRISMROW_TEST_OUT");
    // The string() call gives both branches a common type, std::string; a const char* and a path
    // made directly from it would otherwise meet here.
    std::filesystem::path path = dir ? dir : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(path);
    return (path / name).string();
}

// A small gradient, and a screen's worth of what screens hold: long runs of one colour,
// rows repeating the one above, a few lone pixels.
TEST(Png, RoundTripKeepsEveryPixel)
{
    gdi::Bitmap gradient(7, 5);
    // The mask keeps the blue value within a byte: at (6,4) the product 312 becomes 56.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            gradient.set_pixel(x, y, RGB(x * 30, y * 50, (x * y * 13) & 0xFF));
    gdi::Bitmap screen(444, 431, RGB(192, 192, 192));
    // Bands of 17 rows, one in three coloured: rows 17 to 33 are the first, dark blue for x = 21
    // to 399. Single black pixels break the runs, for example at (30,17), where 210 + 51 = 261 = 9
    // * 29.
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            if ((y / 17) % 3 == 1 && x > 20 && x < 400)
                screen.set_pixel(x, y, (x * 7 + y * 3) % 29 == 0 ? RGB(0, 0, 0) : RGB(0, 0, 128));
    for (const gdi::Bitmap* bitmap : { &gradient, &screen }) {
        // Both bitmaps use one name, so the second write must fully replace the first file.
        std::string path = out_path("roundtrip.png");
        ASSERT_TRUE(gdi::WritePng(*bitmap, path));
        std::optional<gdi::Bitmap> back = gdi::ReadPng(path);
        ASSERT_TRUE(back);
        EXPECT_TRUE(*back == *bitmap) << bitmap->width;
    }
}

TEST(Png, AlphaInTheTopByteRoundTripsAndOpaqueFilesReadAsOpaque)
{
    gdi::Bitmap bitmap(4, 3);
    // Alpha runs over 0, 85, 170 and 255. Colours under alpha 0 must survive too, which rules out
    // multiplying them by alpha. The cast comes before the shift because 255 << 24 does not fit a
    // signed int.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            bitmap.set_pixel(x, y, RGB(x * 60, y * 90, 7) | uint32_t(x * 85) << 24);
    std::string path = out_path("alpha.png");
    ASSERT_TRUE(gdi::WritePng(bitmap, path, gdi::PngAlpha::TopByte));
    EXPECT_EQ(gdi::ReadPng(path, gdi::PngAlpha::TopByte), bitmap);
    gdi::Bitmap colours = bitmap;
    for (uint32_t& pixel : colours.pixels)
        pixel &= 0x00FFFFFF;
    EXPECT_EQ(gdi::ReadPng(path), colours) << "alpha is dropped unless asked for";

    std::string opaque = out_path("opaque.png");
    ASSERT_TRUE(gdi::WritePng(colours, opaque));
    std::optional<gdi::Bitmap> back = gdi::ReadPng(opaque, gdi::PngAlpha::TopByte);
    ASSERT_TRUE(back);
    // A file written without alpha must read as fully opaque, 255 in the top byte, and not as 0,
    // which would mean transparent.
    for (size_t i = 0; i < back->pixels.size(); ++i)
        EXPECT_EQ(back->pixels[i], colours.pixels[i] | 0xFF000000) << i;
}

TEST(Png, BadInputFails)
{
    EXPECT_FALSE(gdi::WritePng(gdi::Bitmap(), out_path("empty.png")));
    EXPECT_FALSE(gdi::WritePng(gdi::Bitmap(2, 2), "/nonexistent-dir/x.png"));
    EXPECT_FALSE(gdi::ReadPng("/nonexistent-dir/x.png"));
    std::string junk = out_path("junk.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // ReadPng opens the file.
    std::ofstream(junk) << "not a png at all";
    EXPECT_FALSE(gdi::ReadPng(junk));

    // A real header followed by nothing: libpng's error must not escape.
    gdi::Bitmap bitmap(30, 30, RGB(1, 2, 3));
    std::string whole = out_path("whole.png");
    ASSERT_TRUE(gdi::WritePng(bitmap, whole));
    std::string truncated = out_path("truncated.png");
    // Without the overwrite option copy_file fails when an earlier run has left the target behind.
    std::filesystem::copy_file(whole, truncated, std::filesystem::copy_options::overwrite_existing);
    // The PNG signature and header chunk take 8 + 25 = 33 bytes, so 40 keeps them whole and cuts
    // into the next chunk.
    std::filesystem::resize_file(truncated, 40);
    EXPECT_FALSE(gdi::ReadPng(truncated));
}

}
