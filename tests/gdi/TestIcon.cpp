// Icons: .ico images of 4 and 32 bits per pixel with their masks, picked by size and
// drawn with DrawIcon.
#include "support/Canvas.h"

#include "gdi/Icon.h"

#include <gtest/gtest.h>

#include <functional>

using namespace test;

namespace {

// Writes .ico file data the way resource compilers lay it out.
struct IcoImage {
    // Width and height alike; ico() stores it in one byte, so it must stay below 256.
    int size;
    int bits; // 4 or 32
    // Coordinates start at the top left. At 4 bits the result must be a kPalette entry, because
    // pixels are stored as an index found by exact match.
    std::function<COLORREF(int x, int y)> color;
    // When null, the alpha bytes are written as 0.
    std::function<uint8_t(int x, int y)> alpha; // 32 bpp only
    // Called for images of either depth, so it must be set; true sets the pixel's mask bit.
    std::function<bool(int x, int y)> transparent;
};

// The 16-colour palette of the classic 4-bpp icons (only the colours tests use).
const COLORREF kPalette[16] = { RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0),
    RGB(0, 0, 128), RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192), RGB(128, 128, 128),
    RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0), RGB(0, 0, 255), RGB(255, 0, 255),
    RGB(0, 255, 255), RGB(255, 255, 255) };

// Low byte first, as .ico data is little-endian; bits above the low 16 are dropped.
void put16(std::vector<uint8_t>& v, uint32_t x)
{
    v.push_back(x & 0xFF), v.push_back((x >> 8) & 0xFF);
}
void put32(std::vector<uint8_t>& v, uint32_t x) { put16(v, x & 0xFFFF), put16(v, x >> 16); }

// Builds one image in the order the format wants: a 40-byte header, the palette if there are 4
// bits per pixel, the colour rows, then the 1-bit mask rows.
std::vector<uint8_t> image_data(const IcoImage& image)
{
    std::vector<uint8_t> d;
    int n = image.size;
    // The height counts colour and mask rows together, so a 16x16 image says 32. These fields fill
    // 16 bytes and the six zeros below the other 24, making the 40 announced first.
    put32(d, 40), put32(d, n), put32(d, 2 * n), put16(d, 1), put16(d, image.bits);
    for (int i = 0; i < 6; ++i)
        put32(d, 0);
    if (image.bits == 4)
        for (COLORREF c : kPalette)
            d.push_back(GetBValue(c)), d.push_back(GetGValue(c)), d.push_back(GetRValue(c)),
                d.push_back(0);
    // Both kinds of row are padded to 4 bytes: 16 pixels at 4 bits take 8 bytes, their mask row
    // takes 2 rounded up to 4.
    size_t xor_row = ((size_t(n) * image.bits + 31) / 32) * 4;
    size_t and_row = ((size_t(n) + 31) / 32) * 4;
    // Rows are stored bottom up, so the last row is written first.
    for (int y = n - 1; y >= 0; --y) {
        std::vector<uint8_t> row(xor_row, 0);
        for (int x = 0; x < n; ++x) {
            COLORREF c = image.color(x, y);
            if (image.bits == 4) {
                uint8_t index
                    = uint8_t(std::find(std::begin(kPalette), std::end(kPalette), c) - kPalette);
                // Two pixels share a byte, the left one in the high half: index 9 at x 0 and 12 at
                // x 1 give 0x9C.
                row[x / 2] |= x % 2 ? index : index << 4;
            } else {
                row[x * 4] = GetBValue(c), row[x * 4 + 1] = GetGValue(c),
                        row[x * 4 + 2] = GetRValue(c);
                row[x * 4 + 3] = image.alpha ? image.alpha(x, y) : 0;
            }
        }
        d.insert(d.end(), row.begin(), row.end());
    }
    for (int y = n - 1; y >= 0; --y) {
        std::vector<uint8_t> row(and_row, 0);
        for (int x = 0; x < n; ++x)
            if (image.transparent(x, y))
                row[x / 8] |= 0x80 >> (x % 8);
        d.insert(d.end(), row.begin(), row.end());
    }
    return d;
}

