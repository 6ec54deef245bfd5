// CPaletteListCtrl: a cell's description names its palette colours where they differ
// from a new cell's, which its pixels alone do not tell (DEF_SELBACKGROUND and DARKBLUE
// look alike, the four row forms cover the cell's own colours). A cell in the default
// colours has none.
#include "listctrl/PaletteListCtrl.h"

#include <algorithm>
#include <cstring>

namespace {

CString ColorName(ColorIndex color)
{
    CString strName;
    if (color >= 0
        && color < static_cast<ColorIndex>(sizeof(g_colorNames) / sizeof(g_colorNames[0])))
        strName = g_colorNames[color].szName;
    else
        strName.Format("%d", color);
    return strName;
}

}

void CPaletteListCtrl::OnGetInfoTip(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    LPNMLVGETINFOTIP pInfoTip = reinterpret_cast<LPNMLVGETINFOTIP>(pNMHDR);
    CRowColors* pColors = GetRowColors(pInfoTip->iItem);
    if (!pColors || !pInfoTip->pszText || pInfoTip->cchTextMax <= 0 || pInfoTip->iSubItem < 0
        || pInfoTip->iSubItem >= m_nColumns)
        return;
    ColorIndex background, text;
    GetFormColors(DRAW_NORMAL, pColors, pInfoTip->iSubItem, background, text);
    CString strTip;
    if (background != DEF_BACKGROUND)
        strTip = CString("background ") + ColorName(background);
    if (text != DEF_TEXT)
        strTip += CString(strTip.IsEmpty() ? "" : " ") + "text " + ColorName(text);
    size_t nLength = std::min<size_t>(strTip.GetLength(), size_t(pInfoTip->cchTextMax - 1));
    std::memcpy(pInfoTip->pszText, static_cast<LPCTSTR>(strTip), nLength);
    pInfoTip->pszText[nLength] = '\0';
}
