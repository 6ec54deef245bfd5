// The list as a table: rows and columns of cells under the column headers, and the
// rows' selection.
#include "host/atk/internal/ClientInput.h"
#include "host/atk/internal/Interfaces.h"
#include "host/atk/internal/Registry.h"
#include "host/atk/internal/Windows.h"

#include "controls/commctrl.h"
#include "user/winuser.h"

#include <vector>

namespace host::atk {

namespace {

// Clients may hold a table after its window is gone, so callers have to expect null here and
// answer with an empty result.
HWND list_of(AtkTable* table)
{
    Accessible* a = AsAccessible(table);
    return a->defunct ? nullptr : a->hwnd;
}

// Tests against the counts of the moment, since rows may have come or gone since the client
// learned its numbers. A null list is refused before it is asked for counts.
bool valid_cell(HWND list, gint row, gint column)
{
    return list && InRange(row, RowCount(list)) && InRange(column, ColumnCount(list));
}

AtkObject* ref_at(AtkTable* table, gint row, gint column)
{
    HWND list = list_of(table);
    if (!valid_cell(list, row, column))
        return nullptr;
    // ItemOf hands out the registry's own reference, which it drops once enough other items have
    // been asked for. The caller therefore gets a reference of its own to release.
    return ATK_OBJECT(g_object_ref(ItemOf(ATK_OBJECT(table), Kind::TableCell, row, column)));
}

// Child indices: the headers first, then the cells row by row.
gint index_at(AtkTable* table, gint row, gint column)
{
    HWND list = list_of(table);
    // With 4 columns the headers are children 0 to 3, and the cell in row 2, column 1 is 4 * (2 +
    // 1) + 1 = 13.
    return valid_cell(list, row, column) ? ColumnCount(list) * (row + 1) + column : -1;
}

gint row_at_index(AtkTable* table, gint index)
{
    HWND list = list_of(table);
    int columns = list ? ColumnCount(list) : 0;
    // The inverse of index_at: with 4 columns, 13 / 4 - 1 is row 2. Headers belong to no row and
    // give -1, and testing columns first keeps an empty list from dividing by zero.
    return columns && index >= columns && index < columns * (RowCount(list) + 1)
        ? index / columns - 1
        : -1;
}

// The headers, first among the children, are in their columns too.
gint column_at_index(AtkTable* table, gint index)
{
    HWND list = list_of(table);
    int columns = list ? ColumnCount(list) : 0;
    if (index >= 0 && index < columns)
        return index;
    // Asking row_at_index first rejects indices past the last cell, and also means columns is not
    // zero when the remainder is taken.
    return row_at_index(table, index) >= 0 ? index % columns : -1;
}

gint n_rows(AtkTable* table)
{
    HWND list = list_of(table);
    return list ? RowCount(list) : 0;
}

gint n_columns(AtkTable* table)
{
    HWND list = list_of(table);
    return list ? ColumnCount(list) : 0;
}

// The header stays the registry's: unlike ref_at, this adds no reference. The bound matters
// because ColumnHeader grows its list to whatever column it is asked for.
AtkObject* column_header(AtkTable* table, gint column)
{
    HWND list = list_of(table);
    if (!list || column < 0 || column >= ColumnCount(list))
        return nullptr;
    return ColumnHeader(ATK_OBJECT(table), column);
}

const gchar* column_description(AtkTable* table, gint column)
{
    AtkObject* header = column_header(table, column);
    return header ? atk_object_get_name(header) : nullptr;
}

// The row is checked through its column 0, so a list without columns reports no selected row.
gboolean is_row_selected(AtkTable* table, gint row)
{
    HWND list = list_of(table);
    return valid_cell(list, row, 0) && (RowState(list, row) & LVIS_SELECTED);
}

gboolean is_selected(AtkTable* table, gint row, gint column)
{
    return valid_cell(list_of(table), row, column) && is_row_selected(table, row);
}

// Gives the count and, if rows is not null, an array the caller frees with g_free. With nothing
// selected the array is null.
gint selected_rows(AtkTable* table, gint** rows)
{
    HWND list = list_of(table);
    std::vector<gint> found;
    // The search starts after the row it is given, so -1 finds row 0 too, and each hit is the
    // start of the next search. A null list skips the loop.
    for (int row = -1; list;) {
        row = int(SendMessage(list, LVM_GETNEXTITEM, WPARAM(row), LVNI_SELECTED));
        if (row < 0)
            break;
        found.push_back(row);
    }
    if (rows) {
        *rows = found.empty() ? nullptr : g_new(gint, found.size());
        std::copy(found.begin(), found.end(), *rows ? *rows : nullptr);
    }
    return gint(found.size());
}

gboolean select_row(HWND list, gint row, bool selected)
{
    // The check must come before the message: row -1 would address all the rows at once, as
    // table_clear_selection does on purpose.
    if (!valid_cell(list, row, 0))
        return FALSE;
    LVITEM item {};
    // The mask limits the change to the selected bit, so the row's focus and other states stay as
    // they are.
    item.stateMask = LVIS_SELECTED;
    item.state = selected ? LVIS_SELECTED : 0;
    return SendMessage(list, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&item)) != 0;
}

gboolean add_row_selection(AtkTable* table, gint row)
{
    return select_row(list_of(table), row, true);
}

gboolean remove_row_selection(AtkTable* table, gint row)
{
    return select_row(list_of(table), row, false);
}

}

