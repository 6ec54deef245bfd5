// The BUTTON window class: push buttons (plain and default), check boxes, radio buttons
// and group boxes in the classic look, clicked by the mouse (on release inside), by Space
// (on release) or by BM_CLICK.
#pragma once

#include "controls/internal/Control.h"
#include "controls/internal/ControlWindow.h"
#include "user/winuser.h"

namespace controls {

class Button final : public Control {
    template <class C> friend class ControlWindow;

    explicit Button(HWND hwnd)
        : Control(hwnd)
    {
    }
    LRESULT dispatch(UINT, WPARAM, LPARAM);
    LRESULT on_hit_test(WPARAM, LPARAM);
    void on_enable(bool enabled);
    void text_changed(LPCSTR) override;

    // Kind and state
    UINT type() const;
    bool is_push() const;
    bool is_check() const;
    bool is_radio() const;
    UINT dialog_code() const;
    LRESULT check() const;
    LRESULT state() const;
    void set_check(WPARAM);
    void set_pushed(bool);
    void set_style(WPARAM kind, bool redraw);
    void on_focus(bool focused);

    // Pressing and clicking
    void on_button_down();
    void on_mouse_move(POINT);
    void on_button_up(POINT);
    void on_key(bool down, WPARAM vk);
    void on_capture_changed();
    void release();
    void on_click_message();
    void click();
    void uncheck_group_siblings();

    // Painting
    void on_paint();
    void paint_push(HDC, const RECT& client);
    void paint_check(HDC, const RECT& client, HBRUSH);
    void paint_group(HDC, const RECT& client, HBRUSH);

    UINT m_check = BST_UNCHECKED;
    bool m_pushed = false;
    bool m_focused = false;
    bool m_mouse_tracking = false; // the left button went down here and holds the capture
    bool m_space_held = false;
};

}
