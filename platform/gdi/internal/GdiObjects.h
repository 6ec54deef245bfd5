// The GDI objects behind HPEN, HBRUSH, HFONT and HBITMAP, their handle tables and the
// stock objects.
#pragma once

#include "base/HandleTable.h"
#include "gdi/Bitmap.h"
#include "gdi/wingdi.h"

#include <memory>

namespace gdi {

class RasterFont;

enum HandleKind : uint8_t {
    KindDC = 2,
    KindPen = 3,
    KindBrush = 4,
    KindFont = 5,
    KindBitmap = 6,
    KindIcon = 7,
    KindRegion = 9,
};

inline uint8_t handle_kind(const void* handle)
{
    return base::handle_bits::kind_of(reinterpret_cast<uintptr_t>(handle));
}

// What every selectable object shares: stock objects are never deleted, and an object
// that a DC (or a saved state of one) holds cannot be deleted either.
struct ObjectHeader {
    bool stock = false;
    int holders = 0;
};

struct Pen : ObjectHeader {
    int style = PS_SOLID;
    int width = 0;
    COLORREF color = 0;
};

struct Brush : ObjectHeader {
    int style = BS_SOLID;
    COLORREF color = 0;
    // >= 0 for the system-colour brushes: their colour is read at drawing time.
    int sys_index = -1;
    COLORREF current_color() const;
};

struct Font : ObjectHeader {
    LOGFONT logfont {};
    // Resolved on first use, so objects that never draw text cost no font lookup; null
    // when no font can be found.
    std::shared_ptr<RasterFont> raster;
    RasterFont* realize();
};

struct BitmapObject : ObjectHeader {
    Bitmap bitmap;
};

base::HandleTable<Pen>& pens() noexcept;
base::HandleTable<Brush>& brushes() noexcept;
base::HandleTable<Font>& fonts() noexcept;
base::HandleTable<BitmapObject>& bitmaps() noexcept;

Pen* pen(HPEN h) noexcept;
Brush* brush(HBRUSH h) noexcept;
Font* font(HFONT h) noexcept;
BitmapObject* bitmap_object(HBITMAP h) noexcept;
// The header of any selectable object, or null.
ObjectHeader* object_header(HGDIOBJ h) noexcept;

// The system-colour brush of index 0..COLOR_INFOBK, or null.
HBRUSH sys_color_brush(int index);
// A brush for FillRect's argument: a handle, or a system colour index + 1.
Brush* fill_brush(HBRUSH h);

// The font every control draws with: "MS Sans Serif" 8 pt (lfHeight -11).
LOGFONT default_gui_logfont();
HBITMAP stock_bitmap();

// Defined with the regions and the DCs.
BOOL delete_region(HRGN hrgn);
DWORD dc_object_type(HDC hdc);

}
