// What the controls share: one C++ object per window, kept in the window's extra
// bytes, and the small helpers of their classic look.
#pragma once

#include "user/winuser.h"

namespace controls {

// The window procedure of a control class whose object lives from WM_NCCREATE to
// WM_NCDESTROY in the window's first extra bytes; its dispatch() gets every message
// in between. The object is made from the window, and from its CREATESTRUCT too when the
// class takes one. The class registers sizeof(void*) extra bytes, and befriends this.
template <class Control> class ControlWindow {
public:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (hwnd == s_last_window && message != WM_NCDESTROY)
            return s_last_control->dispatch(message, wParam, lParam);
        return slowly(hwnd, message, wParam, lParam);
    }

private:
    // The object's making and ending, and a message to another window than the last.
    [[gnu::noinline]] static LRESULT slowly(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        Control* self = hwnd == s_last_window
            ? s_last_control
            : reinterpret_cast<Control*>(GetWindowLongPtr(hwnd, 0));
        if (message == WM_NCCREATE && !self) {
            auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
            if constexpr (requires { Control(hwnd, *cs); })
                self = new Control(hwnd, *cs);
            else
                self = new Control(hwnd);
            SetWindowLongPtr(hwnd, 0, reinterpret_cast<LONG_PTR>(self));
        }
        if (!self)
            return DefWindowProc(hwnd, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            SetWindowLongPtr(hwnd, 0, 0);
            s_last_window = nullptr;
            s_last_control = nullptr;
            delete self;
            return DefWindowProc(hwnd, message, wParam, lParam);
        }
        s_last_window = hwnd;
        s_last_control = self;
        return self->dispatch(message, wParam, lParam);
    }

    // Messages come in runs to one control (a row set cell by cell, a repaint), so the
    // last window's object is remembered rather than read from its extra bytes each time.
    // A handle is never issued twice, and WM_NCDESTROY forgets it.
    static inline HWND s_last_window = nullptr;
    static inline Control* s_last_control = nullptr;
};

// A global class of such controls. Registering it again changes nothing.
template <class Control>
void register_control_class(
    LPCSTR name, LPCSTR cursor = IDC_ARROW, UINT style = CS_DBLCLKS | CS_GLOBALCLASS)
{
    WNDCLASS wc {};
    wc.style = style;
    wc.lpfnWndProc = ControlWindow<Control>::procedure;
    wc.cbWndExtra = sizeof(void*);
    wc.hCursor = LoadCursor(nullptr, cursor);
    wc.lpszClassName = name;
    RegisterClass(&wc);
}

// The screen's size in pixels, for keeping popups on it.
inline SIZE screen_size()
{
    return { GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
}

// The client point of a mouse message.
inline POINT point_of(LPARAM lParam) { return { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) }; }

// The same whole for a window that may lie far off the screen (a header scrolled sideways
// past 32 767 pixels): lParam keeps 16 bits of each coordinate, and as the pointer is on
// the screen, the one point on it with those bits is the pointer's.
inline POINT mouse_point(HWND hwnd, LPARAM lParam)
{
    POINT screen_origin { 0, 0 };
    ScreenToClient(hwnd, &screen_origin);
    auto whole = [](int low_bits, LONG from) {
        return from + static_cast<LONG>(static_cast<uint16_t>(low_bits - from));
    };
    return { whole(GET_X_LPARAM(lParam), screen_origin.x),
        whole(GET_Y_LPARAM(lParam), screen_origin.y) };
}

// A system colour's brush as Windows names it, (HBRUSH)(COLOR_x + 1).
inline HBRUSH system_brush(int index)
{
    return reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(index + 1));
}

// DT_LEFT, DT_RIGHT or DT_CENTER for a column's or header item's justification; the
// LVCFMT_ and HDF_ values are the same.
inline UINT justify_text(int fmt)
{
    switch (fmt & 3) {
    case 1:
        return DT_RIGHT;
    case 2:
        return DT_CENTER;
    }
    return DT_LEFT;
}

// Space between a cell's or a button's edge and its text.
constexpr int kTextMargin = 6;

}
