// [Sections] window and dispatch; opening and closing; highlight and scrolling; mouse;
// painting.
#include "controls/internal/ComboList.h"

#include "controls/internal/ComboBox.h"
#include "controls/internal/ControlWindow.h"

#include <algorithm>

namespace controls {

namespace {

// Text starts this far right of the row's left edge.
constexpr int text_indent = 2;
// A wheel notch scrolls three rows, the classic default.
constexpr int wheel_rows = 3;
// A selection dragged past an edge scrolls one row this often while the mouse stays out.
constexpr UINT_PTR drag_scroll_timer = 1;
constexpr UINT drag_scroll_interval = 100;

}

// ---- Window and dispatch

void ComboList::register_class()
{
    register_control_class<ComboList>("ComboLBox", IDC_ARROW, CS_SAVEBITS | CS_GLOBALCLASS);
}

ComboList* ComboList::create(ComboBox& combo, const RECT& screen)
{
    DWORD style = WS_POPUP | WS_BORDER | (combo.list_scroll_style() & WS_VSCROLL);
    HWND hwnd = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "ComboLBox", "", style,
        screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top,
        GetAncestor(combo.hwnd(), GA_ROOT), nullptr, nullptr, &combo);
    return hwnd ? reinterpret_cast<ComboList*>(GetWindowLongPtr(hwnd, 0)) : nullptr;
}

ComboList::ComboList(HWND hwnd, const CREATESTRUCT& cs)
    : Control(hwnd)
    , m_combo(*static_cast<ComboBox*>(cs.lpCreateParams))
{
}

ComboList::~ComboList() { m_combo.list_destroyed(); }

void ComboList::destroy()
{
    m_releasing = true;
    DestroyWindow(m_hwnd);
}

LRESULT ComboList::dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    // clang-format off
    switch (message) {
    case WM_PAINT: on_paint(); return 0;
    case WM_ERASEBKGND: return 1; // every row paints its own background
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE; // the focus stays in the combo box
    case WM_MOUSEMOVE: on_mouse_move(point_of(lParam)); return 0;
    case WM_LBUTTONDOWN: on_button_down(point_of(lParam)); return 0;
    case WM_LBUTTONDBLCLK: on_button_down(point_of(lParam)); return 0;
    case WM_LBUTTONUP: on_button_up(point_of(lParam)); return 0;
    case WM_MOUSEWHEEL: on_wheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case WM_VSCROLL: on_vscroll(LOWORD(wParam)); return 0;
    case WM_CAPTURECHANGED: on_capture_lost(); return 0;
    case WM_TIMER: on_timer(wParam); return 0;
    }
    // clang-format on
    return Control::dispatch(message, wParam, lParam);
}

void ComboList::on_timer(UINT_PTR id)
{
    if (id == drag_scroll_timer)
        drag_scroll();
}

// ---- Opening and closing

