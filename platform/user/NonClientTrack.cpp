// The modal mouse loops of the frame: a caption button held down, and moving a window
// by its caption or from the keyboard. Like every modal loop they read the queue, so a
// script drives them the same way a user does.
#include "user/internal/NonClient.h"

#include "user/Host.h"
#include "user/internal/Input.h"
#include "user/internal/State.h"

namespace user {

namespace {

bool is_input(UINT message)
{
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
        || (message >= WM_KEYFIRST && message <= WM_KEYLAST)
        || (message >= WM_NCMOUSEMOVE && message <= WM_NCRBUTTONDBLCLK);
}

RECT button_on_screen(HWND hwnd, LRESULT hit)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return {};
    FrameLayout f = frame_layout(w->style, w->ex_style, w->width(), w->height());
    CaptionButtons b = caption_buttons(w->style, f.caption, caption_icon(hwnd) != nullptr);
    RECT r = hit == HTCLOSE  ? b.close
        : hit == HTMINBUTTON ? b.minimize
        : hit == HTMAXBUTTON ? b.maximize
                             : RECT {};
    POINT origin = window_origin_on_screen(*w);
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

void show_pushed(HWND hwnd, LRESULT hit)
{
    Window* w = window_from_handle(hwnd);
    if (!w || w->pushed_button == hit)
        return;
    w->pushed_button = hit;
    paint_non_client(hwnd);
}

}

bool next_loop_message(MSG& msg)
{
    BOOL got = GetMessage(&msg, nullptr, 0, 0);
    if (got > 0)
        return true;
    if (got == 0)
        PostQuitMessage(static_cast<int>(msg.wParam));
    return false;
}

bool track_caption_button(HWND hwnd, LRESULT hit)
{
    RECT button = button_on_screen(hwnd, hit);
    if (IsRectEmpty(&button))
        return false;
    SetCapture(hwnd);
    show_pushed(hwnd, hit);
    bool released_inside = false;
    MSG msg;
    while (next_loop_message(msg)) {
        if (!IsWindow(hwnd) || GetCapture() != hwnd)
            break;
        if (msg.message == WM_MOUSEMOVE) {
            show_pushed(hwnd, PtInRect(&button, msg.pt) ? hit : 0);
        } else if (msg.message == WM_LBUTTONUP) {
            released_inside = PtInRect(&button, msg.pt);
            break;
        } else if (!is_input(msg.message)) {
            DispatchMessage(&msg);
        }
    }
    if (!IsWindow(hwnd))
        return false;
    show_pushed(hwnd, 0);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return released_inside;
}

void move_window_loop(HWND hwnd, bool by_mouse, POINT start)
{
    Window* w = window_from_handle(hwnd);
    if (!w || w->parent || (w->style & WS_MINIMIZE))
        return;
    // The primary window stays at the screen's origin: from the keyboard it moves with
    // the desktop window showing the screen, where the host has one.
    Host* host = GetHost();
    std::optional<POINT> desktop_origin;
    if (!by_mouse && w == primary_window() && host)
        desktop_origin = host->desktop_window_origin();
    POINT original = desktop_origin.value_or(POINT { w->rect.left, w->rect.top });
    POINT anchor = by_mouse ? start : cursor_position();
    POINT keyboard_offset {};
    auto move_to = [&](int x, int y) {
        if (desktop_origin)
            host->move_desktop_window({ x, y });
        else
            SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
    SetCapture(hwnd);
    bool cancelled = false;
    MSG msg;
    while (next_loop_message(msg)) {
        if (!IsWindow(hwnd) || GetCapture() != hwnd)
            break;
        UINT m = msg.message;
        if (m == WM_MOUSEMOVE) {
            // The pointer moves within the desktop window, which it cannot drag along.
            if (!desktop_origin)
                move_to(original.x + msg.pt.x - anchor.x + keyboard_offset.x,
                    original.y + msg.pt.y - anchor.y + keyboard_offset.y);
        } else if ((by_mouse && m == WM_LBUTTONUP) || (!by_mouse && m == WM_LBUTTONDOWN)) {
            break;
        } else if (m == WM_KEYDOWN || m == WM_SYSKEYDOWN) {
            // As on Windows, each arrow key moves the window by a few pixels.
            constexpr int step = 8;
            UINT vk = static_cast<UINT>(msg.wParam);
            if (vk == VK_RETURN)
                break;
            if (vk == VK_ESCAPE) {
                cancelled = true;
                break;
            }
            keyboard_offset.x += vk == VK_LEFT ? -step : vk == VK_RIGHT ? step : 0;
            keyboard_offset.y += vk == VK_UP ? -step : vk == VK_DOWN ? step : 0;
            move_to(original.x + keyboard_offset.x, original.y + keyboard_offset.y);
        } else if (!is_input(m)) {
            DispatchMessage(&msg);
        }
    }
    if (!IsWindow(hwnd))
        return;
    if (cancelled)
        move_to(original.x, original.y);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

}
