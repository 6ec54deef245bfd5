// Build tool: glyph tables for the page, which draws text without FreeType. Each font is
// asked for as the program asks (a face, a height, a weight) and written with its
// metrics and every glyph of code page 1252 as this machine draws them.
//
//   glyph-tables OUT.cpp FACE:HEIGHT:WEIGHT[:italic]...
#include "base/CodePage1252.h"
#include "gdi/wingdi.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns font descriptions into C++ source holding their glyphs as arrays. For each one main parses
// it, selects the font into one shared DC and has write_font append the glyph arrays to one
// stream, while a row naming those arrays goes to another; the font's index ties the two together.
// Both streams stay in memory until every font has succeeded, so a failure before that leaves the
// output file untouched. The numbers in a description must be whole decimal texts: "-11" is taken,
// "12px" is not.
std::optional<long> number(std::string_view text)
{
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Splits at the colons, so "MS Sans Serif:-11:700:italic" gives four parts; a fourth part other
// than "italic" is refused. The face must be shorter than LF_FACESIZE to leave room for its
// terminator.
std::optional<LOGFONT> parse(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (size_t at = 0;;) {
        size_t colon = text.find(':', at);
        // For the last part colon is npos, and the huge length that results makes substr take the
        // rest of the text.
        parts.push_back(text.substr(at, colon - at));
        if (colon == std::string_view::npos)
            break;
        at = colon + 1;
    }
    if (parts.size() < 3 || parts.size() > 4 || parts[0].empty() || parts[0].size() >= LF_FACESIZE
        || (parts.size() == 4 && parts[3] != "italic"))
        return std::nullopt;
    auto height = number(parts[1]);
    auto weight = number(parts[2]);
    if (!height || !weight)
        return std::nullopt;
    LOGFONT lf {};
    lf.lfHeight = *height;
    lf.lfWeight = *weight;
    lf.lfItalic = parts.size() == 4;
    // No terminator is copied: the zeroed LOGFONT already holds it.
    std::memcpy(lf.lfFaceName, parts[0].data(), parts[0].size());
    return lf;
}

// Makes a C++ string literal, with a backslash put before each quote and backslash; other
// characters pass unchanged.
std::string quoted(const char* text)
{
    std::string out = "\"";
    for (const char* c = text; *c; ++c)
        out += *c == '"' || *c == '\\' ? std::string("\\") + *c : std::string(1, *c);
    return out + "\"";
}

// The values are written by position, so their order has to match the members they initialise in
// the generated table.
std::string metrics(const TEXTMETRIC& tm)
{
    std::ostringstream out;
    out << "{ " << tm.tmHeight << ", " << tm.tmAscent << ", " << tm.tmDescent << ", "
        << tm.tmInternalLeading << ", " << tm.tmExternalLeading << ", " << tm.tmAveCharWidth << ", "
        << tm.tmMaxCharWidth << ", " << tm.tmWeight << ", " << tm.tmOverhang << ", "
        << tm.tmDigitizedAspectX << ", " << tm.tmDigitizedAspectY;
    // These are bytes, which a stream would print as characters: 65 would come out as "A" without
    // the int.
    for (BYTE b : { tm.tmFirstChar, tm.tmLastChar, tm.tmDefaultChar, tm.tmBreakChar, tm.tmItalic,
             tm.tmUnderlined, tm.tmStruckOut, tm.tmPitchAndFamily, tm.tmCharSet })
        out << ", " << int(b);
    return out.str() + " }";
}

// The range of a signed 16-bit integer, -32768 to 32767. One value outside it makes write_font
// give up the font, not cut the value short.
bool fits(long value) { return value >= INT16_MIN && value <= INT16_MAX; }

// The glyphs of the DC's font and their rows as two arrays named after `index`; false
// when a glyph cannot be had or does not fit the table.
bool write_font(std::ostream& out, size_t index, HDC dc)
{
    // A FIXED holds its fraction first and then its whole part, so { 0, 1 } is 1.0.
    const MAT2 identity { { 0, 1 }, { 0, 0 }, { 0, 0 }, { 0, 1 } };
    std::ostringstream glyphs, words;
    size_t word_count = 0;
    for (UINT byte = 0; byte < 256; ++byte) {
        GLYPHMETRICS gm {};
        UINT character = base::cp1252_to_unicode(static_cast<uint8_t>(byte));
        // The first call, without a buffer, only asks for the size; the second fills the bits and
        // must report the same size.
        DWORD size = GetGlyphOutline(dc, character, GGO_BITMAP, &gm, 0, nullptr, &identity);
        std::vector<uint8_t> bits(size);
        if (size == GDI_ERROR
            || GetGlyphOutline(dc, character, GGO_BITMAP, &gm, size, bits.data(), &identity)
                != size)
            return false;
        for (long value : { long(gm.gmCellIncX), long(gm.gmptGlyphOrigin.x),
                 long(gm.gmptGlyphOrigin.y), long(gm.gmBlackBoxX), long(gm.gmBlackBoxY) })
            if (!fits(value))
                return false;
        // word_count is written before this glyph's rows are added, so it is the index of the
        // glyph's first word.
        glyphs << "    { " << gm.gmCellIncX << ", " << gm.gmptGlyphOrigin.x << ", "
               << gm.gmptGlyphOrigin.y << ", " << gm.gmBlackBoxX << ", " << gm.gmBlackBoxY << ", "
               << word_count << " },\n";
        // Each row as words of 64 pixels, bit x pixel x.
        size_t stride = (gm.gmBlackBoxX + 31) / 32 * 4;
        // Source rows are padded to four bytes. A glyph 70 pixels wide has a stride of 12 bytes
        // and takes two words a row, the second holding 6 pixels.
        for (UINT y = 0; y < gm.gmBlackBoxY; ++y)
            for (UINT first = 0; first < gm.gmBlackBoxX; first += 64, ++word_count) {
                // GDI keeps the leftmost pixel in a byte's highest bit, the table in the word's
                // lowest: a row byte of 0xA0, pixels 0 and 2, becomes the word 0x5.
                uint64_t word = 0;
                for (UINT x = first; x < std::min<UINT>(first + 64, gm.gmBlackBoxX); ++x)
                    if (bits[y * stride + x / 8] & (0x80 >> (x % 8)))
                        word |= uint64_t(1) << (x - first);
                words << "0x" << std::hex << word << std::dec << "u, ";
            }
        words << "\n";
    }
    out << "const TableGlyph glyphs" << index << "[256] = {\n" << glyphs.str() << "};\n";
    // C++ allows no empty array, so a font without any rows gets a single zero.
    out << "const uint64_t words" << index << "[] = {\n"
        << (word_count ? words.str() : "0,\n") << "};\n";
    return true;
}

}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: glyph-tables OUT.cpp FACE:HEIGHT:WEIGHT[:italic]...\n");
        return 2;
    }
    std::ostringstream fonts, tables;
    HDC dc = CreateCompatibleDC(nullptr);
    for (int i = 2; i < argc; ++i) {
        auto lf = parse(argv[i]);
        if (!lf) {
            std::fprintf(stderr, "glyph-tables: not FACE:HEIGHT:WEIGHT[:italic]: %s\n", argv[i]);
            return 2;
        }
        // The descriptions start at argv[2], so the first font owns glyphs0 and words0.
        size_t index = size_t(i - 2);
        HFONT font = CreateFontIndirect(&*lf);
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRIC tm {};
        // The old font is selected back whether or not this succeeds, since a font must not be
        // deleted while a DC holds it.
        bool made = GetTextMetrics(dc, &tm) && write_font(tables, index, dc);
        SelectObject(dc, old);
        DeleteObject(font);
        if (!made) {
            std::fprintf(stderr, "glyph-tables: this machine draws no %s\n", argv[i]);
            return 1;
        }
        fonts << "    { " << quoted(lf->lfFaceName) << ", " << lf->lfHeight << ", " << lf->lfWeight
              << ", " << (lf->lfItalic ? "true" : "false") << ", " << metrics(tm) << ", glyphs"
              << index << ", words" << index << " },\n";
    }
    DeleteDC(dc);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    // The arrays come before k_table_fonts because its rows refer to them by name. With no fonts
    // the table has one empty row and a count of 0.
    out << "// Made by glyph-tables from this machine's fonts; not to be edited.\n"
        << "#include \"gdi/internal/GlyphTable.h\"\n\nnamespace gdi {\n\nnamespace {\n\n"
        << tables.str() << "\n}\n\nconst TableFont k_table_fonts[] = {\n"
        << (argc > 2 ? fonts.str() : "    {},\n")
        << "};\nconst size_t k_table_font_count = " << argc - 2 << ";\n\n}\n";
    // Closing flushes the buffer, so a write that fails only then is still caught by the check
    // below, as is a failed open.
    out.close();
    if (!out) {
        std::fprintf(stderr, "glyph-tables: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