// Lays out a 6-byte header, a 16-byte directory entry per image, then the image data in the same
// order.
std::vector<uint8_t> ico(const std::vector<IcoImage>& images)
{
    std::vector<uint8_t> out;
    put16(out, 0), put16(out, 1), put16(out, uint32_t(images.size()));
    std::vector<std::vector<uint8_t>> data;
    // Data begins right after the directory: at byte 38 for two images. Each entry then records
    // the running offset, which grows by the size of the image before it.
    size_t offset = 6 + 16 * images.size();
    for (const IcoImage& image : images) {
        data.push_back(image_data(image));
        out.push_back(uint8_t(image.size)), out.push_back(uint8_t(image.size));
        out.push_back(image.bits == 4 ? 16 : 0), out.push_back(0);
        put16(out, 1), put16(out, image.bits);
        put32(out, uint32_t(data.back().size())), put32(out, uint32_t(offset));
        offset += data.back().size();
    }
    for (auto& d : data)
        out.insert(out.end(), d.begin(), d.end());
    return out;
}

// A 4-bpp image: red left half, blue right half, the top row transparent (black in
// the image, except one white pixel, which inverts the screen as icons do).
IcoImage four_bit(int size, COLORREF left = RGB(255, 0, 0))
{
    // Captures by value, since the returned image keeps the function after size and left are gone.
    auto color = [=](int x, int y) {
        if (y == 0)
            return x == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0);
        return x < size / 2 ? left : RGB(0, 0, 255);
    };
    return { size, 4, color, nullptr, [](int, int y) { return y == 0; } };
}

TEST(Icon, FourBitImageDrawsThroughItsMask)
{
    std::vector<uint8_t> data = ico({ four_bit(16), four_bit(32) });
    HICON icon = gdi::CreateIconFromIcoFile(data, 32, 32);
    ASSERT_NE(icon, nullptr);
    Canvas canvas(40, 40, kGreen);
    EXPECT_TRUE(DrawIcon(canvas.dc(), 4, 4, icon));
    EXPECT_EQ(canvas.at(5, 4), kGreen); // masked row: the screen shows through
    // White XOR green (0, 255, 0) gives (255, 0, 255).
    EXPECT_EQ(canvas.at(4, 4), RGB(255, 0, 255)); // masked and white: inverted
    EXPECT_EQ(canvas.at(4, 5), kRed);
    EXPECT_EQ(canvas.at(35, 35), kBlue);
    EXPECT_EQ(canvas.at(36, 36), kGreen);
    // Half the width, 16 columns, by 31 rows, as the top row is masked.
    EXPECT_EQ(canvas.count(kRed), 16 * 31);
    EXPECT_EQ(canvas.count(kBlue), 16 * 31);
    EXPECT_TRUE(DestroyIcon(icon));
    // The first call ended the handle, so destroying or drawing it again must fail.
    EXPECT_FALSE(DestroyIcon(icon));
    EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, icon));
}

// Sizes 16 and 32 match exactly; 24 is taken from the larger image and 48 from the largest there
// is, and the result is scaled to the size asked for.
TEST(Icon, PicksTheImageOfTheAskedSize)
{
    // The 16x16 image is green on the left, the 32x32 one red: the colour tells which
    // image was chosen.
    std::vector<uint8_t> data = ico({ four_bit(32), four_bit(16, RGB(0, 255, 0)) });
    struct Case {
        int size;
        COLORREF left;
    } cases[] = { { 16, kGreen }, { 32, kRed }, { 24, kRed }, { 48, kRed } };
    for (const Case& c : cases) {
        HICON icon = gdi::CreateIconFromIcoFile(data, c.size, c.size);
        ASSERT_NE(icon, nullptr) << c.size;
        const gdi::Icon* loaded = gdi::IconFromHandle(icon);
        EXPECT_EQ(loaded->color.width, c.size);
        // Reads the bottom left pixel, well away from the black and white top row; the mask drops
        // the top byte, leaving the colour.
        EXPECT_EQ(loaded->color.pixel(0, c.size - 1) & 0xFFFFFF, c.left) << c.size;
        DestroyIcon(icon);
    }
}

