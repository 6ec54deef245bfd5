// The class library's handle maps, one of each kind, with one idle point for all of them.
#pragma once

#include "afx/Dc.h"
#include "afx/GdiObject.h"
#include "afx/Menu.h"
#include "afx/Wnd.h"
#include "afx/internal/HandleMap.h"

namespace afx {

using WindowMap = HandleMap<HWND, CWnd, &CWnd::m_hWnd>;
using MenuMap = HandleMap<HMENU, CMenu, &CMenu::m_hMenu>;
using DcMap = HandleMap<HDC, CDC, &CDC::m_hDC>;
using GdiObjectMap = HandleMap<HGDIOBJ, CGdiObject, &CGdiObject::m_hObject>;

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
