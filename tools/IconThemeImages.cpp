// Build tool: the icon theme's PNG images of an .ico file. Each size is made from the
// largest image of the file that divides it, every pixel repeated whole, so the pixel
// art stays crisp: no smoothing, no size that is not a whole multiple.
//
//   icon-theme-images FILE.ico NAME DIR SIZE...   writes DIR/SIZExSIZE/apps/NAME.png
#include "gdi/Icon.h"
#include "gdi/Png.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<std::vector<uint8_t>> read_file(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::optional<int> parse_size(const char* text)
{
    int size = 0;
    std::string_view view(text);
    auto [end, ec] = std::from_chars(view.data(), view.data() + view.size(), size);
    if (ec != std::errc() || end != view.data() + view.size() || size < 1 || size > 1024)
        return std::nullopt;
    return size;
}

// The largest square image whose side divides `size`.
const gdi::Icon* source_for(const std::vector<gdi::Icon>& images, int size)
{
    const gdi::Icon* best = nullptr;
    for (const gdi::Icon& image : images) {
        int side = image.color.width;
        if (side == image.color.height && size % side == 0 && (!best || side > best->color.width))
            best = &image;
    }
    return best;
}

// Alpha in the top byte: the image's own, or opaque except where the mask lets the
// screen through.
gdi::Bitmap enlarged(const gdi::Icon& icon, int size)
{
    const int factor = size / icon.color.width;
    gdi::Bitmap out(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int sx = x / factor, sy = y / factor;
            uint32_t pixel = icon.color.pixel(sx, sy);
            uint32_t alpha = icon.has_alpha                     ? pixel >> 24
                : icon.mask[size_t(sy) * icon.color.width + sx] ? 0
                                                                : 0xFF;
            out.set_pixel(x, y, alpha ? (pixel & 0x00FFFFFF) | (alpha << 24) : 0);
        }
    return out;
}

}

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s FILE.ico NAME DIR SIZE...\n", argv[0]);
        return 2;
    }
    std::optional<std::vector<uint8_t>> ico = read_file(argv[1]);
    std::vector<gdi::Icon> images = ico ? gdi::IcoFileImages(*ico) : std::vector<gdi::Icon>();
    if (images.empty()) {
        std::fprintf(stderr, "%s: no icon images in %s\n", argv[0], argv[1]);
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        std::optional<int> size = parse_size(argv[i]);
        if (!size) {
            std::fprintf(stderr, "%s: '%s' is not a size from 1 to 1024\n", argv[0], argv[i]);
            return 2;
        }
        const gdi::Icon* source = source_for(images, *size);
        if (!source) {
            std::fprintf(stderr, "%s: no image of %s divides size %s\n", argv[0], argv[1], argv[i]);
            return 1;
        }
        std::string side = std::to_string(*size);
        std::filesystem::path folder
            = std::filesystem::path(argv[3]) / (side + "x" + side) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::string path = (folder / (std::string(argv[2]) + ".png")).string();
        if (!gdi::WritePng(enlarged(*source, *size), path, gdi::PngAlpha::TopByte)) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    return 0;
}
