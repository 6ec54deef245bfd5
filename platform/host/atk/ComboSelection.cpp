// A combo box's one chosen name, as the selection of its list of names.
#include "host/atk/internal/ClientInput.h"
#include "host/atk/internal/Interfaces.h"
#include "host/atk/internal/Registry.h"
#include "host/atk/internal/Windows.h"

#include "user/winuser.h"

namespace host::atk {

namespace {

// Null once the object is defunct; the callers then report no selection or fail.
HWND combo_of(AtkSelection* selection)
{
    Accessible* a = AsAccessible(selection);
    return a->defunct ? nullptr : a->hwnd;
}

// The combo box and its list answer alike; the items belong to the list.
AtkObject* list_object(AtkSelection* selection)
{
    // Both objects carry the combo box's window, so only the kind tells them apart.
    Accessible* a = AsAccessible(selection);
    return a->kind == Kind::ComboList ? ATK_OBJECT(selection)
                                      : ItemOf(ATK_OBJECT(selection), Kind::ComboList, 0, 0);
}

// Here the index is the item's row in the list; in ref_selection it counts among the chosen items.
gboolean add_selection(AtkSelection* selection, gint index)
{
    HWND combo = combo_of(selection);
    return combo && ChooseComboItem(combo, index);
}

gboolean clear_selection(AtkSelection*)
{
    return FALSE; // a drop-down list always keeps its choice
}

AtkObject* ref_selection(AtkSelection* selection, gint index)
{
    HWND combo = combo_of(selection);
    int chosen = combo ? ComboSelection(combo) : -1;
    // At most one item is chosen, so only index 0 can name it: with row 3 chosen, index 0 gives
    // row 3 and index 3 gives nothing.
    if (index != 0 || chosen < 0)
        return nullptr;
    // The caller gets a reference of its own to release.
    return ATK_OBJECT(g_object_ref(ItemOf(list_object(selection), Kind::ComboItem, chosen, 0)));
}

gint selection_count(AtkSelection* selection)
{
    HWND combo = combo_of(selection);
    return combo && ComboSelection(combo) >= 0 ? 1 : 0;
}

gboolean is_child_selected(AtkSelection* selection, gint index)
{
    HWND combo = combo_of(selection);
    // The combo box's own child is the list, not the items, so only the list can answer yes. The
    // range check keeps a negative index from matching the negative result of an empty choice.
    return combo && AsAccessible(selection)->kind == Kind::ComboList
        && InRange(index, ComboCount(combo)) && ComboSelection(combo) == index;
}

}

void InitComboSelection(AtkSelectionIface* iface)
{
    iface->add_selection = add_selection;
    iface->clear_selection = clear_selection;
    iface->ref_selection = ref_selection;
    iface->get_selection_count = selection_count;
    iface->is_child_selected = is_child_selected;
}

}
