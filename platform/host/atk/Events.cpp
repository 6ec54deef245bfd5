#include "host/atk/internal/Events.h"

#include "host/atk/internal/Registry.h"
#include "host/atk/internal/Windows.h"

#include "base/Utf8.h"
#include "controls/commctrl.h"
#include "user/winuser.h"

#include <algorithm>
#include <set>
#include <utility>

namespace host::atk {

namespace {

HWINEVENTHOOK g_hook = nullptr;
AtkObject* g_focus = nullptr; // weak: cleared when the object goes
AtkObject* g_active = nullptr; // weak

// Points a slot at another object, or at none. GLib keeps the slot's address and writes null there
// when the object dies, so the slot must outlive the registration, and the old object has to be
// released from it before the slot is overwritten.
void track(AtkObject*& slot, AtkObject* object)
{
    if (slot)
        g_object_remove_weak_pointer(G_OBJECT(slot), reinterpret_cast<gpointer*>(&slot));
    slot = object;
    if (slot)
        g_object_add_weak_pointer(G_OBJECT(slot), reinterpret_cast<gpointer*>(&slot));
}

// A window without a parent counts as a child of the root. The result may be null, and then the
// callers emit nothing.
AtkObject* parent_object(HWND hwnd)
{
    HWND parent = GetAncestor(hwnd, GA_PARENT);
    return parent ? FindObject(parent) : Root();
}

// The windows inside a list or a combo box (its header, its field) are no children of
// their own: the items are.
bool shows_items(HWND hwnd)
{
    Kind kind = hwnd ? KindOfWindow(hwnd) : Kind::Other;
    return kind == Kind::Table || kind == Kind::ComboBox;
}

void window_created(HWND hwnd)
{
    if (shows_items(GetAncestor(hwnd, GA_PARENT)))
        return;
    AtkObject* object = ObjectOf(hwnd);
    AtkObject* parent = parent_object(hwnd);
    if (object && parent)
        g_signal_emit_by_name(
            parent, "children-changed::add", IndexInParent(AsAccessible(object)), object);
}

// The focused object of a window: a list's focused cell, an open menu's highlighted
// item, else the window itself.
AtkObject* focus_object(HWND hwnd, LONG child)
{
    AtkObject* object = ObjectOf(hwnd);
    if (!object)
        return nullptr;
    Accessible* a = AsAccessible(object);
    // Event children count from 1 and items from 0, so child 3 is the item at index 2. Child 0 is
    // the menu itself.
    if (a->kind == Kind::Menu && child > 0)
        return ItemOf(object, Kind::MenuItem, child - 1, 0);
    if (a->kind == Kind::Table) {
        // The list is asked for its focused row, whatever child the event named. The cell in
        // column 0 stands for the row; a list with no focused row or no columns takes the focus
        // itself.
        int row = int(SendMessage(hwnd, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED));
        if (row >= 0 && ColumnCount(hwnd) > 0)
            return ItemOf(object, Kind::TableCell, row, 0);
    }
    return object;
}

// The old object hears of its loss before the new one hears of its gain. The same object again
// says nothing, so several events for one focus move are told once.
void focus_to(AtkObject* object)
{
    if (!object || object == g_focus)
        return;
    if (g_focus)
        atk_object_notify_state_change(g_focus, ATK_STATE_FOCUSED, FALSE);
    track(g_focus, object);
    atk_object_notify_state_change(object, ATK_STATE_FOCUSED, TRUE);
}

BOOL CALLBACK find_other_menu(HWND hwnd, LPARAM closing)
{
    return HWND(closing) == hwnd || !IsClass(hwnd, "#32768") || !IsWindowVisible(hwnd);
}

// The keyboard is back where it was before the menus, which never moved it.
void refocus_after_menus(HWND closing)
{
    if (EnumWindows(find_other_menu, LPARAM(closing)))
        if (HWND focus = GetFocus())
            focus_to(focus_object(focus, OBJID_CLIENT));
}

void window_destroyed(HWND hwnd)
{
    AtkObject* object = FindObject(hwnd);
    if (!object)
        return;
    if (AtkObject* parent = parent_object(hwnd))
        g_signal_emit_by_name(
            parent, "children-changed::remove", IndexInParent(AsAccessible(object)), object);
    bool menu = AsAccessible(object)->kind == Kind::Menu;
    ForgetWindow(hwnd);
    if (menu)
        refocus_after_menus(hwnd);
}

// In an open combo list, keys move the highlight and the choice together: the focus
// goes to the highlighted item, which clients hear become selected first.
void highlight_in_list(HWND combo)
{
    AtkObject* list = ItemOf(ObjectOf(combo), Kind::ComboList, 0, 0);
    AtkObject* item = ItemOf(list, Kind::ComboItem, ComboSelection(combo), 0);
    if (!item || item == g_focus)
        return;
    if (g_focus && AsAccessible(g_focus)->kind == Kind::ComboItem)
        atk_object_notify_state_change(g_focus, ATK_STATE_SELECTED, FALSE);
    atk_object_notify_state_change(item, ATK_STATE_SELECTED, TRUE);
    focus_to(item);
}

void activated(HWND hwnd)
{
    AtkObject* object = ObjectOf(hwnd);
    if (!object || object == g_active)
        return;
    if (g_active) {
        atk_object_notify_state_change(g_active, ATK_STATE_ACTIVE, FALSE);
        g_signal_emit_by_name(g_active, "deactivate");
    }
    track(g_active, object);
    atk_object_notify_state_change(object, ATK_STATE_ACTIVE, TRUE);
    if (ATK_IS_WINDOW(object))
        g_signal_emit_by_name(object, "activate");
}

// A table row's cells that clients hold hear of their row's selection and focus.
void row_state_changed(HWND list, AtkObject* table, int row)
{
    UINT state = RowState(list, row);
    for (AtkObject* cell : ItemsOfRow(table, row))
        atk_object_notify_state_change(cell, ATK_STATE_SELECTED, (state & LVIS_SELECTED) != 0);
    g_signal_emit_by_name(table, "selection-changed");
    // The list tells of a row's new state before it counts the row as its focused one:
    // the row's own state says where the focus went.
    if (state & LVIS_FOCUSED && GetFocus() == list && ColumnCount(list) > 0)
        focus_to(ItemOf(table, Kind::TableCell, row, 0));
}

// Rows of one table inserted (or deleted) next to each other and not yet told.
struct RowChange {
    AtkObject* table = nullptr; // weak
    bool inserted = false;
    // The lowest index of the run.
    int row = 0;
    // Zero means that nothing is waiting.
    int count = 0;
};
RowChange g_rows;

void flush_rows()
{
    if (!g_rows.count)
        return;
    RowChange told = g_rows;
    g_rows.count = 0;
    track(g_rows.table, nullptr);
    if (told.table)
        g_signal_emit_by_name(
            told.table, told.inserted ? "row-inserted" : "row-deleted", told.row, told.count);
}

// An insert joins the change at its end or its start; a delete at its start (the
// next row moved up) or just before it.
bool joins(AtkObject* table, bool inserted, int row)
{
    if (!g_rows.count || g_rows.table != table || g_rows.inserted != inserted)
        return false;
    // With rows 5 and 6 waiting (row 5, count 2), an insert at 7 extends the run and one at 5
    // pushes it down; either way it becomes row 5, count 3.
    if (inserted)
        return row == g_rows.row + g_rows.count || row == g_rows.row;
    // Deleting rows 5 to 7 from the top comes as 5, 5, 5 and from the bottom as 7, 6, 5; both end
    // as row 5, count 3.
    return row == g_rows.row || row + 1 == g_rows.row;
}

void rows_changed(AtkObject* table, bool inserted, int row)
{
    // The registry hears of each row at once, even though the signal waits, so that later lookups
    // by row use the current numbering.
    inserted ? RowInserted(table, row) : RowDeleted(table, row);
    if (joins(table, inserted, row)) {
        g_rows.row = std::min(g_rows.row, row);
        ++g_rows.count;
        return;
    }
    flush_rows();
    track(g_rows.table, table);
    g_rows.inserted = inserted;
    g_rows.row = row;
    g_rows.count = 1;
}

bool between_characters(const std::string& text, size_t at)
{
    return base::utf8_boundary_before(text, at) == at;
}

// An edit field's text changed: clients hear what went and what came, in characters,
// found as what lies between the common start and the common end of the old and the new
// text, both ends between characters in both.
void text_changed(Accessible* a)
{
    std::string now = WindowText(a->hwnd);
    std::string& before = *a->heard_text;
    size_t start = 0;
    while (start < before.size() && start < now.size() && before[start] == now[start])
        ++start;
    while (!between_characters(before, start) || !between_characters(now, start))
        --start;
    size_t tail = 0;
    while (tail < before.size() - start && tail < now.size() - start
        && before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    while (!between_characters(before, before.size() - tail)
        || !between_characters(now, now.size() - tail))
        --tail;
    auto characters = [](const std::string& text, size_t from, size_t to) {
        return gint(base::utf8_length(std::string_view(text).substr(from, to - from)));
    };
    gint at = characters(now, 0, start);
    gint removed = characters(before, start, before.size() - tail);
    gint added = characters(now, start, now.size() - tail);
    before = now;
    auto* object = &a->parent_instance;
    if (removed)
        g_signal_emit_by_name(object, "text-changed::delete", at, removed);
    if (added)
        g_signal_emit_by_name(object, "text-changed::insert", at, added);
}

void value_changed(HWND hwnd)
{
    AtkObject* object = FindObject(hwnd);
    if (!object)
        return;
    Accessible* a = AsAccessible(object);
    if (a->kind == Kind::Entry) {
        text_changed(a);
    } else if (a->kind == Kind::ComboBox) {
        g_object_notify(G_OBJECT(object), "accessible-name");
        g_signal_emit_by_name(object, "selection-changed");
        if (SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0))
            highlight_in_list(hwnd);
    }
}

void caret_moved(HWND hwnd)
{
    AtkObject* object = FindObject(hwnd);
    if (!object || AsAccessible(object)->kind != Kind::Entry)
        return;
    // A field selects its text as it takes the focus, before the window system tells of
    // the focus: clients hear of the focus first.
    if (GetFocus() == hwnd)
        focus_to(object);
    g_signal_emit_by_name(object, "text-caret-moved", gint(EditSelection(hwnd).second));
    g_signal_emit_by_name(object, "text-selection-changed");
}

void state_changed(HWND hwnd, LONG child)
{
    AtkObject* object = FindObject(hwnd);
    if (!object)
        return;
    Accessible* a = AsAccessible(object);
    if (a->kind == Kind::Table && child > 0)
        row_state_changed(hwnd, object, child - 1);
    else if (a->kind == Kind::CheckBox || a->kind == Kind::RadioButton)
        atk_object_notify_state_change(
            object, ATK_STATE_CHECKED, SendMessage(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED);
}

// Cells whose text changed and that clients hold, told once each at the next flush: a
// new row gets its texts one cell at a time.
std::set<AtkObject*> g_renamed_cells; // each holds a reference

void flush_names()
{
    // The set is taken out whole first, so names that change during the signals are gathered for
    // the next flush and do not disturb this loop.
    std::set<AtkObject*> cells = std::move(g_renamed_cells);
    g_renamed_cells.clear();
    for (AtkObject* cell : cells) {
        // A cell may have become defunct while it waited. It is then not told, but its reference
        // is still given back.
        if (!AsAccessible(cell)->defunct)
            g_object_notify(G_OBJECT(cell), "accessible-name");
        g_object_unref(cell);
    }
}

void name_changed(HWND hwnd, LONG child)
{
    AtkObject* object = FindObject(hwnd);
    if (!object)
        return;
    if (AsAccessible(object)->kind == Kind::Table && child > 0) {
        // Only the first insertion takes a reference, which matches the single release in
        // flush_names however often the cell's text changes.
        for (AtkObject* cell : ItemsOfRow(object, child - 1))
            if (g_renamed_cells.insert(cell).second)
                g_object_ref(cell);
    } else if (child == CHILDID_SELF) {
        g_object_notify(G_OBJECT(object), "accessible-name");
    }
}

// The combo box whose list is the popup `hwnd`: the list opens and closes while the
// combo box keeps the keyboard.
HWND combo_of_list(HWND hwnd)
{
    HWND focus = GetFocus();
    return IsClass(hwnd, "ComboLBox") && focus && KindOfWindow(focus) == Kind::ComboBox ? focus
                                                                                        : nullptr;
}

void shown(HWND hwnd, bool visible)
{
    if (HWND combo = combo_of_list(hwnd)) {
        visible ? highlight_in_list(combo) : focus_to(ObjectOf(combo));
        return;
    }
    if (AtkObject* object = FindObject(hwnd)) {
        atk_object_notify_state_change(object, ATK_STATE_VISIBLE, visible);
        atk_object_notify_state_change(object, ATK_STATE_SHOWING, visible);
    }
}

void alert(HWND hwnd)
{
    AtkObject* object = ObjectOf(hwnd);
    if (!object)
        return;
    AsAccessible(object)->alert = true;
    // Writing the role field emits nothing by itself, hence the notification after it.
    object->role = ATK_ROLE_ALERT;
    g_object_notify(G_OBJECT(object), "accessible-role");
}

void list_event(DWORD event, HWND hwnd, LONG child)
{
    AtkObject* table = FindObject(hwnd);
    if (!table || AsAccessible(table)->kind != Kind::Table)
        return;
    if (event == EVENT_OBJECT_CREATE || event == EVENT_OBJECT_DESTROY)
        rows_changed(table, event == EVENT_OBJECT_CREATE, child - 1);
}

void CALLBACK on_event(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    if (!Root() || !IsWindow(hwnd))
        return;
    bool whole_window = object == OBJID_WINDOW && child == CHILDID_SELF;
    bool row_change = (event == EVENT_OBJECT_CREATE || event == EVENT_OBJECT_DESTROY) && child > 0;
    bool cell_text = event == EVENT_OBJECT_NAMECHANGE && child > 0;
    if (!row_change && !cell_text)
        FlushEvents();
    switch (event) {
    case EVENT_OBJECT_CREATE:
    case EVENT_OBJECT_DESTROY:
        if (whole_window)
            event == EVENT_OBJECT_CREATE ? window_created(hwnd) : window_destroyed(hwnd);
        else if (child > 0)
            list_event(event, hwnd, child);
        break;
    case EVENT_OBJECT_REORDER:
        if (AtkObject* table = FindObject(hwnd)) {
            ForgetItems(table);
            g_signal_emit_by_name(table, "model-changed");
        }
        break;
    case EVENT_OBJECT_FOCUS:
        focus_to(focus_object(hwnd, child));
        break;
    case EVENT_SYSTEM_FOREGROUND:
        activated(hwnd);
        break;
    case EVENT_SYSTEM_MENUEND:
        refocus_after_menus(nullptr);
        break;
    case EVENT_SYSTEM_ALERT:
        alert(hwnd);
        break;
    case EVENT_OBJECT_SHOW:
    case EVENT_OBJECT_HIDE:
        shown(hwnd, event == EVENT_OBJECT_SHOW);
        break;
    case EVENT_OBJECT_STATECHANGE:
        state_changed(hwnd, child);
        break;
    case EVENT_OBJECT_VALUECHANGE:
        value_changed(hwnd);
        break;
    case EVENT_OBJECT_TEXTSELECTIONCHANGED:
        caret_moved(hwnd);
        break;
    case EVENT_OBJECT_NAMECHANGE:
        name_changed(hwnd, child);
        break;
    default:
        break;
    }
}

}

void StartEvents()
{
    if (!g_hook)
        g_hook
            = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, on_event, 0, 0, WINEVENT_OUTOFCONTEXT);
}

// Rows go before names, so clients learn of a new row before the texts of its cells.
void FlushEvents()
{
    flush_rows();
    flush_names();
}

namespace {

// The desktop's focus: unknown until the host tells (a headless host never does).
enum class DesktopHas { Unknown, Focus, NoFocus };
DesktopHas g_desktop = DesktopHas::Unknown;
bool g_tell_focus = false;

// Clients hear the active window activate and its focus, whatever they heard before.
void tell_focus()
{
    HWND active = GetActiveWindow();
    if (!active)
        return;
    track(g_active, nullptr);
    track(g_focus, nullptr);
    activated(active);
    if (HWND focus = GetFocus())
        focus_to(focus_object(focus, OBJID_CLIENT));
}

}

// The window system keeps its active window and focus while the desktop's focus is
// elsewhere, but clients hear them go and come back as a toolkit's window tells them.
// The first return (at start) tells them whatever the window system did before.
void DesktopFocus(bool gained)
{
    FlushEvents();
    g_desktop = gained ? DesktopHas::Focus : DesktopHas::NoFocus;
    if (gained) {
        tell_focus();
        return;
    }
    if (g_focus)
        atk_object_notify_state_change(g_focus, ATK_STATE_FOCUSED, FALSE);
    if (g_active) {
        atk_object_notify_state_change(g_active, ATK_STATE_ACTIVE, FALSE);
        g_signal_emit_by_name(g_active, "deactivate");
    }
    track(g_focus, nullptr);
    track(g_active, nullptr);
}

void ClientsArrived() { g_tell_focus = true; }

void TellArrivedClients()
{
    if (!std::exchange(g_tell_focus, false) || g_desktop == DesktopHas::NoFocus)
        return;
    FlushEvents();
    tell_focus();
}

// Flushing first also gives back the references held by waiting cells. The weak slots are cleared
// last, so GLib keeps no address of theirs.
void StopEvents()
{
    FlushEvents();
    UnhookWinEvent(g_hook);
    g_hook = nullptr;
    track(g_focus, nullptr);
    track(g_active, nullptr);
}

}
