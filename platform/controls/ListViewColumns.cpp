// SysListView32 columns. The list keeps the columns; the header child mirrors them as
// its items and reports the widths the user drags back (ListView::on_header_notify).
// Column c shows subitem c; a column's LVCF_SUBITEM value is kept and reported only, as
// programs commonly pass 0 for every column.
#include "controls/internal/ListView.h"

#include "controls/internal/ControlWindow.h"

#include <algorithm>

namespace controls {

LRESULT ListView::insert_column(int index, const LVCOLUMN* column)
{
    if (!column || index < 0)
        return -1;
    index = std::min(index, column_count());
    Column c;
    if (column->mask & LVCF_FMT)
        c.fmt = column->fmt;
    // As the header does, a negative width counts as 0.
    if (column->mask & LVCF_WIDTH)
        c.width = std::max(0, column->cx);
    if (column->mask & LVCF_TEXT && column->pszText && column->pszText != LPSTR_TEXTCALLBACK)
        c.text = column->pszText;
    c.subitem = column->mask & LVCF_SUBITEM ? column->iSubItem : index;
    m_columns.insert(m_columns.begin() + index, std::move(c));
    sync_header_item(index, HDM_INSERTITEM);
    columns_changed();
    return index;
}

BOOL ListView::get_column(int index, LVCOLUMN* column) const
{
    if (!column || index < 0 || index >= column_count())
        return FALSE;
    const Column& c = m_columns[size_t(index)];
    if (column->mask & LVCF_FMT)
        column->fmt = c.fmt;
    if (column->mask & LVCF_WIDTH)
        column->cx = c.width;
    if (column->mask & LVCF_TEXT)
        copy_text(c.text, column->pszText, column->cchTextMax);
    if (column->mask & LVCF_SUBITEM)
        column->iSubItem = c.subitem;
    if (column->mask & LVCF_IMAGE)
        column->iImage = 0;
    if (column->mask & LVCF_ORDER)
        column->iOrder = index;
    return TRUE;
}

BOOL ListView::set_column(int index, const LVCOLUMN* column)
{
    if (!column || index < 0 || index >= column_count())
        return FALSE;
    Column& c = m_columns[size_t(index)];
    if (column->mask & LVCF_FMT)
        c.fmt = column->fmt;
    if (column->mask & LVCF_WIDTH)
        c.width = std::max(0, column->cx);
    if (column->mask & LVCF_TEXT)
        c.text = column->pszText && column->pszText != LPSTR_TEXTCALLBACK ? column->pszText : "";
    if (column->mask & LVCF_SUBITEM)
        c.subitem = column->iSubItem;
    sync_header_item(index, HDM_SETITEM);
    columns_changed();
    return TRUE;
}

BOOL ListView::delete_column(int index)
{
    if (index < 0 || index >= column_count())
        return FALSE;
    m_columns.erase(m_columns.begin() + index);
    if (m_header) {
        m_syncing_header = true;
        SendMessage(m_header, HDM_DELETEITEM, WPARAM(index), 0);
        m_syncing_header = false;
    }
    columns_changed();
    return TRUE;
}

int ListView::get_column_width(int index) const
{
    return index >= 0 && index < column_count() ? m_columns[size_t(index)].width : 0;
}

BOOL ListView::set_column_width(int index, int width)
{
    if (index < 0 || index >= column_count())
        return FALSE;
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER)
        width = autosize_width(index, width == LVSCW_AUTOSIZE_USEHEADER);
    m_columns[size_t(index)].width = std::max(0, width);
    sync_header_item(index, HDM_SETITEM);
    columns_changed();
    return TRUE;
}

// The widest text of the column (and with `use_header` its caption), with margins; as on
// Windows, the last column sized with its caption fills the rest of the client area.
int ListView::autosize_width(int index, bool use_header) const
{
    const Column& c = m_columns[size_t(index)];
    MeasureDC dc(*this);
    auto measure = [&dc](std::string_view text) {
        SIZE size {};
        GetTextExtentPoint32(dc, text.data(), int(text.size()), &size);
        return int(size.cx);
    };
    int widest = 0;
    for (int i = 0, n = count(); i < n; ++i)
        widest = std::max(widest, measure(m_rows.text(i, index)));
    if (use_header)
        widest = std::max(widest, measure(c.text));
    int width = widest + 2 * kTextMargin;
    if (use_header && index == column_count() - 1) {
        long long left = 0;
        for (int k = 0; k < index; ++k)
            left += m_columns[size_t(k)].width;
        width = base::saturate(std::max<long long>(width, client_rect().right + m_scroll_x - left));
    }
    return width;
}

// The header's item mirrors the column. Its notifications for this change are the list's
// own doing and go no further than the list.
void ListView::sync_header_item(int index, UINT header_message)
{
    if (!m_header)
        return;
    Column& c = m_columns[size_t(index)];
    HDITEM item {};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.cxy = c.width;
    item.pszText = c.text.data();
    item.cchTextMax = int(c.text.size());
    // LVCFMT_LEFT, _RIGHT and _CENTER have the values of HDF_LEFT, _RIGHT and _CENTER.
    item.fmt = HDF_STRING | (c.fmt & LVCFMT_JUSTIFYMASK);
    m_syncing_header = true;
    SendMessage(m_header, header_message, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    m_syncing_header = false;
}

void ListView::columns_changed()
{
    update_scroll_bars();
    invalidate_rows_area();
}

}
