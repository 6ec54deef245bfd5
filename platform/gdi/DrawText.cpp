// DrawText: prefix characters, line breaking, alignment, ellipsis, clipping and the
// DT_CALCRECT measurement, on top of the one-line text painter.
#include "gdi/internal/TextPainter.h"

#include "base/Utf8.h"

#include <algorithm>
#include <cstring>

using namespace gdi;

namespace {

// The flags run in step with the text, one for each byte and not for each character, so code that
// cuts or extends one member has to do the same to the other.
struct Line {
    std::string text;
    std::vector<bool> underline;
};

// As on Windows, "&" underlines the next character and is not shown, "&&" shows one
// "&", and a lone "&" at the end vanishes.
Line strip_prefixes(std::string_view text, UINT format)
{
    Line out;
    bool prefixes = !(format & DT_NOPREFIX);
    bool show_underline = !(format & DT_HIDEPREFIX);
    for (size_t i = 0; i < text.size(); ++i) {
        bool underline = false;
        if (prefixes && text[i] == '&') {
            // Stepping past the "&" here makes the byte after it plain text, so the second "&" of
            // a pair starts no prefix of its own: "A&&B &C" becomes "A&B C" with only the C
            // flagged.
            if (++i == text.size())
                break;
            underline = text[i] != '&' && show_underline;
        }
        out.text += text[i];
        out.underline.push_back(underline);
    }
    return out;
}

Line slice(const Line& line, size_t from, size_t to)
{
    Line out;
    out.text = line.text.substr(from, to - from);
    out.underline.assign(line.underline.begin() + from, line.underline.begin() + to);
    return out;
}

// Breaks at CR, LF and CR LF; with DT_WORDBREAK also between words, so that each line
// fits the width where its words allow (a longer word stays whole, as on Windows).
std::vector<Line> break_lines(
    const Line& all, UINT format, RasterFont& font, const TextLineStyle& style, int width)
{
    if (format & DT_SINGLELINE)
        return { all };
    std::vector<Line> lines;
    size_t start = 0;
    const std::string& t = all.text;
    // The test is <= so that empty text still gives one empty line and text ending in a break
    // gives an empty last one: "a\n" makes two lines.
    while (start <= t.size()) {
        size_t end = t.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = t.size();
        Line paragraph = slice(all, start, end);
        if (!(format & DT_WORDBREAK)) {
            lines.push_back(std::move(paragraph));
        } else {
            size_t from = 0;
            const std::string& p = paragraph.text;
            // Takes words as long as the line up to the next word's end fits. If "one two" fits
            // and "one two three" does not, fit stops at 7, the space is skipped and the next line
            // starts at 8. The body runs once even for an empty paragraph, which keeps blank
            // lines.
            do {
                size_t fit = from;
                size_t scan = from;
                while (scan < p.size()) {
                    size_t word_end = p.find(' ', scan);
                    if (word_end == std::string::npos)
                        word_end = p.size();
                    // While fit equals from, no word has been taken yet, so the first one is
                    // accepted unmeasured and each pass moves forward.
                    if (fit > from
                        && text_width(
                               font, std::string_view(p).substr(from, word_end - from), style)
                            > width)
                        break;
                    fit = word_end;
                    scan = word_end + 1;
                }
                // Only an empty paragraph or one of a single space gets here without progress; the
                // space then stays as the line's text.
                if (fit == from)
                    fit = p.size();
                lines.push_back(slice(paragraph, from, fit));
                from = fit;
                while (from < p.size() && p[from] == ' ')
                    ++from;
            } while (from < p.size());
        }
        if (end == t.size())
            break;
        start = end + ((t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

// Cuts the line by whole characters until it and "..." fit, as DT_END_ELLIPSIS does.
void end_ellipsis(Line& line, RasterFont& font, const TextLineStyle& style, int width)
{
    if (text_width(font, line.text, style) <= width)
        return;
    // An empty line ends the loop, so in a very narrow rectangle the "..." stays even where it
    // does not fit.
    while (!line.text.empty() && text_width(font, line.text + "...", style) > width) {
        size_t kept = base::utf8_previous(line.text, line.text.size());
        line.text.resize(kept);
        line.underline.resize(kept);
    }
    line.text += "...";
    line.underline.resize(line.text.size(), false);
}

// Text that DrawText shows as it is, on one line: drawn straight from the caller's
// buffer, as the list's cells are, without building lines.
bool is_plain_line(std::string_view text, UINT format)
{
    if (format & (DT_CALCRECT | DT_END_ELLIPSIS))
        return false;
    if (!(format & DT_NOPREFIX) && text.find('&') != std::string_view::npos)
        return false;
    // DT_WORDBREAK does not matter beside DT_SINGLELINE, since break_lines ignores it there too.
    return (format & DT_SINGLELINE)
        || (!(format & DT_WORDBREAK) && text.find_first_of("\r\n") == std::string_view::npos);
}

// Vertical placement applies to one line only; DT_VCENTER's rounding follows C's
// integer division.
long long first_line_top(const RECT& rect, UINT format, int line_height)
{
    if (format & DT_SINGLELINE) {
        // With top 10, bottom 30 and a line height of 13 this gives 10 + 7 / 2 = 13. The 1LL keeps
        // extreme coordinates from overflowing.
        if (format & DT_VCENTER)
            return rect.top + (1LL * rect.bottom - rect.top - line_height) / 2;
        if (format & DT_BOTTOM)
            return 1LL * rect.bottom - line_height;
    }
    return rect.top;
}

void draw_line(DeviceContext& context, RasterFont& font, const RECT& rect, UINT format,
    long long top, std::string_view text, TextLineStyle& style)
{
    // Centred or right-aligned text that is wider than the rectangle can start before rect.left.
    long long left = rect.left;
    if (format & DT_CENTER)
        left = rect.left + (1LL * rect.right - rect.left - text_width(font, text, style)) / 2;
    else if (format & DT_RIGHT)
        left = 1LL * rect.right - text_width(font, text, style);
    draw_text_line(context, font,
        context.to_target(POINT { base::saturate(left), base::saturate(top) }), text, style);
}

}

int DrawText(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format)
{
    DeviceContext* context = dc(hdc);
    // Null text is accepted only with a count of 0, and then counts as one empty line.
    if (!context || !lprc || (!lpchText && cchText != 0))
        return 0;
    RasterFont* font = context->raster_font();
    if (!font)
        return 0;
    std::string_view text
        = cchText < 0 ? std::string_view(lpchText) : std::string_view(lpchText, cchText);
    const TEXTMETRIC& tm = font->metrics();
    const DeviceContext::State& s = context->state();

    TextLineStyle style;
    if (format & DT_EXPANDTABS) {
        // With DT_TABSTOP the second byte of format is the tab width in average characters, and 0
        // counts as 1. Without it, an average width of 5 gives stops of 8 * 5 = 40 pixels.
        int chars = (format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8;
        style.tab_width = std::max(chars, 1) * std::max<int>(tm.tmAveCharWidth, 1);
    }
    const RECT rect = *lprc;
    if (!(format & DT_NOCLIP))
        style.clip = context->to_target(rect);
    style.opaque = s.bk_mode == OPAQUE;
    style.glyphs = !(format & DT_PREFIXONLY);
    int line_height = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    long long top = first_line_top(rect, format, line_height);

    if (is_plain_line(text, format)) {
        draw_line(*context, *font, rect, format, top, text, style);
        return base::saturate(top - rect.top + line_height);
    }

    // An inverted rectangle counts as zero wide, and the cap at 1 << 30 keeps the cast to int in
    // range.
    int width
        = std::max(0, static_cast<int>(std::min<long long>(1LL * rect.right - rect.left, 1 << 30)));
    std::vector<Line> lines
        = break_lines(strip_prefixes(text, format), format, *font, style, width);
    if (format & DT_END_ELLIPSIS)
        for (Line& line : lines)
            end_ellipsis(line, *font, style, width);
    int height = line_height * static_cast<int>(lines.size());

    // Only right and bottom are written, so the caller's left and top stay: three lines of 13 put
    // bottom at top + 39. Nothing is drawn.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, text_width(*font, line.text, style));
        lprc->right = base::saturate(1LL * rect.left + widest);
        lprc->bottom = base::saturate(1LL * rect.top + height);
        return height;
    }

    for (size_t i = 0; i < lines.size(); ++i) {
        style.underline = &lines[i].underline;
        draw_line(*context, *font, rect, format, top + 1LL * i * line_height, lines[i].text, style);
    }
    // The result runs from the rectangle's top to the end of the last line, so a line of 13
    // centred in 20 returns 3 + 13 = 16.
    return base::saturate(top - rect.top + height);
}
