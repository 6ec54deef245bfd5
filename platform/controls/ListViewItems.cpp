// SysListView32 rows: the item requests, states with their notifications, and the
// selection rules (one focused row, LVS_SINGLESEL, ranges from the anchor).
//
// [Section index] texts; item requests; searching and geometry; states; selection.
#include "controls/internal/ListView.h"

#include <algorithm>
#include <cstring>

namespace controls {

namespace {

// The state bits a row keeps: LVIS_* up to the state-image mask.
constexpr UINT kStateBits = 0xFFFF;

std::string_view text_argument(LPCSTR text)
{
    // Callback texts (LVN_GETDISPINFO) are not supported; they read as empty.
    if (!text || text == LPSTR_TEXTCALLBACK)
        return {};
    return text;
}

}

// ---- Texts

// Copies as much as fits with its terminating zero; the length copied.
int ListView::copy_text(std::string_view text, LPSTR buffer, int size)
{
    if (!buffer || buffer == LPSTR_TEXTCALLBACK || size <= 0)
        return 0;
    size_t length = std::min(text.size(), size_t(size - 1));
    if (length)
        std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
    return int(length);
}

bool ListView::valid_subitem(int subitem) const
{
    // A list without columns still has its item texts.
    return subitem >= 0 && subitem < std::max(1, column_count());
}

// ---- Item requests

LRESULT ListView::insert_item(const LVITEM* item)
{
    // Subitems are set, never inserted; negative positions are refused.
    if (!item || item->iSubItem != 0 || item->iItem < 0)
        return -1;
    int index = std::min(item->iItem, count());
    m_rows.insert(index);
    shift_marks_for_insert(index);
    if (item->mask & LVIF_TEXT)
        m_rows.set_text(index, 0, text_argument(item->pszText));
    if (item->mask & LVIF_PARAM)
        m_rows.set_data(index, item->lParam);
    UINT state = item->mask & LVIF_STATE ? item->state : 0;
    UINT state_mask = item->mask & LVIF_STATE ? item->stateMask : 0;
    rows_changed();
    invalidate_from_row(index);
    NotifyWinEvent(EVENT_OBJECT_CREATE, m_hwnd, OBJID_CLIENT, index + 1);
    if (!notify_item(LVN_INSERTITEM, index))
        return index;
    if (state & state_mask && valid_row(index))
        change_state(index, state, state_mask);
    return index;
}

BOOL ListView::set_item(const LVITEM* item)
{
    if (!item || !valid_row(item->iItem) || !valid_subitem(item->iSubItem))
        return FALSE;
    int index = item->iItem;
    if (item->mask & LVIF_TEXT) {
        m_rows.set_text(index, item->iSubItem, text_argument(item->pszText));
        invalidate_row(index);
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_hwnd, OBJID_CLIENT, index + 1);
    }
    // Item data and state belong to the row; a subitem request only sets its text.
    if (item->iSubItem == 0) {
        if (item->mask & LVIF_PARAM)
            m_rows.set_data(index, item->lParam);
        if (item->mask & LVIF_STATE)
            change_state(index, item->state, item->stateMask);
    }
    return TRUE;
}

BOOL ListView::get_item(LVITEM* item) const
{
    if (!item || !valid_row(item->iItem) || !valid_subitem(item->iSubItem))
        return FALSE;
    int index = item->iItem;
    if (item->mask & LVIF_TEXT)
        copy_text(m_rows.text(index, item->iSubItem), item->pszText, item->cchTextMax);
    if (item->mask & LVIF_PARAM)
        item->lParam = m_rows.data(index);
    if (item->mask & LVIF_STATE)
        item->state = item->iSubItem == 0 ? m_rows.state(index) & item->stateMask : 0;
    if (item->mask & LVIF_IMAGE)
        item->iImage = 0;
    if (item->mask & LVIF_INDENT)
        item->iIndent = 0;
    return TRUE;
}

BOOL ListView::set_item_text(int index, const LVITEM* item)
{
    if (!item || !valid_row(index) || !valid_subitem(item->iSubItem))
        return FALSE;
    m_rows.set_text(index, item->iSubItem, text_argument(item->pszText));
    invalidate_row(index);
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, m_hwnd, OBJID_CLIENT, index + 1);
    return TRUE;
}

