// CPaletteListCtrl: the colours a cell is drawn in, told without drawing it, to whoever
// asks through NM_CUSTOMDRAW (a screen reader's bridge): in the state the question gives,
// chosen as DrawItem chooses them. No state gives the cell's own colours.
#include "listctrl/PaletteListCtrl.h"

void CPaletteListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = CDRF_DODEFAULT;
    LPNMLVCUSTOMDRAW pDraw = reinterpret_cast<LPNMLVCUSTOMDRAW>(pNMHDR);
    if (pDraw->nmcd.dwDrawStage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM) || pDraw->iSubItem < 0
        || pDraw->iSubItem >= m_nColumns)
        return;
    int nRow = static_cast<int>(pDraw->nmcd.dwItemSpec);
    CRowColors* pColors = GetRowColors(nRow);
    if (!pColors)
        return;
    UINT state = (pDraw->nmcd.uItemState & CDIS_SELECTED ? LVIS_SELECTED : 0)
        | (pDraw->nmcd.uItemState & CDIS_FOCUS ? LVIS_FOCUSED : 0);
    DrawForm form = ChooseForm(ODA_DRAWENTIRE, ::GetFocus() == m_hWnd, (state & LVIS_FOCUSED) != 0,
        IsShownSelected(state));
    ColorIndex background, text;
    GetFormColors(form, pColors, pDraw->iSubItem, background, text);
    pDraw->clrTextBk = ResolveColor(background);
    pDraw->clrText = ResolveColor(text);
    *pResult = CDRF_NEWFONT;
}
