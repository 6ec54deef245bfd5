// The drop-down list of a combo box (window class "ComboLBox"): a bordered popup with
// the combo box's items, a highlight that follows the mouse and the keyboard, and a
// vertical scroll bar when there are more items than rows. While open it holds the
// mouse capture, so a click anywhere else closes it.
#pragma once

#include "controls/internal/Control.h"
#include "user/winuser.h"

namespace controls {

class ComboBox;

// The object lives as long as its window, which the combo box makes when it first drops
// down and keeps, hidden, while it is closed.
class ComboList final : public Control {
    template <class C> friend class ControlWindow;

public:
    static void register_class();
    // The list window of `combo`, hidden, at `screen` (the window rectangle); null on failure.
    static ComboList* create(ComboBox& combo, const RECT& screen);
    // Destroys the window and so this object, without closing the combo box on the way.
    void destroy();

    // Shows the list at `screen` with `rows` rows and `hot` highlighted, without
    // activating it, and takes the mouse capture. `button_held`: the click that opened it
    // is still down, so releasing it over an item chooses.
    void open(const RECT& screen, int rows, int hot, bool button_held);
    void close();
    // After the items changed while open.
    void relayout(const RECT& screen, int rows);

    int hot() const { return m_hot; }
    void set_hot(int index);
    int rows() const { return m_rows; }
    void on_wheel(int delta);

private:
    // The combo box comes as the creation parameter.
    ComboList(HWND hwnd, const CREATESTRUCT& cs);
    // Tells the combo box that its list is gone.
    ~ComboList();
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
    int m_top = 0; // the item in the first row
    int m_hot = -1; // the highlighted item
    int m_rows = 1;
    int m_wheel = 0;
    bool m_button_held = false;
    bool m_releasing = false; // the capture goes because we close or hand it to the scroll bar
};

}
