/*
 * Turns bitmaps into PNG bytes and PNG files back into bitmaps through libpng. Both directions
 * build a libpng struct pair, register a setjmp exit that frees it, and only then make calls that
 * can fail. Encoding packs one row at a time and collects the output in a string; decoding has
 * libpng convert the image to 8-bit RGB or RGBA and then packs the rows into pixels. Failures come
 * back as an empty optional.
 */
#include "gdi/Png.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace gdi {

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// A bad file is an ordinary failure here: report nothing, just leave through setjmp.
void on_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Warnings are dropped, and the image carries on through libpng.
void on_warning(png_structp, png_const_charp) { }

size_t channels_of(PngAlpha alpha) { return alpha == PngAlpha::TopByte ? 4 : 3; }

// One row of 0xAABBGGRR pixels as the file's R, G, B (and A) bytes.
void pack_row(const uint32_t* pixels, int width, PngAlpha alpha, png_byte* out)
{
    // The lowest byte goes out first: 0x00332211 becomes 0x11, 0x22, 0x33, and only a fourth
    // channel takes the top byte.
    const size_t channels = channels_of(alpha);
    for (int x = 0; x < width; ++x)
        for (size_t c = 0; c < channels; ++c)
            out[size_t(x) * channels + c] = (pixels[x] >> (8 * c)) & 0xFF;
}

// The io pointer is the string EncodePng hands to png_set_write_fn, so the output grows in call
// order.
void append_bytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), length);
}

// The bytes already sit in memory, so there is nothing to flush.
void no_flush(png_structp) { }

}

std::optional<std::string> EncodePng(const Bitmap& bitmap, PngAlpha alpha)
{
    if (bitmap.width <= 0 || bitmap.height <= 0)
        return std::nullopt;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info means that either creation failed, so one branch covers both.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return std::nullopt;
    }
    // Both buffers are built before setjmp, so a jump back skips no destructor and the early
    // return frees them.
    std::string bytes;
    std::vector<png_byte> row(size_t(bitmap.width) * channels_of(alpha));
    // libpng errors from here on land in this branch through on_error.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return std::nullopt;
    }
    png_set_write_fn(png, &bytes, append_bytes, no_flush);
    png_set_IHDR(png, info, bitmap.width, bitmap.height, 8,
        alpha == PngAlpha::TopByte ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Screens are mostly flat colour: each row against the one above, packed by runs, is a
    // fifth of the default's time for files about one and a half times its size.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.height; ++y) {
        pack_row(bitmap.row(y), bitmap.width, alpha, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

std::optional<Bitmap> ReadPng(const std::string& path, PngAlpha alpha)
{
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;
    // These eight bytes are consumed from the file, which is why png_set_sig_bytes must tell
    // libpng to start after them.
    png_byte signature[8];
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return std::nullopt;
    }
    // Everything libpng's error exit could skip over lives outside the setjmp scope.
    Bitmap bitmap;
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_bytep> pointers;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    png_init_io(png, file.get());
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    // The size is checked before any pixel memory is taken; at the limit, 16384 x 16384 pixels of
    // 4 bytes come to 1 GiB.
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    // Whatever the file holds becomes 8-bit RGB, or RGBA.
    const png_byte channels = alpha == PngAlpha::TopByte ? 4 : 3;
    // Expansion turns palette and low-depth grey images into 8-bit samples and transparency
    // entries into an alpha channel, so the strip below matters even for files without an alpha
    // channel of their own.
    png_set_expand(png);
    png_set_strip_16(png);
    if (channels == 4)
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    else
        png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    // Applies the conversions above to info; the channel count and row size read afterwards
    // describe the converted rows.
    png_read_update_info(png, info);
    if (png_get_channels(png, info) != channels) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    bitmap = Bitmap(static_cast<int>(width), static_cast<int>(height));
    // The row pointers lead into these vectors, so rows must not be resized until the image is
    // read.
    rows.assign(height, std::vector<png_byte>(png_get_rowbytes(png, info)));
    for (auto& r : rows)
        pointers.push_back(r.data());
    png_read_image(png, pointers.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    for (png_uint_32 y = 0; y < height; ++y)
        for (png_uint_32 x = 0; x < width; ++x) {
            // The reverse of pack_row: with three channels the top byte stays 0.
            uint32_t pixel = 0;
            for (png_byte c = 0; c < channels; ++c)
                pixel |= uint32_t(rows[y][x * channels + c]) << (8 * c);
            bitmap.set_pixel(int(x), int(y), pixel);
        }
    return bitmap;
}

}
