// [Sections] registration and dispatch; kind and state; pressing and clicking.
// Painting is in ButtonPaint.cpp.
#include "controls/internal/Button.h"

#include "controls/Controls.h"

namespace controls {

namespace {

DWORD style_of(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)); }

bool inside_client(HWND hwnd, POINT point)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return PtInRect(&client, point);
}

}

// ---- Registration and dispatch

LRESULT Button::dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    // clang-format off
    switch (message) {
    case WM_PAINT: on_paint(); return 0;
    case WM_ERASEBKGND: return 1; // painting covers the whole client area
    case WM_GETDLGCODE: return dialog_code();
    case WM_NCHITTEST: return on_hit_test(wParam, lParam);
    case WM_ENABLE: on_enable(wParam != 0); return 0;
    case WM_SETFOCUS: on_focus(true); return 0;
    case WM_KILLFOCUS: on_focus(false); return 0;
    case WM_LBUTTONDOWN: on_button_down(); return 0;
    case WM_LBUTTONDBLCLK: on_button_down(); return 0;
    case WM_MOUSEMOVE: on_mouse_move(point_of(lParam)); return 0;
    case WM_LBUTTONUP: on_button_up(point_of(lParam)); return 0;
    case WM_CAPTURECHANGED: on_capture_changed(); return 0;
    case WM_KEYDOWN: on_key(true, wParam); return 0;
    case WM_KEYUP: on_key(false, wParam); return 0;
    case BM_GETCHECK: return check();
    case BM_SETCHECK: set_check(wParam); return 0;
    case BM_GETSTATE: return state();
    case BM_SETSTATE: set_pushed(wParam != 0); return 0;
    case BM_SETSTYLE: set_style(wParam, LOWORD(lParam) != 0); return 0;
    case BM_CLICK: on_click_message(); return 0;
    }
    // clang-format on
    return Control::dispatch(message, wParam, lParam);
}

// A group box lets clicks through to what lies under it, as on Windows.
LRESULT Button::on_hit_test(WPARAM wParam, LPARAM lParam)
{
    return type() == BS_GROUPBOX ? HTTRANSPARENT : Control::dispatch(WM_NCHITTEST, wParam, lParam);
}

void Button::text_changed(LPCSTR) { InvalidateRect(m_hwnd, nullptr, TRUE); }

void Button::on_enable(bool enabled)
{
    if (!enabled)
        release();
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// ---- Kind and state

UINT Button::type() const { return style() & BS_TYPEMASK; }

bool Button::is_push() const { return type() == BS_PUSHBUTTON || type() == BS_DEFPUSHBUTTON; }

bool Button::is_check() const
{
    UINT kind = type();
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE
        || kind == BS_AUTO3STATE;
}

bool Button::is_radio() const { return type() == BS_RADIOBUTTON || type() == BS_AUTORADIOBUTTON; }

UINT Button::dialog_code() const
{
    switch (type()) {
    case BS_PUSHBUTTON:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

LRESULT Button::check() const { return is_check() || is_radio() ? m_check : BST_UNCHECKED; }

LRESULT Button::state() const
{
    LRESULT result = check();
    if (m_pushed)
        result |= BST_PUSHED;
    if (m_focused)
        result |= BST_FOCUS;
    return result;
}

void Button::set_check(WPARAM check)
{
    if (!is_check() && !is_radio())
        return;
    bool three_state = type() == BS_3STATE || type() == BS_AUTO3STATE;
    UINT value = check == BST_INDETERMINATE && three_state ? BST_INDETERMINATE
        : check                                            ? BST_CHECKED
                                                           : BST_UNCHECKED;
    if (value == m_check)
        return;
    m_check = value;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void Button::set_pushed(bool pushed)
{
    if (pushed == m_pushed)
        return;
    m_pushed = pushed;
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

void Button::set_style(WPARAM kind, bool redraw)
{
    DWORD old_style = style();
    DWORD new_style = (old_style & ~DWORD(BS_TYPEMASK)) | (DWORD(kind) & BS_TYPEMASK);
    if (new_style == old_style)
        return;
    SetWindowLong(m_hwnd, GWL_STYLE, LONG(new_style));
    if (redraw)
        InvalidateRect(m_hwnd, nullptr, TRUE);
}

void Button::on_focus(bool focused)
{
    m_focused = focused;
    if (!focused && m_space_held) {
        m_space_held = false;
        set_pushed(false);
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
    if (style() & BS_NOTIFY)
        notify(focused ? BN_SETFOCUS : BN_KILLFOCUS);
}

// ---- Pressing and clicking

void Button::on_button_down()
{
    if (type() == BS_GROUPBOX)
        return;
    HWND hwnd = m_hwnd;
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    // Focus handlers elsewhere may have destroyed us.
    if (!IsWindow(hwnd))
        return;
    SetCapture(hwnd);
    m_mouse_tracking = true;
    set_pushed(true);
}

void Button::on_mouse_move(POINT point)
{
    // While held, the button looks pressed only with the mouse over it.
    if (m_mouse_tracking)
        set_pushed(inside_client(m_hwnd, point));
}

void Button::on_button_up(POINT point)
{
    if (!m_mouse_tracking)
        return;
    bool inside = inside_client(m_hwnd, point);
    release();
    // A click only when the button is released over the button.
    if (inside)
        click();
}

void Button::on_key(bool down, WPARAM vk)
{
    if (vk != VK_SPACE || type() == BS_GROUPBOX)
        return;
    if (down) {
        if (!m_mouse_tracking) {
            m_space_held = true;
            set_pushed(true);
        }
        return;
    }
    // Space clicks on its release, as the mouse does.
    if (!m_space_held)
        return;
    m_space_held = false;
    set_pushed(false);
    click();
}

void Button::on_capture_changed()
{
    if (!m_mouse_tracking)
        return;
    m_mouse_tracking = false;
    set_pushed(false);
}

// Ends a press without a click.
void Button::release()
{
    m_space_held = false;
    if (m_mouse_tracking) {
        m_mouse_tracking = false;
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
    }
    set_pushed(false);
}

void Button::on_click_message()
{
    if (IsWindowEnabled(m_hwnd) && type() != BS_GROUPBOX)
        click();
}

void Button::click()
{
    switch (type()) {
    case BS_AUTOCHECKBOX:
        set_check(m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        set_check((m_check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        uncheck_group_siblings();
        set_check(BST_CHECKED);
        break;
    default:
        break;
    }
    // The parent may destroy this button while it handles the notification, so nothing
    // of this object is touched after it.
    notify(BN_CLICKED);
}

// An auto radio button's group runs from the nearest WS_GROUP sibling at or before it up
// to the next WS_GROUP sibling; the other radio buttons in it are cleared.
void Button::uncheck_group_siblings()
{
    HWND first = m_hwnd;
    while (!(style_of(first) & WS_GROUP)) {
        HWND previous = GetWindow(first, GW_HWNDPREV);
        if (!previous)
            break;
        first = previous;
    }
    for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling != first && (style_of(sibling) & WS_GROUP))
            break;
        if (sibling != m_hwnd && (SendMessage(sibling, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON))
            SendMessage(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

}

void RegisterButtonClass() { controls::register_control_class<controls::Button>("BUTTON"); }
