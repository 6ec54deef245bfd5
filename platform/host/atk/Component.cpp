// Where an object is on the desktop, and taking the focus to it.
#include "host/atk/Bridge.h"
#include "host/atk/internal/Interfaces.h"
#include "host/atk/internal/Windows.h"

#include "controls/commctrl.h"
#include "user/winuser.h"

namespace host::atk {

namespace {

RECT screen_rect(Accessible* a)
{
    RECT r {};
    switch (a->kind) {
    case Kind::TableCell:
        return CellRect(a->hwnd, a->row, a->column);
    case Kind::ColumnHeader:
        return CellRect(a->hwnd, -1, a->column);
    case Kind::MenuItem:
        return MenuItemRect(a->hwnd, a->row);
    case Kind::ComboList:
    case Kind::ComboItem:
        return r;
    default:
        GetWindowRect(a->hwnd, &r);
        return r;
    }
}

void get_extents(
    AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType coords)
{
    Accessible* a = AsAccessible(component);
    RECT r = a->defunct || a->kind == Kind::Application ? RECT {} : screen_rect(a);
    POINT origin = ScreenOrigin();
    if (coords == ATK_XY_WINDOW) {
        RECT top {};
        GetWindowRect(GetAncestor(a->hwnd, GA_ROOT), &top);
        origin = { -top.left, -top.top };
    }
    if (x)
        *x = r.left + origin.x;
    if (y)
        *y = r.top + origin.y;
    if (width)
        *width = r.right - r.left;
    if (height)
        *height = r.bottom - r.top;
}

// A cell takes the focus as a click would give it: its row focused and selected alone.
gboolean grab_focus(AtkComponent* component)
{
    Accessible* a = AsAccessible(component);
    if (a->defunct || !IsWindowEnabled(a->hwnd) || !IsWindowVisible(a->hwnd))
        return FALSE;
    if (a->kind == Kind::TableCell) {
        LVITEM item {};
        item.stateMask = LVIS_SELECTED;
        SendMessage(a->hwnd, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&item));
        item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessage(a->hwnd, LVM_SETITEMSTATE, WPARAM(a->row), reinterpret_cast<LPARAM>(&item));
    }
    HWND dialog = GetAncestor(a->hwnd, GA_ROOT);
    if (dialog != a->hwnd)
        PostMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(a->hwnd), TRUE);
    InputPosted();
    return TRUE;
}

}

void InitComponent(AtkComponentIface* iface)
{
    iface->get_extents = get_extents;
    iface->grab_focus = grab_focus;
}

// Frames only say that they are windows; their signals come from the events.
void InitWindow(AtkWindowIface*) { }

}
