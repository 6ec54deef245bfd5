// The application's resources: both dialog templates control by control, the string
// table, the icon group and the version resource.
#include "res/resource.h"

#include "gdi/Icon.h"
#include "gdi/wingdi.h"
#include "user/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>

namespace {

// Compares the application's built-in resources field by field with values written out here. Each
// Item is one expected dialog control, and expect_items walks a table of them in step with the
// template, so the order of the rows counts. Resources are looked up with a null instance, which
// stands for the application's own module. The tests share only constant tables and do not depend
// on one another's order.
struct Item {
    // The value -1 occurs on many static controls, so rows are matched by position and not by id.
    int id;
    const char* className;
    // Null leaves out both text checks, for a control that names its content by number.
    const char* text;
    // Dialog units, which scale with the dialog's font, and not pixels.
    short x, y, cx, cy;
    // Compared as a whole word, so a single lost or added flag fails the test.
    DWORD style;
};

// The main dialog's controls in template order, with their full style values.
const Item kMainItems[] = {
    { 1000, "SysListView32", "List1", 5, 5, 280, 90, 0x50810409 },
    { 1001, "BUTTON", "set", 215, 165, 70, 14, 0x50010000 },
    { 1002, "EDIT", "", 25, 135, 40, 14, 0x50810080 },
    { 1006, "EDIT", "", 25, 120, 40, 14, 0x50810080 },
    { 1007, "COMBOBOX", "", 110, 135, 100, 60, 0x50210003 },
    { 1008, "COMBOBOX", "", 110, 120, 100, 60, 0x50210003 },
    { -1, "STATIC", "Item", 5, 123, 14, 8, 0x50020000 },
    { -1, "STATIC", "Sub", 5, 138, 14, 8, 0x50020000 },
    { -1, "STATIC", "BackGND", 75, 123, 34, 8, 0x50020000 },
    { -1, "STATIC", "TextCol", 75, 137, 25, 8, 0x50020000 },
    { 1009, "EDIT", "", 40, 200, 40, 14, 0x50810080 },
    { -1, "STATIC", "Item", 20, 201, 14, 8, 0x50020000 },
    { 1010, "EDIT", "", 135, 200, 50, 14, 0x50810080 },
    { 1011, "EDIT", "", 185, 200, 50, 14, 0x50810080 },
    { 1012, "EDIT", "", 235, 200, 50, 14, 0x50810080 },
    { -1, "STATIC", "Text:", 115, 202, 17, 8, 0x50020000 },
    { 1013, "BUTTON", "insert", 115, 219, 170, 14, 0x50010000 },
    { 1014, "BUTTON", "delete", 20, 219, 60, 14, 0x50010000 },
    { -1, "STATIC", "", 5, 190, 280, 1, 0x50000007 },
    { 1015, "BUTTON", "normal", 25, 170, 37, 10, 0x50030009 },
    { 1016, "BUTTON", "select", 65, 170, 35, 10, 0x50000009 },
    { 1017, "BUTTON", "focus", 102, 170, 33, 10, 0x50000009 },
    { 1018, "EDIT", "", 165, 165, 40, 14, 0x50810080 },
    { -1, "STATIC", "Item", 148, 168, 14, 8, 0x50020000 },
    { -1, "STATIC", "", 5, 155, 280, 1, 0x50000007 },
    { 1003, "BUTTON", "color + text", 215, 137, 70, 10, 0x50010000 },
    { -1, "STATIC", "", 100, 190, 1, 45, 0x50000007 },
    { -1, "STATIC", "", 5, 110, 280, 1, 0x50000007 },
    { 1019, "EDIT", "", 235, 120, 50, 14, 0x50810080 },
    { -1, "STATIC", "Text:", 215, 123, 17, 8, 0x50020000 },
    { 1020, "BUTTON", "big dotted Focus", 5, 95, 69, 10, 0x50010003 },
    { 1021, "BUTTON", "with rect", 115, 95, 43, 10, 0x50010003 },
    { 1022, "BUTTON", "vert. lines", 200, 95, 46, 10, 0x50010003 },
};

// The icon's text is null here; AboutBoxTemplate checks its number separately.
const Item kAboutItems[] = {
    { -1, "STATIC", nullptr, 11, 17, 20, 20, 0x50000003 },
    { -1, "STATIC", "Prismrow, Version 1.0", 40, 10, 119, 8, 0x50020080 },
    { 1, "BUTTON", "OK", 178, 7, 32, 14, 0x50030001 },
};

void expect_items(const user::DialogTemplate& dialog, std::span<const Item> expected)
{
    // Asserted first because the loop indexes dialog.items by the expected length. A mismatch ends
    // only this helper, and the calling test goes on with its next line.
    ASSERT_EQ(dialog.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++) {
        const user::DialogItemTemplate& actual = dialog.items[i];
        const Item& want = expected[i];
        // Counts from 1, so a failure at i = 0 is reported as control #1.
        SCOPED_TRACE("control #" + std::to_string(i + 1));
        EXPECT_EQ(actual.id, want.id);
        EXPECT_STREQ(actual.className, want.className);
        if (want.text) {
            EXPECT_STREQ(actual.text, want.text);
        }
        EXPECT_EQ(actual.x, want.x);
        EXPECT_EQ(actual.y, want.y);
        EXPECT_EQ(actual.cx, want.cx);
        EXPECT_EQ(actual.cy, want.cy);
        EXPECT_EQ(actual.style, want.style) << std::hex << actual.style;
        EXPECT_EQ(actual.exStyle, 0u);
        EXPECT_EQ(actual.helpId, 0u);
        // A caption is either text or a resource number, so where text is expected the number must
        // be 0.
        if (want.text) {
            EXPECT_EQ(actual.textOrdinal, 0);
        }
    }
}

TEST(Resources, MainDialogTemplate)
{
    const user::DialogTemplate* dialog = user::FindDialogTemplate(nullptr, IDD_PRISMROW_DIALOG);
    ASSERT_NE(dialog, nullptr);
    // Pins the number behind the symbol: a changed header fails here even if the lookup still
    // finds a dialog.
    EXPECT_EQ(IDD_PRISMROW_DIALOG, 102);
    // The extended template form is the one with room for help ids, font weight, italic and
    // character set; the about box uses the plain form.
    EXPECT_TRUE(dialog->extended);
    EXPECT_STREQ(dialog->caption, "Prismrow");
    EXPECT_EQ(dialog->x, 0);
    EXPECT_EQ(dialog->y, 0);
    EXPECT_EQ(dialog->cx, 292);
    EXPECT_EQ(dialog->cy, 250);
    EXPECT_EQ(dialog->style, 0x90C800C0u);
    EXPECT_EQ(dialog->exStyle, 0x00040000u);
    EXPECT_EQ(dialog->helpId, 0u);
    EXPECT_EQ(dialog->menu, nullptr);
    EXPECT_EQ(dialog->windowClass, nullptr);
    EXPECT_STREQ(dialog->typeface, "MS Sans Serif");
    EXPECT_EQ(dialog->pointSize, 8);
    EXPECT_EQ(dialog->weight, 0);
    EXPECT_EQ(dialog->italic, 0);
    EXPECT_EQ(dialog->charset, 1);
    expect_items(*dialog, kMainItems);
}

TEST(Resources, AboutBoxTemplate)
{
    const user::DialogTemplate* dialog = user::FindDialogTemplate(nullptr, IDD_ABOUTBOX);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(IDD_ABOUTBOX, 100);
    EXPECT_FALSE(dialog->extended);
    EXPECT_STREQ(dialog->caption, "Info über Prismrow");
    EXPECT_EQ(dialog->cx, 217);
    EXPECT_EQ(dialog->cy, 55);
    EXPECT_EQ(dialog->style, 0x80C800C0u);
    EXPECT_EQ(dialog->exStyle, 0u);
    EXPECT_STREQ(dialog->typeface, "MS Sans Serif");
    EXPECT_EQ(dialog->pointSize, 8);
    expect_items(*dialog, kAboutItems);
    // The icon control names icon group 128 by its number in place of a caption.
    EXPECT_EQ(dialog->items[0].textOrdinal, 128);
}

// The texts are UTF-8, the platform's code page: "ü" is two bytes.
TEST(Resources, SystemMenuStringIsUtf8)
{
    char buffer[64] = {};
    // The returned length leaves out the terminating null and counts bytes, so it can be compared
    // with strlen.
    int length = LoadString(nullptr, IDS_ABOUTBOX, buffer, sizeof buffer);
    // The literal is split after \xBC because a hex escape swallows every hex digit that follows:
    // the "be" of "ber" would become part of the number.
    const char expected[] = "Inf&o \xC3\xBC"
                            "ber Prismrow...";
    EXPECT_EQ(length, static_cast<int>(std::strlen(expected)));
    EXPECT_STREQ(buffer, expected);
}

TEST(Resources, IconGroupHoldsBothSizesWithMasks)
{
    const user::IconGroupResource* group = user::FindIconGroup(nullptr, IDR_MAINFRAME);
    ASSERT_NE(group, nullptr);
    std::span<const uint8_t> ico = group->icoFile;
    // The 6-byte file header and two 16-byte directory entries make 38 bytes, which must exist
    // before the lambdas below index into them.
    ASSERT_GE(ico.size(), 6u + 2 * 16);
    // Icon files are little-endian: the bytes 01 00 read as 1, and 00 01 as 256.
    auto word = [&](size_t at) { return ico[at] | ico[at + 1] << 8; };
    // Both halves are made unsigned before they are joined, so a high half of 0x8000 or more does
    // not turn the value negative.
    auto dword = [&](size_t at) { return uint32_t(word(at)) | uint32_t(word(at + 2)) << 16; };
    EXPECT_EQ(word(0), 0); // reserved
    EXPECT_EQ(word(2), 1); // icon
    ASSERT_EQ(word(4), 2);
    const int sizes[] = { 32, 16 };
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(sizes[i]);
        // The entries follow the file header: the first starts at byte 6, the second at byte 22.
        size_t entry = 6 + 16 * i;
        EXPECT_EQ(ico[entry], sizes[i]);
        EXPECT_EQ(ico[entry + 1], sizes[i]);
        EXPECT_EQ(ico[entry + 2], 16); // colours
        EXPECT_EQ(word(entry + 4), 1); // planes
        EXPECT_EQ(word(entry + 6), 4); // bits per pixel
        uint32_t bytes = dword(entry + 8), offset = dword(entry + 12);
        // The image must lie inside the file before its header is read through offset.
        ASSERT_LE(offset + bytes, ico.size());
        // Header, 16 palette entries, 4-bpp colour rows and 1-bpp mask rows, each
        // padded to four bytes.
        uint32_t n = sizes[i];
        // Bits are rounded up to whole 32-bit units. For n = 32 a colour row has 128 bits and
        // takes 16 bytes, and a mask row takes 4. For n = 16 a colour row takes 8 bytes, and the 2
        // bytes of mask are padded to 4.
        uint32_t colorRow = (n * 4 + 31) / 32 * 4, maskRow = (n + 31) / 32 * 4;
        // For n = 32 this is 40 + 64 + 512 + 128 = 744 bytes, for n = 16 it is 40 + 64 + 128 + 64
        // = 296.
        EXPECT_EQ(bytes, 40 + 16 * 4 + n * colorRow + n * maskRow);
        // The image opens with a 40-byte bitmap header, so it is stored as a bitmap and not as a
        // PNG, which icon files may also hold.
        EXPECT_EQ(dword(offset), 40u);
        EXPECT_EQ(dword(offset + 8), 2 * n); // colour image and mask
        // The bit count in the bitmap header has to agree with the one in the directory entry.
        EXPECT_EQ(word(offset + 14), 4);

        HICON icon = gdi::CreateIconFromIcoFile(ico, n, n);
        ASSERT_NE(icon, nullptr);
        const gdi::Icon* image = gdi::IconFromHandle(icon);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->color.width, static_cast<int>(n));
        EXPECT_EQ(image->color.height, static_cast<int>(n));
        // A picture with a transparent margin and more than one colour.
        size_t transparent = 0;
        for (uint8_t bit : image->mask)
            transparent += bit != 0;
        EXPECT_GT(transparent, 0u);
        // Fewer than half the pixels may be transparent: under 512 of 1024 at size 32, under 128
        // of 256 at size 16.
        EXPECT_LT(transparent, n * n / 2);
        DestroyIcon(icon);
    }
}