void ComboList::open(const RECT& screen, int rows, int hot, bool button_held)
{
    m_hot = hot;
    m_button_held = button_held;
    m_wheel = 0;
    relayout(screen, rows);
    SetWindowPos(
        m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    SetCapture(m_hwnd);
}

void ComboList::relayout(const RECT& screen, int rows)
{
    m_rows = std::max(rows, 1);
    m_hot = std::min(m_hot, m_combo.count() - 1);
    SetWindowPos(m_hwnd, nullptr, screen.left, screen.top, screen.right - screen.left,
        screen.bottom - screen.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Open with the highlighted item in view, as near the top as the items allow.
    m_top = -1;
    scroll_to(m_hot < 0 ? 0 : m_hot);
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void ComboList::close()
{
    m_button_held = false;
    KillTimer(m_hwnd, drag_scroll_timer);
    if (GetCapture() == m_hwnd) {
        m_releasing = true;
        ReleaseCapture();
        m_releasing = false;
    }
    ShowWindow(m_hwnd, SW_HIDE);
}

void ComboList::on_capture_lost()
{
    // Someone else took the mouse (a message box, another window): close as a click
    // outside would.
    if (!m_releasing)
        m_combo.close_up(false);
}

// ---- Highlight and scrolling

void ComboList::set_hot(int index)
{
    if (index < 0 || index >= m_combo.count())
        return;
    if (index < m_top)
        scroll_to(index);
    else if (index >= m_top + m_rows)
        scroll_to(index - m_rows + 1);
    if (index != m_hot) {
        m_hot = index;
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }
}

void ComboList::scroll_to(int top)
{
    top = std::clamp(top, 0, std::max(0, m_combo.count() - m_rows));
    if (top == m_top)
        return;
    m_top = top;
    update_scroll_bar();
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

// The scroll bar shows only when the items do not fit, as the page then covers the range.
void ComboList::update_scroll_bar()
{
    SCROLLINFO info {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(0, m_combo.count() - 1);
    info.nPage = static_cast<UINT>(m_rows);
    info.nPos = m_top;
    SetScrollInfo(m_hwnd, SB_VERT, &info, TRUE);
}

void ComboList::on_vscroll(int code)
{
    switch (code) {
    case SB_LINEUP:
        scroll_to(m_top - 1);
        break;
    case SB_LINEDOWN:
        scroll_to(m_top + 1);
        break;
    case SB_PAGEUP:
        scroll_to(m_top - m_rows);
        break;
    case SB_PAGEDOWN:
        scroll_to(m_top + m_rows);
        break;
    case SB_TOP:
        scroll_to(0);
        break;
    case SB_BOTTOM:
        scroll_to(m_combo.count());
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info {};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        if (GetScrollInfo(m_hwnd, SB_VERT, &info))
            scroll_to(info.nTrackPos);
        break;
    }
    }
}

void ComboList::on_wheel(int delta)
{
    m_wheel += delta;
    int notches = m_wheel / WHEEL_DELTA;
    m_wheel -= notches * WHEEL_DELTA;
    if (notches)
        scroll_to(m_top - notches * wheel_rows);
}

// ---- Mouse (all of it comes here while the list holds the capture)

int ComboList::item_at(POINT client) const
{
    int height = std::max(m_combo.item_height(), 1);
    if (client.y < 0)
        return -1;
    int index = m_top + client.y / height;
    return index < m_combo.count() ? index : -1;
}

bool ComboList::inside_client(POINT client) const
{
    RECT rect {};
    GetClientRect(m_hwnd, &rect);
    return client.x >= rect.left && client.x < rect.right && client.y >= rect.top
        && client.y < rect.bottom;
}

void ComboList::on_mouse_move(POINT point)
{
    if (inside_client(point)) {
        KillTimer(m_hwnd, drag_scroll_timer);
        set_hot(item_at(point));
        return;
    }
    // Dragging past the top or bottom with the button down scrolls the list along, and
    // goes on scrolling while the mouse stays out there.
    if (m_button_held && drag_scroll())
        SetTimer(m_hwnd, drag_scroll_timer, drag_scroll_interval, nullptr);
}

// One row further in the direction of the mouse; false when it is beside the list.
bool ComboList::drag_scroll()
{
    POINT point {};
    GetCursorPos(&point);
    ScreenToClient(m_hwnd, &point);
    RECT client {};
    GetClientRect(m_hwnd, &client);
    if (!m_button_held || (point.y >= 0 && point.y < client.bottom)) {
        KillTimer(m_hwnd, drag_scroll_timer);
        return false;
    }
    if (point.y < 0)
        set_hot(std::max(m_top - 1, 0));
    else
        set_hot(std::min(m_top + m_rows, m_combo.count() - 1));
    return true;
}

void ComboList::on_button_down(POINT point)
{
    POINT screen = point;
    ClientToScreen(m_hwnd, &screen);
    RECT window {};
    GetWindowRect(m_hwnd, &window);
    bool in_window = screen.x >= window.left && screen.x < window.right && screen.y >= window.top
        && screen.y < window.bottom;
    if (!in_window) {
        // A click outside closes the list without a choice, and goes no further.
        m_combo.close_up(false);
        return;
    }
    if (inside_client(point)) {
        m_button_held = true;
        set_hot(item_at(point));
        return;
    }
    int hit
        = static_cast<int>(SendMessage(m_hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
    if (hit == HTVSCROLL)
        track_scroll_bar(screen, hit);
}

// The scroll bar tracks the mouse itself; the list lends it the capture meanwhile.
void ComboList::track_scroll_bar(POINT screen, int hit)
{
    HWND hwnd = m_hwnd;
    m_releasing = true;
    ReleaseCapture();
    SendMessage(hwnd, WM_NCLBUTTONDOWN, hit, MAKELPARAM(screen.x, screen.y));
    if (!IsWindow(hwnd))
        return;
    m_releasing = false;
    if (IsWindowVisible(hwnd))
        SetCapture(hwnd);
}

void ComboList::on_button_up(POINT point)
{
    HWND hwnd = m_hwnd;
    m_button_held = false;
    KillTimer(hwnd, drag_scroll_timer);
    m_combo.button_released();
    if (!IsWindow(hwnd))
        return;
    int item = inside_client(point) ? item_at(point) : -1;
    if (item < 0)
        return; // released elsewhere: the list stays open and follows the mouse
    m_hot = item;
    m_combo.close_up(true);
}

// ---- Painting

void ComboList::on_paint()
{
    HWND hwnd = m_hwnd;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = m_combo.prepare_colors(dc, hwnd);
    if (!IsWindow(hwnd)) {
        EndPaint(hwnd, &ps);
        return;
    }
    RECT client {};
    GetClientRect(hwnd, &client);
    HGDIOBJ old_font = m_combo.font() ? SelectObject(dc, m_combo.font()) : nullptr;
    SetBkMode(dc, TRANSPARENT);
    COLORREF text_color = GetTextColor(dc);
    int height = m_combo.item_height();
    const auto& items = m_combo.items();
    RECT row { client.left, client.top, client.right, client.top + height };
    for (int index = m_top; index < static_cast<int>(items.size()) && row.top < client.bottom;
         ++index) {
        bool hot = index == m_hot;
        FillRect(dc, &row, hot ? GetSysColorBrush(COLOR_HIGHLIGHT) : brush);
        SetTextColor(dc, hot ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text_color);
        RECT text = row;
        text.left += text_indent;
        DrawText(dc, items[index].text.c_str(), static_cast<int>(items[index].text.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
        // Dotted on the highlight, as on the combo box's field.
        if (hot) {
            SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
            DrawFocusRect(dc, &row);
        }
        row.top += height;
        row.bottom += height;
    }
    RECT rest { client.left, row.top, client.right, client.bottom };
    if (rest.top < rest.bottom)
        FillRect(dc, &rest, brush);
    if (old_font)
        SelectObject(dc, old_font);
    EndPaint(hwnd, &ps);
}

}
