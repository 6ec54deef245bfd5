// SysHeader32, horizontal: a row of classic raised buttons with captions, whose dividers
// the user drags to change the widths. The list view's column header.
#pragma once

#include "controls/commctrl.h"
#include "controls/internal/Control.h"

#include <string>
#include <vector>

namespace controls {

class Header final : public Control {
    template <class C> friend class ControlWindow;

    struct Item {
        int width = 0;
        int fmt = HDF_LEFT | HDF_STRING;
        std::string text;
        LPARAM lparam = 0;
    };

    explicit Header(HWND hwnd);
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void font_changed(bool redraw) override;

    int count() const { return int(m_items.size()); }
    bool valid(int index) const { return index >= 0 && index < count(); }
    RECT item_rect(int index) const;
    int height() const;
    int divider_at(POINT) const;
    int item_at(POINT) const;

    LRESULT insert_item(int index, const HDITEM*);
    BOOL delete_item(int index);
    BOOL get_item(int index, HDITEM*) const;
    BOOL set_item(int index, const HDITEM*);
    BOOL get_item_rect(int index, RECT*) const;
    BOOL layout(HDLAYOUT*) const;
    int hit_test(HDHITTESTINFO*) const;
    bool change_width(int index, int width);

    // WM_NOTIFY about an item; false when the header did not survive the parent's handling.
    bool notify_item(UINT code, int index, const HDITEM* item, LRESULT* answer = nullptr);

    void on_paint();
    void draw_item(HDC, int index);
    void on_button_down(POINT, bool double_click);
    void on_mouse_move(POINT);
    void on_button_up(POINT);
    void on_capture_changed(HWND gaining);
    void end_tracking(bool notify_end);
    BOOL on_set_cursor(HWND, UINT hit_code, UINT message);

    std::vector<Item> m_items;
    mutable int m_height = -1;
    // A divider drag: the item, and where in it the cursor holds the divider.
    int m_track = -1;
    int m_track_offset = 0;
    // A button held down, and whether the cursor is still on it.
    int m_pressed = -1;
    bool m_pressed_inside = false;
};

}
