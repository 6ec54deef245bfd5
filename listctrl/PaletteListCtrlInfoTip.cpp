// CPaletteListCtrl: a cell's description names its palette colours, which its pixels
// alone do not tell (DEF_SELBACKGROUND and DARKBLUE look alike, the four row forms
// cover the cell's own colours).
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
    int nColumn = pInfoTip->iSubItem;
    BOOL bStored = nColumn < pColors->m_nCount;
    CString strTip;
    strTip.Format("background %s, text %s",
        static_cast<LPCTSTR>(ColorName(bStored ? pColors->m_pBackground[nColumn] : DEF_BACKGROUND)),
        static_cast<LPCTSTR>(ColorName(bStored ? pColors->m_pText[nColumn] : DEF_TEXT)));
    size_t nLength = std::min<size_t>(strTip.GetLength(), size_t(pInfoTip->cchTextMax - 1));
    std::memcpy(pInfoTip->pszText, static_cast<LPCTSTR>(strTip), nLength);
    pInfoTip->pszText[nLength] = '\0';
}
