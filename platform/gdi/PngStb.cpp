// The page's PNG files through stb's encoder and decoder (Debian's libstb-dev): the
// page has no libpng. The pixels are the same; only the bytes of the files differ.
#include "gdi/Png.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace gdi {

namespace {

int channels_of(PngAlpha alpha) { return alpha == PngAlpha::TopByte ? 4 : 3; }

// stb passes back the context pointer given to stbi_write_png_to_func, here the string that
// gathers the file.
void append_bytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

}

std::optional<std::string> EncodePng(const Bitmap& bitmap, PngAlpha alpha)
{
    if (bitmap.width <= 0 || bitmap.height <= 0)
        return std::nullopt;
    const int channels = channels_of(alpha);
    // 0xAABBGGRR pixels as the file's R, G, B (and A) bytes.
    std::vector<unsigned char> bytes(bitmap.pixels.size() * size_t(channels));
    // Pixels are taken by index across the whole image, with no padding between rows, which
    // matches the stride of width * channels given to stb.
    for (size_t i = 0; i < bitmap.pixels.size(); ++i)
        for (int c = 0; c < channels; ++c)
            bytes[i * size_t(channels) + size_t(c)] = (bitmap.pixels[i] >> (8 * c)) & 0xFF;
    std::string png;
    if (!stbi_write_png_to_func(append_bytes, &png, bitmap.width, bitmap.height, channels,
            bytes.data(), bitmap.width * channels))
        return std::nullopt;
    return png;
}

std::optional<Bitmap> ReadPng(const std::string& path, PngAlpha alpha)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> file(std::istreambuf_iterator<char>(in), {});
    // Reading through stream buffer iterators leaves the stream's state alone, so !in here reports
    // a failed open. stb takes the length as an int, hence the upper limit.
    if (!in || file.empty() || file.size() > INT32_MAX)
        return std::nullopt;
    const int channels = channels_of(alpha);
    int width = 0, height = 0, in_file = 0;
    // Asking for a fixed channel count makes stb convert whatever the file holds; in_file only
    // receives the file's own count. The buffer belongs to stb and goes back through
    // stbi_image_free.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load_from_memory(file.data(), int(file.size()), &width, &height, &in_file, channels),
        stbi_image_free);
    // The same size limit as in the libpng reader, applied here after decoding.
    if (!pixels || width > 16384 || height > 16384)
        return std::nullopt;
    Bitmap bitmap(width, height);
    for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
        // Bytes 0x11, 0x22, 0x33 become 0x00332211; a fourth byte would fill the top.
        uint32_t pixel = 0;
        for (int c = 0; c < channels; ++c)
            pixel |= uint32_t(pixels.get()[i * size_t(channels) + size_t(c)]) << (8 * c);
        bitmap.pixels[i] = pixel;
    }
    return bitmap;
}

}
