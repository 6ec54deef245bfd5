// The EDIT window class: a single-line edit field with a caret, mouse and keyboard
// selection, the clipboard, horizontal auto-scrolling and the classic look.
#pragma once

#include "controls/internal/Control.h"
#include "controls/internal/ControlWindow.h"
#include "controls/internal/EditText.h"
#include "user/winuser.h"

#include <string>
#include <string_view>
#include <utility>

namespace controls {

class Edit final : public Control {
    template <class C> friend class ControlWindow;

    explicit Edit(HWND hwnd)
        : Control(hwnd)
    {
    }
    LRESULT dispatch(UINT, WPARAM, LPARAM);

    // Creation and state
    void on_create(const CREATESTRUCT*);
    void font_changed(bool redraw) override;
    void on_focus(bool focused);
    LRESULT on_set_text(LPCSTR);
    LRESULT on_get_text(int buffer_size, LPSTR buffer) const;
    void on_set_read_only(bool);
    void on_limit_text(WPARAM limit);

    // Keyboard and mouse
    void on_keystroke(UINT message, WPARAM);
    void on_key_down(UINT vk);
    void on_char(WPARAM);
    bool take_focus();
    void on_button_down(POINT, bool extend);
    void on_double_click(POINT);
    void on_mouse_move(POINT);
    void on_button_up();
    void on_middle_click(POINT);
    void move_caret(int position, bool extend);

    // Edits (each reports whether the window still exists afterwards)
    bool type_char(char32_t c);
    bool replace_selection(std::string_view insertion, bool typed = false);
    bool apply(EditText::Change);
    bool cut();
    void copy() const;
    bool paste();
    bool clear();
    LRESULT undo();
    void on_replace_sel(LPCSTR);

    // Selection messages
    LRESULT on_get_sel(DWORD* start, DWORD* end) const;
    void on_set_sel(int start, int end);
    void on_get_rect(RECT*);
    LRESULT on_pos_from_char(int position);
    LRESULT on_char_from_pos(POINT);

    // Geometry: positions are byte offsets between characters, x client pixels
    bool read_only() const;
    bool password() const;
    std::string_view shown(int from, int to);
    int width(HDC, int from, int to);
    int line_height(HDC);
    RECT format_rect(HDC);
    int x_of(HDC, int position);
    int position_at(HDC, int x, bool nearest);
    int last_fitting(HDC, int pixels);
    int first_fitting(HDC, int end, int pixels);
    void scroll_to_caret();
    void reveal_caret();
    void create_caret();
    void place_caret();
    void invalidate();

    // Painting
    void on_paint();
    HBRUSH prepare_colors(HDC);
    void paint_text(HDC, const RECT& client);
    void draw_run(HDC, int from, int to, int y);

    EditText m_text;
    int m_line_height = 0; // of the font, measured when first needed
    int m_first_visible = 0; // the character at the left edge of the text area
    bool m_focused = false;
    bool m_tracking = false; // a mouse selection holds the capture
    std::pair<int, int> m_published {}; // the selection last made the primary one
    std::string m_mask; // '*' characters shown for ES_PASSWORD
};

}
