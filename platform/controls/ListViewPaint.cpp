// SysListView32 painting: only the rows that meet the update region, each through the
// parent's WM_DRAWITEM in an owner-drawn list, else drawn here; the background around.
#include "controls/internal/ListView.h"

#include "controls/internal/ControlWindow.h"

#include <algorithm>

namespace controls {

namespace {

// The first column's text sits closer to the row's edge than the others'.
constexpr int kLabelMargin = 2;

}

void ListView::on_paint()
{
    HWND self = m_hwnd;
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(self, &ps);
    if (!dc)
        return;
    HGDIOBJ old_font = SelectObject(dc, font());
    RECT area = rows_area();
    RECT paint;
    if (count() && IntersectRect(&paint, &ps.rcPaint, &area)) {
        int first = m_top + int(paint.top - area.top) / m_row_height;
        int last = m_top + int(paint.bottom - 1 - area.top) / m_row_height;
        bool owner = is_owner_draw();
        for (int i = first; i <= last && i < count(); ++i) {
            RECT row = row_rect(i);
            if (!RectVisible(dc, &row))
                continue;
            if (!owner) {
                draw_row(dc, i);
            } else if (!draw_row_by_owner(dc, i)) {
                // The parent destroyed the list while drawing; the DC still goes back.
                EndPaint(self, &ps);
                return;
            }
        }
    }
    fill_outside_rows(dc, ps.rcPaint);
    SelectObject(dc, old_font);
    EndPaint(self, &ps);
}

LRESULT ListView::on_erase_background(HDC dc)
{
    RECT area = rows_area();
    FillRect(dc, &area, system_brush(COLOR_WINDOW));
    return 1;
}

// What no row covers (below the last row, right of the last column) shows the list's
// background even when the update region was not erased.
void ListView::fill_outside_rows(HDC dc, const RECT& paint)
{
    RECT area = rows_area();
    LONG rows_bottom = count() ? std::min(area.bottom, row_rect(count() - 1).bottom) : area.top;
    LONG rows_right = std::max(area.left, row_rect(0).right);
    RECT below { area.left, std::max(area.top, rows_bottom), area.right, area.bottom };
    RECT beside { rows_right, area.top, area.right, rows_bottom };
    for (const RECT& part : { below, beside }) {
        RECT fill;
        if (IntersectRect(&fill, &part, &paint))
            FillRect(dc, &fill, system_brush(COLOR_WINDOW));
    }
}

bool ListView::draw_row_by_owner(HDC dc, int index)
{
    HWND self = m_hwnd;
    UINT state = m_rows.state(index);
    DRAWITEMSTRUCT dis {};
    dis.CtlType = ODT_LISTVIEW;
    dis.CtlID = UINT(GetDlgCtrlID(self));
    dis.itemID = UINT(index);
    // A list view always asks for the whole row; the owner reads the state.
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = (state & LVIS_SELECTED ? ODS_SELECTED : 0)
        | (state & LVIS_FOCUSED && m_has_focus ? ODS_FOCUS : 0);
    dis.hwndItem = self;
    dis.hDC = dc;
    dis.rcItem = row_rect(index);
    dis.itemData = ULONG_PTR(m_rows.data(index));
    SendMessage(GetParent(self), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    return IsWindow(self);
}

bool ListView::selection_shows() const { return m_has_focus || cached_style() & LVS_SHOWSELALWAYS; }

// A row of a list that is not owner-drawn: the texts of its columns, the selection in
// the classic colours (button face once the list has lost the focus), the focus frame.
void ListView::draw_row(HDC dc, int index)
{
    UINT state = m_rows.state(index);
    bool selected = state & LVIS_DROPHILITED || (state & LVIS_SELECTED && selection_shows());
    bool full_row = m_ex_style & LVS_EX_FULLROWSELECT;
    RECT row = row_rect(index);
    RECT mark = full_row ? row : cell_rect(index, 0);
    FillRect(dc, &row, system_brush(COLOR_WINDOW));
    if (selected)
        FillRect(dc, &mark, system_brush(m_has_focus ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    int old_mode = SetBkMode(dc, TRANSPARENT);
    for (int c = 0; c < column_count(); ++c) {
        const Column& column = m_columns[size_t(c)];
        RECT text = cell_rect(index, c);
        text.left += c == 0 ? kLabelMargin : kTextMargin;
        text.right -= kTextMargin;
        bool marked = selected && (full_row || c == 0);
        SetTextColor(
            dc, GetSysColor(marked && m_has_focus ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        std::string_view s = m_rows.text(index, c);
        UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX
            | (c == 0 ? DT_LEFT : justify_text(column.fmt));
        DrawText(dc, s.data(), int(s.size()), &text, format);
    }
    SetBkMode(dc, old_mode);
    if (state & LVIS_FOCUSED && m_has_focus)
        DrawFocusRect(dc, &mark);
}

}
