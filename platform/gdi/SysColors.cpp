/*
 * Keeps the system colours in the shared gdi state, beside a constant scheme they can be reset
 * from. Colour lookups and changes go through the same range test before touching the table; a bad
 * index reads as CLR_INVALID from sys_color but 0 from GetSysColor. A change is checked in full
 * before its first store.
 */
#include "gdi/SysColors.h"

#include "gdi/internal/GdiObjects.h"
#include "gdi/internal/State.h"
#include "gdi/wingdi.h"

#include <algorithm>
#include <array>

namespace gdi {

namespace {

// The position is the colour's index, so the order must follow the COLOR_ constants; a missing
// entry would shift those after it and leave black at the end.
constexpr std::array<COLORREF, k_sys_color_count> k_windows_standard = {
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    RGB(0, 128, 128), // COLOR_BACKGROUND
    RGB(0, 0, 128), // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(192, 192, 192), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0), // COLOR_WINDOWFRAME
    RGB(0, 0, 0), // COLOR_MENUTEXT
    RGB(0, 0, 0), // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(0, 0, 128), // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0), // COLOR_BTNTEXT
    RGB(192, 192, 192), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0), // COLOR_3DDKSHADOW
    RGB(192, 192, 192), // COLOR_3DLIGHT
    RGB(0, 0, 0), // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
};

bool valid(int index) { return index >= 0 && index < k_sys_color_count; }

}

std::array<COLORREF, k_sys_color_count> windows_standard_colors() noexcept
{
    return k_windows_standard;
}

COLORREF sys_color(int index) { return valid(index) ? state().sys_colors[index] : CLR_INVALID; }

bool set_sys_colors(int count, const INT* indexes, const COLORREF* colors)
{
    // The count is tested first because it bounds the range all_of walks.
    if (count <= 0 || !indexes || !colors || !std::all_of(indexes, indexes + count, valid))
        return false;
    // A repeated index keeps its last colour. Masking turns 0xFFFFFFFF into 0x00FFFFFF, so no
    // colour stored here can equal CLR_INVALID.
    for (int i = 0; i < count; ++i)
        state().sys_colors[indexes[i]] = colors[i] & 0x00FFFFFF;
    return true;
}

void ResetSysColors() { state().sys_colors = k_windows_standard; }

}

using namespace gdi;

// As on Windows, an index outside the table gives 0.
DWORD GetSysColor(int nIndex) { return valid(nIndex) ? state().sys_colors[nIndex] : 0; }

HBRUSH GetSysColorBrush(int nIndex) { return sys_color_brush(nIndex); }
