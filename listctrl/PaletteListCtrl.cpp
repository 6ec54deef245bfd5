// CPaletteListCtrl: construction, columns, display options and row geometry. Rows and
// their records are in PaletteListCtrlRows.cpp, painting and the focus and size
// handlers in PaletteListCtrlPaint.cpp.
#include "listctrl/PaletteListCtrl.h"

BEGIN_MESSAGE_MAP(CPaletteListCtrl, CListCtrl)
    ON_WM_PAINT()
    ON_WM_DESTROY()
    ON_WM_KILLFOCUS()
    ON_WM_SETFOCUS()
    ON_WM_SIZE()
    ON_NOTIFY_REFLECT(LVN_GETINFOTIP, OnGetInfoTip)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

CPaletteListCtrl::CPaletteListCtrl(int nColumns)
    : m_nColumns(nColumns)
    , m_bVertLines(TRUE)
    , m_bCellRects(FALSE)
    , m_bBigFocus(FALSE)
    , m_bDrawn(FALSE)
{
}

CPaletteListCtrl::~CPaletteListCtrl() { }

int CPaletteListCtrl::SetColumns(const CStringArray* pCaptions, const CByteArray* pPercents)
{
    if (!pCaptions || !pPercents)
        return 1;
    int nCount = static_cast<int>(pCaptions->GetSize());
    if (nCount != m_nColumns)
        return 2;
    if (pPercents->GetSize() != nCount)
        return 3;
    int nSum = 0;
    for (int i = 0; i < nCount; i++)
        nSum += pPercents->GetAt(i);
    if (nSum != 100)
        return 4;

    // The outer width, border included, less a fixed allowance of 20 pixels; the
    // truncated widths leave the remainders unused.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    int nWidth = rcWindow.right - rcWindow.left - 20;
    for (int i = 0; i < nCount; i++) {
        LVCOLUMN column = {};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        column.fmt = LVCFMT_LEFT;
        // A 64-bit product, so that no window is wide enough to overflow it.
        column.cx = static_cast<int>(static_cast<int64_t>(nWidth) * pPercents->GetAt(i) / 100);
        CString strCaption = pCaptions->GetAt(i);
        column.pszText = const_cast<LPSTR>(static_cast<LPCSTR>(strCaption));
        column.iSubItem = 0;
        InsertColumn(i, &column);
    }
    return 0;
}

void CPaletteListCtrl::SetVertLines(BOOL bVertLines)
{
    m_bVertLines = bVertLines;
    RepaintIfDrawn();
}

void CPaletteListCtrl::SetCellRects(BOOL bCellRects)
{
    m_bCellRects = bCellRects;
    RepaintIfDrawn();
}

void CPaletteListCtrl::SetBigFocus(BOOL bBigFocus)
{
    m_bBigFocus = bBigFocus;
    RepaintIfDrawn();
}

// Before the first row is drawn there is nothing to redo: the next paint uses the
// options as they stand. Afterwards the whole control is repainted at once, even
// when an option kept its value.
void CPaletteListCtrl::RepaintIfDrawn()
{
    if (m_bDrawn)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

CRect CPaletteListCtrl::GetRowRect(int nRow, BOOL bFull)
{
    CRect rc(0, 0, 0, 0);
    GetItemRect(nRow, &rc, LVIR_BOUNDS);
    if (!bFull)
        rc.DeflateRect(1, 1);
    return rc;
}

// The widths are asked afresh, so a column the user has just widened, and horizontal
// scrolling (already in the row's rectangle), count at once.
CRect CPaletteListCtrl::GetCellRect(int nRow, int nColumn, BOOL bFull)
{
    CRect rc = GetRowRect(nRow, TRUE);
    LVCOLUMN column = {};
    column.mask = LVCF_WIDTH;
    for (int i = 0; i < nColumn; i++) {
        column.cx = 0;
        GetColumn(i, &column);
        rc.left += column.cx;
    }
    column.cx = 0;
    GetColumn(nColumn, &column);
    rc.right = rc.left + column.cx;
    if (!bFull)
        rc.DeflateRect(1, 1);
    return rc;
}

BOOL CPaletteListCtrl::InvalidateRow(int nRow, BOOL bErase)
{
    CRect rc = GetRowRect(nRow, TRUE);
    return ::InvalidateRect(m_hWnd, &rc, bErase);
}
