// The class library's handle maps, one of each kind, with one idle point for all of them.
#pragma once

#include "afx/Dc.h"
#include "afx/GdiObject.h"
#include "afx/Menu.h"
#include "afx/Wnd.h"
#include "afx/internal/HandleMap.h"

#include <memory>

namespace afx {

// A window or a menu is attached only while it exists. A DC or GDI object is attached as
// it is made, by the wrapper that made it, so any handle but null is taken.
struct WindowKind {
    using Handle = HWND;
    using Object = CWnd;
    static constexpr auto member = &CWnd::m_hWnd;
    static bool attachable(HWND hWnd) { return ::IsWindow(hWnd); }
    static bool exists(HWND hWnd) { return ::IsWindow(hWnd); }
    static std::unique_ptr<CWnd> make(HWND hWnd);
};

struct MenuKind {
    using Handle = HMENU;
    using Object = CMenu;
    static constexpr auto member = &CMenu::m_hMenu;
    static bool attachable(HMENU hMenu) { return ::IsMenu(hMenu); }
    static bool exists(HMENU hMenu) { return ::IsMenu(hMenu); }
    static std::unique_ptr<CMenu> make(HMENU) { return std::make_unique<CMenu>(); }
};

struct DcKind {
    using Handle = HDC;
    using Object = CDC;
    static constexpr auto member = &CDC::m_hDC;
    static bool attachable(HDC) { return true; }
    static bool exists(HDC hDC) { return ::GetObjectType(hDC) != 0; }
    static std::unique_ptr<CDC> make(HDC) { return std::make_unique<CDC>(); }
};

struct GdiObjectKind {
    using Handle = HGDIOBJ;
    using Object = CGdiObject;
    static constexpr auto member = &CGdiObject::m_hObject;
    static bool attachable(HGDIOBJ) { return true; }
    static bool exists(HGDIOBJ hObject) { return ::GetObjectType(hObject) != 0; }
    // Of the object's kind (CPen, CBrush), so CPen::FromHandle and a cast of
    // SelectObject's result find what they expect.
    static std::unique_ptr<CGdiObject> make(HGDIOBJ hObject);
};

using WindowMap = HandleMap<WindowKind>;
using MenuMap = HandleMap<MenuKind>;
using DcMap = HandleMap<DcKind>;
using GdiObjectMap = HandleMap<GdiObjectKind>;

// Inline, as every message goes through the window map.
inline WindowMap& window_map()
{
    static WindowMap s_map;
    return s_map;
}

inline MenuMap& menu_map()
{
    static MenuMap s_map;
    return s_map;
}

inline DcMap& dc_map()
{
    static DcMap s_map;
    return s_map;
}

inline GdiObjectMap& gdi_object_map()
{
    static GdiObjectMap s_map;
    return s_map;
}

// The maps' one idle point: frees the temporary wrappers of every kind made at `depth`
// or deeper.
void delete_temporaries(int depth);

}
