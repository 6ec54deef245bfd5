// Menu mode of a window without a menu bar, as Alt or F10 pressed and released alone
// enters it: the system menu is selected (its caption box shown inverted) but not open.
// Down, Up, Return or Space opens it, and Esc in the open menu comes back here; Esc,
// Alt or F10 again, a click or the window losing the activation leaves. This is the
// keyboard's way to the system menu where the desktop takes Alt+Space for its own.
// Like every modal loop it reads the queue, so a script drives it as a user does.
#include "user/internal/Input.h"
#include "user/internal/Menu.h"
#include "user/internal/MenuTracker.h"
#include "user/internal/NonClient.h"
#include "user/internal/State.h"

namespace user {

namespace {

void show_selected(HWND hwnd, bool selected)
{
    Window* w = window_from_handle(hwnd);
    if (!w || w->system_menu_selected == selected)
        return;
    w->system_menu_selected = selected;
    if ((w->style & WS_CAPTION) == WS_CAPTION && is_really_visible(w))
        paint_non_client(hwnd);
}

void notify(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (IsWindow(hwnd))
        SendMessage(hwnd, message, wParam, lParam);
}

// The system menu as the highlighted item of the menu bar the window does not have.
void select_system_menu(HWND hwnd, HMENU menu)
{
    notify(hwnd, WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP | MF_HILITE | MF_SYSMENU),
        reinterpret_cast<LPARAM>(menu));
}

bool is_button_press(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
        return true;
    default:
        return false;
    }
}

bool is_keyboard(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// A key in menu mode; false when it leaves.
bool on_key_down(HWND hwnd, HMENU menu, const MSG& msg)
{
    switch (msg.wParam) {
    case VK_DOWN:
    case VK_UP:
    case VK_RETURN:
    case VK_SPACE: {
        bool escaped = OpenSystemMenu(hwnd, true).escaped;
        if (escaped)
            select_system_menu(hwnd, menu);
        return escaped;
    }
    case VK_ESCAPE:
        return false;
    case VK_MENU:
    case VK_F10:
        // A fresh press leaves, and its release enters nothing again.
        if ((msg.lParam >> 30) & 1)
            return true;
        forget_lone_menu_key();
        return false;
    default:
        // Without a menu bar, no other key means anything here.
        return true;
    }
}

}

void RunMenuMode(HWND hwnd)
{
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu || GetActiveWindow() != hwnd)
        return;
    notify(hwnd, WM_ENTERMENULOOP, FALSE, 0);
    notify(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    NotifyWinEvent(EVENT_SYSTEM_MENUSTART, hwnd, OBJID_SYSMENU, CHILDID_SELF);
    show_selected(hwnd, true);
    select_system_menu(hwnd, menu);
    MSG msg {};
    bool pass_on = false;
    while (next_loop_message(msg)) {
        // A click leaves, and then does what it does; so does whatever came once the
        // window lost the activation.
        pass_on = !IsWindow(hwnd) || GetActiveWindow() != hwnd || is_button_press(msg.message);
        if (pass_on)
            break;
        bool key_down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
        if (key_down && !on_key_down(hwnd, menu, msg))
            break;
        // Typed characters and key releases mean nothing here either.
        if (!is_keyboard(msg.message))
            DispatchMessage(&msg);
    }
    show_selected(hwnd, false);
    notify(hwnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    NotifyWinEvent(EVENT_SYSTEM_MENUEND, hwnd, OBJID_SYSMENU, CHILDID_SELF);
    notify(hwnd, WM_EXITMENULOOP, FALSE, 0);
    if (pass_on)
        DispatchMessage(&msg);
}

}
