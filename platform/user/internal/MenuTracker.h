// The modal loop of an open popup menu: TrackPopupMenu and the system menu run it. The
// popup holds the capture; mouse and keys are taken from the queue and acted on here,
// everything else is dispatched as usual.
#pragma once

#include "user/winuser.h"

namespace user {

struct MenuChoice {
    bool opened = false;
    bool chosen = false;
    UINT id = 0;
    bool by_mouse = false;
    POINT cursor {}; // screen, where the choosing click was
    bool escaped = false; // closed by Esc, which leaves menu mode running
};

class MenuTracker {
public:
    // `flags` are TrackPopupMenu's; a system menu marks its notifications MF_SYSMENU.
    // Opened from menu mode, the menu loop has begun already: no WM_ENTERMENULOOP,
    // WM_INITMENU or WM_EXITMENULOOP of its own.
    MenuTracker(HMENU menu, HWND owner, UINT flags, bool system_menu, bool in_menu_mode = false);

    // Opens the menu at `at` (screen) and runs it until an item is chosen or the menu is
    // closed. With `keyboard` the first item starts highlighted, as when a key opened it.
    // Only one menu runs at a time; a second one does not open.
    MenuChoice run(POINT at, bool keyboard);

private:
    bool alive() const;
    void notify(UINT message, WPARAM wParam, LPARAM lParam);
    void handle(MSG& msg);
    void on_mouse_move(POINT screen);
    void on_button_down(POINT screen);
    void on_double_click(POINT screen);
    void on_button_up(POINT screen, bool right);
    void on_key(MSG& msg);
    void on_char(char32_t ch);
    void select(int index, bool by_mouse);
    int next_selectable(int from, int step) const;
    bool choosable(int index) const;
    void choose(int index, bool by_mouse, POINT screen);

    HMENU m_menu;
    HWND m_owner;
    UINT m_flags;
    bool m_system_menu;
    bool m_in_menu_mode;
    HWND m_popup = nullptr;
    bool m_done = false;
    MenuChoice m_choice;
};

}
