// The drop-down list of a combo box (window class "ComboLBox"): a bordered popup with
// the combo box's items, a highlight that follows the mouse and the keyboard, and a
// vertical scroll bar when there are more items than rows. While open it holds the
// mouse capture, so a click anywhere else closes it.
#pragma once

#include "user/winuser.h"

namespace controls {

class ComboBox;

class ComboList {
public:
    explicit ComboList(ComboBox& combo)
        : m_combo(combo)
    {
    }
    ~ComboList();
    ComboList(const ComboList&) = delete;
    ComboList& operator=(const ComboList&) = delete;

    static void register_class();

    // Shows the list at `screen` (the window rectangle) with `rows` rows and `hot`
    // highlighted, without activating it, and takes the mouse capture. `button_held`:
    // the click that opened it is still down, so releasing it over an item chooses.
    bool open(const RECT& screen, int rows, int hot, bool button_held);
    void close();
    // After the items changed while open.
    void relayout(const RECT& screen, int rows);

    HWND hwnd() const { return m_hwnd; }
    int hot() const { return m_hot; }
    void set_hot(int index);
    int rows() const { return m_rows; }
    void on_wheel(int delta);

private:
    static LRESULT CALLBACK window_proc(HWND, UINT, WPARAM, LPARAM);
    static ComboList* from(HWND);
    LRESULT dispatch(UINT, WPARAM, LPARAM);

    int item_at(POINT client) const;
    bool inside_client(POINT client) const;
    void scroll_to(int top);
    void update_scroll_bar();
    void on_vscroll(int code);
    void on_mouse_move(POINT);
    bool drag_scroll();
    void on_timer(UINT_PTR id);
    void on_button_down(POINT);
    void on_button_up(POINT);
    void track_scroll_bar(POINT screen, int hit);
    void on_capture_lost();
    void on_paint();

    ComboBox& m_combo;
    HWND m_hwnd = nullptr;
    int m_top = 0; // the item in the first row
    int m_hot = -1; // the highlighted item
    int m_rows = 1;
    int m_wheel = 0;
    bool m_button_held = false;
    bool m_releasing = false; // the capture goes because we close or hand it to the scroll bar
};

}
