// SysListView32 mouse and keyboard: clicks with Ctrl and Shift, navigation keys that
// move the focus and the selection, Space, incremental search, focus changes.
#include "controls/internal/ListView.h"

#include <algorithm>

namespace controls {

namespace {

bool key_down(int vk) { return GetKeyState(vk) < 0; }

}

// ---- Mouse

void ListView::on_button_down(WPARAM keys, POINT pt, bool double_click)
{
    HWND self = m_hwnd;
    if (GetFocus() != self) {
        SetFocus(self);
        if (!IsWindow(self))
            return;
    }
    bool ctrl = keys & MK_CONTROL;
    LVHITTESTINFO hit {};
    hit.pt = pt;
    int row = hit_test(&hit, false);
    if (row >= 0)
        click_row(row, ctrl, keys & MK_SHIFT);
    else if (!ctrl)
        clear_selection();
    if (!IsWindow(self))
        return;
    m_click_row = row;
    if (double_click) {
        notify_item(NM_DBLCLK, row, 0, pt);
        return;
    }
    // NM_CLICK follows when the button comes up, as after Windows' drag detection.
    m_button_down = true;
    SetCapture(self);
}

void ListView::on_button_up(POINT pt)
{
    if (!m_button_down)
        return;
    m_button_down = false;
    int row = m_click_row;
    ReleaseCapture();
    notify_item(NM_CLICK, row, 0, pt);
}

void ListView::on_right_button_down(POINT pt)
{
    HWND self = m_hwnd;
    if (GetFocus() != self) {
        SetFocus(self);
        if (!IsWindow(self))
            return;
    }
    LVHITTESTINFO hit {};
    hit.pt = pt;
    int row = hit_test(&hit, false);
    // A right click keeps a selection it lands in, so a context menu can act on it.
    bool alive = true;
    if (row < 0)
        alive = clear_selection();
    else if (m_rows.state(row) & LVIS_SELECTED)
        alive = change_state(row, LVIS_FOCUSED, LVIS_FOCUSED);
    else if ((alive = select_only(row)))
        m_anchor = row;
    if (alive)
        notify_item(NM_RCLICK, row, 0, pt);
}

// A click on a row: alone it selects just that row; Ctrl toggles it and keeps the rest;
// Shift selects from the anchor to it. The clicked row takes the focus.
void ListView::click_row(int row, bool ctrl, bool shift)
{
    if (shift && !is_single_sel()) {
        int anchor = valid_row(m_anchor) ? m_anchor : row;
        if (!select_range(std::min(anchor, row), std::max(anchor, row)))
            return;
        if (valid_row(row) && !change_state(row, LVIS_FOCUSED, LVIS_FOCUSED))
            return;
        m_anchor = anchor;
    } else if (ctrl) {
        UINT selected = m_rows.state(row) & LVIS_SELECTED;
        if (!change_state(
                row, (selected ^ LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED))
            return;
        m_anchor = row;
    } else {
        if (!select_only(row))
            return;
        m_anchor = row;
    }
    ensure_visible(row, false);
}

// ---- Keyboard

void ListView::on_key_down(UINT vk)
{
    NMLVKEYDOWN nm {};
    nm.wVKey = WORD(vk);
    if (!notify(LVN_KEYDOWN, nm.hdr))
        return;
    bool ctrl = key_down(VK_CONTROL);
    bool shift = key_down(VK_SHIFT);
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
        move_focus(navigation_target(vk), ctrl, shift);
        break;
    case VK_SPACE:
        on_space(ctrl, shift);
        break;
    case VK_LEFT:
        scroll_to_x(m_scroll_x - horizontal_line());
        break;
    case VK_RIGHT:
        scroll_to_x(m_scroll_x + horizontal_line());
        break;
    case VK_RETURN: {
        NMHDR header {};
        notify(NM_RETURN, header);
        break;
    }
    }
}

// Where a navigation key takes the focus. Page keys first go to the last (first) row
// on the page, and from there one page on, keeping one row of the old page in view.
int ListView::navigation_target(UINT vk) const
{
    int focus = m_focus;
    int page = std::max(1, count_per_page());
    switch (vk) {
    case VK_UP:
        return focus - 1;
    case VK_DOWN:
        return focus + 1;
    case VK_HOME:
        return 0;
    case VK_END:
        return count() - 1;
    case VK_NEXT: {
        int bottom = std::min(count() - 1, m_top + page - 1);
        return focus < bottom ? bottom : focus + std::max(1, page - 1);
    }
    case VK_PRIOR:
        return focus > m_top ? m_top : focus - std::max(1, page - 1);
    }
    return focus;
}

// Alone a navigation key selects the row it reaches and only that row; with Shift it
// selects from the anchor to it; with Ctrl it moves the focus and leaves the selection.
void ListView::move_focus(int target, bool ctrl, bool shift)
{
    if (!count())
        return;
    target = std::clamp(target, 0, count() - 1);
    if (shift && !is_single_sel()) {
        int anchor = valid_row(m_anchor) ? m_anchor : valid_row(m_focus) ? m_focus : target;
        if (!select_range(std::min(anchor, target), std::max(anchor, target)))
            return;
        if (valid_row(target) && !change_state(target, LVIS_FOCUSED, LVIS_FOCUSED))
            return;
        m_anchor = anchor;
    } else if (ctrl) {
        if (!change_state(target, LVIS_FOCUSED, LVIS_FOCUSED))
            return;
    } else {
        if (!select_only(target))
            return;
        m_anchor = target;
    }
    ensure_visible(target, false);
}

// Space selects the focused row, Ctrl+Space toggles it, Shift+Space selects from the
// anchor; none of them deselects other rows but the range form.
void ListView::on_space(bool ctrl, bool shift)
{
    int focus = m_focus;
    if (!valid_row(focus))
        return;
    if (shift && !ctrl && !is_single_sel()) {
        int anchor = valid_row(m_anchor) ? m_anchor : focus;
        if (select_range(std::min(anchor, focus), std::max(anchor, focus)))
            m_anchor = anchor;
        return;
    }
    UINT selected = m_rows.state(focus) & LVIS_SELECTED;
    UINT state = ctrl ? selected ^ LVIS_SELECTED : LVIS_SELECTED;
    if (change_state(focus, state, LVIS_SELECTED))
        m_anchor = focus;
}

// A typed character selects the next row, after the focused one and wrapping, whose
// text starts with it.
void ListView::on_char(char32_t c)
{
    if (c <= ' ' || !count())
        return;
    TypeAhead::Search search = m_type_ahead.type(c, GetMessageTime());
    int n = count();
    long long first = search.from_current ? std::max(m_focus, 0) : std::max(m_focus, -1) + 1;
    for (int step = 0; step < n; ++step) {
        int i = int((first + step) % n);
        if (starts_with_folded(m_rows.text(i, 0), search.prefix)) {
            if (select_only(i)) {
                m_anchor = i;
                ensure_visible(i, false);
            }
            return;
        }
    }
}

// ---- Focus

void ListView::on_focus_change(bool has_focus)
{
    m_has_focus = has_focus;
    // The focused row and the selected rows look different with and without the focus.
    int last = std::min(count() - 1, m_top + count_per_page());
    for (int i = m_top; i <= last; ++i) {
        if (m_rows.state(i) & (LVIS_FOCUSED | LVIS_SELECTED))
            invalidate_row(i);
    }
    NMHDR header {};
    notify(has_focus ? NM_SETFOCUS : NM_KILLFOCUS, header);
}

}