int ListView::get_item_text(int index, LVITEM* item) const
{
    if (!item)
        return 0;
    if (!valid_row(index) || !valid_subitem(item->iSubItem))
        return copy_text({}, item->pszText, item->cchTextMax);
    return copy_text(m_rows.text(index, item->iSubItem), item->pszText, item->cchTextMax);
}

BOOL ListView::set_item_state(int index, const LVITEM* item)
{
    if (!item)
        return FALSE;
    if (index == -1) {
        change_all_states(item->state, item->stateMask);
        return TRUE;
    }
    if (!valid_row(index))
        return FALSE;
    change_state(index, item->state, item->stateMask);
    return TRUE;
}

UINT ListView::get_item_state(int index, UINT mask) const
{
    return valid_row(index) ? m_rows.state(index) & mask : 0;
}

BOOL ListView::delete_item(int index)
{
    if (!valid_row(index))
        return FALSE;
    if (!notify_item(LVN_DELETEITEM, index) || !valid_row(index))
        return FALSE;
    UINT old_state = m_rows.state(index);
    m_rows.erase(index);
    shift_marks_for_erase(index, old_state);
    rows_changed();
    invalidate_from_row(index);
    NotifyWinEvent(EVENT_OBJECT_DESTROY, m_hwnd, OBJID_CLIENT, index + 1);
    return TRUE;
}

