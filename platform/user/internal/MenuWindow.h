// The popup window of an open menu, class "#32768": lays out and paints the items in the
// classic look and answers MN_GETHMENU. The window belongs to the menu loop that opened
// it; it never takes the activation.
#pragma once

#include "user/winuser.h"

#include <vector>

namespace user {

class MenuWindow {
public:
    // Makes the window for `menu`, owned by `owner`, laid out and hidden; null on failure.
    static HWND create(HMENU menu, HWND owner);
    // Null for any window that is not a menu window.
    static MenuWindow* from(HWND popup);

    // Shows the window at `at` (screen) with the TPM_* alignment, kept on the screen:
    // flipped to the other side of the point where it would run off, then pushed inside.
    void show_at(POINT at, UINT flags);

    HMENU menu() const { return m_menu; }
    int item_count() const { return int(m_items.size()); }
    // The item under a screen point, -1 for none; `inside` tells whether the point is on
    // the window at all.
    int item_at(POINT screen, bool* inside = nullptr) const;
    // Screen coordinates; empty for a bad index.
    RECT item_rect(int index) const;

    int highlight() const { return m_highlight; }
    // Marks the item MF_HILITE in the menu, unmarking the one before, and repaints the
    // items that change before returning.
    void set_highlight(int index);

private:
    MenuWindow(HWND hwnd, HMENU menu);
    static LRESULT CALLBACK window_proc(HWND, UINT, WPARAM, LPARAM);
    void layout();
    void paint(HDC dc) const;
    void paint_item(HDC dc, int index) const;
    void mark_highlight(bool marked) const;

    HWND m_hwnd;
    HMENU m_menu;
    int m_highlight = -1;
    std::vector<RECT> m_items; // client coordinates
    SIZE m_size {};
    int m_check_width = 0;
    int m_accelerator_x = 0;
};

}
