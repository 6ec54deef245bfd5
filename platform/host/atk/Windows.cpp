/*
 * Answers questions about windows, controls and menus by sending them messages at the moment of
 * the call and keeping nothing between calls. Raw text comes from WindowText and list_text, and
 * callers pass it through Utf8 on the way out. Field naming builds on LabelOf, which looks at
 * screen positions first; column_of_field then decides whether a list's column caption replaces
 * the label. Descriptions and colours belong to the list's owner, so they are requested by sending
 * its parent the notifications a list view would send.
 */
#include "host/atk/internal/Windows.h"

#include "base/Utf8.h"
#include "controls/commctrl.h"
#include "host/atk/internal/ClientInput.h"
#include "user/winuser.h"

#include <algorithm>
#include <map>
#include <strings.h>
#include <vector>

namespace host::atk {

namespace {

// Only statics that draw text count; icons, frames and the other SS_ types are ruled out by the
// type bits of the style.
bool is_label(HWND hwnd)
{
    if (!IsClass(hwnd, "Static"))
        return false;
    LONG type = LONG(GetWindowLongPtr(hwnd, GWL_STYLE)) & SS_TYPEMASK;
    return type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

RECT window_rect(HWND hwnd)
{
    RECT r {};
    GetWindowRect(hwnd, &r);
    return r;
}

// The fallback when no label stands to the left, for instance when it stands above the field. Only
// the immediate predecessor is considered, and an empty static names nothing.
HWND static_before_in_template(HWND control)
{
    HWND before = GetWindow(control, GW_HWNDPREV);
    return before && is_label(before) && !WindowText(before).empty() ? before : nullptr;
}

// A label on the field's line (their vertical spans meet) that ends at or left of the
// field's left edge; the one ending nearest wins.
HWND label_left_of(HWND control)
{
    RECT field = window_rect(control);
    HWND best = nullptr;
    LONG best_gap = 0;
    for (HWND sibling = GetWindow(control, GW_HWNDFIRST); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (!is_label(sibling) || WindowText(sibling).empty())
            continue;
        RECT label = window_rect(sibling);
        // Edges that merely touch do not count as sharing a line, but a label may end exactly
        // where the field starts, giving gap 0.
        if (label.top >= field.bottom || label.bottom <= field.top || label.right > field.left)
            continue;
        LONG gap = field.left - label.right;
        // With the field's left at 100, labels ending at 60 and 90 give gaps 40 and 10, so the
        // second wins. On equal gaps the earlier sibling stays.
        if (!best || gap < best_gap) {
            best = sibling;
            best_gap = gap;
        }
    }
    return best;
}

std::string list_text(HWND list, int row, int column)
{
    // Starts empty so that an unanswered message reads as no text. Longer cell text is cut to fit
    // the buffer.
    char buffer[1024] = "";
    LVITEM item {};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    SendMessage(list, LVM_GETITEMTEXT, WPARAM(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

int column_width(HWND list, int column)
{
    return int(SendMessage(list, LVM_GETCOLUMNWIDTH, WPARAM(column), 0));
}

// The cell as the owner lays it out: the row's bounds cut at the column widths.
RECT client_cell_rect(HWND list, int row, int column)
{
    // LVM_GETITEMRECT reads which rectangle is wanted from the left member, so LVIR_BOUNDS must be
    // there before the call overwrites it.
    RECT cell { LVIR_BOUNDS, 0, 0, 0 };
    if (!SendMessage(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&cell)))
        return {};
    // With row bounds starting at 0 and widths 50 and 70, column 1 spans 50 to 120. Starting from
    // the bounds keeps any horizontal scroll in the result.
    for (int i = 0; i < column; ++i)
        cell.left += column_width(list, i);
    cell.right = cell.left + column_width(list, column);
    return cell;
}

RECT to_screen(HWND hwnd, RECT r)
{
    POINT origin {};
    ClientToScreen(hwnd, &origin);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

}

std::string Utf8(const std::string& text) { return base::valid_utf8(text); }

int CharacterOffset(const std::string& text, size_t bytes)
{
    // substr cuts a byte count beyond the text back to its end, so too large an offset gives the
    // text's full length in characters.
    return static_cast<int>(base::utf8_length(std::string_view(text).substr(0, bytes)));
}

size_t ByteOffset(const std::string& text, int characters)
{
    return characters < 0 ? text.size() : base::utf8_offset_of(text, size_t(characters));
}

std::string WindowText(HWND hwnd)
{
    // One byte more than the length leaves room for the terminating zero, which the returned
    // string leaves out.
    std::vector<char> buffer(size_t(std::max(GetWindowTextLength(hwnd), 0)) + 1);
    int length = GetWindowText(hwnd, buffer.data(), int(buffer.size()));
    return std::string(buffer.data(), size_t(std::max(length, 0)));
}

std::pair<int, int> EditSelection(HWND edit)
{
    // The positions are taken through pointers because the message's return value packs them into
    // 16 bits each.
    DWORD start = 0, end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // The text must be the stored bytes, not Utf8's result: replacing malformed sequences would
    // change the byte counts the offsets refer to.
    std::string text = WindowText(edit);
    return { CharacterOffset(text, start), CharacterOffset(text, end) };
}

void SetEditSelection(HWND edit, int start, int end)
{
    std::string text = WindowText(edit);
    // ByteOffset turns a negative position into the text's end, so EM_SETSEL never sees -1, which
    // has a meaning of its own there. Start 0 and end -1 select everything.
    SendMessage(edit, EM_SETSEL, WPARAM(ByteOffset(text, start)), LPARAM(ByteOffset(text, end)));
}

std::string WithoutMnemonics(const std::string& text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // A doubled "&" yields one and both are skipped; a single one is dropped and the
            // character after it kept, so "Save && E&xit" becomes "Save & Exit". A lone "&" at the
            // end vanishes.
            if (i + 1 < text.size() && text[i + 1] == '&')
                result += '&';
            ++i;
            if (i >= text.size())
                break;
            if (text[i] == '&')
                continue;
        }
        result += text[i];
    }
    return result;
}

std::string ShownText(HWND hwnd)
{
    bool shows_prefix
        = IsClass(hwnd, "Static") && (GetWindowLongPtr(hwnd, GWL_STYLE) & SS_NOPREFIX);
    std::string text = WindowText(hwnd);
    return Utf8(shows_prefix ? text : WithoutMnemonics(text));
}

bool IsClass(HWND hwnd, const char* name)
{
    char class_name[64] = "";
    GetClassName(hwnd, class_name, sizeof class_name);
    // Window class names are compared without regard to case, as the window system does.
    return strcasecmp(class_name, name) == 0;
}

HWND LabelOf(HWND control)
{
    if (!GetAncestor(control, GA_PARENT))
        return nullptr;
    if (HWND label = label_left_of(control))
        return label;
    return static_before_in_template(control);
}

namespace {

bool is_field(HWND hwnd) { return IsClass(hwnd, "Edit") || IsClass(hwnd, "ComboBox"); }

// The fields one label names, left to right, and a list beside them.
struct LabelledRun {
    std::vector<HWND> fields;
    HWND list = nullptr;
};

// Asks LabelOf about each sibling field, so a field belongs to the run only if this label is the
// one it would be named by. If several list views are siblings, the last one is taken.
LabelledRun run_of(HWND label)
{
    LabelledRun run;
    for (HWND sibling = GetWindow(label, GW_HWNDFIRST); sibling;
         sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (IsClass(sibling, WC_LISTVIEW))
            run.list = sibling;
        else if (is_field(sibling) && LabelOf(sibling) == label)
            run.fields.push_back(sibling);
    }
    // Siblings come in window order, which need not be screen order; column numbers depend on the
    // fields standing left to right.
    std::sort(run.fields.begin(), run.fields.end(),
        [](HWND a, HWND b) { return window_rect(a).left < window_rect(b).left; });
    return run;
}

// Fields under one label, as many as the columns of the list beside them, are one
// row's cells to come: each is its column's.
int column_of_field(HWND field, HWND& list)
{
    HWND label = LabelOf(field);
    LabelledRun run = label ? run_of(label) : LabelledRun {};
    // A single field keeps its label even beside a one-column list. Three fields beside a
    // three-column list map to columns 0, 1 and 2. On -1 the caller's list is left untouched.
    if (run.fields.size() < 2 || !run.list || ColumnCount(run.list) != int(run.fields.size()))
        return -1;
    list = run.list;
    return int(std::find(run.fields.begin(), run.fields.end(), field) - run.fields.begin());
}

}

HWND NamingLabel(HWND control)
{
    HWND list = nullptr;
    // Uses the same test as FieldName, so a field named by a column caption never also reports a
    // label.
    return column_of_field(control, list) < 0 ? LabelOf(control) : nullptr;
}

std::string FieldName(HWND field)
{
    HWND list = nullptr;
    int column = column_of_field(field, list);
    if (column >= 0)
        return ColumnCaption(list, column);
    HWND label = LabelOf(field);
    return label ? ShownText(label) : std::string();
}

int RowCount(HWND list) { return int(SendMessage(list, LVM_GETITEMCOUNT, 0, 0)); }

int ColumnCount(HWND list)
{
    // The columns are counted through the header control; a list without one counts as having
    // none.
    HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    return header ? std::max(int(SendMessage(header, HDM_GETITEMCOUNT, 0, 0)), 0) : 0;
}

std::string CellText(HWND list, int row, int column) { return Utf8(list_text(list, row, column)); }

std::string ColumnCaption(HWND list, int column)
{
    char buffer[256] = "";
    LVCOLUMN info {};
    info.mask = LVCF_TEXT;
    info.pszText = buffer;
    info.cchTextMax = sizeof buffer;
    if (!SendMessage(list, LVM_GETCOLUMN, WPARAM(column), reinterpret_cast<LPARAM>(&info)))
        return {};
    return Utf8(WithoutMnemonics(buffer));
}

UINT RowState(HWND list, int row)
{
    // The mask 0xFFFF asks for all the low state bits at once, selection and focus among them.
    return UINT(SendMessage(list, LVM_GETITEMSTATE, WPARAM(row), 0xFFFF));
}

std::string CellDescription(HWND list, int row, int column)
{
    // The owner writes its answer here during SendMessage; if it writes nothing, the buffer stays
    // empty and so does the description.
    char buffer[256] = "";
    NMLVGETINFOTIP tip {};
    tip.hdr.hwndFrom = list;
    tip.hdr.idFrom = UINT_PTR(GetDlgCtrlID(list));
    tip.hdr.code = LVN_GETINFOTIP;
    tip.dwFlags = LVGIT_UNFOLDED;
    tip.pszText = buffer;
    tip.cchTextMax = sizeof buffer;
    tip.iItem = row;
    tip.iSubItem = column;
    SendMessage(GetParent(list), WM_NOTIFY, tip.hdr.idFrom, reinterpret_cast<LPARAM>(&tip));
    return Utf8(buffer);
}

RECT CellRect(HWND list, int row, int column)
{
    if (row >= 0)
        return to_screen(list, client_cell_rect(list, row, column));
    HWND header = reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
    RECT item {};
    if (!header
        || !SendMessage(header, HDM_GETITEMRECT, WPARAM(column), reinterpret_cast<LPARAM>(&item)))
        return {};
    // The header reports item rectangles in its own client coordinates, so the header, not the
    // list, is the window to convert from.
    return to_screen(header, item);
}

std::string RowColorsText(HWND list, int row)
{
    std::string text;
    for (int column = 0, columns = ColumnCount(list); column < columns; ++column) {
        std::string colors = CellDescription(list, row, column);
        if (colors.empty())
            continue;
        std::string cell = CellText(list, row, column);
        text += (text.empty() ? "" : ", ") + (cell.empty() ? ColumnCaption(list, column) : cell)
            + " " + colors;
    }
    return text;
}

std::optional<CellColors> CellColorsOf(HWND list, int row, int column, bool as_shown)
{
    // Checked before the owner is asked, so it never gets a notification for a row or column the
    // list lacks.
    if (row < 0 || row >= RowCount(list) || column < 0 || column >= ColumnCount(list))
        return std::nullopt;
    // State 0 makes the owner answer as for a row neither selected nor focused, which gives the
    // cell's own colours.
    UINT state = as_shown ? RowState(list, row) : 0;
    NMLVCUSTOMDRAW draw {};
    draw.nmcd.hdr.hwndFrom = list;
    draw.nmcd.hdr.idFrom = UINT_PTR(GetDlgCtrlID(list));
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    draw.nmcd.dwItemSpec = DWORD_PTR(row);
    draw.nmcd.uItemState
        = (state & LVIS_SELECTED ? CDIS_SELECTED : 0) | (state & LVIS_FOCUSED ? CDIS_FOCUS : 0);
    draw.iSubItem = column;
    // Only CDRF_NEWFONT is taken to mean the owner filled in the colours; after another reply the
    // fields say nothing.
    if (SendMessage(
            GetParent(list), WM_NOTIFY, draw.nmcd.hdr.idFrom, reinterpret_cast<LPARAM>(&draw))
        != CDRF_NEWFONT)
        return std::nullopt;
    return CellColors { draw.clrTextBk, draw.clrText };
}

// CB_ERR is negative and becomes 0, so callers can use the count as a loop bound.
int ComboCount(HWND combo) { return std::max(int(SendMessage(combo, CB_GETCOUNT, 0, 0)), 0); }

int ComboSelection(HWND combo) { return int(SendMessage(combo, CB_GETCURSEL, 0, 0)); }

std::string ComboItemText(HWND combo, int index)
{
    // A negative length is CB_ERR, as for an index the box lacks; it must be caught before it
    // becomes a buffer size.
    LRESULT length = SendMessage(combo, CB_GETLBTEXTLEN, WPARAM(index), 0);
    if (length < 0)
        return {};
    std::vector<char> buffer(size_t(length) + 1);
    SendMessage(combo, CB_GETLBTEXT, WPARAM(index), reinterpret_cast<LPARAM>(buffer.data()));
    return Utf8(buffer.data());
}

bool ChooseComboItem(HWND combo, int index)
{
    // CB_SETCURSEL clears the choice for an index it does not have.
    if (!InRange(index, ComboCount(combo))
        || SendMessage(combo, CB_SETCURSEL, WPARAM(index), 0) == CB_ERR)
        return false;
    // CB_SETCURSEL does not notify the parent, so the notification is sent by hand, after the
    // selection changed so that a handler reads the new one.
    SendMessage(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
        reinterpret_cast<LPARAM>(combo));
    return true;
}

namespace {

HMENU menu_of(HWND menu_window)
{
    return reinterpret_cast<HMENU>(SendMessage(menu_window, MN_GETHMENU, 0, 0));
}

}

int MenuItemCount(HWND menu_window) { return std::max(GetMenuItemCount(menu_of(menu_window)), 0); }

std::string MenuItemText(HWND menu_window, int index)
{
    char text[256] = "";
    GetMenuString(menu_of(menu_window), UINT(index), text, sizeof text, MF_BYPOSITION);
    std::string label = text;
    // The accelerator follows a tab: "&Open\tCtrl+O" becomes "&Open", then "Open". Without a tab,
    // find gives npos and the whole text stays.
    label = label.substr(0, label.find('\t'));
    return Utf8(WithoutMnemonics(label));
}

bool MenuItemIsSeparator(HWND menu_window, int index)
{
    return GetMenuState(menu_of(menu_window), UINT(index), MF_BYPOSITION) & MF_SEPARATOR;
}

int MenuHighlight(HWND menu_window)
{
    HMENU menu = menu_of(menu_window);
    // A failed count is -1, so the loop does not run and the answer is -1, as when nothing is
    // highlighted.
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i)
        if (GetMenuState(menu, UINT(i), MF_BYPOSITION) & MF_HILITE)
            return i;
    return -1;
}

RECT MenuItemRect(HWND menu_window, int index)
{
    // Stays all zero when the menu has no such item.
    RECT rect {};
    GetMenuItemRect(nullptr, menu_of(menu_window), UINT(index), &rect);
    return rect;
}

}