// As on Windows, a parent that answers TRUE to LVN_DELETEALLITEMS gets no
// LVN_DELETEITEM for each row.
BOOL ListView::delete_all_items()
{
    LRESULT quiet = 0;
    if (!notify_item(LVN_DELETEALLITEMS, -1, 0, {}, &quiet))
        return FALSE;
    for (int i = 0; !quiet && i < count(); ++i) {
        if (!notify_item(LVN_DELETEITEM, i))
            return FALSE;
    }
    m_rows.clear();
    m_focus = m_anchor = m_click_row = -1;
    m_selected = 0;
    m_sel_first = 0;
    m_sel_last = -1;
    m_top = 0;
    update_scroll_bars();
    invalidate_rows_area();
    NotifyWinEvent(EVENT_OBJECT_REORDER, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    return TRUE;
}

void ListView::shift_marks_for_insert(int index)
{
    for (int* mark : { &m_focus, &m_anchor, &m_click_row }) {
        if (*mark >= index)
            ++*mark;
    }
    if (m_selected && index <= m_sel_last) {
        if (index <= m_sel_first)
            ++m_sel_first;
        ++m_sel_last;
    }
}

// The focus and the anchor go with their row; the rows below move up one place.
void ListView::shift_marks_for_erase(int index, UINT old_state)
{
    for (int* mark : { &m_focus, &m_anchor, &m_click_row }) {
        if (*mark == index)
            *mark = -1;
        else if (*mark > index)
            --*mark;
    }
    if (old_state & LVIS_SELECTED)
        --m_selected;
    if (!m_selected) {
        m_sel_first = 0;
        m_sel_last = -1;
    } else if (index <= m_sel_last) {
        if (index < m_sel_first)
            --m_sel_first;
        --m_sel_last;
    }
}

// ---- Searching and geometry

int ListView::get_next_item(int start, UINT flags) const
{
    // LVNI_FOCUSED, LVNI_SELECTED, LVNI_CUT and LVNI_DROPHILITED are the LVIS_ bits.
    UINT wanted = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
    auto matches = [&](int i) { return (m_rows.state(i) & wanted) == wanted; };
    int n = count();
    // Report view has no rows beside each other.
    if (flags & (LVNI_TOLEFT | LVNI_TORIGHT))
        return -1;
    if (flags & LVNI_ABOVE) {
        for (int i = std::min(start, n) - 1; i >= 0; --i) {
            if (matches(i))
                return i;
        }
        return -1;
    }
    if (start >= n)
        return -1;
    int first = std::max(start, -1) + 1;
    int last = n - 1;
    if (wanted & LVNI_FOCUSED)
        return m_focus >= first && valid_row(m_focus) && matches(m_focus) ? m_focus : -1;
    if (wanted & LVNI_SELECTED) {
        if (!m_selected)
            return -1;
        first = std::max(first, m_sel_first);
        last = std::min(last, m_sel_last);
    }
    for (int i = first; i <= last; ++i) {
        if (matches(i))
            return i;
    }
    return -1;
}

BOOL ListView::get_item_rect(int index, RECT* rc) const
{
    if (!rc || !valid_row(index))
        return FALSE;
    RECT row = row_rect(index);
    switch (rc->left) {
    case LVIR_BOUNDS:
        *rc = row;
        break;
    // No image list: the icon is an empty strip at the row's left edge.
    case LVIR_ICON:
        *rc = { row.left, row.top, row.left, row.bottom };
        break;
    case LVIR_LABEL:
        *rc = cell_rect(index, 0);
        break;
    case LVIR_SELECTBOUNDS:
        *rc = m_ex_style & LVS_EX_FULLROWSELECT ? row : cell_rect(index, 0);
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

// As on Windows, subitem 0 stands for the whole item.
BOOL ListView::get_subitem_rect(int index, RECT* rc) const
{
    if (!rc || !valid_row(index) || !valid_subitem(rc->top))
        return FALSE;
    int subitem = rc->top;
    if (subitem == 0)
        return get_item_rect(index, rc);
    RECT cell = cell_rect(index, subitem);
    switch (rc->left) {
    case LVIR_BOUNDS:
    case LVIR_LABEL:
    case LVIR_SELECTBOUNDS:
        *rc = cell;
        break;
    case LVIR_ICON:
        *rc = { cell.left, cell.top, cell.left, cell.bottom };
        break;
    default:
        return FALSE;
    }
    return TRUE;
}

// Without LVS_EX_FULLROWSELECT only the first column's cell hits its row.
int ListView::hit_test(LVHITTESTINFO* info, bool subitem) const
{
    if (!info)
        return -1;
    RECT client = client_rect();
    POINT pt = info->pt;
    info->flags = 0;
    info->iItem = -1;
    info->iSubItem = 0;
    if (pt.x < 0)
        info->flags |= LVHT_TOLEFT;
    if (pt.x >= client.right)
        info->flags |= LVHT_TORIGHT;
    if (pt.y < 0)
        info->flags |= LVHT_ABOVE;
    if (pt.y >= client.bottom)
        info->flags |= LVHT_BELOW;
    if (info->flags)
        return -1;
    int row = row_at(pt);
    int column = column_at(pt.x);
    bool hits = row >= 0 && column >= 0
        && (subitem || column == 0 || (m_ex_style & LVS_EX_FULLROWSELECT));
    if (!hits) {
        info->flags = LVHT_NOWHERE;
        return -1;
    }
    info->flags = LVHT_ONITEMLABEL;
    info->iItem = row;
    info->iSubItem = subitem ? column : 0;
    return row;
}

BOOL ListView::redraw_items(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, count() - 1);
    if (first > last)
        return FALSE;
    // Only the rows on screen need painting; the rest are drawn when scrolled to.
    first = std::max(first, m_top);
    last = std::min(last, m_top + count_per_page());
    if (first > last)
        return TRUE;
    RECT area = rows_area();
    RECT rows { area.left, row_rect(first).top, area.right, row_rect(last).bottom };
    RECT visible;
    if (IntersectRect(&visible, &rows, &area))
        InvalidateRect(m_hwnd, &visible, TRUE);
    return TRUE;
}

// ---- States

// Changes a row's state bits under `mask` with LVN_ITEMCHANGING and LVN_ITEMCHANGED.
// Focusing a row takes the focus from the one that had it; with LVS_SINGLESEL,
// selecting a row deselects the others first.
bool ListView::change_state(int index, UINT state, UINT mask)
{
    mask &= kStateBits;
    UINT old_state = m_rows.state(index);
    UINT gained = ((old_state & ~mask) | (state & mask)) & ~old_state;
    if (gained & LVIS_FOCUSED && m_focus >= 0 && m_focus != index) {
        if (!change_state(m_focus, 0, LVIS_FOCUSED))
            return false;
    }
    if (gained & LVIS_SELECTED && is_single_sel()) {
        if (!deselect_outside(index, index))
            return false;
    }
    if (!valid_row(index))
        return true;
    old_state = m_rows.state(index);
    UINT new_state = (old_state & ~mask) | (state & mask);
    if (new_state == old_state)
        return true;
    NMLISTVIEW nm {};
    nm.iItem = index;
    nm.uOldState = old_state;
    nm.uNewState = new_state;
    nm.uChanged = LVIF_STATE;
    nm.lParam = m_rows.data(index);
    LRESULT refused = 0;
    if (!notify(LVN_ITEMCHANGING, nm.hdr, &refused))
        return false;
    if (refused || !valid_row(index))
        return true;
    old_state = m_rows.state(index);
    new_state = (old_state & ~mask) | (state & mask);
    m_rows.set_state(index, new_state);
    record_state(index, old_state, new_state);
    invalidate_row(index);
    nm.uOldState = old_state;
    nm.uNewState = new_state;
    return notify(LVN_ITEMCHANGED, nm.hdr);
}

// LVM_SETITEMSTATE for every row (index -1): one notification pair with item -1, as on
// Windows. No request can focus every row, nor select them all in a single-selection list.
bool ListView::change_all_states(UINT state, UINT mask)
{
    mask &= kStateBits;
    if (state & mask & LVIS_FOCUSED)
        mask &= ~UINT(LVIS_FOCUSED);
    if (state & mask & LVIS_SELECTED && is_single_sel())
        mask &= ~UINT(LVIS_SELECTED);
    if (!mask)
        return true;
    NMLISTVIEW nm {};
    nm.iItem = -1;
    nm.uNewState = state & mask;
    nm.uChanged = LVIF_STATE;
    LRESULT refused = 0;
    if (!notify(LVN_ITEMCHANGING, nm.hdr, &refused))
        return false;
    if (refused)
        return true;
    for (int i = 0, n = count(); i < n; ++i) {
        UINT old_state = m_rows.state(i);
        UINT new_state = (old_state & ~mask) | (state & mask);
        if (new_state != old_state) {
            m_rows.set_state(i, new_state);
            record_state(i, old_state, new_state);
        }
    }
    invalidate_rows_area();
    return notify(LVN_ITEMCHANGED, nm.hdr);
}

// Keeps the focus index, the selected count and the selection's range in step with a
// row's new state bits.
void ListView::record_state(int index, UINT old_state, UINT new_state)
{
    UINT changed = old_state ^ new_state;
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_hwnd, OBJID_CLIENT, index + 1);
    if (changed & LVIS_FOCUSED) {
        if (new_state & LVIS_FOCUSED) {
            // A parent that focused another row from inside LVN_ITEMCHANGING loses it here.
            if (m_focus != index && valid_row(m_focus)) {
                m_rows.set_state(m_focus, m_rows.state(m_focus) & ~UINT(LVIS_FOCUSED));
                invalidate_row(m_focus);
            }
            m_focus = index;
        } else if (m_focus == index) {
            m_focus = -1;
        }
    }
    if (changed & LVIS_SELECTED) {
        if (new_state & LVIS_SELECTED) {
            m_sel_first = m_selected ? std::min(m_sel_first, index) : index;
            m_sel_last = m_selected ? std::max(m_sel_last, index) : index;
            ++m_selected;
        } else if (--m_selected == 0) {
            m_sel_first = 0;
            m_sel_last = -1;
        }
    }
}

// ---- Selection

// Deselects every selected row outside first..last; unless the parent refused, the
// selection's range then lies inside it.
bool ListView::deselect_outside(int first, int last)
{
    bool all_gone = true;
    for (int i = m_sel_first; m_selected && i <= m_sel_last && i < count(); ++i) {
        if ((i >= first && i <= last) || !(m_rows.state(i) & LVIS_SELECTED))
            continue;
        if (!change_state(i, 0, LVIS_SELECTED))
            return false;
        // The parent may refuse with LVN_ITEMCHANGING.
        if (valid_row(i) && m_rows.state(i) & LVIS_SELECTED)
            all_gone = false;
    }
    if (m_selected && all_gone) {
        m_sel_first = std::max(m_sel_first, first);
        m_sel_last = std::min(m_sel_last, last);
    }
    return true;
}

bool ListView::clear_selection() { return deselect_outside(0, -1); }

// Selects and focuses one row, deselecting all others.
bool ListView::select_only(int index)
{
    if (!deselect_outside(index, index))
        return false;
    if (!valid_row(index))
        return true;
    return change_state(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Selects exactly the rows first..last.
bool ListView::select_range(int first, int last)
{
    if (!deselect_outside(first, last))
        return false;
    for (int i = first; i <= last && i < count(); ++i) {
        if (!(m_rows.state(i) & LVIS_SELECTED) && !change_state(i, LVIS_SELECTED, LVIS_SELECTED))
            return false;
    }
    return true;
}

}
