// GetGlyphOutline: a glyph of the DC's font as the text functions draw it, its box and
// its pixels. The character is a code point, as the wide call takes it: the platform's
// code page, UTF-8, has no single unit for most characters.
#include "gdi/internal/DeviceContext.h"
#include "gdi/internal/RasterFont.h"

#include <cstring>

using namespace gdi;

namespace {

bool is_identity(const MAT2& m)
{
    return m.eM11.value == 1 && m.eM11.fract == 0 && m.eM22.value == 1 && m.eM22.fract == 0
        && m.eM12.value == 0 && m.eM12.fract == 0 && m.eM21.value == 0 && m.eM21.fract == 0;
}

}

DWORD GetGlyphOutline(HDC hdc, UINT uChar, UINT fuFormat, LPGLYPHMETRICS lpgm, DWORD cjBuffer,
    LPVOID pvBuffer, const MAT2* lpmat2)
{
    DeviceContext* context = dc(hdc);
    if (!context || !lpgm || !lpmat2 || !is_identity(*lpmat2) || uChar > 0x10FFFF
        || (fuFormat != GGO_METRICS && fuFormat != GGO_BITMAP))
        return GDI_ERROR;
    RasterFont* font = context->raster_font();
    if (!font)
        return GDI_ERROR;
    const Glyph& glyph = font->glyph(static_cast<char32_t>(uChar));
    *lpgm = { static_cast<UINT>(glyph.width), static_cast<UINT>(glyph.height),
        { glyph.left, glyph.top }, static_cast<short>(glyph.advance), 0 };
    if (fuFormat == GGO_METRICS)
        return 0;
    DWORD stride = (static_cast<DWORD>(glyph.width) + 31) / 32 * 4;
    DWORD size = stride * static_cast<DWORD>(glyph.height);
    if (!pvBuffer || cjBuffer == 0)
        return size;
    if (cjBuffer < size)
        return GDI_ERROR;
    auto* bits = static_cast<uint8_t*>(pvBuffer);
    std::memset(bits, 0, size);
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            if (glyph.row(y)[x / 64] >> (x % 64) & 1)
                bits[size_t(y) * stride + size_t(x) / 8] |= 0x80 >> (x % 8);
    return size;
}
