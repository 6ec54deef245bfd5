// SysListView32 in report view with 8-bit texts: rows, columns and the header child,
// selection and focus, scrolling, and painting (by the parent with LVS_OWNERDRAWFIXED).
#pragma once

#include "controls/commctrl.h"
#include "controls/internal/Control.h"
#include "controls/internal/RowStore.h"
#include "controls/internal/TypeAhead.h"

#include <string>
#include <vector>

namespace controls {

// The implementation is split by concern: ListView.cpp (messages, creation, layout,
// scrolling, notifications), ListViewItems.cpp (rows, states, selection),
// ListViewColumns.cpp, ListViewPaint.cpp and ListViewInput.cpp (mouse and keyboard).
class ListView final : public Control {
    template <class C> friend class ControlWindow;

    struct Column {
        int fmt = LVCFMT_LEFT;
        int width = 0;
        int subitem = 0; // as given with LVCF_SUBITEM; column c shows subitem c
        std::string text;
    };

    explicit ListView(HWND hwnd);
    LRESULT dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    int set_selection_mark(int index);
    DWORD set_extended_style(DWORD mask, DWORD ex_style);

    // ---- Creation, fonts, layout (ListView.cpp)
    LRESULT on_create(const CREATESTRUCT*);
    void on_destroy();
    void font_changed(bool redraw) override;
    LRESULT on_window_pos_changed(WPARAM, LPARAM);
    void on_style_changed(int which, const STYLESTRUCT*);
    bool measure_rows();
    int font_row_height();
    // The style as creation and WM_STYLECHANGED gave it: read for every row, so kept.
    DWORD cached_style() const { return m_style; }
    void on_size(int width, int height);
    bool is_owner_draw() const { return cached_style() & LVS_OWNERDRAWFIXED; }
    bool is_single_sel() const { return cached_style() & LVS_SINGLESEL; }
    void layout_header();
    void update_scroll_bars();
    void rows_changed();
    void set_scroll_bar(int bar, int max, int page, int pos);
    void set_scroll_pos(int bar, int pos);
    void invalidate_scroll_bar(int bar);

    // ---- Geometry (ListView.cpp)
    RECT client_rect() const;
    RECT rows_area() const;
    int rows_top() const { return m_header_height; }
    int total_width() const;
    int count_per_page() const;
    int max_top() const;
    RECT row_rect(int index) const;
    RECT cell_rect(int index, int column) const;
    int row_at(POINT client) const;
    int column_at(int x) const;

    // ---- Scrolling (ListView.cpp)
    void scroll_to_row(int top);
    void scroll_to_x(int x);
    bool ensure_visible(int index, bool partial_ok);
    BOOL on_scroll_request(int dx, int dy);
    int scroll_target(int bar, int code, int pos, int line, int page, int last) const;
    void on_vscroll(int code);
    void on_hscroll(int code);
    void on_mouse_wheel(int delta);
    int horizontal_line() const;
    bool shown() const;
    void invalidate_rows_area();
    void invalidate_from_row(int index);
    void invalidate_row(int index);

    // ---- Notifications (ListView.cpp). Like Control::notify, each returns false when the
    // control did not survive the parent's handling; the caller must then return at once.
    bool notify_item(
        UINT code, int index, int subitem = 0, POINT action = {}, LRESULT* answer = nullptr);
    LRESULT on_header_notify(NMHDR* header);

    // ---- Rows (ListViewItems.cpp)
    int count() const { return m_rows.size(); }
    bool valid_row(int index) const { return index >= 0 && index < count(); }
    bool valid_subitem(int subitem) const;
    static int copy_text(std::string_view text, LPSTR buffer, int size);
    LRESULT insert_item(const LVITEM*);
    BOOL set_item(const LVITEM*);
    BOOL get_item(LVITEM*) const;
    BOOL set_item_text(int index, const LVITEM*);
    int get_item_text(int index, LVITEM*) const;
    BOOL set_item_state(int index, const LVITEM*);
    UINT get_item_state(int index, UINT mask) const;
    BOOL delete_item(int index);
    BOOL delete_all_items();
    int get_next_item(int start, UINT flags) const;
    BOOL get_item_rect(int index, RECT*) const;
    BOOL get_subitem_rect(int index, RECT*) const;
    int hit_test(LVHITTESTINFO*, bool subitem) const;
    BOOL redraw_items(int first, int last);
    void shift_marks_for_insert(int index);
    void shift_marks_for_erase(int index, UINT old_state);

    // ---- States and selection (ListViewItems.cpp)
    bool change_state(int index, UINT state, UINT mask);
    bool change_all_states(UINT state, UINT mask);
    void record_state(int index, UINT old_state, UINT new_state);
    bool select_only(int index);
    bool select_range(int first, int last);
    bool clear_selection();
    bool deselect_outside(int first, int last);

    // ---- Columns (ListViewColumns.cpp)
    int column_count() const { return int(m_columns.size()); }
    LRESULT insert_column(int index, const LVCOLUMN*);
    BOOL get_column(int index, LVCOLUMN*) const;
    BOOL set_column(int index, const LVCOLUMN*);
    BOOL delete_column(int index);
    int get_column_width(int index) const;
    BOOL set_column_width(int index, int width);
    int autosize_width(int index, bool use_header) const;
    void sync_header_item(int index, UINT header_message);
    void columns_changed();

    // ---- Painting (ListViewPaint.cpp)
    void on_paint();
    LRESULT on_erase_background(HDC);
    void fill_outside_rows(HDC, const RECT& paint);
    bool draw_row_by_owner(HDC, int index);
    void draw_row(HDC, int index);
    bool selection_shows() const;

    // ---- Mouse and keyboard (ListViewInput.cpp)
    void on_button_down(WPARAM keys, POINT, bool double_click);
    void on_button_up(POINT);
    void on_right_button_down(POINT);
    void on_key_down(UINT vk);
    void on_char(char32_t c);
    void on_focus_change(bool has_focus);
    void click_row(int index, bool ctrl, bool shift);
    void move_focus(int target, bool ctrl, bool shift);
    void on_space(bool ctrl, bool shift);
    int navigation_target(UINT vk) const;

    HWND m_header = nullptr;
    RowStore m_rows;
    std::vector<Column> m_columns;
    DWORD m_ex_style = 0;
    DWORD m_style = 0;
    RECT m_client {};
    // What the scroll bars were last given, [0] horizontal, [1] vertical, so an
    // unchanged range costs nothing.
    struct BarValues {
        int max = -1;
        int page = -1;
        int pos = -1;
    };
    BarValues m_bars[2];
    // WS_VSCROLL, WS_HSCROLL: that bar waits for WM_NCPAINT already.
    DWORD m_bars_invalid = 0;
    int m_row_height = 1;
    int m_char_width = 1;
    int m_header_height = 0;
    RECT m_header_rect {};
    SIZE m_window_size {};
    int m_top = 0;
    int m_scroll_x = 0;
    int m_wheel_delta = 0;
    TypeAhead m_type_ahead;
    int m_focus = -1;
    int m_anchor = -1;
    // The number of selected rows and a range that holds all of them, so that selection
    // changes and LVNI_SELECTED searches touch only that range, never a million rows.
    int m_selected = 0;
    int m_sel_first = 0;
    int m_sel_last = -1;
    int m_click_row = -1;
    bool m_has_focus = false;
    bool m_button_down = false;
    bool m_in_layout = false;
    bool m_syncing_header = false;
};

}
