// Pens, brushes, fonts and bitmaps behind checked handles; stock objects are ordinary
// entries made on first use and marked so that DeleteObject refuses them.
// Sections: tables and stock objects; lookup; the Win32 object functions.
#include "gdi/internal/GdiObjects.h"

#include "gdi/Region.h"
#include "gdi/SysColors.h"
#include "gdi/internal/RasterFont.h"
#include "gdi/internal/State.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace gdi {

// ---- Tables

base::HandleTable<Pen>& pens() noexcept { return state().pens; }

base::HandleTable<Brush>& brushes() noexcept { return state().brushes; }

base::HandleTable<Font>& fonts() noexcept { return state().fonts; }

base::HandleTable<BitmapObject>& bitmaps() noexcept { return state().bitmaps; }

namespace {

uintptr_t raw(const void* h) { return reinterpret_cast<uintptr_t>(h); }

// Moves the object to the heap and hands it to the table. The handle is the table's number cast to
// a pointer type, not an address, so it must go back through raw() and a lookup and never be
// dereferenced.
template <typename Handle, typename T> Handle add(base::HandleTable<T>& table, T object)
{
    return reinterpret_cast<Handle>(table.add(std::make_unique<T>(std::move(object))));
}

// Marks the object before it enters its table, which is what makes DeleteObject refuse it.
template <typename T> T stock_copy(T object)
{
    object.stock = true;
    return object;
}

Pen make_pen(int style, COLORREF color)
{
    Pen p;
    p.style = style;
    p.color = color;
    return p;
}

Brush make_brush(int style, COLORREF color)
{
    Brush b;
    b.style = style;
    b.color = color;
    return b;
}

LOGFONT make_logfont(const char* face, LONG height, LONG weight)
{
    LOGFONT lf {};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = ANSI_CHARSET;
    // At most LF_FACESIZE - 1 characters are copied into a zeroed structure, so the name stays
    // terminated even when it is cut.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

HFONT make_font(const LOGFONT& lf, bool stock)
{
    Font f;
    f.logfont = lf;
    f.stock = stock;
    return add<HFONT>(fonts(), std::move(f));
}

}

// Fills the slots that GetStockObject indexes, adding each object to the ordinary tables. Nothing
// called from here may go through stock(): the optional is still empty until this returns, so the
// call would start a second construction.
StockObjects::StockObjects()
{
    objects[WHITE_BRUSH]
        = add<HBRUSH>(brushes(), stock_copy(make_brush(BS_SOLID, RGB(255, 255, 255))));
    objects[LTGRAY_BRUSH]
        = add<HBRUSH>(brushes(), stock_copy(make_brush(BS_SOLID, RGB(192, 192, 192))));
    objects[GRAY_BRUSH]
        = add<HBRUSH>(brushes(), stock_copy(make_brush(BS_SOLID, RGB(128, 128, 128))));
    objects[DKGRAY_BRUSH]
        = add<HBRUSH>(brushes(), stock_copy(make_brush(BS_SOLID, RGB(64, 64, 64))));
    objects[BLACK_BRUSH] = add<HBRUSH>(brushes(), stock_copy(make_brush(BS_SOLID, RGB(0, 0, 0))));
    objects[NULL_BRUSH] = add<HBRUSH>(brushes(), stock_copy(make_brush(BS_NULL, 0)));
    objects[WHITE_PEN] = add<HPEN>(pens(), stock_copy(make_pen(PS_SOLID, RGB(255, 255, 255))));
    objects[BLACK_PEN] = add<HPEN>(pens(), stock_copy(make_pen(PS_SOLID, RGB(0, 0, 0))));
    objects[NULL_PEN] = add<HPEN>(pens(), stock_copy(make_pen(PS_NULL, 0)));
    // Every proportional stock font is the dialog font, so all controls draw alike.
    LOGFONT gui = default_gui_logfont();
    // One handle serves four slots, so code that compares stock font handles cannot tell these
    // apart.
    HFONT gui_font = make_font(gui, true);
    objects[SYSTEM_FONT] = gui_font;
    objects[DEFAULT_GUI_FONT] = gui_font;
    objects[ANSI_VAR_FONT] = gui_font;
    objects[DEVICE_DEFAULT_FONT] = gui_font;
    HFONT fixed = make_font(make_logfont("Courier New", -13, FW_NORMAL), true);
    objects[OEM_FIXED_FONT] = fixed;
    objects[ANSI_FIXED_FONT] = fixed;
    objects[SYSTEM_FIXED_FONT] = fixed;
    for (int i = 0; i < k_sys_color_count; ++i) {
        Brush b = stock_copy(make_brush(BS_SOLID, 0));
        // With an index set, current_color() asks for the system colour each time and ignores the
        // stored 0, so the brush follows a change of colours without being made again.
        b.sys_index = i;
        sys_brushes[i] = add<HBRUSH>(brushes(), std::move(b));
    }
    BitmapObject one;
    one.stock = true;
    one.bitmap = Bitmap(1, 1, RGB(0, 0, 0));
    bitmap = add<HBITMAP>(bitmaps(), std::move(one));
}

namespace {

// Builds the stock set on the first request, when state() and the tables it fills are already
// there.
StockObjects& stock()
{
    std::optional<StockObjects>& objects = state().stock;
    if (!objects)
        objects.emplace();
    return *objects;
}

}

// ---- Lookup

Pen* pen(HPEN h) noexcept { return pens().get(raw(h)); }
Brush* brush(HBRUSH h) noexcept { return brushes().get(raw(h)); }
Font* font(HFONT h) noexcept { return fonts().get(raw(h)); }
BitmapObject* bitmap_object(HBITMAP h) noexcept { return bitmaps().get(raw(h)); }

// Picks the table by the kind held in the handle, then looks the handle up there. Regions and
// device contexts have no header here and give null, which is why DeleteObject deals with regions
// before calling this.
ObjectHeader* object_header(HGDIOBJ h) noexcept
{
    switch (handle_kind(h)) {
    case KindPen:
        return pen(static_cast<HPEN>(h));
    case KindBrush:
        return brush(static_cast<HBRUSH>(h));
    case KindFont:
        return font(static_cast<HFONT>(h));
    case KindBitmap:
        return bitmap_object(static_cast<HBITMAP>(h));
    default:
        return nullptr;
    }
}

// A negative sys_index marks a brush with a colour of its own. Drawing code should ask here rather
// than read color, which is 0 for system brushes.
COLORREF Brush::current_color() const { return sys_index >= 0 ? sys_color(sys_index) : color; }

// Finds the raster font on first use and keeps it. A null result is not remembered, so the next
// call tries again; a later change to logfont would not be noticed once raster is set. The caller
// borrows the pointer.
RasterFont* Font::realize()
{
    if (!raster)
        raster = RasterFont::get(logfont);
    return raster.get();
}

HBRUSH sys_color_brush(int index)
{
    return index >= 0 && index < k_sys_color_count ? stock().sys_brushes[index] : nullptr;
}

Brush* fill_brush(HBRUSH h)
{
    uintptr_t value = raw(h);
    // Win32 lets a system colour index plus one stand in for a brush handle. COLOR_WINDOW is 5, so
    // a handle of 6 gives system brush 5. This relies on real handles being above 31.
    if (value >= 1 && value <= 31)
        return brush(sys_color_brush(static_cast<int>(value) - 1));
    return brush(h);
}

LOGFONT default_gui_logfont() { return make_logfont("MS Sans Serif", -11, FW_NORMAL); }

HBITMAP stock_bitmap() { return stock().bitmap; }

// The bitmap is moved into the table, which keeps it until DeleteObject.
HBITMAP CreateBitmapHandle(Bitmap bitmap)
{
    BitmapObject object;
    object.bitmap = std::move(bitmap);
    return add<HBITMAP>(bitmaps(), std::move(object));
}

// The pointer leads into the table's own object, so it must not be kept past the deletion of the
// handle.
Bitmap* BitmapFromHandle(HBITMAP hbm)
{
    BitmapObject* object = bitmap_object(hbm);
    return object ? &object->bitmap : nullptr;
}

}

