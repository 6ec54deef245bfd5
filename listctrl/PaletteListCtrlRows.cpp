// CPaletteListCtrl: rows and their colour records. A row's item data is 0 or the address
// of its own CRowColors, so the record moves with the row and is found from its index.
#include "listctrl/PaletteListCtrl.h"

namespace {

// One cell of every new row is coloured after the index it was inserted at, so that
// a fresh list shows what the control can do; later moves keep those colours.
void ColorForDemonstration(CRowColors& colors, int nRow)
{
    int nColumn;
    ColorIndex background, text;
    if (nRow <= 2) {
        nColumn = 0;
        background = nRow + 7;
        text = nRow + 10;
    } else if (nRow <= 6) {
        nColumn = 1;
        background = nRow + 7;
        text = nRow + 10;
    } else {
        nColumn = 2;
        background = (nRow + 7) & 15;
        text = (nRow - 6) & 15;
    }
    if (colors.m_nCount > nColumn) {
        colors.m_pBackground[nColumn] = background;
        colors.m_pText[nColumn] = text;
    }
}

}

int CPaletteListCtrl::InsertRow(const CStringArray* pTexts, int nPosition)
{
    if (!pTexts)
        return -1;
    int nCount = GetItemCount();
    if (pTexts->GetSize() != m_nColumns)
        return -1;
    // Unsigned, so that every negative position appends as well.
    int nAt = static_cast<UINT>(nPosition) <= static_cast<UINT>(nCount) ? nPosition : nCount;

    LVITEM item = {};
    item.mask = LVIF_TEXT;
    item.iItem = nAt;
    item.iSubItem = 0;
    item.pszText = const_cast<LPSTR>("");
    int nRow = InsertItem(&item);
    // A row the list refused gets no record: it would belong to no row.
    if (nRow == -1)
        return -1;

    for (int i = 0; i < m_nColumns; i++)
        SetItem(nAt, i, LVIF_TEXT, pTexts->GetAt(i), 0, 0, 0, 0);

    LVITEM state = {};
    state.mask = LVIF_STATE;
    state.iItem = nAt;
    state.iSubItem = 1;
    state.state = 0;
    state.stateMask = 0xFFFFFFFF;
    if (!SendMessage(LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&state)))
        return -1;

    CRowColors* pColors = new CRowColors(m_nColumns);
    ColorForDemonstration(*pColors, nRow);
    SetItem(nRow, 0, LVIF_PARAM, nullptr, 0, 0, 0, reinterpret_cast<LPARAM>(pColors));
    return nRow;
}

CRowColors* CPaletteListCtrl::GetRowColors(int nRow)
{
    LVITEM item = {};
    item.mask = LVIF_PARAM;
    item.iItem = nRow;
    item.iSubItem = 0;
    if (!GetItem(&item))
        return nullptr;
    return reinterpret_cast<CRowColors*>(item.lParam);
}

BOOL CPaletteListCtrl::SetCellBackground(ColorIndex color, int nRow, int nColumn)
{
    return SetCellColor(color, nRow, nColumn, FALSE);
}

BOOL CPaletteListCtrl::SetCellTextColor(ColorIndex color, int nRow, int nColumn)
{
    return SetCellColor(color, nRow, nColumn, TRUE);
}

// Any index is stored as given; one outside the palette paints in its fallback colour.
// The row is repainted even when the value did not change.
BOOL CPaletteListCtrl::SetCellColor(ColorIndex color, int nRow, int nColumn, BOOL bText)
{
    CRowColors* pColors = GetRowColors(nRow);
    if (!pColors)
        return FALSE;
    if (nColumn < 0 || nColumn >= pColors->m_nCount)
        return FALSE;
    (bText ? pColors->m_pText : pColors->m_pBackground)[nColumn] = color;
    RedrawItems(nRow, nRow);
    return TRUE;
}

// A negative index reads item data 0 and so counts as a row without a record.
BOOL CPaletteListCtrl::DeleteRow(int nRow)
{
    if (nRow >= GetItemCount())
        return FALSE;
    DWORD_PTR dwData = GetItemData(nRow);
    if (dwData == 0)
        return TRUE;
    CRowColors* pColors = reinterpret_cast<CRowColors*>(dwData);
    SetItem(nRow, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(pColors->m_dwUserData));
    delete pColors;
    return DeleteItem(nRow);
}

BOOL CPaletteListCtrl::DeleteAllRows()
{
    for (int nCount = GetItemCount(); nCount != 0;) {
        DeleteRow(0);
        int nLeft = GetItemCount();
        // DeleteRow leaves a row without a record in place; it goes directly.
        if (nLeft == nCount) {
            DeleteItem(0);
            nLeft = GetItemCount();
        }
        if (nLeft >= nCount)
            break; // the list refuses to delete: stop rather than spin
        nCount = nLeft;
    }
    return TRUE;
}

// Every record is freed while the list view still exists, before its own destruction.
void CPaletteListCtrl::OnDestroy()
{
    DeleteAllRows();
    CListCtrl::OnDestroy();
}
