// Pressing: buttons click, a combo box opens or closes its list, a combo item is chosen.
// The press is posted, as input would be, so that a dialog it opens runs its loop
// outside the client's request.
#include "host/atk/Bridge.h"
#include "host/atk/internal/Interfaces.h"
#include "host/atk/internal/Windows.h"

#include "user/winuser.h"

namespace host::atk {

namespace {

gint n_actions(AtkAction* action) { return AsAccessible(action)->defunct ? 0 : 1; }

const gchar* action_name(AtkAction* action, gint index)
{
    if (index != 0 || AsAccessible(action)->defunct)
        return nullptr;
    return AsAccessible(action)->kind == Kind::ComboItem ? "click" : "press";
}

gboolean do_action(AtkAction* action, gint index)
{
    Accessible* a = AsAccessible(action);
    if (index != 0 || a->defunct || !IsWindowEnabled(a->hwnd))
        return FALSE;
    switch (a->kind) {
    case Kind::PushButton:
    case Kind::CheckBox:
    case Kind::RadioButton:
        PostMessage(a->hwnd, BM_CLICK, 0, 0);
        break;
    case Kind::ComboBox:
        PostMessage(a->hwnd, CB_SHOWDROPDOWN, !SendMessage(a->hwnd, CB_GETDROPPEDSTATE, 0, 0), 0);
        break;
    case Kind::ComboItem:
        if (!ChooseComboItem(a->hwnd, a->row))
            return FALSE;
        break;
    default:
        return FALSE;
    }
    InputPosted();
    return TRUE;
}

}

void InitAction(AtkActionIface* iface)
{
    iface->get_n_actions = n_actions;
    iface->get_name = action_name;
    iface->do_action = do_action;
}

}