// Columns 0 to 7 are opaque, 8 to 11 have alpha 128, and 12 to 15 have alpha 0 and are masked.
// White at 128 over black gives 128.
TEST(Icon, ThirtyTwoBitImageBlendsByAlpha)
{
    IcoImage image { 16, 32, [](int, int) { return RGB(255, 255, 255); },
        [](int x, int) -> uint8_t { return x < 8 ? 255
                                        : x < 12 ? 128
                                                 : 0; },
        [](int x, int) { return x >= 12; } };
    HICON icon = gdi::CreateIconFromIcoFile(ico({ image }), 16, 16);
    ASSERT_NE(icon, nullptr);
    Canvas canvas(16, 16, kBlack);
    DrawIcon(canvas.dc(), 0, 0, icon);
    EXPECT_EQ(canvas.at(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(canvas.at(9, 0), RGB(128, 128, 128));
    EXPECT_EQ(canvas.at(13, 0), kBlack);
    DestroyIcon(icon);
}

TEST(Icon, DrawIconExScalesAndClips)
{
    HICON icon = gdi::CreateIconFromIcoFile(ico({ four_bit(16) }), 16, 16);
    Canvas canvas(10, 10, kGreen);
    EXPECT_TRUE(DrawIconEx(canvas.dc(), 2, 2, icon, 8, 8, 0, nullptr, DI_NORMAL));
    // Scaled from 16 to 8, the icon still has one transparent row, which leaves 7 rows of 8
    // pixels.
    EXPECT_EQ(canvas.count(kRed) + canvas.count(kBlue), 8 * 7);
    // Partly outside the bitmap: only the visible part is drawn.
    EXPECT_TRUE(DrawIcon(canvas.dc(), -8, 5, icon));
    // The right and bottom edges would lie beyond INT_MAX; the call must still succeed.
    EXPECT_TRUE(DrawIcon(canvas.dc(), INT_MAX - 3, INT_MAX - 3, icon));
    // With the icon at x -8, y 5, this is its column 8, the first blue one, in row 1, just below
    // the masked row.
    EXPECT_EQ(canvas.at(0, 6), kBlue);
    // A width and height of 0 without DI_DEFAULTSIZE mean the icon's own size.
    EXPECT_TRUE(DrawIconEx(canvas.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_IMAGE));
    EXPECT_EQ(canvas.at(1, 0), kBlack); // without the mask the top row is drawn too
    EXPECT_FALSE(DrawIconEx(canvas.dc(), 0, 0, icon, -1, 4, 0, nullptr, DI_NORMAL));
    DestroyIcon(icon);
}

TEST(Icon, IcoFileImagesGivesEveryStoredImageUnscaled)
{
    std::vector<uint8_t> data = ico({ four_bit(32), four_bit(16, RGB(0, 255, 0)) });
    std::vector<gdi::Icon> images = gdi::IcoFileImages(data);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].color.width, 32);
    EXPECT_EQ(images[0].color.pixel(0, 31) & 0xFFFFFF, kRed);
    EXPECT_EQ(images[1].color.width, 16);
    EXPECT_EQ(images[1].color.pixel(0, 15) & 0xFFFFFF, kGreen);
    EXPECT_TRUE(images[1].mask[0]) << "the top row is transparent";
    // The mask has one entry per pixel, row by row, so index 16 starts the second row.
    EXPECT_FALSE(images[1].mask[16]);

    std::vector<uint8_t> broken_first = data;
    // The first image's header follows the directory at byte 38, and its bit count is 14 bytes in.
    // The unreadable image is left out while the other is still returned.
    broken_first[6 + 2 * 16 + 14] = 7; // the first image has 7 bits per pixel
    ASSERT_EQ(gdi::IcoFileImages(broken_first).size(), 1u);
    EXPECT_EQ(gdi::IcoFileImages(broken_first)[0].color.width, 16);
    EXPECT_TRUE(gdi::IcoFileImages({}).empty());
}

TEST(Icon, BadDataGivesNoIcon)
{
    std::vector<uint8_t> good = ico({ four_bit(16) });
    std::vector<std::vector<uint8_t>> bad = {
        {},
        std::vector<uint8_t>(good.begin(), good.begin() + 10),
        std::vector<uint8_t>(good.begin(), good.end() - 20),
    };
    std::vector<uint8_t> cursor = good;
    cursor[2] = 2; // a cursor file, not an icon
    bad.push_back(cursor);
    std::vector<uint8_t> wild_offset = good;
    // The entry's data offset is at bytes 18 to 21, low byte first; this makes it 0xFFFFFF, far
    // past the end of the data.
    wild_offset[18] = 0xFF, wild_offset[19] = 0xFF, wild_offset[20] = 0xFF;
    bad.push_back(wild_offset);
    std::vector<uint8_t> bits = good;
    bits[6 + 16 + 14] = 7; // 7 bits per pixel
    bad.push_back(bits);
    for (size_t i = 0; i < bad.size(); ++i)
        EXPECT_EQ(gdi::CreateIconFromIcoFile(bad[i], 16, 16), nullptr) << i;
    EXPECT_EQ(gdi::CreateIconFromIcoFile(good, 0, 16), nullptr);
    EXPECT_EQ(gdi::IconFromHandle(nullptr), nullptr);
}

}
