// ExtTextOut, TextOut and the text queries.
#include "gdi/internal/TextPainter.h"

#include <algorithm>
#include <cstring>

using namespace gdi;

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCSTR lpString, UINT c,
    const INT* lpDx)
{
    DeviceContext* context = dc(hdc);
    // A null string is accepted with a zero count, which lets a caller fill a rectangle without
    // drawing text.
    if (!context || (c > 0 && !lpString))
        return FALSE;
    DeviceContext::State& s = context->state();
    std::optional<RECT> rect;
    if (lprect && (options & (ETO_OPAQUE | ETO_CLIPPED)))
        rect = context->to_target(*lprect);
    // ETO_OPAQUE fills the rectangle with the background colour whatever the mode:
    // the class library's FillSolidRect is built on this.
    if (rect && (options & ETO_OPAQUE))
        context->fill(*rect, s.bk_color);
    // Leaves before the font lookup, so a plain fill succeeds even when no font can be had.
    if (c == 0)
        return TRUE;
    RasterFont* font = context->raster_font();
    if (!font)
        return FALSE;

    std::string_view text(lpString, c);
    TextLineStyle style;
    style.dx = lpDx;
    style.opaque = s.bk_mode == OPAQUE;
    if (rect && (options & ETO_CLIPPED))
        style.clip = rect;
    const TEXTMETRIC& tm = font->metrics();
    // Measured with the caller's advances when lpDx is given, so alignment and the position update
    // below agree with what is drawn.
    int width = text_width(*font, text, style);
    POINT reference = (s.text_align & TA_UPDATECP) ? s.position : POINT { x, y };
    long long left = reference.x;
    // TA_CENTER contains the TA_RIGHT bit, so the masked value is compared whole. A centred width
    // of 51 starts 25 pixels left of the reference.
    switch (s.text_align & TA_CENTER) {
    case TA_RIGHT:
        left -= width;
        break;
    case TA_CENTER:
        left -= width / 2;
        break;
    }
    long long top = reference.y;
    // TA_BASELINE contains the TA_BOTTOM bit, so it must be tested first, or baseline text would
    // be raised by the full height.
    if ((s.text_align & TA_BASELINE) == TA_BASELINE)
        top -= tm.tmAscent;
    else if (s.text_align & TA_BOTTOM)
        top -= tm.tmHeight;
    draw_text_line(*context, *font,
        context->to_target(POINT { base::saturate(left), base::saturate(top) }), text, style);
    // Right-aligned text moves the position left: from 100 with width 30 it covers 70 to 99 and
    // leaves 70, where the next run ends.
    if (s.text_align & TA_UPDATECP)
        s.position.x = base::saturate(
            1LL * s.position.x + ((s.text_align & TA_CENTER) == TA_RIGHT ? -width : width));
    return TRUE;
}

BOOL TextOut(HDC hdc, int x, int y, LPCSTR lpString, int c)
{
    // A negative count would become a huge length in the cast to UINT.
    if (c < 0)
        return FALSE;
    return ExtTextOut(hdc, x, y, 0, nullptr, lpString, static_cast<UINT>(c), nullptr);
}

BOOL GetTextExtentPoint32(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl)
{
    DeviceContext* context = dc(hdc);
    if (!context || !psizl || c < 0 || (c > 0 && !lpString))
        return FALSE;
    RasterFont* font = context->raster_font();
    if (!font)
        return FALSE;
    // Empty text has zero width but still reports the font's height, and its string may be null.
    psizl->cx = c ? text_width(*font, std::string_view(lpString, c)) : 0;
    psizl->cy = font->metrics().tmHeight;
    return TRUE;
}

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm)
{
    DeviceContext* context = dc(hdc);
    if (!context || !lptm)
        return FALSE;
    RasterFont* font = context->raster_font();
    if (!font)
        return FALSE;
    *lptm = font->metrics();
    return TRUE;
}

// The face the font was asked for, as Windows reports the selected face name.
int GetTextFace(HDC hdc, int c, LPSTR lpName)
{
    DeviceContext* context = dc(hdc);
    if (!context)
        return 0;
    const char* face = context->font().logfont.lfFaceName;
    // The bounded length copes with a name that fills the field without a terminator.
    int length = static_cast<int>(strnlen(face, LF_FACESIZE));
    // The size query counts the terminator; the copy's return value below does not.
    if (!lpName)
        return length + 1;
    if (c <= 0)
        return 0;
    // One byte is kept for the terminator: "Arial" with c = 4 gives "Ari" and returns 3.
    int n = std::min(length, c - 1);
    std::memcpy(lpName, face, n);
    lpName[n] = '\0';
    return n;
}
