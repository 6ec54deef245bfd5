// The mouse loop of a press on a standard scroll bar. Arrows and page areas send their
// WM_VSCROLL / WM_HSCROLL code at the press and show pressed while the mouse stays on
// them; the thumb follows the mouse with SB_THUMBTRACK and lands with SB_THUMBPOSITION;
// every press ends with SB_ENDSCROLL. An arrow or page area held down repeats its code,
// first after a delay, then at a steady rate, while the mouse stays on it. The loop runs
// on capture and GetMessage, so real and scripted input drive it alike.
#include "user/internal/ScrollBar.h"

#include "user/internal/Timers.h"

#include <optional>

namespace user {

namespace {

constexpr UINT kLastNonClientMouse = 0x00A9; // WM_NCMBUTTONDBLCLK

// The repeat's system timer and Windows' timing: a pause, then twenty per second.
constexpr UINT_PTR kRepeatTimer = 0xFFFE;
constexpr UINT kFirstRepeatDelay = 400;
constexpr UINT kRepeatInterval = 50;

struct Track {
    HWND hwnd;
    int bar;
    ScrollBarPart part;
    int grab; // thumb drags: the press point's distance from the thumb's start
    POINT last; // where the mouse was last, in window coordinates
};

std::optional<ScrollBarLayout> current_layout(HWND hwnd, int bar)
{
    RECT rect;
    const ScrollBarValues* values = scroll_bar_values(hwnd, bar);
    if (!values || !GetScrollBarRect(hwnd, bar, &rect))
        return std::nullopt;
    return ScrollBarLayout(rect, bar == SB_VERT, *values);
}

POINT to_window(HWND hwnd, POINT screen)
{
    RECT window;
    GetWindowRect(hwnd, &window);
    return { screen.x - window.left, screen.y - window.top };
}

// With the capture, mouse messages come in client coordinates; non-client ones in screen.
POINT message_point(const MSG& msg, HWND hwnd)
{
    POINT point { GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam) };
    bool non_client = msg.message >= WM_NCMOUSEMOVE && msg.message <= kLastNonClientMouse;
    if (!non_client)
        ClientToScreen(msg.hwnd, &point);
    return to_window(hwnd, point);
}

// A disabled arrow takes no clicks; a bar with both disabled has no thumb to hit.
bool part_enabled(ScrollBarPart part, UINT disabled)
{
    switch (part) {
    case ScrollBarPart::LineUp:
        return !(disabled & ESB_DISABLE_LTUP);
    case ScrollBarPart::LineDown:
        return !(disabled & ESB_DISABLE_RTDN);
    case ScrollBarPart::None:
        return false;
    default:
        return true;
    }
}

int scroll_code(ScrollBarPart part)
{
    switch (part) {
    case ScrollBarPart::LineUp:
        return SB_LINEUP;
    case ScrollBarPart::PageUp:
        return SB_PAGEUP;
    case ScrollBarPart::PageDown:
        return SB_PAGEDOWN;
    default:
        return SB_LINEDOWN;
    }
}

void send_scroll(const Track& track, int code, int pos = 0)
{
    UINT message = track.bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    SendMessage(track.hwnd, message, MAKEWPARAM(code, pos), 0);
}

void show_pressed(const Track& track, bool pressed)
{
    if (ScrollBarValues* values = scroll_bar_values(track.hwnd, track.bar)) {
        values->pressed = pressed ? track.part : ScrollBarPart::None;
        redraw_scroll_bar(track.hwnd, track.bar);
    }
}

void follow(const Track& track, POINT point)
{
    auto layout = current_layout(track.hwnd, track.bar);
    ScrollBarValues* values = scroll_bar_values(track.hwnd, track.bar);
    if (!layout || !values)
        return;
    if (track.part != ScrollBarPart::Thumb) {
        bool inside = layout->hit_test(point) == track.part;
        if (inside != (values->pressed == track.part))
            show_pressed(track, inside);
        return;
    }
    int pos = layout->position_for_thumb_at(layout->along(point) - track.grab);
    if (pos == values->track_pos)
        return;
    values->track_pos = pos;
    redraw_scroll_bar(track.hwnd, track.bar);
    send_scroll(track, SB_THUMBTRACK, pos);
}

bool is_mouse_message(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        || (message >= WM_NCMOUSEMOVE && message <= kLastNonClientMouse);
}

bool is_key_message(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// A page area stops repeating once the thumb has come under the mouse: the part under
// it is no longer the one pressed.
void repeat(Track& track)
{
    follow(track, track.last);
    const ScrollBarValues* values = scroll_bar_values(track.hwnd, track.bar);
    if (values && values->pressed == track.part)
        send_scroll(track, scroll_code(track.part));
    if (IsWindow(track.hwnd))
        timers().set(track.hwnd, kRepeatTimer, kRepeatInterval, nullptr, true);
}

bool is_repeat(const MSG& msg, const Track& track)
{
    return msg.message == WM_SYSTIMER && msg.hwnd == track.hwnd && msg.wParam == kRepeatTimer;
}

// Runs until the button comes up, the capture goes elsewhere or the window goes away.
void run_loop(Track& track)
{
    MSG msg;
    while (IsWindow(track.hwnd) && GetCapture() == track.hwnd) {
        if (!GetMessage(&msg, nullptr, 0, 0)) {
            if (msg.message == WM_QUIT)
                PostQuitMessage(int(msg.wParam));
            return;
        }
        if (is_repeat(msg, track)) {
            repeat(track);
            continue;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            track.last = message_point(msg, track.hwnd);
            follow(track, track.last);
            break;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            follow(track, message_point(msg, track.hwnd));
            return;
        default:
            // Other clicks and keys are swallowed while the bar holds the mouse.
            if (!is_mouse_message(msg.message) && !is_key_message(msg.message)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            break;
        }
    }
}

void finish(const Track& track)
{
    timers().kill(track.hwnd, kRepeatTimer, true);
    if (GetCapture() == track.hwnd)
        ReleaseCapture();
    ScrollBarValues* values = scroll_bar_values(track.hwnd, track.bar);
    if (!values)
        return;
    values->pressed = ScrollBarPart::None;
    if (track.part == ScrollBarPart::Thumb) {
        send_scroll(track, SB_THUMBPOSITION, values->track_pos);
        if (!(values = scroll_bar_values(track.hwnd, track.bar)))
            return;
        values->tracking = false;
    }
    redraw_scroll_bar(track.hwnd, track.bar);
    if (IsWindow(track.hwnd))
        send_scroll(track, SB_ENDSCROLL);
}

}

void TrackScrollBar(HWND hwnd, int bar, POINT screen)
{
    auto layout = current_layout(hwnd, bar);
    if (!layout)
        return;
    POINT point = to_window(hwnd, screen);
    ScrollBarPart part = layout->hit_test(point);
    ScrollBarValues* values = scroll_bar_values(hwnd, bar);
    if (!part_enabled(part, values->disabled))
        return;
    Track track { hwnd, bar, part, layout->along(point) - layout->thumb_start(), point };
    SetCapture(hwnd);
    if (part == ScrollBarPart::Thumb) {
        values->tracking = true;
        values->track_pos = values->pos;
    } else {
        show_pressed(track, true);
        send_scroll(track, scroll_code(part));
        if (IsWindow(hwnd))
            timers().set(hwnd, kRepeatTimer, kFirstRepeatDelay, nullptr, true);
    }
    run_loop(track);
    finish(track);
}

}
