// Everything GDI holds, in one place: the objects behind each kind of handle, the stock
// objects and the system colours. It lives as long as the process. The faces and glyphs
// are caches kept where they are filled (DialogFace, FontResolver, FreeTypeFont): what they
// hold follows from the compiled-in face and the installed fonts alone. Internal to GDI.
#pragma once

#include "base/HandleTable.h"
#include "gdi/Icon.h"
#include "gdi/Region.h"
#include "gdi/SysColors.h"
#include "gdi/internal/DeviceContext.h"
#include "gdi/internal/GdiObjects.h"
#include "gdi/internal/HeldFill.h"

#include <array>
#include <optional>

namespace gdi {

struct RegionObject {
    Region region;
};

// Made from the object tables on first use, and marked so that DeleteObject refuses them.
struct StockObjects {
    std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> objects {};
    std::array<HBRUSH, k_sys_color_count> sys_brushes {};
    HBITMAP bitmap = nullptr;

    StockObjects();
};

struct State {
    base::HandleTable<Pen> pens { KindPen };
    base::HandleTable<Brush> brushes { KindBrush };
    base::HandleTable<Font> fonts { KindFont };
    base::HandleTable<BitmapObject> bitmaps { KindBitmap };
    base::HandleTable<Icon> icons { KindIcon };
    base::HandleTable<RegionObject> regions { KindRegion };
    base::HandleTable<DeviceContext> contexts { KindDC };
    std::optional<StockObjects> stock;
    std::array<COLORREF, k_sys_color_count> sys_colors = windows_standard_colors();
    HeldFill held_fill;
};

// Made on first use, by static constructors too, and never destroyed, so objects may still
// be looked up while static objects go away. The pointer is tested inline and the state
// made out of line, in static storage: finding an object by its handle cannot throw, so
// the lookups on every drawing call need no cleanup on an exception's way past them.
inline State* g_state = nullptr;
State& first_use_state() noexcept;
inline State& state() noexcept { return g_state ? *g_state : first_use_state(); }

}
