#include "gdi/SysColors.h"

#include "gdi/internal/GdiObjects.h"
#include "gdi/wingdi.h"

#include <algorithm>
#include <array>

namespace gdi {

namespace {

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

std::array<COLORREF, k_sys_color_count> g_colors = k_windows_standard;
void (*g_change_hook)() = nullptr;

bool valid(int index) { return index >= 0 && index < k_sys_color_count; }

}

COLORREF sys_color(int index) { return valid(index) ? g_colors[index] : CLR_INVALID; }

void SetSysColorChangeHook(void (*hook)()) { g_change_hook = hook; }

void ResetSysColors() { g_colors = k_windows_standard; }

}

using namespace gdi;

// As on Windows, an index outside the table gives 0.
DWORD GetSysColor(int nIndex) { return valid(nIndex) ? g_colors[nIndex] : 0; }

HBRUSH GetSysColorBrush(int nIndex) { return sys_color_brush(nIndex); }

// All or nothing: a bad index among the elements changes no colour. The colours are
// stored without their top byte, which is not part of an RGB value.
BOOL SetSysColors(int cElements, const INT* lpaElements, const COLORREF* lpaRgbValues)
{
    if (cElements <= 0 || !lpaElements || !lpaRgbValues)
        return FALSE;
    if (!std::all_of(lpaElements, lpaElements + cElements, valid))
        return FALSE;
    for (int i = 0; i < cElements; ++i)
        g_colors[lpaElements[i]] = lpaRgbValues[i] & 0x00FFFFFF;
    if (g_change_hook)
        g_change_hook();
    return TRUE;
}
