/*
 * Presents the program's windows, and the items shown inside them, to accessibility clients as ATK
 * objects. A window's class and style pick its Kind, the Kind picks the GObject type and with it
 * the interfaces, and later queries switch on the Kind and ask the live window for the answer.
 * Table cells, menu items and combo items have no window of their own: they carry their
 * container's handle with a row and column. Finding a child by index and finding an object's index
 * are inverses and must change together. Once an object is marked defunct, name, child and state
 * queries no longer consult its window.
 */
#include "host/atk/internal/Accessible.h"

#include "controls/commctrl.h"
#include "host/atk/internal/ClientInput.h"
#include "host/atk/internal/Interfaces.h"
#include "host/atk/internal/Registry.h"
#include "host/atk/internal/Windows.h"
#include "user/winuser.h"

#include <algorithm>
#include <vector>

namespace host::atk {

namespace {

// ---- The object types: one base, and one subtype per set of interfaces

using PrismrowAccessible = Accessible;
using PrismrowAccessibleClass = AccessibleClass;
// The macro appends "Class" to the type name, hence the two aliases above. It also defines
// pr_accessible_get_type() and pr_accessible_parent_class, which the code below uses to register
// subtypes and chain up.
G_DEFINE_TYPE(PrismrowAccessible, pr_accessible, ATK_TYPE_OBJECT)

Accessible* self(AtkObject* object) { return AsAccessible(object); }

// A null handle lists the top-level windows, which are the application's children. The order is
// the window system's sibling order at this moment, so a child's index can change when windows are
// restacked.
std::vector<HWND> child_windows(HWND hwnd)
{
    std::vector<HWND> children;
    HWND child = hwnd ? GetWindow(hwnd, GW_CHILD) : GetTopWindow(nullptr);
    for (; child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

// A window's children as clients see them: its child windows, except for the windows
// that show items, whose children are the items.
gint n_children(AtkObject* object)
{
    Accessible* a = self(object);
    if (a->defunct)
        return 0;
    switch (a->kind) {
    case Kind::Table:
        // The column headers count as one more row in front of the data: 3 columns and 5 rows give
        // 3 * (5 + 1) = 18 children.
        return ColumnCount(a->hwnd) * (RowCount(a->hwnd) + 1);
    case Kind::ComboBox:
        return 1;
    case Kind::ComboList:
        return ComboCount(a->hwnd);
    case Kind::Menu:
        return MenuItemCount(a->hwnd);
    case Kind::Application:
    case Kind::Frame:
    case Kind::Other:
        return gint(child_windows(a->kind == Kind::Application ? nullptr : a->hwnd).size());
    default:
        return 0;
    }
}

// Returns a pointer without adding a reference; ref_child adds the one its caller owns.
AtkObject* child_at(AtkObject* object, gint index)
{
    Accessible* a = self(object);
    // This check also guards the arithmetic below: a table with no columns has no children, so the
    // division by columns is never reached with zero.
    if (a->defunct || !InRange(index, n_children(object)))
        return nullptr;
    switch (a->kind) {
    case Kind::Table: {
        int columns = ColumnCount(a->hwnd);
        if (index < columns)
            return ColumnHeader(object, index);
        // Undoes the header row that n_children counts. With 3 columns, indexes 0 to 2 are
        // headers, and index 7 is row 7 / 3 - 1 = 1, column 7 % 3 = 1.
        return ItemOf(object, Kind::TableCell, index / columns - 1, index % columns);
    }
    case Kind::ComboBox:
        return ItemOf(object, Kind::ComboList, 0, 0);
    case Kind::ComboList:
        return ItemOf(object, Kind::ComboItem, index, 0);
    case Kind::Menu:
        return ItemOf(object, Kind::MenuItem, index, 0);
    default:
        return ObjectOf(
            child_windows(a->kind == Kind::Application ? nullptr : a->hwnd)[size_t(index)]);
    }
}

// ATK expects the caller to own the reference it gets here and to release it, so a borrowed
// pointer would be released once too often.
AtkObject* ref_child(AtkObject* object, gint index)
{
    AtkObject* child = child_at(object, index);
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint index_in_parent(AtkObject* object) { return IndexInParent(self(object)); }

// Kinds that fall to the default, such as tables and icons, have an empty name. The caller must
// have ruled out defunct objects, since the handle is used unchecked.
std::string name_of(Accessible* a)
{
    switch (a->kind) {
    case Kind::Frame:
        return Utf8(WindowText(a->hwnd));
    case Kind::PushButton:
    case Kind::CheckBox:
    case Kind::RadioButton:
    case Kind::Label:
        return ShownText(a->hwnd);
    case Kind::Entry:
        return FieldName(a->hwnd);
    // A combo box is named by its chosen item; a negative selection means nothing is chosen and
    // gives an empty name.
    case Kind::ComboBox: {
        int chosen = ComboSelection(a->hwnd);
        return chosen >= 0 ? ComboItemText(a->hwnd, chosen) : std::string();
    }
    case Kind::ComboItem:
        return ComboItemText(a->hwnd, a->row);
    case Kind::MenuItem:
        return MenuItemText(a->hwnd, a->row);
    case Kind::TableCell:
        return CellText(a->hwnd, a->row, a->column);
    case Kind::ColumnHeader:
        return ColumnCaption(a->hwnd, a->column);
    default:
        return {};
    }
}

// The name is asked afresh each time; ATK keeps the string for the caller.
const gchar* get_name(AtkObject* object)
{
    Accessible* a = self(object);
    // Both cases use the string already stored in the object: the application's was set by
    // NewApplication, and a defunct object keeps the last one it gave out, as its window can no
    // longer be asked.
    if (a->defunct || a->kind == Kind::Application)
        return ATK_OBJECT_CLASS(pr_accessible_parent_class)->get_name(object);
    std::string name = name_of(a);
    // The object owns the string, so freeing it ends the life of the pointer returned by the
    // previous call.
    g_free(object->name);
    object->name = g_strdup(name.c_str());
    return object->name;
}

// A cell tells its own colours; the row's first cell, which takes the focus for its
// row, tells those of every cell of the row. A box's texts are its labels' own: clients
// read them there, and a description would say them twice.
std::string description_of(Accessible* a)
{
    if (a->kind != Kind::TableCell)
        return {};
    return a->column == 0 ? RowColorsText(a->hwnd, a->row)
                          : CellDescription(a->hwnd, a->row, a->column);
}

const gchar* get_description(AtkObject* object)
{
    Accessible* a = self(object);
    if (a->defunct)
        return "";
    std::string description = description_of(a);
    // Owned like the name: the returned pointer holds until the next call replaces it.
    g_free(object->description);
    object->description = g_strdup(description.c_str());
    return object->description;
}

AtkRole role_of(Accessible* a)
{
    switch (a->kind) {
    case Kind::Application:
        return ATK_ROLE_APPLICATION;
    case Kind::Frame:
        // The alert flag is tested before the owner, so an owned alert is reported as an alert and
        // not as a dialog.
        if (a->alert)
            return ATK_ROLE_ALERT;
        return GetWindow(a->hwnd, GW_OWNER) ? ATK_ROLE_DIALOG : ATK_ROLE_FRAME;
    case Kind::Menu:
        return ATK_ROLE_MENU;
    case Kind::MenuItem:
        return MenuItemIsSeparator(a->hwnd, a->row) ? ATK_ROLE_SEPARATOR : ATK_ROLE_MENU_ITEM;
    case Kind::PushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case Kind::CheckBox:
        return ATK_ROLE_CHECK_BOX;
    case Kind::RadioButton:
        return ATK_ROLE_RADIO_BUTTON;
    case Kind::Entry:
        return ATK_ROLE_ENTRY;
    case Kind::Label:
        return ATK_ROLE_LABEL;
    case Kind::Separator:
        return ATK_ROLE_SEPARATOR;
    case Kind::Icon:
        return ATK_ROLE_ICON;
    case Kind::ComboBox:
        return ATK_ROLE_COMBO_BOX;
    case Kind::ComboList:
        return ATK_ROLE_MENU;
    case Kind::ComboItem:
        return ATK_ROLE_MENU_ITEM;
    case Kind::Table:
        return ATK_ROLE_TABLE;
    case Kind::TableCell:
        return ATK_ROLE_TABLE_CELL;
    case Kind::ColumnHeader:
        return ATK_ROLE_TABLE_COLUMN_HEADER;
    default:
        return ATK_ROLE_PANEL;
    }
}

// Worked out on each call instead of read from object->role: NewAccessible stores that field while
// alert is still false, so a later alert shows up only through here.
AtkRole get_role(AtkObject* object) { return role_of(self(object)); }

// Menu items are left out: they are marked focused in add_kind_states when highlighted, without
// being focusable by themselves.
bool focusable(Accessible* a)
{
    switch (a->kind) {
    case Kind::PushButton:
    case Kind::CheckBox:
    case Kind::RadioButton:
    case Kind::Entry:
    case Kind::ComboBox:
    case Kind::Table:
    case Kind::TableCell:
        return true;
    default:
        return false;
    }
}

// For an item inside a window the handle is the container's, so a cell or combo item is enabled,
// visible and showing as its container is.
void add_window_states(Accessible* a, AtkStateSet* set)
{
    HWND hwnd = a->hwnd;
    if (IsWindowEnabled(hwnd)) {
        atk_state_set_add_state(set, ATK_STATE_ENABLED);
        atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
    }
    // VISIBLE follows the window's own style bit, while SHOWING also needs visible ancestors and a
    // root that is not minimized. A control inside a hidden parent can therefore be VISIBLE
    // without SHOWING.
    if (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_VISIBLE)
        atk_state_set_add_state(set, ATK_STATE_VISIBLE);
    if (IsWindowVisible(hwnd) && !IsIconic(GetAncestor(hwnd, GA_ROOT)))
        atk_state_set_add_state(set, ATK_STATE_SHOWING);
    if (focusable(a))
        atk_state_set_add_state(set, ATK_STATE_FOCUSABLE);
    // The cells of a list share its handle, so this test would mark all of them focused at once;
    // add_kind_states settles it from the row's state instead.
    if (GetFocus() == hwnd && a->kind != Kind::TableCell)
        atk_state_set_add_state(set, ATK_STATE_FOCUSED);
}

void add_kind_states(Accessible* a, AtkStateSet* set)
{
    HWND hwnd = a->hwnd;
    switch (a->kind) {
    case Kind::Frame:
        if (GetActiveWindow() == hwnd)
            atk_state_set_add_state(set, ATK_STATE_ACTIVE);
        // The owner test is the one role_of uses to tell a dialog from a frame, so an owned window
        // is reported as modal too.
        if (GetWindow(hwnd, GW_OWNER))
            atk_state_set_add_state(set, ATK_STATE_MODAL);
        break;
    case Kind::CheckBox:
    case Kind::RadioButton:
        atk_state_set_add_state(set, ATK_STATE_CHECKABLE);
        if (SendMessage(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED)
            atk_state_set_add_state(set, ATK_STATE_CHECKED);
        break;
    case Kind::Entry:
        atk_state_set_add_state(set, ATK_STATE_SINGLE_LINE);
        if (!(GetWindowLongPtr(hwnd, GWL_STYLE) & ES_READONLY))
            atk_state_set_add_state(set, ATK_STATE_EDITABLE);
        break;
    case Kind::ComboBox:
        atk_state_set_add_state(set, ATK_STATE_EXPANDABLE);
        if (SendMessage(hwnd, CB_GETDROPPEDSTATE, 0, 0))
            atk_state_set_add_state(set, ATK_STATE_EXPANDED);
        break;
    case Kind::ComboItem:
        atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
        if (ComboSelection(hwnd) == a->row)
            atk_state_set_add_state(set, ATK_STATE_SELECTED);
        break;
    case Kind::MenuItem:
        atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
        // The highlight stands in for the keyboard focus here, because a handle shared by the
        // whole menu cannot tell which item is meant.
        if (MenuHighlight(hwnd) == a->row) {
            atk_state_set_add_state(set, ATK_STATE_SELECTED);
            atk_state_set_add_state(set, ATK_STATE_FOCUSED);
        }
        break;
    case Kind::Table:
        // Clients ask for the cells they show instead of walking them all.
        atk_state_set_add_state(set, ATK_STATE_MANAGES_DESCENDANTS);
        if (!(GetWindowLongPtr(hwnd, GWL_STYLE) & LVS_SINGLESEL))
            atk_state_set_add_state(set, ATK_STATE_MULTISELECTABLE);
        break;
    case Kind::TableCell: {
        // Selection belongs to the row, so the cells of a selected row are all reported as
        // selected.
        UINT state = RowState(hwnd, a->row);
        atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
        atk_state_set_add_state(set, ATK_STATE_TRANSIENT);
        if (state & LVIS_SELECTED)
            atk_state_set_add_state(set, ATK_STATE_SELECTED);
        // The row's flag alone is not enough: it names the focused row within the list, and the
        // list itself must hold the keyboard focus as well.
        if (state & LVIS_FOCUSED && GetFocus() == hwnd)
            atk_state_set_add_state(set, ATK_STATE_FOCUSED);
        break;
    }
    default:
        break;
    }
}

AtkStateSet* ref_state_set(AtkObject* object)
{
    Accessible* a = self(object);
    AtkStateSet* set = atk_state_set_new();
    // A defunct object reports this single state and leaves its handle alone, since the window may
    // be gone.
    if (a->defunct) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    // The application has no window. The IsWindow test covers a window destroyed before its object
    // was marked defunct; such an object gives an empty set.
    if (a->kind != Kind::Application && IsWindow(a->hwnd)) {
        add_window_states(a, set);
        add_kind_states(a, set);
    }
    return set;
}

// Labels and the fields they name point at each other.
AtkRelationSet* ref_relation_set(AtkObject* object)
{
    Accessible* a = self(object);
    AtkRelationSet* set = atk_relation_set_new();
    if (a->defunct || a->kind == Kind::Application)
        return set;
    if (a->kind == Kind::Entry || a->kind == Kind::ComboBox) {
        if (HWND label = NamingLabel(a->hwnd))
            atk_relation_set_add_relation_by_type(set, ATK_RELATION_LABELLED_BY, ObjectOf(label));
    } else if (a->kind == Kind::Label) {
        // The label keeps no list of its fields, so its siblings are walked and each field is
        // asked which label names it. Both directions rest on NamingLabel and so agree. A label
        // that names two fields gets both as targets of one relation.
        HWND parent = GetAncestor(a->hwnd, GA_PARENT);
        for (HWND field = parent ? GetWindow(parent, GW_CHILD) : nullptr; field;
             field = GetWindow(field, GW_HWNDNEXT)) {
            Kind kind = KindOfWindow(field);
            if ((kind == Kind::Entry || kind == Kind::ComboBox) && NamingLabel(field) == a->hwnd)
                atk_relation_set_add_relation_by_type(set, ATK_RELATION_LABEL_FOR, ObjectOf(field));
        }
    }
    return set;
}

// GLib runs this before NewAccessible fills the object in. Row and column of -1 mean "not an
// item", and the null heard_text lets finalize delete it for kinds that never set it.
void pr_accessible_init(Accessible* a)
{
    a->hwnd = nullptr;
    a->kind = Kind::Other;
    a->row = -1;
    a->column = -1;
    a->alert = false;
    a->defunct = false;
    a->heard_text = nullptr;
}

void finalize(GObject* object)
{
    // GLib frees the instance without running C++ destructors, so the string must be deleted by
    // hand, and before chaining up, because the parent's finalize ends the object.
    delete self(ATK_OBJECT(object))->heard_text;
    G_OBJECT_CLASS(pr_accessible_parent_class)->finalize(object);
}

// Subtypes register no class init of their own: GLib copies the parent's class into theirs, so
// these overrides serve them all.
void pr_accessible_class_init(AccessibleClass* klass)
{
    G_OBJECT_CLASS(klass)->finalize = finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = get_name;
    atk->get_description = get_description;
    atk->get_n_children = n_children;
    atk->ref_child = ref_child;
    atk->get_index_in_parent = index_in_parent;
    atk->get_role = get_role;
    atk->ref_state_set = ref_state_set;
    atk->ref_relation_set = ref_relation_set;
}

// Subtypes add interfaces to the base type.
struct Interface {
    GType type;
    GInterfaceInitFunc init;
};

// A subtype adds interfaces but no fields, keeping the base's sizes, which is what lets any of
// these objects be read as an Accessible. GLib type names are unique in the process, so call this
// once per name.
GType subtype(const char* name, std::initializer_list<Interface> interfaces)
{
    GType type = g_type_register_static_simple(pr_accessible_get_type(), name,
        sizeof(AccessibleClass), nullptr, sizeof(Accessible), nullptr, GTypeFlags(0));
    for (const Interface& i : interfaces) {
        GInterfaceInfo info { i.init, nullptr, nullptr };
        g_type_add_interface_static(type, i.type, &info);
    }
    return type;
}

// Extracts the interface struct from an init function's signature. The general template has no
// body, so a function of another shape fails to compile.
template <typename> struct InitArgument;
template <typename Iface> struct InitArgument<void (*)(Iface*)> {
    using type = Iface;
};

// GLib calls interface init functions with two untyped pointers. This makes a real function of
// that shape for each init, since calling a typed function through a cast pointer would be
// undefined behaviour.
template <auto init> void init_interface(gpointer iface, gpointer)
{
    init(static_cast<typename InitArgument<decltype(init)>::type*>(iface));
}

#define IFACE(type, init)                                                                          \
    Interface { type, init_interface<init> }

GType type_of(Kind kind)
{
    // The first call registers all the subtypes, whatever kind it asks for. Being static, they are
    // registered once, as a second registration under the same name would fail.
    static const GType plain
        = subtype("PrismrowWindow", { IFACE(ATK_TYPE_COMPONENT, InitComponent) });
    static const GType frame = subtype("PrismrowFrame",
        { IFACE(ATK_TYPE_COMPONENT, InitComponent), IFACE(ATK_TYPE_WINDOW, InitWindow) });
    static const GType button = subtype("PrismrowButton",
        { IFACE(ATK_TYPE_COMPONENT, InitComponent), IFACE(ATK_TYPE_ACTION, InitAction) });
    static const GType label = subtype("PrismrowLabel",
        { IFACE(ATK_TYPE_COMPONENT, InitComponent), IFACE(ATK_TYPE_TEXT, InitText) });
    static const GType entry = subtype("PrismrowEntry",
        { IFACE(ATK_TYPE_COMPONENT, InitComponent), IFACE(ATK_TYPE_TEXT, InitText),
            IFACE(ATK_TYPE_EDITABLE_TEXT, InitEditableText) });
    static const GType combo = subtype("PrismrowComboBox",
        { IFACE(ATK_TYPE_COMPONENT, InitComponent), IFACE(ATK_TYPE_ACTION, InitAction),
            IFACE(ATK_TYPE_SELECTION, InitComboSelection) });
    static const GType table = subtype("PrismrowTable",
        { IFACE(ATK_TYPE_COMPONENT, InitComponent), IFACE(ATK_TYPE_TABLE, InitTable),
            IFACE(ATK_TYPE_SELECTION, InitTableSelection) });
    static const GType cell = subtype("PrismrowTableCell",
        { IFACE(ATK_TYPE_COMPONENT, InitComponent), IFACE(ATK_TYPE_TEXT, InitText),
            IFACE(ATK_TYPE_TABLE_CELL, InitTableCell) });
    switch (kind) {
    case Kind::Frame:
        return frame;
    case Kind::PushButton:
    case Kind::CheckBox:
    case Kind::RadioButton:
    // A combo item shares the button type for its action interface, though role_of still reports
    // it as a menu item.
    case Kind::ComboItem:
        return button;
    case Kind::Label:
        return label;
    case Kind::Entry:
        return entry;
    case Kind::ComboBox:
        return combo;
    // The list inside a combo box needs the selection interface too, so it shares the box's type;
    // functions behind these interfaces can meet either kind.
    case Kind::ComboList:
        return combo;
    case Kind::Table:
        return table;
    case Kind::TableCell:
        return cell;
    // Menus, menu items, icons, separators, column headers and the application land here, with the
    // component interface alone.
    default:
        return plain;
    }
}

Kind button_kind(LONG style)
{
    // The button types are numbers, not flags, so the style is masked and compared whole.
    // BS_AUTOCHECKBOX is 3, which a bit test would also match against BS_DEFPUSHBUTTON, 1.
    switch (style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return Kind::CheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return Kind::RadioButton;
    // A group box only shows a caption and cannot be pressed, so it is treated as a label.
    case BS_GROUPBOX:
        return Kind::Label;
    default:
        return Kind::PushButton;
    }
}

Kind static_kind(LONG style)
{
    LONG type = style & SS_TYPEMASK;
    // The comparison covers the left, centre and right text types, 0 to 2. SS_ICON is 3, and any
    // type not picked out here becomes a separator.
    if (type <= SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP)
        return Kind::Label;
    return type == SS_ICON ? Kind::Icon : Kind::Separator;
}

}

// An unchecked cast: the caller must pass an object whose type comes from pr_accessible or one of
// its subtypes.
Accessible* AsAccessible(gpointer object) { return reinterpret_cast<Accessible*>(object); }

Kind KindOfWindow(HWND hwnd)
{
    LONG style = LONG(GetWindowLongPtr(hwnd, GWL_STYLE));
    // Tested before the parent, because a popup menu is a top-level window and would otherwise be
    // taken for a frame.
    if (IsClass(hwnd, "#32768"))
        return Kind::Menu;
    // A combo box's drop-down list also has no parent, but it is not a frame of the program, so it
    // is kept apart as Other.
    if (!GetAncestor(hwnd, GA_PARENT))
        return IsClass(hwnd, "ComboLBox") ? Kind::Other : Kind::Frame;
    if (IsClass(hwnd, "Button"))
        return button_kind(style);
    if (IsClass(hwnd, "Edit"))
        return Kind::Entry;
    if (IsClass(hwnd, "Static"))
        return static_kind(style);
    if (IsClass(hwnd, "ComboBox"))
        return Kind::ComboBox;
    if (IsClass(hwnd, WC_LISTVIEW))
        return Kind::Table;
    return Kind::Other;
}

// The caller owns the returned reference. Row and column matter only for items; the parent may be
// null, and is then left unset.
AtkObject* NewAccessible(Kind kind, HWND hwnd, AtkObject* parent, int row, int column)
{
    auto* object = ATK_OBJECT(g_object_new(type_of(kind), nullptr));
    Accessible* a = AsAccessible(object);
    a->hwnd = hwnd;
    a->kind = kind;
    a->row = row;
    a->column = column;
    // Keeps the entry's text as it stood at creation; the object owns this copy and finalize
    // deletes it.
    if (kind == Kind::Entry)
        a->heard_text = new std::string(WindowText(hwnd));
    // Must follow the field assignments above, because role_of reads the kind, handle and row.
    object->role = role_of(a);
    object->layer = kind == Kind::Frame || kind == Kind::Menu ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
    if (parent)
        atk_object_set_parent(object, parent);
    return object;
}

AtkObject* NewApplication(const char* name)
{
    // Built as a plain window type and relabelled afterwards. The handle stays null, which
    // child_windows reads as a request for the top-level windows.
    auto* object = ATK_OBJECT(g_object_new(type_of(Kind::Other), nullptr));
    AsAccessible(object)->kind = Kind::Application;
    object->role = ATK_ROLE_APPLICATION;
    atk_object_set_name(object, name);
    return object;
}

void MarkDefunct(AtkObject* object)
{
    Accessible* a = AsAccessible(object);
    if (a->defunct)
        return;
    // Set before the signal, so a listener that queries the object while handling it already gets
    // the defunct answers. The early return above keeps the signal to one per object.
    a->defunct = true;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
}

int IndexInParent(Accessible* a)
{
    if (a->defunct)
        return -1;
    switch (a->kind) {
    case Kind::Application:
        return -1;
    case Kind::TableCell:
        // The inverse of child_at, header row included: with 3 columns, row 1, column 1 gives 3 *
        // (1 + 1) + 1 = 7.
        return ColumnCount(a->hwnd) * (a->row + 1) + a->column;
    case Kind::ColumnHeader:
        return a->column;
    case Kind::ComboList:
        return 0;
    case Kind::ComboItem:
    case Kind::MenuItem:
        return a->row;
    default: {
        // A top-level window has no parent here, and the null handle then lists the top-level
        // windows, matching the application's children. A window missing from the list gets -1.
        std::vector<HWND> siblings = child_windows(GetAncestor(a->hwnd, GA_PARENT));
        auto found = std::find(siblings.begin(), siblings.end(), a->hwnd);
        return found == siblings.end() ? -1 : int(found - siblings.begin());
    }
    }
}

}
