// [Sections] registration and dispatch; items; geometry; focus and keyboard; mouse;
// opening and closing the list; painting.
#include "controls/internal/ComboBox.h"

#include "controls/Controls.h"
#include "controls/internal/ComboList.h"

#include <algorithm>
#include <cstring>

namespace controls {

namespace {

// Space between the sunken edge and the highlighted selection, and between the
// selection's edge and its text.
constexpr int selection_inset = 1;
constexpr int text_indent = 2;

}

// ---- Registration and dispatch

ComboBox::ComboBox(HWND hwnd)
    : Control(hwnd)
{
}

LRESULT ComboBox::dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    int index = static_cast<int>(wParam);
    auto text = reinterpret_cast<LPCSTR>(lParam);
    // clang-format off
    switch (message) {
    case WM_NCCREATE: return on_nc_create(wParam, lParam);
    case WM_CREATE: on_create(reinterpret_cast<const CREATESTRUCT*>(lParam)); return 0;
    case WM_DESTROY: if (m_list) m_list->destroy(); return 0;
    case WM_PAINT: on_paint(); return 0;
    case WM_ERASEBKGND: return 1; // the field paints all of its client area
    case WM_WINDOWPOSCHANGING: on_window_pos_changing(reinterpret_cast<WINDOWPOS*>(lParam)); return 0;
    case WM_ENABLE: invalidate(); return 0;
    // A modal window is coming: close as a click elsewhere would.
    case WM_CANCELMODE: close_up(false); return 0;
    case WM_SETFOCUS: on_focus(true); return 0;
    case WM_KILLFOCUS: on_focus(false); return 0;
    case WM_GETDLGCODE: return dialog_code(reinterpret_cast<const MSG*>(lParam));
    case WM_KEYDOWN: on_key_down(static_cast<UINT>(wParam)); return 0;
    case WM_SYSKEYDOWN: return on_sys_key_down(wParam, lParam);
    case WM_CHAR: on_char(wParam); return 0;
    case WM_LBUTTONDOWN: on_button_down(); return 0;
    case WM_LBUTTONDBLCLK: on_button_down(); return 0;
    case WM_MOUSEWHEEL: on_wheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case WM_GETTEXT: return get_text(index, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: return get_text_length();
    case CB_ADDSTRING: return add_string(text);
    case CB_INSERTSTRING: return insert_string(index, text);
    case CB_DELETESTRING: return delete_string(index);
    case CB_RESETCONTENT: reset_content(); return CB_OKAY;
    case CB_GETCOUNT: return count();
    case CB_GETCURSEL: return get_cur_sel();
    case CB_SETCURSEL: return set_cur_sel(index);
    case CB_GETLBTEXT: return get_lb_text(index, reinterpret_cast<LPSTR>(lParam));
    case CB_GETLBTEXTLEN: return get_lb_text_len(index);
    case CB_FINDSTRING: return find_string(index, text, false);
    case CB_FINDSTRINGEXACT: return find_string(index, text, true);
    case CB_SELECTSTRING: return select_string(index, text);
    case CB_SETITEMDATA: return set_item_data(index, lParam);
    case CB_GETITEMDATA: return get_item_data(index);
    case CB_GETITEMHEIGHT: return get_item_height(index);
    case CB_SHOWDROPDOWN: return show_drop_down(wParam != 0);
    case CB_GETDROPPEDSTATE: return m_dropped;
    case CB_GETDROPPEDCONTROLRECT: return get_dropped_control_rect(reinterpret_cast<RECT*>(lParam));
    case CB_SETEXTENDEDUI: return set_extended_ui(wParam != 0);
    case CB_GETEXTENDEDUI: return m_extended_ui;
    // A drop-down list has no edit field.
    case CB_GETEDITSEL: return CB_ERR;
    case CB_SETEDITSEL: return CB_ERR;
    case CB_LIMITTEXT: return CB_ERR;
    }
    // clang-format on
    return Control::dispatch(message, wParam, lParam);
}

// As on Windows, the scroll bar styles are for the drop-down list; the field itself
// has none.
LRESULT ComboBox::on_nc_create(WPARAM wParam, LPARAM lParam)
{
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    m_list_scroll_style = cs->style & (WS_VSCROLL | WS_HSCROLL);
    SetWindowLong(m_hwnd, GWL_STYLE, cs->style & ~(WS_VSCROLL | WS_HSCROLL));
    return Control::dispatch(WM_NCCREATE, wParam, lParam);
}

// ---- Items

LRESULT ComboBox::add_string(LPCSTR text)
{
    std::string_view value = text ? text : "";
    int index = count();
    // CBS_SORT keeps the items in case-blind order; an equal item goes after the others.
    if (style() & CBS_SORT)
        index = static_cast<int>(std::upper_bound(m_items.begin(), m_items.end(), value,
                                     [](std::string_view v, const ComboItem& item) {
                                         return compare_folded(v, item.text) < 0;
                                     })
            - m_items.begin());
    return insert_string(index, text);
}

// Inserting never sorts, as on Windows; -1 appends.
LRESULT ComboBox::insert_string(int index, LPCSTR text)
{
    if (index == -1)
        index = count();
    if (index < 0 || index > count())
        return CB_ERR;
    m_items.insert(m_items.begin() + index, ComboItem { text ? text : "", 0 });
    if (m_selection >= index)
        ++m_selection;
    items_changed();
    return index;
}

LRESULT ComboBox::delete_string(int index)
{
    if (!valid(index))
        return CB_ERR;
    m_items.erase(m_items.begin() + index);
    if (m_selection == index)
        m_selection = -1;
    else if (m_selection > index)
        --m_selection;
    items_changed();
    return count();
}

void ComboBox::reset_content()
{
    m_items.clear();
    m_selection = -1;
    items_changed();
}

void ComboBox::items_changed()
{
    invalidate();
    if (m_dropped && m_list) {
        int rows = 1;
        RECT rect = list_rect(rows);
        m_list->relayout(rect, rows);
    }
}

// The first item after `start` (from the top for -1 or a bad start), wrapping round,
// that starts with or (exact) equals the text, ignoring case.
LRESULT ComboBox::find_string(int start, LPCSTR text, bool exact) const
{
    return text ? find_string(start, std::string_view(text), exact) : CB_ERR;
}

LRESULT ComboBox::find_string(int start, std::string_view wanted, bool exact) const
{
    int n = count();
    int first = valid(start) ? start + 1 : 0;
    for (int i = 0; i < n; ++i) {
        int index = (first + i) % n;
        const std::string& item = m_items[index].text;
        if (exact ? compare_folded(item, wanted) == 0 : starts_with_folded(item, wanted))
            return index;
    }
    return CB_ERR;
}

LRESULT ComboBox::select_string(int start, LPCSTR text)
{
    LRESULT index = find_string(start, text, false);
    if (index != CB_ERR) {
        m_selection = static_cast<int>(index);
        invalidate();
        NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    }
    return index;
}

int ComboBox::next_starting_with(int from, const TypeAhead::Search& search) const
{
    // find_string looks after its start: one before the current item includes it.
    int start = search.from_current ? from - 1 : from;
    return static_cast<int>(find_string(start, search.prefix, false));
}

LRESULT ComboBox::get_cur_sel() const { return valid(m_selection) ? m_selection : CB_ERR; }

// -1 clears the selection; so does an index out of range, which also reports CB_ERR.
LRESULT ComboBox::set_cur_sel(int index)
{
    m_selection = valid(index) ? index : -1;
    invalidate();
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    return valid(index) ? index : CB_ERR;
}

LRESULT ComboBox::get_lb_text(int index, LPSTR buffer) const
{
    if (!valid(index) || !buffer)
        return CB_ERR;
    const std::string& text = m_items[index].text;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

LRESULT ComboBox::get_lb_text_len(int index) const
{
    return valid(index) ? static_cast<LRESULT>(m_items[index].text.size()) : CB_ERR;
}

LRESULT ComboBox::set_item_data(int index, LPARAM data)
{
    if (!valid(index))
        return CB_ERR;
    m_items[index].data = static_cast<ULONG_PTR>(data);
    return TRUE;
}

LRESULT ComboBox::get_item_data(int index) const
{
    return valid(index) ? static_cast<LRESULT>(m_items[index].data) : CB_ERR;
}

// -1 asks for the selection field, any item for the list's rows.
LRESULT ComboBox::get_item_height(int index) const
{
    if (index < -1)
        return CB_ERR;
    return index == -1 ? field_height() - 6 : m_item_height;
}

// WM_GETTEXT gives the chosen item, as the field shows it.
LRESULT ComboBox::get_text(int buffer_size, LPSTR buffer) const
{
    if (!buffer || buffer_size <= 0)
        return 0;
    std::string_view text = valid(m_selection) ? std::string_view(m_items[m_selection].text) : "";
    size_t n = std::min(text.size(), static_cast<size_t>(buffer_size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT ComboBox::get_text_length() const
{
    return valid(m_selection) ? static_cast<LRESULT>(m_items[m_selection].text.size()) : 0;
}

// ---- Geometry

// The field: the font's height, two pixels around the highlighted text and the
// two-pixel sunken edge, as the classic combo box measures it.
int ComboBox::field_height() const { return m_item_height + 8; }

void ComboBox::measure()
{
    TEXTMETRIC metrics {};
    GetTextMetrics(MeasureDC(*this), &metrics);
    m_item_height = std::max<int>(metrics.tmHeight, 1);
}

// The height given at creation (a template's cy) is the height with the list open;
// the window itself is as tall as the field.
void ComboBox::on_create(const CREATESTRUCT* cs)
{
    m_dropped_height = cs ? cs->cy : 0;
    measure();
    SetWindowPos(m_hwnd, nullptr, 0, 0, cs ? cs->cx : 0, field_height(),
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ComboBox::font_changed(bool redraw)
{
    measure();
    RECT window {};
    GetWindowRect(m_hwnd, &window);
    SetWindowPos(m_hwnd, nullptr, 0, 0, window.right - window.left, field_height(),
        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (redraw)
        invalidate();
}

// As on Windows, a new height for the combo box is the height with the list open; the
// field keeps the height its font gives it.
void ComboBox::on_window_pos_changing(WINDOWPOS* pos)
{
    if (!pos || (pos->flags & SWP_NOSIZE) || m_item_height == 0 || pos->cy == field_height())
        return;
    m_dropped_height = pos->cy;
    pos->cy = field_height();
}

// Below the field, as many whole rows as the dropped height leaves room for (fewer when
// there are fewer items, at least one), moved above the field when the screen ends
// below it, and kept inside the screen.
RECT ComboBox::list_rect(int& rows) const
{
    RECT window {};
    GetWindowRect(m_hwnd, &window);
    int border = GetSystemMetrics(SM_CYBORDER);
    int available = m_dropped_height - (window.bottom - window.top) - 2 * border;
    rows = std::clamp(available / std::max(m_item_height, 1), 1, std::max(count(), 1));
    int height = rows * m_item_height + 2 * border;
    int width = window.right - window.left;
    int left = window.left;
    int top = window.bottom;
    SIZE screen = screen_size();
    if (screen.cy > 0 && top + height > screen.cy)
        top = window.top - height >= 0 ? window.top - height : std::max<int>(0, screen.cy - height);
    if (screen.cx > 0)
        left = std::clamp<int>(left, 0, std::max<int>(0, screen.cx - width));
    return { left, top, left + width, top + height };
}

int ComboBox::visible_rows() const
{
    int rows = 1;
    list_rect(rows);
    return rows;
}

LRESULT ComboBox::get_dropped_control_rect(RECT* rect) const
{
    if (!rect)
        return CB_ERR;
    GetWindowRect(m_hwnd, rect);
    rect->bottom = rect->top + std::max<int>(m_dropped_height, rect->bottom - rect->top);
    return TRUE;
}

// ---- Focus and keyboard

void ComboBox::invalidate() { InvalidateRect(m_hwnd, nullptr, FALSE); }

void ComboBox::on_focus(bool focused)
{
    HWND hwnd = m_hwnd;
    m_focused = focused;
    invalidate();
    // Losing the focus closes the list without a choice.
    if (!focused && m_dropped && !close_up(false))
        return;
    if (IsWindow(hwnd))
        notify(focused ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

// The arrows and typed letters belong to the combo box; while the list is open, so do
// Enter and Esc, which then close the list instead of ending the dialog.
LRESULT ComboBox::dialog_code(const MSG* msg) const
{
    LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
    if (m_dropped
        && (!msg
            || ((msg->message == WM_KEYDOWN || msg->message == WM_CHAR)
                && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))))
        code |= DLGC_WANTMESSAGE;
    return code;
}

// The item that a navigation key leads to from `from` (-1: none chosen yet, so every
// key but End starts at the top), or -1 for other keys.
int ComboBox::step(int from, UINT vk) const
{
    int last = count() - 1;
    if (last < 0)
        return -1;
    int page = std::max(1, visible_rows() - 1);
    switch (vk) {
    case VK_UP:
        return std::max(from - 1, 0);
    case VK_DOWN:
        return from < 0 ? 0 : std::min(from + 1, last);
    case VK_PRIOR:
        return std::max(from - page, 0);
    case VK_NEXT:
        return from < 0 ? 0 : std::min(from + page, last);
    case VK_HOME:
        return 0;
    case VK_END:
        return last;
    }
    return -1;
}

// A choice made while the list is closed: it takes effect at once.
bool ComboBox::choose(int index)
{
    if (index < 0 || index == m_selection)
        return true;
    m_selection = index;
    invalidate();
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    return notify(CBN_SELCHANGE);
}

// Keys in the open list choose at once too, the highlight with them: only the mouse moves
// the highlight alone.
void ComboBox::choose_in_list(int index)
{
    m_list->set_hot(index);
    choose(index);
}

void ComboBox::on_key_down(UINT vk)
{
    if (vk == VK_F4) {
        if (!m_extended_ui)
            toggle();
        return;
    }
    if (m_dropped) {
        if (vk == VK_RETURN || vk == VK_ESCAPE)
            close_up(vk == VK_RETURN);
        else
            choose_in_list(step(m_list->hot(), vk));
        return;
    }
    // The extended interface opens the list with Down in place of moving.
    if (m_extended_ui && vk == VK_DOWN) {
        drop_down();
        return;
    }
    choose(step(m_selection, vk));
}

// Alt+Up and Alt+Down open and close the list; other system keys go on to the menu.
LRESULT ComboBox::on_sys_key_down(WPARAM wParam, LPARAM lParam)
{
    if (wParam != VK_UP && wParam != VK_DOWN)
        return Control::dispatch(WM_SYSKEYDOWN, wParam, lParam);
    toggle();
    return 0;
}

// Typing highlights (or, closed, chooses) the next item starting with what was typed.
void ComboBox::on_char(WPARAM character)
{
    if (character < 0x20 || character > 0x10FFFF)
        return;
    auto c = static_cast<char32_t>(character);
    int from = m_dropped ? m_list->hot() : m_selection;
    int match = next_starting_with(from, m_type_ahead.type(c, GetMessageTime()));
    if (match < 0)
        return;
    if (m_dropped)
        choose_in_list(match);
    else
        choose(match);
}

void ComboBox::on_wheel(int delta)
{
    if (m_dropped) {
        m_list->on_wheel(delta);
        return;
    }
    // Closed, the wheel steps through the items like Up and Down.
    m_wheel += delta;
    int notches = m_wheel / WHEEL_DELTA;
    m_wheel -= notches * WHEEL_DELTA;
    if (notches)
        choose(std::clamp(m_selection - notches, 0, count() - 1));
}

// ---- Mouse

// A press anywhere on a drop-down list opens it; the list then has the capture and
// sees the release.
void ComboBox::on_button_down()
{
    HWND hwnd = m_hwnd;
    if (GetFocus() != hwnd) {
        SetFocus(hwnd);
        if (!IsWindow(hwnd) || GetFocus() != hwnd)
            return;
    }
    if (m_dropped) {
        close_up(false);
        return;
    }
    m_button_pressed = true;
    invalidate();
    if (!drop_down() || !IsWindow(hwnd))
        return;
    if (!m_dropped) {
        m_button_pressed = false;
        invalidate();
    }
}

void ComboBox::button_released()
{
    if (m_button_pressed) {
        m_button_pressed = false;
        invalidate();
    }
}

// ---- Opening and closing the list

bool ComboBox::toggle() { return m_dropped ? close_up(true) : drop_down(); }

LRESULT ComboBox::show_drop_down(bool show)
{
    if (show)
        drop_down();
    else
        close_up(false);
    return TRUE;
}

LRESULT ComboBox::set_extended_ui(bool extended)
{
    m_extended_ui = extended;
    return CB_OKAY;
}

bool ComboBox::drop_down()
{
    if (m_dropped)
        return true;
    // The parent may still fill the list when told it drops down.
    if (!notify(CBN_DROPDOWN))
        return false;
    int rows = 1;
    RECT rect = list_rect(rows);
    if (!m_list && !(m_list = ComboList::create(*this, rect)))
        return true;
    m_list->open(rect, rows, m_selection, m_button_pressed);
    m_dropped = true;
    invalidate();
    return true;
}

bool ComboBox::close_up(bool accept)
{
    if (!m_dropped)
        return true;
    int chosen = m_list->hot();
    m_dropped = false;
    m_button_pressed = false;
    m_list->close();
    invalidate();
    if (accept) {
        if (valid(chosen) && chosen != m_selection && !choose(chosen))
            return false;
        if (!notify(CBN_SELENDOK))
            return false;
    } else if (!notify(CBN_SELENDCANCEL)) {
        return false;
    }
    return notify(CBN_CLOSEUP);
}

// The list goes with the combo box, or before it when their top-level window goes first;
// then it has lost the mouse capture on the way, and so closed.
void ComboBox::list_destroyed()
{
    m_list = nullptr;
    m_dropped = false;
}

// ---- Painting

// A disabled field asks as a static control does and shows the dialog face, like a
// disabled edit.
HBRUSH ComboBox::prepare_colors(HDC dc, HWND painted)
{
    bool enabled = IsWindowEnabled(m_hwnd);
    int background = enabled ? COLOR_WINDOW : COLOR_3DFACE;
    HBRUSH brush = parent_brush(dc, enabled ? WM_CTLCOLORLISTBOX : WM_CTLCOLORSTATIC,
        enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT, background, painted);
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    return brush;
}

void ComboBox::on_paint()
{
    HWND hwnd = m_hwnd;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = prepare_colors(dc, hwnd);
    if (!IsWindow(hwnd)) {
        EndPaint(hwnd, &ps);
        return;
    }
    bool enabled = IsWindowEnabled(hwnd);
    RECT rect {};
    GetClientRect(hwnd, &rect);
    DrawEdge(dc, &rect, EDGE_SUNKEN, BF_RECT | BF_ADJUST);

    RECT button = rect;
    button.left = std::max<LONG>(rect.left, rect.right - GetSystemMetrics(SM_CXVSCROLL));
    DrawFrameControl(dc, &button, DFC_SCROLL,
        DFCS_SCROLLCOMBOBOX | (m_button_pressed ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE));

    RECT field { rect.left, rect.top, button.left, rect.bottom };
    FillRect(dc, &field, brush);
    RECT selection { field.left + selection_inset, field.top + selection_inset,
        field.right - selection_inset, field.bottom - selection_inset };
    bool highlighted = m_focused && enabled;
    if (highlighted) {
        FillRect(dc, &selection, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    if (valid(m_selection)) {
        FontSelection selected(dc, font());
        SetBkMode(dc, TRANSPARENT);
        RECT text = selection;
        text.left += text_indent;
        const std::string& item = m_items[m_selection].text;
        DrawText(dc, item.c_str(), static_cast<int>(item.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    }
    // The focus rectangle's brush takes the highlight as its background colour, so that it
    // comes out dotted black and pale yellow on the highlight.
    if (highlighted) {
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        DrawFocusRect(dc, &selection);
    }
    EndPaint(hwnd, &ps);
}

}

void RegisterComboBoxClass()
{
    controls::register_control_class<controls::ComboBox>("COMBOBOX");
    controls::ComboList::register_class();
}
