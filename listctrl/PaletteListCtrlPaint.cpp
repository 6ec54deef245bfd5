// CPaletteListCtrl: painting and the handlers around it.
//   [1] DrawItem: choosing a row's form
//   [2] the four forms and the cell texts
//   [3] OnPaint: grid lines over the rows
//   [4] focus changes and resizing
#include "listctrl/PaletteListCtrl.h"

namespace {

// The previous brush goes back by its handle: a surface that reported none gets none.
void RestoreBrush(CDC* pDC, CGdiObject* pOldBrush)
{
    pDC->SelectObject(pOldBrush ? pOldBrush->GetSafeHandle() : nullptr);
}

}

// ---- [1] DrawItem

void CPaletteListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (!lpDrawItemStruct)
        return;
    m_bDrawn = TRUE;
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    int nRow = static_cast<int>(lpDrawItemStruct->itemID);
    CRowColors* pColors = GetRowColors(nRow);
    if (!pColors)
        return;

    // The record's own state and rectangle are not used: the list view's state and
    // our geometry are the ones that hold at this moment.
    LVITEM item = {};
    item.mask = LVIF_STATE;
    item.iItem = nRow;
    item.iSubItem = 0;
    item.stateMask = 0xFFFF;
    GetItem(&item);
    BOOL bHasFocus = ::GetFocus() == m_hWnd;
    BOOL bRowFocused = (item.state & LVIS_FOCUSED) != 0;
    BOOL bShownSelected = IsShownSelected(item.state);

    CPen pen;
    switch (ChooseForm(lpDrawItemStruct->itemAction, bHasFocus, bRowFocused, bShownSelected)) {
    case DRAW_FOCUSED:
        DrawFocused(pDC, nRow, pen);
        break;
    case DRAW_SELECTED:
        DrawSelected(pDC, nRow);
        break;
    case DRAW_NORMAL:
        DrawNormal(pDC, nRow, pColors);
        break;
    case DRAW_DESELECTED:
        DrawDeselected(pDC, nRow, pen);
        break;
    }
    if (pen.GetSafeHandle())
        pen.DeleteObject();
}

// A focus change is looked at first; a selection change can never show the focus
// frame; a whole redraw shows everything as it stands.
CPaletteListCtrl::DrawForm CPaletteListCtrl::ChooseForm(
    UINT itemAction, BOOL bHasFocus, BOOL bRowFocused, BOOL bShownSelected)
{
    if (itemAction & ODA_FOCUS) {
        if (!bHasFocus)
            return DRAW_DESELECTED;
        if (bRowFocused)
            return DRAW_FOCUSED;
        return bShownSelected ? DRAW_SELECTED : DRAW_NORMAL;
    }
    if (itemAction & ODA_SELECT) {
        if (!bShownSelected)
            return DRAW_NORMAL;
        return bHasFocus ? DRAW_SELECTED : DRAW_DESELECTED;
    }
    if (!bHasFocus)
        return bShownSelected ? DRAW_DESELECTED : DRAW_NORMAL;
    if (bRowFocused)
        return DRAW_FOCUSED;
    return bShownSelected ? DRAW_SELECTED : DRAW_NORMAL;
}

BOOL CPaletteListCtrl::IsShownSelected(UINT state) const
{
    return (state & LVIS_DROPHILITED) != 0
        || ((state & LVIS_SELECTED) != 0
            && (::GetFocus() == m_hWnd || (GetStyle() & LVS_SHOWSELALWAYS) != 0));
}

void CPaletteListCtrl::GetFormColors(
    DrawForm form, const CRowColors* pColors, int nColumn, ColorIndex& background, ColorIndex& text)
{
    switch (form) {
    case DRAW_FOCUSED:
    case DRAW_SELECTED:
        background = DEF_SELBACKGROUND;
        text = DEF_SELTEXT;
        return;
    case DRAW_DESELECTED:
        background = DEF_DESELBACKGROUND;
        text = DEF_DESELTEXT;
        return;
    case DRAW_NORMAL:
        break;
    }
    BOOL bStored = pColors && nColumn >= 0 && nColumn < pColors->m_nCount;
    background = bStored ? pColors->m_pBackground[nColumn] : DEF_BACKGROUND;
    text = bStored ? pColors->m_pText[nColumn] : DEF_TEXT;
}

// ---- [2] The forms. Rectangles are asked afresh at every use.

void CPaletteListCtrl::DrawFocused(CDC* pDC, int nRow, CPen& pen)
{
    ColorIndex background, text;
    GetFormColors(DRAW_FOCUSED, nullptr, 0, background, text);
    pDC->FillSolidRect(GetRowRect(nRow, TRUE), ResolveColor(background));
    pDC->SetTextColor(ResolveColor(text));
    if (m_bBigFocus) {
        pen.CreatePen(PS_DOT, 0, ResolveColor(text));
        CPen* pOldPen = pDC->SelectObject(&pen);
        CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(GetRowRect(nRow, TRUE));
        pDC->SelectObject(pOldPen);
        RestoreBrush(pDC, pOldBrush);
    } else {
        pDC->DrawFocusRect(GetRowRect(nRow, TRUE));
    }
    DrawCellTexts(pDC, nRow);
}

void CPaletteListCtrl::DrawSelected(CDC* pDC, int nRow)
{
    ColorIndex background, text;
    GetFormColors(DRAW_SELECTED, nullptr, 0, background, text);
    pDC->FillSolidRect(GetRowRect(nRow, TRUE), ResolveColor(background));
    pDC->SetTextColor(ResolveColor(text));
    DrawCellTexts(pDC, nRow);
}