TEST(Resources, VersionResource)
{
    const user::VersionResource* version = user::FindVersion(nullptr);
    ASSERT_NE(version, nullptr);
    // Each value packs two 16-bit parts. 0x00010000 is 1 and 0, and the lower half 0x00000001 is 0
    // and 1, which together give the "1, 0, 0, 1" of the strings below.
    EXPECT_EQ(version->fileVersionMS, 0x00010000u);
    EXPECT_EQ(version->fileVersionLS, 0x00000001u);
    EXPECT_EQ(version->productVersionMS, 0x00010000u);
    EXPECT_EQ(version->productVersionLS, 0x00000001u);
    EXPECT_EQ(version->fileFlagsMask, 0x3Fu);
    EXPECT_EQ(version->fileFlags, 0u);
    EXPECT_EQ(version->fileOS, 4u);
    EXPECT_EQ(version->fileType, 1u);
    EXPECT_EQ(version->fileSubtype, 0u);
    EXPECT_EQ(version->fileDateMS, 0u);
    EXPECT_EQ(version->fileDateLS, 0u);
    // The block's name is the language and the code page in hex, 0407 and 04B0, so it has to match
    // the two translation fields that follow.
    EXPECT_STREQ(version->stringBlock, "040704B0");
    EXPECT_EQ(version->translationLanguage, 0x0407);
    EXPECT_EQ(version->translationCodePage, 0x04B0);
    const std::pair<const char*, const char*> strings[] = {
        { "CompanyName", "" },
        { "FileDescription", "Prismrow MFC Application" },
        { "FileVersion", "1, 0, 0, 1" },
        { "InternalName", "Prismrow" },
        { "LegalTrademarks", "" },
        { "OriginalFilename", "Prismrow.EXE" },
        { "ProductName", "Prismrow Application" },
        { "ProductVersion", "1, 0, 0, 1" },
    };
    // The loop indexes by the expected count, so the sizes must agree first. The strings are also
    // compared in order.
    ASSERT_EQ(version->strings.size(), std::size(strings));
    for (size_t i = 0; i < std::size(strings); i++) {
        EXPECT_STREQ(version->strings[i].key, strings[i].first);
        EXPECT_STREQ(version->strings[i].value, strings[i].second);
    }
}

TEST(Resources, TheApplicationsModuleIsGerman)
{
    const user::ResourceModule* module = user::ModuleFromInstance(nullptr);
    ASSERT_NE(module, nullptr);
    // The language id of German as used in Germany, the same as in the version resource.
    EXPECT_EQ(module->language, 0x0407);
    EXPECT_STREQ(module->name, "Prismrow.EXE");
}

}
