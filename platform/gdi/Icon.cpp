// Icons: the .ico loader (BMP-style images of 1 to 32 bits per pixel with their AND
// masks) and DrawIcon/DrawIconEx.
#include "gdi/Icon.h"

#include "base/HandleTable.h"
#include "gdi/internal/DeviceContext.h"
#include "gdi/internal/State.h"

#include <algorithm>
#include <optional>

namespace gdi {

namespace {

base::HandleTable<Icon>& icons() { return state().icons; }

// Little-endian reads from a byte span. A byte past the end reads as 0 instead of failing, so a
// caller that must tell missing data from zeros has to ask has() first.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> data)
        : m_data(data)
    {
    }
    bool has(size_t offset, size_t length) const
    {
        // Compares by subtraction because offset + length could wrap around; the first test keeps
        // the subtraction from going below zero.
        return offset <= m_data.size() && length <= m_data.size() - offset;
    }
    uint32_t u8(size_t at) const { return has(at, 1) ? m_data[at] : 0; }
    uint32_t u16(size_t at) const { return u8(at) | (u8(at + 1) << 8); }
    uint32_t u32(size_t at) const { return u16(at) | (u16(at + 2) << 16); }
    int32_t s32(size_t at) const { return static_cast<int32_t>(u32(at)); }

private:
    std::span<const uint8_t> m_data;
};

// What the directory says of an image. Size and depth serve only to choose one; decoding goes by
// the image's own header. The offset counts from the start of the file.
struct Entry {
    int width;
    int height;
    int bits;
    size_t offset;
    size_t size;
};

// Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, which take 4 words or 16 bytes.
size_t row_bytes(int width, int bits) { return ((size_t(width) * bits + 31) / 32) * 4; }

// Checks the header and the extent of palette, pixels and mask before it allocates or reads a
// pixel, and gives nothing if any of them does not fit.
std::optional<Icon> decode_image(std::span<const uint8_t> data, const Entry& entry)
{
    if (!Reader(data).has(entry.offset, entry.size))
        return std::nullopt;
    std::span<const uint8_t> image = data.subspan(entry.offset, entry.size);
    Reader r(image);
    uint32_t header = r.u32(0);
    int width = r.s32(4);
    int height = r.s32(8) / 2; // the XOR image and the AND mask are stacked
    int bits = r.u16(14);
    uint32_t compression = r.u32(16);
    uint32_t colors_used = r.u32(32);
    // A PNG image is turned away here as well, since its signature bytes read as a width far above
    // 256.
    if (header < 40 || !r.has(0, 40) || width <= 0 || height <= 0 || width > 256 || height > 256
        || compression != 0)
        return std::nullopt;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return std::nullopt;
    // A count of 0 means the full palette for the depth, 16 colours at 4 bits. Deeper images have
    // no palette to look up.
    size_t palette_count = bits <= 8 ? (colors_used ? colors_used : (1u << bits)) : 0;
    if (palette_count > 256)
        return std::nullopt;
    size_t palette_at = header;
    size_t pixels_at = palette_at + palette_count * 4;
    size_t xor_row = row_bytes(width, bits);
    size_t and_row = row_bytes(width, 1);
    size_t mask_at = pixels_at + xor_row * height;
    // The AND mask must be present at every depth, 32 bits included.
    if (!r.has(pixels_at, xor_row * height) || !r.has(mask_at, and_row * height))
        return std::nullopt;

    Icon icon;
    icon.color = Bitmap(width, height);
    icon.mask.assign(size_t(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        int source_row = height - 1 - y; // rows are stored bottom up
        size_t row_at = pixels_at + xor_row * source_row;
        for (int x = 0; x < width; ++x) {
            uint32_t b, g, red, a = 0;
            if (bits <= 8) {
                size_t bit = size_t(x) * bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 2 starts at bit 8,
                // so byte 1 is shifted by 4; x = 3 starts at bit 12, so the same byte is shifted
                // by 0.
                uint32_t index
                    = (r.u8(row_at + bit / 8) >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // A palette may be shorter than the depth allows, so an index beyond it rejects
                // the image.
                if (index >= palette_count)
                    return std::nullopt;
                size_t p = palette_at + index * 4;
                b = r.u8(p), g = r.u8(p + 1), red = r.u8(p + 2);
            } else {
                size_t p = row_at + size_t(x) * (bits / 8);
                b = r.u8(p), g = r.u8(p + 1), red = r.u8(p + 2);
                a = bits == 32 ? r.u8(p + 3) : 0;
            }
            icon.color.set_pixel(x, y, RGB(red, g, b) | (a << 24));
            // Set once any pixel has a nonzero alpha. A 32-bit image whose alpha is 0 throughout
            // is therefore drawn by its mask instead of vanishing.
            icon.has_alpha |= a != 0;
            size_t mask_byte = mask_at + and_row * source_row + x / 8;
            icon.mask[size_t(y) * width + x] = (r.u8(mask_byte) >> (7 - x % 8)) & 1;
        }
    }
    return icon;
}

// Resizes by taking the nearest source pixel up or to the left, for colour and mask alike, so no
// mixed colours arise. From 32 to 16 pixels, x = 5 takes column 10. Both target sizes must be
// positive.
Icon scaled(const Icon& icon, int cx, int cy)
{
    if (icon.color.width == cx && icon.color.height == cy)
        return icon;
    Icon out;
    out.has_alpha = icon.has_alpha;
    out.color = Bitmap(cx, cy);
    out.mask.assign(size_t(cx) * cy, 0);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            int sx = x * icon.color.width / cx, sy = y * icon.color.height / cy;
            out.color.set_pixel(x, y, icon.color.pixel(sx, sy));
            out.mask[size_t(y) * cx + x] = icon.mask[size_t(sy) * icon.color.width + sx];
        }
    return out;
}

// Exact size first (the deepest colour among those), else the nearest larger, else
// the largest.
std::optional<Entry> choose(const std::vector<Entry>& entries, int cx, int cy)
{
    auto better = [&](const Entry& a, const Entry& b) {
        auto rank = [&](const Entry& e) {
            bool exact = e.width == cx && e.height == cy;
            bool larger = e.width >= cx && e.height >= cy;
            long long area = 1LL * e.width * e.height;
            // Compared from left to right. The area is negated among the larger images so that the
            // smallest wins: of 16, 32 and 48, a request for 24 takes 32, and one for 64 takes 48.
            return std::tuple(exact, larger, larger ? -area : area, e.bits);
        };
        return rank(a) > rank(b);
    };
    if (entries.empty())
        return std::nullopt;
    // The comparison puts the better entry first, so the minimum is the best one.
    return *std::min_element(entries.begin(), entries.end(), better);
}

// The file's image directory; empty when the data is no icon file.
std::vector<Entry> directory(std::span<const uint8_t> ico)
{
    Reader r(ico);
    // An icon file starts with a zero word and then type 1; anything else gives an empty list.
    if (!r.has(0, 6) || r.u16(0) != 0 || r.u16(2) != 1)
        return {};
    size_t count = r.u16(4);
    if (!r.has(6, count * 16))
        return {};
    std::vector<Entry> entries;
    for (size_t i = 0; i < count; ++i) {
        size_t at = 6 + i * 16;
        // Width and height are single bytes in which 0 stands for 256.
        Entry e { int(r.u8(at) ? r.u8(at) : 256), int(r.u8(at + 1) ? r.u8(at + 1) : 256),
            int(r.u16(at + 6)), r.u32(at + 12), r.u32(at + 8) };
        entries.push_back(e);
    }
    return entries;
}

}

HICON CreateIconFromImage(Icon icon)
{
    // Drawing and scaling index the mask by pixel without a check, so it must have exactly one
    // entry for each.
    if (icon.color.width <= 0 || icon.mask.size() != size_t(icon.color.width) * icon.color.height)
        return nullptr;
    return reinterpret_cast<HICON>(icons().add(std::make_unique<Icon>(std::move(icon))));
}

const Icon* IconFromHandle(HICON hicon) { return icons().get(reinterpret_cast<uintptr_t>(hicon)); }

HICON CreateIconFromIcoFile(std::span<const uint8_t> ico, int cx, int cy)
{
    if (cx <= 0 || cy <= 0 || cx > 256 || cy > 256)
        return nullptr;
    std::vector<Entry> entries = directory(ico);
    // An image that does not decode is passed over for the next best one.
    while (std::optional<Entry> best = choose(entries, cx, cy)) {
        if (std::optional<Icon> icon = decode_image(ico, *best))
            return CreateIconFromImage(scaled(*icon, cx, cy));
        // Drops every entry that points at the same data, as it would fail again. At least the
        // chosen one goes each time, so the loop ends.
        std::erase_if(entries,
            [&](const Entry& e) { return e.offset == best->offset && e.size == best->size; });
    }
    return nullptr;
}

// Decodes the images in directory order at their own sizes and leaves out those that fail.
std::vector<Icon> IcoFileImages(std::span<const uint8_t> ico)
{
    std::vector<Icon> images;
    for (const Entry& entry : directory(ico))
        if (std::optional<Icon> icon = decode_image(ico, entry))
            images.push_back(std::move(*icon));
    return images;
}

}

