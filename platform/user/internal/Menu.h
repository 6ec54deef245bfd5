// Menus behind checked HMENU handles: items with their flags, command ids, texts and
// submenus, and the per-window system menus. The Win32 functions are declared in
// user/WinMenu.h.
#pragma once

#include "user/winuser.h"

#include <string>
#include <vector>

namespace user {

struct MenuItem {
    UINT flags = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_POPUP, MF_SEPARATOR, ...
    UINT_PTR id = 0; // the command id, or the submenu's handle for MF_POPUP
    std::string text; // a tab starts the accelerator text

    bool is_separator() const { return flags & MF_SEPARATOR; }
    bool is_popup() const { return flags & MF_POPUP; }
    bool is_enabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }
    HMENU submenu() const { return is_popup() ? reinterpret_cast<HMENU>(id) : nullptr; }
    // The text before the tab, and the accelerator text after it.
    std::string label() const;
    std::string accelerator() const;
    // The label's mnemonic (MnemonicOf), or 0.
    char32_t mnemonic() const;
};

struct Menu {
    bool popup = false; // CreatePopupMenu rather than CreateMenu
    std::vector<MenuItem> items;
    // The window showing the menu while it is open, so changes repaint it.
    HWND window = nullptr;
};

// Null for a destroyed or invented handle. Do not keep the pointer across a message.
Menu* menu_from_handle(HMENU menu);

// Destroys the window's system menu; DestroyWindow calls it.
void DestroyWindowMenus(HWND hwnd);

struct MenuChoice;
// Opens the window's system menu below its system-menu box and runs it; a choice is
// posted as WM_SYSCOMMAND. From menu mode, the menu loop has begun already.
MenuChoice OpenSystemMenu(HWND hwnd, bool in_menu_mode);

}
