// The system (window) menu: each window with WS_SYSMENU gets its own copy on first use,
// which the program may add to. A modal-frame dialog's copy holds only Move and Close, as
// classic Windows shows it; other windows get the full standard menu, its items greyed by
// the window's state each time it opens. DestroyWindow takes the copy away with the window.
#include "user/Host.h"
#include "user/internal/Menu.h"
#include "user/internal/MenuTracker.h"
#include "user/internal/NonClient.h"
#include "user/internal/State.h"

#include <unordered_map>

using namespace user;

namespace {

std::unordered_map<HWND, HMENU>& system_menus() { return session().system_menus; }

DWORD style_of(HWND hwnd) { return DWORD(GetWindowLongPtr(hwnd, GWL_STYLE)); }

bool has_modal_frame(HWND hwnd)
{
    return GetWindowLongPtr(hwnd, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME;
}

HMENU build_system_menu(HWND hwnd)
{
    HMENU menu = CreatePopupMenu();
    if (!has_modal_frame(hwnd)) {
        AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
        AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
        AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
        AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
        AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
        AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    } else {
        AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    }
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    // Close is what a double-click on the system-menu box does, so it is the bold default.
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    return menu;
}

void enable(HMENU menu, UINT command, bool enabled)
{
    EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

// The standard items follow the window's state; items the menu no longer has are skipped.
// The primary window's Move moves the desktop window, where the host can.
void update_states(HWND hwnd, HMENU menu)
{
    DWORD style = style_of(hwnd);
    bool iconic = IsIconic(hwnd), zoomed = IsZoomed(hwnd);
    enable(menu, SC_RESTORE, iconic || zoomed);
    Host* host = GetHost();
    bool primary = window_from_handle(hwnd) == primary_window();
    enable(menu, SC_MOVE, !zoomed && !(primary && host && !host->desktop_window_movable()));
    enable(menu, SC_SIZE, (style & WS_THICKFRAME) && !iconic && !zoomed);
    enable(menu, SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !iconic);
    enable(menu, SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !zoomed);
    enable(menu, SC_CLOSE, !(GetClassLongPtr(hwnd, GCL_STYLE) & CS_NOCLOSE));
}

// Below the caption, at the left edge inside the frame, where the system-menu box is.
POINT menu_origin(HWND hwnd)
{
    RECT window;
    GetWindowRect(hwnd, &window);
    FrameLayout layout = frame_layout(style_of(hwnd), DWORD(GetWindowLongPtr(hwnd, GWL_EXSTYLE)),
        window.right - window.left, window.bottom - window.top);
    if (IsRectEmpty(&layout.caption))
        return { window.left, window.top };
    return { window.left + layout.caption.left, window.top + layout.caption.bottom };
}

}

namespace user {

void DestroyWindowMenus(HWND hwnd)
{
    auto found = system_menus().find(hwnd);
    if (found == system_menus().end())
        return;
    DestroyMenu(found->second);
    system_menus().erase(found);
}

MenuChoice OpenSystemMenu(HWND hwnd, bool in_menu_mode)
{
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu)
        return {};
    update_states(hwnd, menu);
    // Opened by a key (Alt+Space, menu mode) the first item starts highlighted; by the
    // mouse, none.
    bool keyboard = GetKeyState(VK_LBUTTON) >= 0 && GetKeyState(VK_RBUTTON) >= 0;
    MenuChoice choice = MenuTracker(menu, hwnd, TPM_LEFTALIGN | TPM_TOPALIGN, true, in_menu_mode)
                            .run(menu_origin(hwnd), keyboard);
    if (choice.chosen && IsWindow(hwnd))
        PostMessage(hwnd, WM_SYSCOMMAND, choice.id,
            choice.by_mouse ? MAKELPARAM(choice.cursor.x, choice.cursor.y) : 0);
    return choice;
}

void TrackSystemMenu(HWND hwnd) { OpenSystemMenu(hwnd, false); }

}

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert)
{
    if (!IsWindow(hWnd))
        return nullptr;
    if (bRevert) {
        // Back to the standard menu: the copy goes, and the next call makes a fresh one.
        DestroyWindowMenus(hWnd);
        return nullptr;
    }
    if (!(style_of(hWnd) & WS_SYSMENU))
        return nullptr;
    auto found = system_menus().find(hWnd);
    if (found != system_menus().end() && IsMenu(found->second))
        return found->second;
    HMENU menu = build_system_menu(hWnd);
    system_menus()[hWnd] = menu;
    return menu;
}