// Only the cells are painted, each in its own colours. Cell frames use whatever pen the
// surface holds.
void CPaletteListCtrl::DrawNormal(CDC* pDC, int nRow, const CRowColors* pColors)
{
    for (int i = 0; i < m_nColumns; i++) {
        ColorIndex background, text;
        GetFormColors(DRAW_NORMAL, pColors, i, background, text);
        pDC->FillSolidRect(GetCellRect(nRow, i, TRUE), ResolveColor(background));
        pDC->SetTextColor(ResolveColor(text));
        if (m_bCellRects) {
            CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
            pDC->Rectangle(GetCellRect(nRow, i, TRUE));
            RestoreBrush(pDC, pOldBrush);
        }
        DrawCellText(pDC, nRow, i);
    }
}

// The row frame is dotted in the fill's own colour, and the gaps take the background
// colour that the fill left, so on the screen it merges with the fill. Cell
// rectangles turn it off.
void CPaletteListCtrl::DrawDeselected(CDC* pDC, int nRow, CPen& pen)
{
    ColorIndex background, text;
    GetFormColors(DRAW_DESELECTED, nullptr, 0, background, text);
    pDC->FillSolidRect(GetRowRect(nRow, TRUE), ResolveColor(background));
    pDC->SetTextColor(ResolveColor(text));
    pen.CreatePen(PS_DOT, 0, ResolveColor(background));
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    if (!m_bCellRects)
        pDC->Rectangle(GetRowRect(nRow, TRUE));
    DrawCellTexts(pDC, nRow);
    pDC->SelectObject(pOldPen);
    RestoreBrush(pDC, pOldBrush);
}

// One line each, vertically centred, clipped at the cell's right edge without an
// ellipsis; "&" marks a prefix as in every Windows label. Every form has filled the cell
// inside its frame in the background colour just set, so the text goes on transparent:
// the same pixels without filling its background a second time.
void CPaletteListCtrl::DrawCellText(CDC* pDC, int nRow, int nColumn)
{
    CString strText = GetItemText(nRow, nColumn);
    CRect rcText = GetCellRect(nRow, nColumn, FALSE);
    int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(strText, strText.GetLength(), &rcText, DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(nOldMode);
}

void CPaletteListCtrl::DrawCellTexts(CDC* pDC, int nRow)
{
    for (int i = 0; i < m_nColumns; i++)
        DrawCellText(pDC, nRow, i);
}

// ---- [3] OnPaint

void CPaletteListCtrl::OnPaint()
{
    // The list view paints first, its rows through DrawItem; the lines go over them.
    const MSG* pMsg = GetCurrentMessage();
    DefWindowProc(pMsg->message, pMsg->wParam, pMsg->lParam);
    if (!m_bVertLines || !IsReportView())
        return;

    // The whole client area, not only the invalid part: every line is drawn full length.
    CClientDC dc(this);
    CWnd* pHeader = GetDlgItem(0);
    if (!pHeader)
        return;
    int nCount = static_cast<int>(pHeader->SendMessage(HDM_GETITEMCOUNT));
    CRect rcHeader;
    pHeader->GetClientRect(&rcHeader);
    int nTop = rcHeader.bottom;
    CRect rcClient;
    GetClientRect(&rcClient);
    int x = -GetScrollPos(SB_HORZ);

    CPen pen(PS_DOT, 0, ResolveColor(DEF_DESELTEXT));
    CPen* pOldPen = dc.SelectObject(&pen);
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    // Each line lies on the last pixel column of its column's cells.
    for (int i = 0; i < nCount; i++) {
        x += GetColumnWidth(i);
        if (x >= rcClient.right)
            break;
        dc.MoveTo(x - 1, nTop);
        dc.LineTo(x - 1, rcClient.bottom);
    }
    dc.SelectObject(pOldPen);
    RestoreBrush(&dc, pOldBrush);
    pen.DeleteObject();
}

// ---- [4] Focus changes and resizing

void CPaletteListCtrl::OnKillFocus(CWnd* pNewWnd)
{
    SendMessage(WM_PAINT, 0, 0);
    Default();
    // Focus moving into one of our own children (the header) changes no row's look.
    if (pNewWnd && ::GetParent(pNewWnd->GetSafeHwnd()) == m_hWnd)
        return;
    if (IsReportView())
        RepaintFocusAndSelection();
}

void CPaletteListCtrl::OnSetFocus(CWnd* pOldWnd)
{
    Default();
    if (pOldWnd && ::GetParent(pOldWnd->GetSafeHwnd()) == m_hWnd)
        return;
    if (IsReportView())
        RepaintFocusAndSelection();
}

// The rows are repainted before the handler returns, so they show the new focus
// state at once.
void CPaletteListCtrl::RepaintFocusAndSelection()
{
    int nRow = GetNextItem(-1, LVNI_FOCUSED);
    if (nRow != -1)
        InvalidateRow(nRow, FALSE);
    if (GetStyle() & LVS_SHOWSELALWAYS) {
        for (nRow = GetNextItem(-1, LVNI_SELECTED); nRow != -1;
             nRow = GetNextItem(nRow, LVNI_SELECTED))
            InvalidateRow(nRow, FALSE);
    }
    UpdateWindow();
}

void CPaletteListCtrl::OnSize(UINT nType, int cx, int cy)
{
    CListCtrl::OnSize(nType, cx, cy);
    RepaintIfDrawn();
}

BOOL CPaletteListCtrl::IsReportView() const { return (GetStyle() & LVS_TYPEMASK) == LVS_REPORT; }
