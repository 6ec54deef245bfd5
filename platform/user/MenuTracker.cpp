// The menu loop. Hovering highlights an item, a click on an enabled item chooses it and a
// click outside the menu closes it; Up and Down move over the items but not the
// separators, wrapping round; Enter chooses, Esc and Alt close; a mnemonic letter
// chooses its item, or moves among the items that share it. Greyed items can be
// highlighted but not chosen, as on Windows. The owner hears WM_ENTERMENULOOP,
// WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT and WM_EXITMENULOOP unless TPM_NONOTIFY.
#include "user/internal/MenuTracker.h"
#include "user/internal/State.h"

#include "user/internal/Input.h"
#include "user/internal/Menu.h"
#include "user/internal/MenuWindow.h"
#include "user/internal/Mnemonic.h"

namespace user {

namespace {

constexpr UINT kLastNonClientMouse = 0x00A9; // WM_NCMBUTTONDBLCLK

bool is_non_client_mouse(UINT message)
{
    return message >= WM_NCMOUSEMOVE && message <= kLastNonClientMouse;
}

// Mouse messages come to the popup (it has the capture) in its client coordinates;
// non-client ones carry screen coordinates.
POINT screen_point(const MSG& msg)
{
    POINT point { GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam) };
    if (!is_non_client_mouse(msg.message))
        ClientToScreen(msg.hwnd, &point);
    return point;
}

bool is_previously_down(const MSG& msg) { return (msg.lParam >> 30) & 1; }

}

MenuTracker::MenuTracker(HMENU menu, HWND owner, UINT flags, bool system_menu, bool in_menu_mode)
    : m_menu(menu)
    , m_owner(owner)
    , m_flags(flags)
    , m_system_menu(system_menu)
    , m_in_menu_mode(in_menu_mode)
{
}

bool MenuTracker::alive() const { return IsWindow(m_owner) && IsMenu(m_menu); }

void MenuTracker::notify(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!(m_flags & TPM_NONOTIFY) && IsWindow(m_owner))
        SendMessage(m_owner, message, wParam, lParam);
}

MenuChoice MenuTracker::run(POINT at, bool keyboard)
{
    if (session().menu_tracking || !alive())
        return m_choice;
    session().menu_tracking = true;
    // Entered from TrackPopupMenu: TRUE; the system menu: FALSE.
    if (!m_in_menu_mode) {
        notify(WM_ENTERMENULOOP, !m_system_menu, 0);
        notify(WM_INITMENU, reinterpret_cast<WPARAM>(m_menu), 0);
    }
    notify(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_menu), MAKELPARAM(0, m_system_menu));
    if (alive())
        m_popup = MenuWindow::create(m_menu, m_owner);
    if (MenuWindow* window = MenuWindow::from(m_popup)) {
        m_choice.opened = true;
        window->show_at(at, m_flags);
        SetCapture(m_popup);
        if (keyboard)
            select(next_selectable(-1, 1), false);
        MSG msg;
        while (!m_done && alive() && MenuWindow::from(m_popup) && GetCapture() == m_popup) {
            if (!GetMessage(&msg, nullptr, 0, 0)) {
                if (msg.message == WM_QUIT)
                    PostQuitMessage(int(msg.wParam));
                break;
            }
            handle(msg);
        }
        if (GetCapture() == m_popup)
            ReleaseCapture();
    }
    if (IsWindow(m_popup))
        DestroyWindow(m_popup);
    if (!m_in_menu_mode) {
        notify(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
        notify(WM_EXITMENULOOP, !m_system_menu, 0);
    }
    session().menu_tracking = false;
    return m_choice;
}

void MenuTracker::handle(MSG& msg)
{
    // Whatever ran while the message was awaited may have taken the menu or its window.
    if (!alive() || !MenuWindow::from(m_popup))
        return;
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        on_mouse_move(screen_point(msg));
        return;
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK:
        on_double_click(screen_point(msg));
        return;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
        on_button_down(screen_point(msg));
        return;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        on_button_up(screen_point(msg), false);
        return;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        on_button_up(screen_point(msg), true);
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        on_key(msg);
        return;
    case WM_CHAR:
    case WM_SYSCHAR:
        on_char(static_cast<char32_t>(msg.wParam));
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        return;
    default:
        // The other buttons and the wheel do nothing while a menu is open.
        if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
            || is_non_client_mouse(msg.message))
            return;
        DispatchMessage(&msg);
    }
}

void MenuTracker::on_mouse_move(POINT screen)
{
    bool inside = false;
    int index = MenuWindow::from(m_popup)->item_at(screen, &inside);
    if (!inside)
        return;
    const Menu* menu = menu_from_handle(m_menu);
    bool separator = index >= 0 && menu->items[index].is_separator();
    select(separator ? -1 : index, true);
}

void MenuTracker::on_button_down(POINT screen)
{
    bool inside = false;
    MenuWindow::from(m_popup)->item_at(screen, &inside);
    if (!inside) {
        m_done = true;
        return;
    }
    on_mouse_move(screen);
}