// Rows can be selected but columns cannot: the slots for column selection are left as they were.
void InitTable(AtkTableIface* iface)
{
    iface->ref_at = ref_at;
    iface->get_index_at = index_at;
    iface->get_row_at_index = row_at_index;
    iface->get_column_at_index = column_at_index;
    iface->get_n_rows = n_rows;
    iface->get_n_columns = n_columns;
    iface->get_column_header = column_header;
    iface->get_column_description = column_description;
    iface->get_selected_rows = selected_rows;
    iface->is_row_selected = is_row_selected;
    iface->is_selected = is_selected;
    iface->add_row_selection = add_row_selection;
    iface->remove_row_selection = remove_row_selection;
}

// The table's selection, child by child: a selected row's cells are selected children.
namespace {

// Here index is a child index, so a cell selects its whole row: with 4 columns, child 13 selects
// row 2. A header gives row -1, which select_row has to refuse.
gboolean table_add_selection(AtkSelection* selection, gint index)
{
    return add_row_selection(ATK_TABLE(selection), row_at_index(ATK_TABLE(selection), index));
}

// Unlike table_add_selection, index counts among the selected rows: with rows 3 and 7 selected,
// index 1 deselects row 7.
gboolean table_remove_selection(AtkSelection* selection, gint index)
{
    gint* rows = nullptr;
    gint count = selected_rows(ATK_TABLE(selection), &rows);
    gboolean done
        = index >= 0 && index < count && remove_row_selection(ATK_TABLE(selection), rows[index]);
    g_free(rows);
    return done;
}

gboolean table_clear_selection(AtkSelection* selection)
{
    HWND list = list_of(ATK_TABLE(selection));
    if (!list)
        return FALSE;
    LVITEM item {};
    item.stateMask = LVIS_SELECTED;
    // Item -1 stands for all items; the state left at zero under the mask clears the selected bit
    // on them.
    return SendMessage(list, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&item)) != 0;
}

// The i-th selected row, told by its first cell.
AtkObject* table_ref_selection(AtkSelection* selection, gint index)
{
    gint* rows = nullptr;
    gint count = selected_rows(ATK_TABLE(selection), &rows);
    // The reference that ref_at adds passes on to the caller.
    AtkObject* cell
        = index >= 0 && index < count ? ref_at(ATK_TABLE(selection), rows[index], 0) : nullptr;
    g_free(rows);
    return cell;
}

gint table_selection_count(AtkSelection* selection)
{
    return selected_rows(ATK_TABLE(selection), nullptr);
}

// Takes a child index again, not a place among the selected rows. A header is in no row, so it
// does not count as selected.
gboolean table_is_child_selected(AtkSelection* selection, gint index)
{
    return is_row_selected(ATK_TABLE(selection), row_at_index(ATK_TABLE(selection), index));
}

}

// A cell's own place: one row and one column, under its column's header.
namespace {

// Checks the place on each call, because a cell held by a client can outlast its row or column.
// The result is borrowed from the cell.
Accessible* live_cell(AtkTableCell* cell)
{
    Accessible* a = AsAccessible(cell);
    return a->defunct || !valid_cell(a->hwnd, a->row, a->column) ? nullptr : a;
}

// Serves as both the row and the column span, as no cell is merged with another; 0 tells that the
// cell is gone.
gint one_cell(AtkTableCell* cell) { return live_cell(cell) ? 1 : 0; }

// A cell that is gone gives -1 for both places and FALSE. Either output may be null.
gboolean cell_position(AtkTableCell* cell, gint* row, gint* column)
{
    Accessible* a = live_cell(cell);
    if (row)
        *row = a ? a->row : -1;
    if (column)
        *column = a ? a->column : -1;
    return a != nullptr;
}

gboolean cell_span(AtkTableCell* cell, gint* row, gint* column, gint* rows, gint* columns)
{
    gboolean known = cell_position(cell, row, column);
    if (rows)
        *rows = known ? 1 : 0;
    if (columns)
        *columns = known ? 1 : 0;
    return known;
}

AtkObject* cell_table(AtkTableCell* cell)
{
    AtkObject* table = live_cell(cell) ? atk_object_get_parent(ATK_OBJECT(cell)) : nullptr;
    // The parent comes without a reference of its own, so one is added for the caller.
    return table ? ATK_OBJECT(g_object_ref(table)) : nullptr;
}

GPtrArray* column_header_cells(AtkTableCell* cell)
{
    // The array releases its elements when freed, which is why the header is referenced before it
    // is added. A cell that is gone gives an empty array, not null.
    GPtrArray* headers = g_ptr_array_new_with_free_func(g_object_unref);
    Accessible* a = live_cell(cell);
    AtkObject* table = a ? atk_object_get_parent(ATK_OBJECT(cell)) : nullptr;
    if (AtkObject* header = table ? ColumnHeader(table, a->column) : nullptr)
        g_ptr_array_add(headers, g_object_ref(header));
    return headers;
}

// Rows have no headers here, so the answer is an empty array that the caller still has to free.
GPtrArray* row_header_cells(AtkTableCell*)
{
    return g_ptr_array_new_with_free_func(g_object_unref);
}

}

void InitTableCell(AtkTableCellIface* iface)
{
    iface->get_column_span = one_cell;
    iface->get_row_span = one_cell;
    iface->get_position = cell_position;
    iface->get_row_column_span = cell_span;
    iface->get_table = cell_table;
    iface->get_column_header_cells = column_header_cells;
    iface->get_row_header_cells = row_header_cells;
}

// Two kinds of index meet in these slots: adding and is_child_selected take a child index, while
// removing and ref_selection take a place among the selected rows.
void InitTableSelection(AtkSelectionIface* iface)
{
    iface->add_selection = table_add_selection;
    iface->remove_selection = table_remove_selection;
    iface->clear_selection = table_clear_selection;
    iface->ref_selection = table_ref_selection;
    iface->get_selection_count = table_selection_count;
    iface->is_child_selected = table_is_child_selected;
}

}