using namespace gdi;

HGDIOBJ GetStockObject(int i)
{
    // DEFAULT_GUI_FONT is the highest index served, so the check also bounds the array access.
    if (i < 0 || i > DEFAULT_GUI_FONT)
        return nullptr;
    return stock().objects[i];
}

// As on Windows, styles other than solid and null need a cosmetic width (0 or 1);
// wider styled pens draw solid.
HPEN CreatePen(int iStyle, int cWidth, COLORREF color)
{
    int style = iStyle;
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return nullptr;
    // Only the three colour bytes are kept; Win32 uses the top byte of a COLORREF for palette
    // flags.
    Pen p = make_pen(style, color & 0x00FFFFFF);
    p.width = std::max(cWidth, 0);
    // A dashed pen of width 3 becomes a solid one of width 3. Null and inside-frame pens keep
    // their style at any width, and a negative width has already become 0.
    if (p.width > 1 && style != PS_NULL && style != PS_INSIDEFRAME)
        p.style = PS_SOLID;
    return add<HPEN>(pens(), std::move(p));
}

HPEN CreatePenIndirect(const LOGPEN* plpen)
{
    // The width of a LOGPEN is a POINT of which only x counts.
    return plpen ? CreatePen(plpen->lopnStyle, plpen->lopnWidth.x, plpen->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color)
{
    return add<HBRUSH>(brushes(), make_brush(BS_SOLID, color & 0x00FFFFFF));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* plbrush)
{
    // Hatched and pattern brushes are not made; asking for one gives null.
    if (!plbrush || (plbrush->lbStyle != BS_SOLID && plbrush->lbStyle != BS_NULL))
        return nullptr;
    return add<HBRUSH>(brushes(), make_brush(plbrush->lbStyle, plbrush->lbColor & 0x00FFFFFF));
}

HFONT CreateFont(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight,
    DWORD bItalic, DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision,
    DWORD iClipPrecision, DWORD iQuality, DWORD iPitchAndFamily, LPCSTR pszFaceName)
{
    LOGFONT lf {};
    lf.lfHeight = cHeight;
    lf.lfWidth = cWidth;
    lf.lfEscapement = cEscapement;
    lf.lfOrientation = cOrientation;
    lf.lfWeight = cWeight;
    // Any nonzero flag becomes 1. A plain cast to BYTE would turn 256 into 0 and lose it.
    lf.lfItalic = bItalic ? 1 : 0;
    lf.lfUnderline = bUnderline ? 1 : 0;
    lf.lfStrikeOut = bStrikeOut ? 1 : 0;
    lf.lfCharSet = static_cast<BYTE>(iCharSet);
    lf.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
    lf.lfQuality = static_cast<BYTE>(iQuality);
    lf.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
    if (pszFaceName)
        std::strncpy(lf.lfFaceName, pszFaceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

HFONT CreateFontIndirect(const LOGFONT* lplf)
{
    if (!lplf)
        return nullptr;
    LOGFONT lf = *lplf;
    // The caller's array may be full to the end, so the private copy is terminated before it is
    // stored and later read as a string.
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return make_font(lf, false);
}

BOOL DeleteObject(HGDIOBJ ho)
{
    if (handle_kind(ho) == KindRegion)
        return delete_region(static_cast<HRGN>(ho));
    ObjectHeader* header = object_header(ho);
    // Refuses unknown handles, stock objects and objects that still have holders; removing one of
    // those would leave its holder with a dead object.
    if (!header || header->stock || header->holders > 0)
        return FALSE;
    switch (handle_kind(ho)) {
    case KindPen:
        return pens().remove(raw(ho)) != nullptr;
    case KindBrush:
        return brushes().remove(raw(ho)) != nullptr;
    case KindFont:
        return fonts().remove(raw(ho)) != nullptr;
    case KindBitmap:
        return bitmaps().remove(raw(ho)) != nullptr;
    }
    return FALSE;
}

namespace {

// Follows GetObject's contract: a null buffer asks for the size needed, otherwise at most c bytes
// are copied and their number returned. With c = 4 a LOGPEN yields just its style. T must be plain
// data, as it is copied byte by byte.
template <typename T> int copy_out(const T& value, int c, LPVOID pv)
{
    if (!pv)
        return sizeof(T);
    if (c <= 0)
        return 0;
    int n = std::min<int>(c, sizeof(T));
    std::memcpy(pv, &value, n);
    return n;
}

}

int GetObject(HANDLE h, int c, LPVOID pv)
{
    switch (handle_kind(h)) {
    case KindPen:
        if (Pen* p = pen(static_cast<HPEN>(h)))
            return copy_out(LOGPEN { UINT(p->style), { p->width, 0 }, p->color }, c, pv);
        break;
    case KindBrush:
        // Reports the colour in force now, so a system brush does not show its stored 0.
        if (Brush* b = brush(static_cast<HBRUSH>(h)))
            return copy_out(LOGBRUSH { UINT(b->style), b->current_color(), 0 }, c, pv);
        break;
    case KindFont:
        if (Font* f = font(static_cast<HFONT>(h)))
            return copy_out(f->logfont, c, pv);
        break;
    case KindBitmap:
        // Described as one plane of 32 bits, so a bitmap 10 pixels wide has rows of 40 bytes. The
        // bits pointer is null: the pixels are not handed out this way.
        if (BitmapObject* b = bitmap_object(static_cast<HBITMAP>(h)))
            return copy_out(BITMAP { 0, b->bitmap.width, b->bitmap.height, b->bitmap.width * 4, 1,
                                32, nullptr },
                c, pv);
        break;
    }
    return 0;
}

DWORD GetObjectType(HGDIOBJ h)
{
    // The kind alone is not enough: each case also looks the handle up, so that a deleted object
    // reports 0 and not its former type.
    switch (handle_kind(h)) {
    case KindPen:
        return pen(static_cast<HPEN>(h)) ? OBJ_PEN : 0;
    case KindBrush:
        return brush(static_cast<HBRUSH>(h)) ? OBJ_BRUSH : 0;
    case KindFont:
        return font(static_cast<HFONT>(h)) ? OBJ_FONT : 0;
    case KindBitmap:
        return bitmap_object(static_cast<HBITMAP>(h)) ? OBJ_BITMAP : 0;
    case KindRegion:
        return RegionFromHandle(static_cast<HRGN>(h)) ? OBJ_REGION : 0;
    case KindDC:
        return dc_object_type(static_cast<HDC>(h));
    }
    return 0;
}
