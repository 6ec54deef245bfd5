// Developer tool: lines of text in the dialog face, black on white, each pixel a square of
// the given scale, for a person to look at the face's letters. "&" underlines the next
// character, as in the program's labels.
//
//   face-sample [--bold] [--scale N] OUT.png LINE...   (LINE in UTF-8)
#include "base/Utf8.h"
#include "gdi/Png.h"
#include "gdi/Surface.h"
#include "gdi/wingdi.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Draws the given lines of text into a bitmap through GDI calls, enlarges it and writes it as a
// PNG. Control runs from parse to draw to scaled to WritePng, and main stops at the first failure:
// status 2 for a bad command line, 1 when the image cannot be written. Enlarging happens after
// drawing, so the scale never affects which glyphs the font gives.
constexpr int kMargin = 2;
// Measuring and drawing share these flags, so the measured width is that of the text drawn.
// Without DT_NOPREFIX a single "&" is a prefix and "&&" draws one ampersand.
constexpr UINT kFormat = DT_SINGLELINE | DT_NOCLIP;

struct Options {
    bool bold = false;
    int scale = 4;
    std::string out;
    std::vector<std::string> lines;
};

// The whole text must be the number: "4" gives 4, while "4x", an empty text and "33" give nothing.
std::optional<int> parse_scale(std::string_view text)
{
    int scale = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), scale);
    if (ec != std::errc() || end != text.data() + text.size() || scale < 1 || scale > 32)
        return std::nullopt;
    return scale;
}

// Nothing, after a message, for a bad command line.
std::optional<Options> parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--bold") {
            options.bold = true;
        } else if (argument == "--scale" && i + 1 < argc) {
            std::optional<int> scale = parse_scale(argv[++i]);
            if (!scale) {
                std::fprintf(stderr, "face-sample: the scale is a whole number 1..32\n");
                return std::nullopt;
            }
            options.scale = *scale;
        } else if (options.out.empty()) {
            // The first argument that is no option is the output path and later ones are lines, so
            // options may stand anywhere among them.
            options.out = argument;
        } else {
            if (base::first_malformed_utf8(argument) != std::string_view::npos) {
                std::fprintf(stderr, "face-sample: not UTF-8: %s\n", argv[i]);
                return std::nullopt;
            }
            options.lines.emplace_back(argument);
        }
    }
    if (options.out.empty() || options.lines.empty()) {
        std::fprintf(stderr, "usage: face-sample [--bold] [--scale N] OUT.png LINE...\n");
        return std::nullopt;
    }
    return options;
}

// The lines drawn one below the other at one pixel a pixel.
gdi::Bitmap draw(const Options& options)
{
    // A negative height asks for the character height without internal leading, here 11 pixels,
    // not the cell height.
    HFONT font = CreateFont(-11, 0, 0, 0, options.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
        ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    // The final size is not known until the text is measured. One pixel is enough here, since
    // DT_CALCRECT fills in the box and draws nothing.
    gdi::Bitmap measure(1, 1);
    HDC dc = gdi::CreateSurfaceDC(&measure, {}, gdi::Region());
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    int width = 0;
    for (const std::string& line : options.lines) {
        RECT box {};
        DrawText(dc, line.data(), int(line.size()), &box, kFormat | DT_CALCRECT);
        width = std::max<int>(width, box.right);
    }
    // The font is deselected before its DC goes, and kept for the drawing pass below.
    SelectObject(dc, old);
    DeleteDC(dc);

    int height = int(options.lines.size()) * tm.tmHeight;
    // A widest line of 40 pixels and two lines of height 13 give a bitmap of 44 by 30.
    gdi::Bitmap bitmap(width + 2 * kMargin, height + 2 * kMargin);
    RECT all { 0, 0, bitmap.width, bitmap.height };
    dc = gdi::CreateSurfaceDC(&bitmap, {}, gdi::Region(all));
    old = SelectObject(dc, font);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; i < options.lines.size(); ++i) {
        RECT box { kMargin, kMargin + int(i) * tm.tmHeight, bitmap.width, bitmap.height };
        DrawText(dc, options.lines[i].data(), int(options.lines[i].size()), &box, kFormat);
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    return bitmap;
}

gdi::Bitmap scaled(const gdi::Bitmap& bitmap, int scale)
{
    gdi::Bitmap out(bitmap.width * scale, bitmap.height * scale);
    // Integer division repeats the pixels: at scale 4, columns 4 to 7 all read source column 1.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.set_pixel(x, y, bitmap.pixel(x / scale, y / scale));
    return out;
}

}

int main(int argc, char** argv)
{
    std::optional<Options> options = parse(argc, argv);
    if (!options)
        return 2;
    if (!gdi::WritePng(scaled(draw(*options), options->scale), options->out)) {
        std::fprintf(stderr, "face-sample: cannot write %s\n", options->out.c_str());
        return 1;
    }
    return 0;
}