// The second click of a double click on the system-menu box that opened the menu chooses
// the menu's default item, Close.
void MenuTracker::on_double_click(POINT screen)
{
    bool on_box = m_system_menu
        && SendMessage(m_owner, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)) == HTSYSMENU;
    int index = on_box ? int(GetMenuDefaultItem(m_menu, TRUE, 0)) : -1;
    if (choosable(index))
        choose(index, true, screen);
    else
        on_button_down(screen);
}

void MenuTracker::on_button_up(POINT screen, bool right)
{
    if (right && !(m_flags & TPM_RIGHTBUTTON))
        return;
    int index = MenuWindow::from(m_popup)->item_at(screen);
    // A release away from the items (the one after the press that opened a system menu,
    // say) leaves the menu open.
    if (choosable(index))
        choose(index, true, screen);
}

void MenuTracker::on_key(MSG& msg)
{
    int current = MenuWindow::from(m_popup)->highlight();
    switch (msg.wParam) {
    case VK_UP:
        select(next_selectable(current, -1), false);
        return;
    case VK_DOWN:
        select(next_selectable(current, 1), false);
        return;
    case VK_HOME:
        select(next_selectable(-1, 1), false);
        return;
    case VK_END:
        select(next_selectable(-1, -1), false);
        return;
    case VK_RETURN:
        if (choosable(current))
            choose(current, false, {});
        return;
    case VK_ESCAPE:
        m_choice.escaped = true;
        m_done = true;
        return;
    case VK_MENU:
    case VK_F10:
        // A fresh press of Alt closes the menu (and its release opens nothing); the
        // release of the Alt that opened it does not.
        if (!is_previously_down(msg)) {
            forget_lone_menu_key();
            m_done = true;
        }
        return;
    default:
        TranslateMessage(&msg);
    }
}

void MenuTracker::on_char(char32_t ch)
{
    const Menu* menu = menu_from_handle(m_menu);
    char32_t wanted = MnemonicKey(ch);
    int count = int(menu->items.size());
    int current = MenuWindow::from(m_popup)->highlight();
    int next = -1, matches = 0;
    for (int step = 1; step <= count; ++step) {
        int index = (current + step + count) % count;
        if (menu->items[index].is_separator() || menu->items[index].mnemonic() != wanted)
            continue;
        if (!matches++)
            next = index;
    }
    if (!matches)
        return;
    select(next, false);
    if (matches == 1 && choosable(next))
        choose(next, false, {});
}

void MenuTracker::select(int index, bool by_mouse)
{
    MenuWindow* window = MenuWindow::from(m_popup);
    if (!window || index == window->highlight())
        return;
    window->set_highlight(index);
    const Menu* menu = menu_from_handle(m_menu);
    if (index < 0 || !menu)
        return;
    const MenuItem& item = menu->items[index];
    UINT flags = (item.flags & 0xFFFF) | MF_HILITE | (by_mouse ? MF_MOUSESELECT : 0)
        | (m_system_menu ? MF_SYSMENU : 0);
    // A submenu's item is named by its position, a command by its id.
    UINT named = item.is_popup() ? UINT(index) : UINT(item.id);
    notify(WM_MENUSELECT, MAKEWPARAM(named, flags), reinterpret_cast<LPARAM>(m_menu));
}

int MenuTracker::next_selectable(int from, int step) const
{
    const Menu* menu = menu_from_handle(m_menu);
    int count = menu ? int(menu->items.size()) : 0;
    // From no highlight, Down starts at the first item and Up at the last.
    int index = from < 0 ? (step > 0 ? count - 1 : 0) : from;
    for (int tries = 0; tries < count; ++tries) {
        index = (index + step + count) % count;
        if (!menu->items[index].is_separator())
            return index;
    }
    return -1;
}

bool MenuTracker::choosable(int index) const
{
    const Menu* menu = menu_from_handle(m_menu);
    if (!menu || index < 0 || index >= int(menu->items.size()))
        return false;
    const MenuItem& item = menu->items[index];
    return !item.is_separator() && !item.is_popup() && item.is_enabled();
}

void MenuTracker::choose(int index, bool by_mouse, POINT screen)
{
    m_choice.chosen = true;
    m_choice.id = UINT(menu_from_handle(m_menu)->items[index].id);
    m_choice.by_mouse = by_mouse;
    m_choice.cursor = screen;
    m_done = true;
}

}

using namespace user;

BOOL TrackPopupMenu(
    HMENU hMenu, UINT uFlags, int x, int y, int /*nReserved*/, HWND hWnd, const RECT* /*prcRect*/)
{
    MenuChoice choice = MenuTracker(hMenu, hWnd, uFlags, false).run({ x, y }, false);
    if (!choice.opened)
        return FALSE;
    if (uFlags & TPM_RETURNCMD)
        return choice.chosen ? BOOL(choice.id) : 0;
    if (choice.chosen && IsWindow(hWnd))
        PostMessage(hWnd, WM_COMMAND, choice.id, 0);
    return TRUE;
}
