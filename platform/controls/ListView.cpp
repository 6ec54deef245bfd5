// SysListView32: the window procedure, creation, fonts and row height, layout of the
// header and scroll bars, geometry, scrolling and notifications.
//
// [Section index] registration and dispatch; creation and fonts; layout; geometry;
// scrolling; notifications.
#include "controls/internal/ListView.h"

#include "controls/Controls.h"
#include "controls/internal/ControlWindow.h"
#include "controls/internal/Header.h"

#include <algorithm>

void RegisterListViewClass()
{
    RegisterHeaderClass();
    controls::register_control_class<controls::ListView>(WC_LISTVIEW);
}

namespace controls {

namespace {

constexpr int kMaxRowHeight = 0x7FFF;
// Windows scrolls SPI_GETWHEELSCROLLLINES rows per notch; the default is 3.
constexpr int kWheelRows = 3;

LONG clamp_long(long long value) { return base::saturate(value); }

}

// ---- Registration and dispatch

ListView::ListView(HWND hwnd)
    : Control(hwnd, static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)))
    , m_style(DWORD(GetWindowLongPtr(hwnd, GWL_STYLE)))
{
}

LRESULT ListView::dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* item = reinterpret_cast<LVITEM*>(lParam);
    auto* column = reinterpret_cast<LVCOLUMN*>(lParam);
    // One line per message: the table reads as the control's interface.
    // clang-format off
    switch (message) {
    case LVM_GETITEMCOUNT: return count();
    case LVM_GETITEM: return get_item(item);
    case LVM_SETITEM: return set_item(item);
    case LVM_INSERTITEM: return insert_item(item);
    case LVM_DELETEITEM: return delete_item(int(wParam));
    case LVM_DELETEALLITEMS: return delete_all_items();
    case LVM_GETNEXTITEM: return get_next_item(int(wParam), LOWORD(lParam));
    case LVM_GETITEMRECT: return get_item_rect(int(wParam), reinterpret_cast<RECT*>(lParam));
    case LVM_GETSUBITEMRECT: return get_subitem_rect(int(wParam), reinterpret_cast<RECT*>(lParam));
    case LVM_HITTEST: return hit_test(reinterpret_cast<LVHITTESTINFO*>(lParam), false);
    case LVM_SUBITEMHITTEST: return hit_test(reinterpret_cast<LVHITTESTINFO*>(lParam), true);
    case LVM_ENSUREVISIBLE: return ensure_visible(int(wParam), lParam != 0);
    case LVM_SCROLL: return on_scroll_request(int(wParam), int(lParam));
    case LVM_REDRAWITEMS: return redraw_items(int(wParam), int(lParam));
    case LVM_UPDATE: return redraw_items(int(wParam), int(wParam));
    case LVM_GETCOLUMN: return get_column(int(wParam), column);
    case LVM_SETCOLUMN: return set_column(int(wParam), column);
    case LVM_INSERTCOLUMN: return insert_column(int(wParam), column);
    case LVM_DELETECOLUMN: return delete_column(int(wParam));
    case LVM_GETCOLUMNWIDTH: return get_column_width(int(wParam));
    case LVM_SETCOLUMNWIDTH: return set_column_width(int(wParam), short(LOWORD(lParam)));
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(m_header);
    case LVM_GETTOPINDEX: return count() ? m_top : 0;
    case LVM_GETCOUNTPERPAGE: return count_per_page();
    case LVM_SETITEMSTATE: return set_item_state(int(wParam), item);
    case LVM_GETITEMSTATE: return get_item_state(int(wParam), UINT(lParam));
    case LVM_GETITEMTEXT: return get_item_text(int(wParam), item);
    case LVM_SETITEMTEXT: return set_item_text(int(wParam), item);
    case LVM_GETSELECTEDCOUNT: return m_selected;
    case LVM_GETSELECTIONMARK: return m_anchor;
    case LVM_SETSELECTIONMARK: return set_selection_mark(int(lParam));
    case LVM_SETEXTENDEDLISTVIEWSTYLE: return set_extended_style(DWORD(wParam), DWORD(lParam));
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return m_ex_style;

    case WM_CREATE: return on_create(reinterpret_cast<CREATESTRUCT*>(lParam));
    case WM_DESTROY: on_destroy(); return 0;
    case WM_PAINT: on_paint(); return 0;
    case WM_ERASEBKGND: return on_erase_background(reinterpret_cast<HDC>(wParam));
    case WM_SIZE: on_size(LOWORD(lParam), HIWORD(lParam)); return 0;
    case WM_NCPAINT: m_bars_invalid = 0; return DefWindowProc(m_hwnd, message, wParam, lParam);
    case WM_WINDOWPOSCHANGED: return on_window_pos_changed(wParam, lParam);
    case WM_STYLECHANGED: on_style_changed(int(wParam), reinterpret_cast<STYLESTRUCT*>(lParam)); return 0;
    // Arrows and typed characters (incremental search) belong to the list; Tab leaves it.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: on_focus_change(true); return 0;
    case WM_KILLFOCUS: on_focus_change(false); return 0;
    case WM_LBUTTONDOWN: on_button_down(wParam, { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) }, false); return 0;
    case WM_LBUTTONDBLCLK: on_button_down(wParam, { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) }, true); return 0;
    case WM_LBUTTONUP: on_button_up({ GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) }); return 0;
    case WM_RBUTTONDOWN: on_right_button_down({ GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) }); return 0;
    case WM_CAPTURECHANGED: m_button_down = false; return 0;
    case WM_MOUSEWHEEL: on_mouse_wheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case WM_VSCROLL: on_vscroll(LOWORD(wParam)); return 0;
    case WM_HSCROLL: on_hscroll(LOWORD(wParam)); return 0;
    case WM_KEYDOWN: on_key_down(UINT(wParam)); return 0;
    case WM_CHAR: on_char(static_cast<char32_t>(wParam)); return 0;
    case WM_NOTIFY: return on_header_notify(reinterpret_cast<NMHDR*>(lParam));
    }
    // clang-format on
    return Control::dispatch(message, wParam, lParam);
}