using namespace gdi;

namespace {

// Mixes each channel by alpha, 127 rounding the division to nearest. For 200 over 100 at alpha
// 128, (25600 + 12700 + 127) / 255 gives 150. The top byte of the result is 0.
uint32_t blend(uint32_t src, uint32_t dest, uint32_t alpha)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t s = (src >> shift) & 0xFF, d = (dest >> shift) & 0xFF;
        out |= ((s * alpha + d * (255 - alpha) + 127) / 255) << shift;
    }
    return out;
}

}

BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth,
    UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw, UINT diFlags)
{
    (void)istepIfAniCur;
    (void)hbrFlickerFreeDraw;
    DeviceContext* context = dc(hdc);
    const Icon* source = IconFromHandle(hIcon);
    if (!context || !source || cxWidth < 0 || cyWidth < 0 || cxWidth > 4096 || cyWidth > 4096)
        return FALSE;
    // A size of 0 means 32 with DI_DEFAULTSIZE and the icon's own size without it.
    int cx = cxWidth ? cxWidth : (diFlags & DI_DEFAULTSIZE) ? 32 : source->color.width;
    int cy = cyWidth ? cyWidth : (diFlags & DI_DEFAULTSIZE) ? 32 : source->color.height;
    Icon icon = scaled(*source, cx, cy);
    bool use_mask = diFlags & DI_MASK;
    bool use_image = diFlags & DI_IMAGE;
    POINT at = context->to_target(POINT { xLeft, yTop });
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            // Added in 64 bits, since an origin near the limit would overflow an int. The
            // visibility test has to come before the target row is indexed.
            long long tx = 1LL * at.x + x, ty = 1LL * at.y + y;
            if (tx > INT32_MAX || ty > INT32_MAX || !context->visible(int(tx), int(ty)))
                continue;
            uint32_t& dest = context->target()->row(int(ty))[tx];
            uint32_t color = icon.color.pixel(x, y);
            bool transparent = icon.mask[size_t(y) * cx + x];
            // Alpha takes the place of the mask, so this case must be tested before the plain mask
            // and image one.
            if (use_image && icon.has_alpha && use_mask) {
                dest = blend(color & 0x00FFFFFF, dest, color >> 24);
            } else if (use_mask && use_image) {
                // The AND mask keeps the screen where set, then the image is XORed in.
                dest = ((transparent ? dest : 0) ^ color) & 0x00FFFFFF;
            } else if (use_mask) {
                // With the mask alone, the opaque part of the icon is painted black.
                dest = transparent ? dest : 0;
            } else if (use_image) {
                dest = color & 0x00FFFFFF;
            }
        }
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON hIcon)
{
    // Zero sizes without DI_DEFAULTSIZE draw the icon at its own size.
    return DrawIconEx(hdc, x, y, hIcon, 0, 0, 0, nullptr, DI_NORMAL);
}

BOOL DestroyIcon(HICON hIcon)
{
    return icons().remove(reinterpret_cast<uintptr_t>(hIcon)) != nullptr;
}
