// The build tool that makes the icon theme's images: each size from the icon's largest
// image that divides it, every source pixel a whole square, transparent where the mask
// lets the screen through; sizes no image divides and bad files fail.
#include "gdi/Icon.h"
#include "gdi/Png.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace {

// The folder is removed and not made again, so images from an earlier run cannot satisfy a check.
// The tests keep their logs beside it, not inside, because the shell's redirect does not create
// folders.
std::filesystem::path out_dir(const std::string& name)
{
    const char* dir = std::getenv("PRISMROW_TEST_OUT");
    std::filesystem::path path = std::filesystem::path(dir ? dir : "/tmp") / name;
    std::filesystem::remove_all(path);
    return path;
}

// The tool's exit status; its messages go to `log`.
int run_tool(const std::string& arguments, const std::filesystem::path& log)
{
    std::string command = std::string(PRISMROW_ICON_TOOL) + " " + arguments + " 2>" + log.string();
    int status = std::system(command.c_str());
    // -1 stands for a command that did not exit normally; no case expects it, so it fails the
    // comparison.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_text(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

TEST(IconThemeImages, EachSizeRepeatsEveryPixelOfTheLargestImageThatDividesIt)
{
    std::ifstream in(PRISMROW_ICON_FILE, std::ios::binary);
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> ico(
        (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<gdi::Icon> images = gdi::IcoFileImages(ico);
    // Gives a pointer into `images`, or null when no image has that width.
    auto image_of = [&](int side) -> const gdi::Icon* {
        for (const gdi::Icon& image : images)
            if (image.color.width == side)
                return &image;
        return nullptr;
    };
    ASSERT_TRUE(image_of(16) && image_of(32)) << "the icon has lost its 16 or 32 px image";

    std::filesystem::path dir = out_dir("icon-theme");
    ASSERT_EQ(
        run_tool(std::string(PRISMROW_ICON_FILE) + " app " + dir.string() + " 16 32 48 64 128 256",
            dir.string() + ".log"),
        0)
        << read_text(dir.string() + ".log");
    for (int size : { 16, 32, 48, 64, 128, 256 }) {
        SCOPED_TRACE(size);
        // 16 and 48 come from the 16 px image, the other sizes from the 32 px one. An icon that
        // gained a larger image, say 64 px, would need another choice here.
        const gdi::Icon& source = *image_of(size % 32 == 0 ? 32 : 16);
        const int side = source.color.width, factor = size / side;
        std::string side_text = std::to_string(size);
        std::optional<gdi::Bitmap> png
            = gdi::ReadPng((dir / (side_text + "x" + side_text) / "apps/app.png").string(),
                gdi::PngAlpha::TopByte);
        ASSERT_TRUE(png);
        ASSERT_EQ(png->width, size);
        ASSERT_EQ(png->height, size);
        int transparent = 0, wrong = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Each source pixel covers a square of `factor` pixels. At size 48 the factor is
                // 3, so output (5, 7) falls in source column 1, row 2, index 2 * 16 + 1 = 33.
                size_t at = size_t(y / factor) * side + x / factor;
                // A masked pixel must be 0 in colour as well as alpha; the others must be opaque,
                // whatever the source holds in its top byte.
                uint32_t expected
                    = source.mask[at] ? 0 : (source.color.pixels[at] & 0xFFFFFF) | 0xFF000000;
                transparent += source.mask[at];
                // Counted instead of checked one by one, so a bad 256 px image gives one failure
                // and not up to 65,536.
                wrong += png->pixel(x, y) != expected;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(transparent, 0) << "the mask was lost";
    }
}

// Status 1 goes with an icon that cannot serve the request, 2 with arguments that are wrong in
// themselves.
TEST(IconThemeImages, SizesNoImageDividesAndBadFilesFail)
{
    std::filesystem::path dir = out_dir("icon-theme-bad");
    std::filesystem::path log = dir.string() + ".log";
    struct Case {
        std::string arguments;
        int status;
        const char* said;
    };
    const std::string ico = PRISMROW_ICON_FILE;
    for (const Case& c :
        { Case { ico + " app " + dir.string() + " 16 20", 1, "divides size 20" },
            Case { ico + " app " + dir.string() + " 0", 2, "'0' is not a size" },
            Case { ico + " app " + dir.string() + " 2x", 2, "'2x' is not a size" },
            Case { dir.string() + "/missing.ico app " + dir.string() + " 16", 1, "no icon images" },
            Case { ico + " app " + dir.string(), 2, "usage" } }) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(run_tool(c.arguments, log), c.status);
        // The redirect truncates the log on each run, so the text found belongs to this case.
        EXPECT_NE(read_text(log).find(c.said), std::string::npos) << read_text(log);
    }
}

}
