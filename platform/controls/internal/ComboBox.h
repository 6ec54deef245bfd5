// The COMBOBOX window class as a drop-down list (CBS_DROPDOWNLIST): a sunken field with
// the chosen item and a drop button, keyboard choice while closed, and a drop-down list
// (ComboList) that follows the mouse while open.
#pragma once

#include "controls/internal/Control.h"
#include "controls/internal/ControlWindow.h"
#include "controls/internal/TypeAhead.h"
#include "user/winuser.h"

#include <string>
#include <string_view>
#include <vector>

namespace controls {

class ComboList;

struct ComboItem {
    std::string text;
    ULONG_PTR data = 0;
};

class ComboBox final : public Control {
public:
    template <class C> friend class ControlWindow;

    // For the drop-down list (which also asks for hwnd() and font()).
    int item_height() const { return m_item_height; }
    DWORD list_scroll_style() const { return m_list_scroll_style; }
    const std::vector<ComboItem>& items() const { return m_items; }
    int count() const { return static_cast<int>(m_items.size()); }
    // The next item after `from` (wrapping) whose text starts with `c`, ignoring case.
    int next_starting_with(int from, const TypeAhead::Search&) const;
    // Closes the list, taking its highlighted item when `accept`. False when the
    // notifications destroyed the combo box.
    bool close_up(bool accept);
    void list_destroyed();
    void button_released();
    // Asks the parent for the colours of the field or the list; gives the brush to fill with.
    HBRUSH prepare_colors(HDC, HWND painted);

private:
    explicit ComboBox(HWND hwnd);
    LRESULT dispatch(UINT, WPARAM, LPARAM);
    LRESULT on_nc_create(WPARAM, LPARAM);

    // Items
    LRESULT add_string(LPCSTR);
    LRESULT insert_string(int index, LPCSTR);
    LRESULT delete_string(int index);
    void reset_content();
    LRESULT find_string(int start, LPCSTR, bool exact) const;
    LRESULT find_string(int start, std::string_view, bool exact) const;
    LRESULT select_string(int start, LPCSTR);
    LRESULT get_cur_sel() const;
    LRESULT set_cur_sel(int index);
    LRESULT get_lb_text(int index, LPSTR buffer) const;
    LRESULT get_lb_text_len(int index) const;
    LRESULT set_item_data(int index, LPARAM data);
    LRESULT get_item_data(int index) const;
    LRESULT get_item_height(int index) const;
    LRESULT get_text(int buffer_size, LPSTR buffer) const;
    LRESULT get_text_length() const;
    LRESULT get_dropped_control_rect(RECT*) const;
    bool valid(int index) const { return index >= 0 && index < count(); }
    void items_changed();

    // Geometry
    int field_height() const;
    void measure();
    void on_create(const CREATESTRUCT*);
    void font_changed(bool redraw) override;
    void on_window_pos_changing(WINDOWPOS*);
    RECT list_rect(int& rows) const;
    int visible_rows() const;

    // Input
    void on_focus(bool focused);
    void on_key_down(UINT vk);
    LRESULT on_sys_key_down(WPARAM, LPARAM);
    void on_char(WPARAM);
    void on_button_down();
    void on_wheel(int delta);
    int step(int from, UINT vk) const;
    bool choose(int index);
    void choose_in_list(int index);
    bool drop_down();
    bool toggle();
    LRESULT show_drop_down(bool show);
    LRESULT set_extended_ui(bool extended);
    LRESULT dialog_code(const MSG*) const;
    void invalidate();

    // Painting
    void on_paint();

    std::vector<ComboItem> m_items;
    int m_selection = -1;
    int m_item_height = 0;
    int m_dropped_height = 0; // the window's height with the list open: the template's cy
    bool m_focused = false;
    bool m_dropped = false;
    bool m_button_pressed = false; // the drop button looks pushed while the opening click is held
    bool m_extended_ui = false;
    DWORD m_list_scroll_style = 0; // WS_VSCROLL given at creation, for the list
    int m_wheel = 0; // wheel movement not yet turned into a step
    TypeAhead m_type_ahead;
    ComboList* m_list = nullptr; // the list window's object, from the first drop-down on
};

}
