/*
 * Builds real list view windows for the tests and gives them ways to watch and provoke the
 * control. A ListWindow registers the list view class, creates a parent, a list and a sibling, and
 * attaches the TestList to the list's handle. Tests then add columns before rows, change state,
 * and either paint the whole screen or call DrawRow on a DC of their own. TestList's overrides
 * step in front of the control's message path, and the record counter swaps each row's colours for
 * a counted copy.
 */
#include "ListFixture.h"

#include "controls/Controls.h"
#include "controls/commctrl.h"
#include "gdi/Png.h"
#include "gdi/Surface.h"
#include "user/Host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

void TestList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // Counted before the base call, so a call that ends up drawing nothing counts too.
    m_nDrawItems++;
    CPaletteListCtrl::DrawItem(lpDrawItemStruct);
}

LRESULT TestList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // -1 is the list view's own answer to a failed insertion; the message stops here, so no row
    // appears.
    if (message == LVM_INSERTITEM && m_bRefuseInsert)
        return -1;
    // The mask must equal LVIF_STATE exactly: an item set with text or data besides its state
    // still goes through.
    if (message == LVM_SETITEM && m_bRefuseState
        && reinterpret_cast<const LVITEM*>(lParam)->mask == LVIF_STATE)
        return FALSE;
    return CPaletteListCtrl::WindowProc(message, wParam, lParam);
}

LRESULT TestList::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Runs before the default processing, so the observer sees the list as it was before the
    // message took effect.
    if (m_onDefault)
        m_onDefault(message, wParam, lParam);
    return CPaletteListCtrl::DefWindowProc(message, wParam, lParam);
}

int CountedRowColors::s_nLive = 0;

CountedRowColors::CountedRowColors(int nCount)
    : CRowColors(nCount)
{
    s_nLive++;
}

CountedRowColors::~CountedRowColors() { s_nLive--; }

void CountRecords(CListCtrl& list)
{
    for (int row = 0; row < list.GetItemCount(); row++) {
        auto* old = reinterpret_cast<CRowColors*>(list.GetItemData(row));
        if (!old)
            continue;
        // The copy gets the same entry count, so both arrays fit, and the old record is deleted
        // only once the row points at the new one.
        auto* counted = new CountedRowColors(old->m_nCount);
        std::copy(old->m_pBackground, old->m_pBackground + old->m_nCount, counted->m_pBackground);
        std::copy(old->m_pText, old->m_pText + old->m_nCount, counted->m_pText);
        list.SetItemData(row, reinterpret_cast<DWORD_PTR>(counted));
        delete old;
    }
}

ListWindow::ListWindow(int nColumns, DWORD style, SIZE outer)
    : list(nColumns)
{
    RegisterListViewClass();
    parent.CreateEx(
        0, AFX_WND_CLASS, "List test", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr);
    HWND hwndList = CreateWindowEx(0, WC_LISTVIEW, "", style, 10, 10, outer.cx, outer.cy,
        parent.m_hWnd, reinterpret_cast<HMENU>(1000), nullptr, nullptr);
    list.SubclassWindow(hwndList);
    other.CreateEx(0, AFX_WND_CLASS, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 200, 50, 20,
        parent.m_hWnd, reinterpret_cast<HMENU>(1001));
}

// The window goes first, while the list object is whole, so that its records are
// freed by its own WM_DESTROY handling.
ListWindow::~ListWindow()
{
    parent.DestroyWindow();
    // No message loop runs here to clear the temporary handle wrappers when idle.
    AfxDeleteTempMaps();
}

void ListWindow::add_columns(std::initializer_list<int> widths)
{
    const char* captions[] = { "Item", "Sub1", "Sub2", "Sub3", "Sub4" };
    int i = 0;
    for (int width : widths) {
        // There are five captions, so at most five widths may be given.
        list.InsertColumn(i, captions[i], LVCFMT_LEFT, width, i);
        i++;
    }
}

void ListWindow::add_rows(int count)
{
    for (int r = 0; r < count; r++) {
        CStringArray texts;
        for (int c = 0; c < list.m_nColumns; c++) {
            CString text;
            // Read before the insertion, the count is the new row's index: with two rows present
            // the next cells read r2c0, r2c1 and so on.
            text.Format("r%dc%d", list.GetItemCount(), c);
            texts.Add(text);
        }
        list.InsertRow(&texts, -1);
    }
}

const gdi::Bitmap& ListWindow::paint()
{
    parent.UpdateWindow();
    list.UpdateWindow();
    return user::ComposeScreen();
}

POINT ListWindow::client_origin() const
{
    POINT origin = { 0, 0 };
    ::ClientToScreen(list.m_hWnd, &origin);
    return origin;
}

DistinctSysColors::DistinctSysColors()
    : SysColors({ { COLOR_WINDOW, kWindow }, { COLOR_WINDOWTEXT, kWindowText },
        { COLOR_ACTIVECAPTION, kSelBackground }, { COLOR_HIGHLIGHTTEXT, kSelText },
        { COLOR_INACTIVECAPTION, kDeselBackground }, { COLOR_INACTIVECAPTIONTEXT, kDeselText } })
{
}

void DrawRow(CPaletteListCtrl& list, HDC hdc, int nRow, UINT itemAction)
{
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_LISTVIEW;
    dis.CtlID = 1000;
    dis.itemID = static_cast<UINT>(nRow);
    dis.itemAction = itemAction;
    dis.hwndItem = list.m_hWnd;
    dis.hDC = hdc;
    // A state and rectangle that match nothing: the control asks the list view.
    dis.itemState = ODS_SELECTED | ODS_FOCUS;
    dis.rcItem = { 0, 0, 1, 1 };
    list.DrawItem(&dis);
}

std::string Hex(COLORREF color)
{
    // Room for "0x", eight digits and the terminator. Red is the low byte, so RGB(255, 0, 0)
    // prints as 0x0000FF.
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", color);
    return text;
}

std::ostream& operator<<(std::ostream& out, const RECT& rc)
{
    return out << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

void PrintTo(const CRect& rc, std::ostream* out) { *out << static_cast<const RECT&>(rc); }
