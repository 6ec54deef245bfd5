/*
 * Packs arguments into the list view's request records and unpacks its answers. The convenience
 * overloads fill a zeroed LVITEM or LVCOLUMN on the stack and pass it to the overload that takes
 * the record. Nothing about rows or columns is kept here; the control holds it all, so every
 * getter asks again. Owner drawing runs the other way: a WM_DRAWITEM offered back by the parent
 * enters OnChildNotify and ends in DrawItem.
 */
#include "afx/ListCtrl.h"

namespace {

// T also deduces to a const type, so records the control only reads need no const_cast.
template <typename T> LPARAM as_lparam(T* pointer) { return reinterpret_cast<LPARAM>(pointer); }

// Fills every field whatever the mask says; the control uses just those the mask names, so callers
// pass 0 or null for the rest.
LVITEM make_item(UINT mask, int item, int subItem, LPCTSTR text, int image, UINT state,
    UINT stateMask, LPARAM lParam)
{
    LVITEM record {};
    record.mask = mask;
    record.iItem = item;
    record.iSubItem = subItem;
    record.state = state;
    record.stateMask = stateMask;
    // pszText is not const because the same record also serves reads; set and insert requests do
    // not write through it.
    record.pszText = const_cast<LPTSTR>(text);
    record.iImage = image;
    record.lParam = lParam;
    return record;
}

}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_LISTVIEW, nullptr, dwStyle, rect, pParentWnd, nID);
}

// ---- Rows

int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }

// The caller chooses the cell and the mask beforehand, and for LVIF_TEXT also supplies the buffer
// and its size.
BOOL CListCtrl::GetItem(LVITEM* pItem) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETITEM, 0, as_lparam(pItem)));
}

BOOL CListCtrl::SetItem(const LVITEM* pItem)
{
    return static_cast<BOOL>(SendMessage(LVM_SETITEM, 0, as_lparam(pItem)));
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage,
    UINT nState, UINT nStateMask, LPARAM lParam)
{
    LVITEM item = make_item(nMask, nItem, nSubItem, lpszItem, nImage, nState, nStateMask, lParam);
    return SetItem(&item);
}

// A stored value of 0 gives the same answer as a failed request, so callers that must tell them
// apart use GetItem.
DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item {};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

// With LVIF_PARAM alone in the mask, the null text and zero image leave the row's own untouched.
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(dwData));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // LVM_GETITEMTEXT gives no length: a cell's text mostly fits a buffer on the stack,
    // which saves a repaint a large allocation per cell; a longer one grows the string's
    // own buffer until it fits with room left.
    char first[256];
    LVITEM item {};
    item.iSubItem = nSubItem;
    item.cchTextMax = sizeof first;
    item.pszText = first;
    int copied = static_cast<int>(
        SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(nItem), as_lparam(&item)));
    // Up to 254 characters prove that the text ended inside the buffer. 255 fill it beside the
    // terminator and may be a cut text, so that case is read again.
    if (copied < static_cast<int>(sizeof first) - 1)
        return CString(first, copied > 0 ? copied : 0);
    CString text;
    // A text of 700 characters fills the first buffer with 255, then 511 of size 512, and fits at
    // size 1024, where 700 < 1023 ends the loop. An answer of 0 or less also ends it, should the
    // cell be gone by then.
    for (int size = 2 * sizeof first;; size *= 2) {
        item.cchTextMax = size;
        item.pszText = text.GetBuffer(size - 1);
        copied = static_cast<int>(
            SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(nItem), as_lparam(&item)));
        if (copied < size - 1 || copied <= 0)
            break;
    }
    // Sets the string's length from the count, since the buffer was larger than the text.
    text.ReleaseBuffer(copied > 0 ? copied : 0);
    return text;
}

// nLen counts the terminator, so at most nLen - 1 characters come back; a longer text is cut.
int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEM item {};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    return static_cast<int>(
        SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(nItem), as_lparam(&item)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    LVITEM item {};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(nItem), as_lparam(&item)));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    if (!lpRect)
        return FALSE;
    // The rectangle carries the request in as well as the answer out: the control reads the wanted
    // part from left before overwriting it.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(
        SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), as_lparam(lpRect)));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}

// Only bits set in nMask change: nState 0 with nMask LVIS_SELECTED deselects the row and leaves
// its focus alone.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM item {};
    item.state = nState;
    item.stateMask = nMask;
    return SetItemState(nItem, &item);
}

BOOL CListCtrl::SetItemState(int nItem, LVITEM* pItem)
{
    return static_cast<BOOL>(
        SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), as_lparam(pItem)));
}

// The search starts after nItem, so -1 includes the first row. Passing each answer back in walks
// all matches until -1.
int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    return static_cast<int>(
        SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), MAKELPARAM(nFlags, 0)));
}

UINT CListCtrl::GetSelectedCount() const
{
    return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT));
}

// Returns the new row's index, or -1 on failure. In a sorted list it can differ from the requested
// one, so use the answer for later calls on the row.
int CListCtrl::InsertItem(const LVITEM* pItem)
{
    return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, as_lparam(pItem)));
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask,
    int nImage, LPARAM lParam)
{
    // The subitem is fixed at 0 because an insert creates the row itself; other cells are set
    // afterwards.
    LVITEM item = make_item(nMask, nItem, 0, lpszItem, nImage, nState, nStateMask, lParam);
    return InsertItem(&item);
}

// Later rows move up by one, so a loop deleting several rows should run from the highest index
// down.
BOOL CListCtrl::DeleteItem(int nItem)
{
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem)));
}

BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }

int CListCtrl::HitTest(LVHITTESTINFO* pHitTestInfo) const
{
    return static_cast<int>(SendMessage(LVM_HITTEST, 0, as_lparam(pHitTestInfo)));
}

// The control writes the flags into the record during the call, so they are copied afterwards, on
// a miss (-1) too.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info {};
    info.pt = pt;
    int item = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return item;
}

// ---- Columns

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    return static_cast<int>(
        SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(nCol), as_lparam(pColumn)));
}

int CListCtrl::InsertColumn(
    int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    // Heading and format are always sent, the other two by mask: a width of 80 with nSubItem -1
    // sends text, format and width.
    LVCOLUMN column {};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    column.fmt = nFormat;
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    return static_cast<BOOL>(
        SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(nCol), as_lparam(pColumn)));
}

int CListCtrl::GetColumnWidth(int nCol) const
{
    return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol)));
}

// Only the low 16 bits of cx travel, so -1 arrives as 0xFFFF in the low word.
BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    return static_cast<BOOL>(
        SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(cx, 0)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    return static_cast<CHeaderCtrl*>(FromHandle(header));
}

// ---- View

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle));
}

DWORD CListCtrl::GetExtendedStyle() const
{
    return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE));
}

BOOL CListCtrl::RedrawItems(int nFirst, int nLast)
{
    return static_cast<BOOL>(SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(nFirst), nLast));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    return static_cast<BOOL>(
        SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), MAKELPARAM(bPartialOK, 0)));
}

int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const
{
    return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE));
}
BOOL CListCtrl::Update(int nItem)
{
    return static_cast<BOOL>(SendMessage(LVM_UPDATE, static_cast<WPARAM>(nItem)));
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) { }

// The null test comes before CtlType is read. Returning TRUE marks the message as handled, and
// pResult is optional.
BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* item = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
    if (message != WM_DRAWITEM || !item || item->CtlType != ODT_LISTVIEW)
        return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(item);
    if (pResult)
        *pResult = TRUE;
    return TRUE;
}
