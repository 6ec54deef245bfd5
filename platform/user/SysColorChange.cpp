// SetSysColors: the colours are the drawing layer's, the repainting is the window
// system's, as Windows sends WM_SYSCOLORCHANGE and repaints every window.
#include "gdi/SysColors.h"
#include "user/winuser.h"

#include <vector>

namespace {

BOOL CALLBACK collect(HWND hwnd, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

void repaint_everything()
{
    std::vector<HWND> top_levels;
    EnumWindows(collect, reinterpret_cast<LPARAM>(&top_levels));
    for (HWND hwnd : top_levels) {
        SendMessage(hwnd, WM_SYSCOLORCHANGE, 0, 0);
        RedrawWindow(
            hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
}

}

BOOL SetSysColors(int cElements, const INT* lpaElements, const COLORREF* lpaRgbValues)
{
    if (!gdi::set_sys_colors(cElements, lpaElements, lpaRgbValues))
        return FALSE;
    repaint_everything();
    return TRUE;
}