int ListView::set_selection_mark(int index)
{
    int old = m_anchor;
    m_anchor = valid_row(index) ? index : -1;
    return old;
}

// As on Windows, a mask of 0 means every bit: the style is replaced whole.
DWORD ListView::set_extended_style(DWORD mask, DWORD ex_style)
{
    DWORD old = m_ex_style;
    if (!mask)
        mask = ~DWORD(0);
    m_ex_style = (old & ~mask) | (ex_style & mask);
    if (m_ex_style != old)
        invalidate_rows_area();
    return old;
}

// ---- Creation and fonts

LRESULT ListView::on_create(const CREATESTRUCT* cs)
{
    m_style = DWORD(GetWindowLongPtr(m_hwnd, GWL_STYLE));
    GetClientRect(m_hwnd, &m_client);
    if (cs)
        m_window_size = { cs->cx, cs->cy };
    DWORD header_style
        = WS_CHILD | HDS_HORZ | (cached_style() & LVS_NOSORTHEADER ? 0 : HDS_BUTTONS);
    m_header = CreateWindowEx(0, WC_HEADER, "", header_style, 0, 0, 0, 0, m_hwnd, nullptr,
        cs ? cs->hInstance : nullptr, nullptr);
    if (!m_header)
        return -1;
    SendMessage(m_header, WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
    if (!measure_rows())
        return -1;
    update_scroll_bars();
    return 0;
}

void ListView::on_destroy()
{
    // The rows go while the window still exists, each with its LVN_DELETEITEM, as the
    // parent may own what their item data points to.
    if (count())
        delete_all_items();
}

void ListView::font_changed(bool redraw)
{
    if (m_header)
        SendMessage(m_header, WM_SETFONT, reinterpret_cast<WPARAM>(font()), FALSE);
    // As on Windows, an owner-drawn list keeps its measured row height until its size
    // changes; only then is WM_MEASUREITEM sent again.
    int height = font_row_height();
    if (!is_owner_draw())
        m_row_height = height;
    update_scroll_bars();
    Control::font_changed(redraw);
}

LRESULT ListView::on_window_pos_changed(WPARAM wParam, LPARAM lParam)
{
    auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
    if (pos && !(pos->flags & SWP_NOSIZE)
        && (pos->cx != m_window_size.cx || pos->cy != m_window_size.cy)) {
        m_window_size = { pos->cx, pos->cy };
        if (is_owner_draw() && !measure_rows())
            return 0;
    }
    return DefWindowProc(m_hwnd, WM_WINDOWPOSCHANGED, wParam, lParam);
}

// The scroll bars come and go by their style bits too; only the list's own bits (the
// low word) change its layout.
void ListView::on_style_changed(int which, const STYLESTRUCT* change)
{
    if (which != GWL_STYLE || !change)
        return;
    m_style = change->styleNew;
    if ((change->styleOld ^ change->styleNew) & 0xFFFF) {
        update_scroll_bars();
        InvalidateRect(m_hwnd, nullptr, TRUE);
    }
}

// Asks the parent for the row height of an owner-drawn list, offering the default.
bool ListView::measure_rows()
{
    int height = font_row_height();
    if (is_owner_draw()) {
        HWND self = m_hwnd;
        MEASUREITEMSTRUCT mis {};
        mis.CtlType = ODT_LISTVIEW;
        mis.CtlID = UINT(GetDlgCtrlID(self));
        mis.itemHeight = UINT(height);
        SendMessage(GetParent(self), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        if (!IsWindow(self))
            return false;
        if (mis.itemHeight > 0)
            height = int(std::min<UINT>(mis.itemHeight, kMaxRowHeight));
    }
    if (height != m_row_height) {
        m_row_height = height;
        update_scroll_bars();
        invalidate_rows_area();
    }
    return true;
}

// The font's height plus a pixel above and below: an owner-drawn row keeps its text one
// pixel inside the row, and the whole text cell, descenders and prefix underline, must fit.
int ListView::font_row_height()
{
    TEXTMETRIC tm {};
    GetTextMetrics(MeasureDC(*this), &tm);
    m_char_width = std::max<int>(1, tm.tmAveCharWidth);
    return std::clamp<int>(tm.tmHeight + 2, 1, kMaxRowHeight);
}

void ListView::on_size(int width, int height)
{
    m_client = { 0, 0, width, height };
    update_scroll_bars();
}

// ---- Layout

// The header spans the client width at the top and moves left with horizontal
// scrolling, so its buttons stay over their columns.
void ListView::layout_header()
{
    if (!m_header)
        return;
    bool shown
        = (cached_style() & LVS_TYPEMASK) == LVS_REPORT && !(cached_style() & LVS_NOCOLUMNHEADER);
    if (bool(IsWindowVisible(m_header)) != shown)
        ShowWindow(m_header, shown ? SW_SHOWNA : SW_HIDE);
    if (!shown) {
        m_header_height = 0;
        return;
    }
    RECT client = client_rect();
    RECT area { -m_scroll_x, 0, client.right, client.bottom };
    WINDOWPOS pos {};
    HDLAYOUT layout { &area, &pos };
    if (!SendMessage(m_header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)))
        return;
    RECT placed { pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy };
    if (!EqualRect(&placed, &m_header_rect)) {
        m_header_rect = placed;
        SetWindowPos(
            m_header, nullptr, pos.x, pos.y, pos.cx, pos.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_header_height = pos.cy;
}

// Showing or hiding one bar changes the client area and so what the other must show;
// a few passes settle it.
void ListView::update_scroll_bars()
{
    if (m_in_layout)
        return;
    m_in_layout = true;
    HWND self = m_hwnd;
    for (int pass = 0; pass < 3; ++pass) {
        GetClientRect(self, &m_client);
        layout_header();
        RECT before = client_rect();
        int top = std::clamp(m_top, 0, max_top());
        int x = std::clamp(m_scroll_x, 0, std::max(0, total_width() - int(before.right)));
        if (top != m_top || x != m_scroll_x) {
            m_top = top;
            m_scroll_x = x;
            invalidate_rows_area();
        }
        if (!(cached_style() & LVS_NOSCROLL)) {
            set_scroll_bar(SB_VERT, count() - 1, count_per_page(), m_top);
            set_scroll_bar(SB_HORZ, total_width() - 1, before.right, m_scroll_x);
            if (!IsWindow(self))
                return;
        }
        GetClientRect(self, &m_client);
        if (EqualRect(&before, &m_client))
            break;
    }
    layout_header();
    m_in_layout = false;
}

// A row came or went: of the layout only the vertical bar changes, and when it appears
// or goes, WM_SIZE lays out the rest.
void ListView::rows_changed()
{
    if (m_in_layout)
        return;
    int top = std::clamp(m_top, 0, max_top());
    if (top != m_top) {
        m_top = top;
        invalidate_rows_area();
    }
    if (!(cached_style() & LVS_NOSCROLL))
        set_scroll_bar(SB_VERT, count() - 1, count_per_page(), m_top);
}

// Scroll bars are painted with the next WM_PAINT, not at once, so that a thousand rows
// inserted in a row redraw them once.
void ListView::set_scroll_bar(int bar, int max, int page, int pos)
{
    max = std::max(0, max);
    page = std::clamp(page, 1, max + 1);
    BarValues& sent = m_bars[bar == SB_VERT];
    if (sent.max == max && sent.page == page && sent.pos == pos)
        return;
    SCROLLINFO si { sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, max, UINT(page), pos,
        0 };
    sent = { max, page, SetScrollInfo(m_hwnd, bar, &si, FALSE) };
    invalidate_scroll_bar(bar);
}

void ListView::set_scroll_pos(int bar, int pos)
{
    SCROLLINFO si { sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0 };
    m_bars[bar == SB_VERT].pos = SetScrollInfo(m_hwnd, bar, &si, FALSE);
    invalidate_scroll_bar(bar);
}

// The strip beside or below the client area, in client coordinates, as RDW_FRAME takes it.
void ListView::invalidate_scroll_bar(int bar)
{
    DWORD bit = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    if (!(cached_style() & bit) || (m_bars_invalid & bit))
        return;
    m_bars_invalid |= bit;
    RECT client = client_rect();
    constexpr LONG kFar = 1 << 20;
    RECT strip = bar == SB_VERT ? RECT { client.right, -kFar, kFar, kFar }
                                : RECT { -kFar, client.bottom, kFar, kFar };
    RedrawWindow(m_hwnd, &strip, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

// ---- Geometry

// Kept from WM_SIZE, and read afresh where the scroll bars may have changed it.
RECT ListView::client_rect() const { return m_client; }

RECT ListView::rows_area() const
{
    RECT rc = client_rect();
    rc.top = std::min<LONG>(rc.bottom, rows_top());
    return rc;
}

int ListView::total_width() const
{
    long long width = 0;
    for (const Column& c : m_columns)
        width += c.width;
    return clamp_long(width);
}

// Rows wholly visible below the header.
int ListView::count_per_page() const
{
    RECT area = rows_area();
    return std::max(0, int(area.bottom - area.top) / m_row_height);
}

int ListView::max_top() const { return std::max(0, count() - std::max(1, count_per_page())); }

RECT ListView::row_rect(int index) const
{
    long long top = rows_top() + (static_cast<long long>(index) - m_top) * m_row_height;
    long long left = -static_cast<long long>(m_scroll_x);
    return { clamp_long(left), clamp_long(top), clamp_long(left + total_width()),
        clamp_long(top + m_row_height) };
}

RECT ListView::cell_rect(int index, int column) const
{
    RECT rc = row_rect(index);
    long long left = rc.left;
    for (int c = 0; c < column && c < column_count(); ++c)
        left += m_columns[size_t(c)].width;
    int width = column >= 0 && column < column_count() ? m_columns[size_t(column)].width : 0;
    rc.left = clamp_long(left);
    rc.right = clamp_long(left + width);
    return rc;
}

// The row under a client point of the rows area, or -1.
int ListView::row_at(POINT pt) const
{
    if (pt.y < rows_top())
        return -1;
    long long index = m_top + (static_cast<long long>(pt.y) - rows_top()) / m_row_height;
    return index < count() ? int(index) : -1;
}

int ListView::column_at(int x) const
{
    long long left = -static_cast<long long>(m_scroll_x);
    for (int c = 0; c < column_count(); ++c) {
        long long right = left + m_columns[size_t(c)].width;
        if (x >= left && x < right)
            return c;
        left = right;
    }
    return -1;
}

// ---- Scrolling

void ListView::scroll_to_row(int top)
{
    top = std::clamp(top, 0, max_top());
    if (top == m_top)
        return;
    m_top = top;
    set_scroll_pos(SB_VERT, m_top);
    invalidate_rows_area();
}

void ListView::scroll_to_x(int x)
{
    x = std::clamp(x, 0, std::max(0, total_width() - int(client_rect().right)));
    if (x == m_scroll_x)
        return;
    m_scroll_x = x;
    set_scroll_pos(SB_HORZ, m_scroll_x);
    layout_header();
    if (m_header)
        InvalidateRect(m_header, nullptr, TRUE);
    invalidate_rows_area();
}

bool ListView::ensure_visible(int index, bool partial_ok)
{
    if (!valid_row(index))
        return false;
    int page = count_per_page();
    if (index < m_top) {
        scroll_to_row(index);
    } else if (index >= m_top + page) {
        // A row cut by the bottom edge counts as visible when the caller allows it.
        RECT row = row_rect(index);
        bool partly_shown = row.top < rows_area().bottom;
        if (!(partial_ok && partly_shown))
            scroll_to_row(index - std::max(1, page) + 1);
    }
    return true;
}

// In report view Windows scrolls by whole rows: dy is rounded to the nearest row.
BOOL ListView::on_scroll_request(int dx, int dy)
{
    long long half = m_row_height / 2;
    long long rows = dy >= 0 ? (dy + half) / m_row_height
                             : -((-static_cast<long long>(dy) + half) / m_row_height);
    scroll_to_row(clamp_long(m_top + rows));
    scroll_to_x(clamp_long(static_cast<long long>(m_scroll_x) + dx));
    return TRUE;
}

// Where a scroll-bar request takes a position; -1 for a request that moves nothing.
int ListView::scroll_target(int bar, int code, int pos, int line, int page, int last) const
{
    switch (code) {
    case SB_LINEUP:
        return std::max(0, pos - line);
    case SB_LINEDOWN:
        return clamp_long(static_cast<long long>(pos) + line);
    case SB_PAGEUP:
        return std::max(0, pos - page);
    case SB_PAGEDOWN:
        return clamp_long(static_cast<long long>(pos) + page);
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return last;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The 32-bit track position; the message's 16 bits cannot hold a million rows.
        SCROLLINFO si { sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0 };
        return GetScrollInfo(m_hwnd, bar, &si) ? si.nTrackPos : -1;
    }
    }
    return -1;
}

void ListView::on_vscroll(int code)
{
    int top = scroll_target(SB_VERT, code, m_top, 1, std::max(1, count_per_page()), max_top());
    if (top >= 0)
        scroll_to_row(top);
}

void ListView::on_hscroll(int code)
{
    int x = scroll_target(SB_HORZ, code, m_scroll_x, horizontal_line(),
        std::max<LONG>(1, client_rect().right), total_width());
    if (x >= 0)
        scroll_to_x(x);
}

void ListView::on_mouse_wheel(int delta)
{
    // Partial deltas from fine-grained wheels add up to whole notches.
    m_wheel_delta += delta;
    int notches = m_wheel_delta / WHEEL_DELTA;
    if (!notches)
        return;
    m_wheel_delta -= notches * WHEEL_DELTA;
    scroll_to_row(clamp_long(m_top - static_cast<long long>(notches) * kWheelRows));
}

// One step of horizontal scrolling (arrow keys, scroll-bar arrows): an average character.
int ListView::horizontal_line() const { return m_char_width; }

// A hidden list needs no update region: showing it invalidates it whole. So a list
// emptied while it is destroyed (hidden first) spends nothing on repainting.
bool ListView::shown() const { return IsWindowVisible(m_hwnd); }

void ListView::invalidate_rows_area()
{
    if (!shown())
        return;
    RECT area = rows_area();
    if (!IsRectEmpty(&area))
        InvalidateRect(m_hwnd, &area, TRUE);
}

// Rows from `index` down moved or changed; off-screen rows cost nothing.
void ListView::invalidate_from_row(int index)
{
    if (index > m_top + count_per_page() || !shown())
        return;
    RECT area = rows_area();
    area.top = std::max(area.top, row_rect(std::max(index, m_top)).top);
    if (area.top < area.bottom)
        InvalidateRect(m_hwnd, &area, TRUE);
}

void ListView::invalidate_row(int index)
{
    if (index < m_top || index > m_top + count_per_page() || !shown())
        return;
    RECT row = row_rect(index);
    RECT area = rows_area();
    RECT visible;
    if (IntersectRect(&visible, &row, &area))
        InvalidateRect(m_hwnd, &visible, TRUE);
}

// ---- Notifications

bool ListView::notify_item(UINT code, int index, int subitem, POINT action, LRESULT* answer)
{
    NMLISTVIEW nm {};
    nm.iItem = index;
    nm.iSubItem = subitem;
    nm.ptAction = action;
    nm.lParam = valid_row(index) ? m_rows.data(index) : 0;
    return notify(code, nm.hdr, answer);
}

// The header tells its parent, the list, of every change; the list follows the widths
// and passes the notifications on to its own parent, which may refuse a change.
LRESULT ListView::on_header_notify(NMHDR* header)
{
    if (!header || !m_header || header->hwndFrom != m_header || m_syncing_header)
        return 0;
    auto* nm = reinterpret_cast<NMHEADER*>(header);
    if (header->code == HDN_ITEMCHANGED && nm->pitem && (nm->pitem->mask & HDI_WIDTH)
        && nm->iItem >= 0 && nm->iItem < column_count()) {
        m_columns[size_t(nm->iItem)].width = std::max(0, nm->pitem->cxy);
        columns_changed();
    }
    HWND self = m_hwnd;
    UINT code = header->code;
    int item = nm->iItem;
    LRESULT answer
        = SendMessage(GetParent(self), WM_NOTIFY, header->idFrom, reinterpret_cast<LPARAM>(header));
    if (!IsWindow(self))
        return answer;
    if (code == HDN_ITEMCLICK)
        notify_item(LVN_COLUMNCLICK, -1, item);
    else if (code == HDN_DIVIDERDBLCLICK)
        set_column_width(item, LVSCW_AUTOSIZE);
    return answer;
}

}
