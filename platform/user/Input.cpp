// Input injection and routing. The host injects hardware events; they wait in the queue
// and become window messages only when retrieved, so a press that sets the capture or
// opens a window decides where the following release goes, as on Windows.
#include "user/internal/Input.h"

#include "base/HandleTable.h"
#include "user/internal/Focus.h"
#include "user/internal/MessageQueue.h"
#include "user/internal/State.h"
#include "user/internal/WindowClass.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace user {

namespace {

KeyState& keys() { return session().keys; }

UINT generic_key(UINT vk)
{
    switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return vk;
    }
}

void set_key(std::array<BYTE, 256>& state, UINT vk, bool down)
{
    auto apply = [&](UINT key) {
        BYTE& k = state[key & 0xFF];
        if (down && !(k & 0x80))
            k ^= 0x01;
        k = static_cast<BYTE>(down ? (k | 0x80) : (k & ~0x80));
    };
    apply(vk);
    if (generic_key(vk) != vk)
        apply(generic_key(vk));
}

UINT button_key(MouseButton button)
{
    switch (button) {
    case MouseButton::Right:
        return VK_RBUTTON;
    case MouseButton::Middle:
        return VK_MBUTTON;
    default:
        return VK_LBUTTON;
    }
}

// GetKeyState as it will be once the event is retrieved.
bool down_after(const InputEvent& event, UINT vk)
{
    if (event.kind == InputEvent::Kind::Key && (event.vk == vk || generic_key(event.vk) == vk))
        return event.down;
    if (event.kind == InputEvent::Kind::MouseButton && button_key(event.button) == vk)
        return event.down;
    return keys().now[vk] & 0x80;
}

WPARAM mouse_key_flags(const InputEvent& event)
{
    WPARAM flags = 0;
    if (down_after(event, VK_LBUTTON))
        flags |= MK_LBUTTON;
    if (down_after(event, VK_RBUTTON))
        flags |= MK_RBUTTON;
    if (down_after(event, VK_MBUTTON))
        flags |= MK_MBUTTON;
    if (down_after(event, VK_SHIFT))
        flags |= MK_SHIFT;
    if (down_after(event, VK_CONTROL))
        flags |= MK_CONTROL;
    return flags;
}

// A fresh press of Alt, or of F10 without Shift or Ctrl, may be a lone one; any other
// press is not.
void note_lone_menu_key(const InputEvent& event)
{
    if (!event.down || event.kind == InputEvent::Kind::MouseMove
        || event.kind == InputEvent::Kind::Char || event.kind == InputEvent::Kind::MouseWheel)
        return;
    if (event.kind == InputEvent::Kind::Key && event.repeat)
        return;
    bool shifted = (keys().now[VK_SHIFT] | keys().now[VK_CONTROL]) & 0x80;
    UINT vk = event.kind == InputEvent::Kind::Key ? generic_key(event.vk) : 0;
    keys().lone_menu_key = vk == VK_MENU || (vk == VK_F10 && !shifted) ? vk : 0;
}

void apply_to_key_state(const InputEvent& event)
{
    note_lone_menu_key(event);
    if (event.kind == InputEvent::Kind::Key)
        set_key(keys().now, event.vk, event.down);
    else if (event.kind == InputEvent::Kind::MouseButton)
        set_key(keys().now, button_key(event.button), event.down);
}

HWND hit_in(HWND hwnd, POINT pt, LRESULT* hit)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return nullptr;
    POINT client = client_origin_on_screen(*w);
    RECT client_rect { client.x, client.y, client.x + w->client.right - w->client.left,
        client.y + w->client.bottom - w->client.top };
    if (PtInRect(&client_rect, pt)) {
        std::vector<HWND> children = w->children;
        for (HWND child : children) {
            Window* c = window_from_handle(child);
            // As on Windows, a disabled child is passed over, so its parent gets the mouse.
            if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED))
                continue;
            RECT r = c->rect;
            OffsetRect(&r, client.x, client.y);
            if (!PtInRect(&r, pt))
                continue;
            if (HWND found = hit_in(child, pt, hit))
                return found;
        }
    }
    LRESULT code = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    if (!window_from_handle(hwnd) || code == HTTRANSPARENT)
        return nullptr;
    *hit = code;
    return hwnd;
}

LastPress& last_press() { return session().last_press; }

// As on Windows: a second press of the same button within the double-click time and
// inside the double-click rectangle around the first, wherever it goes (the second
// press on the system-menu box goes to the menu the first one opened).
bool second_press(const InputEvent& event)
{
    const LastPress& last = last_press();
    return last.valid && last.button == event.button
        && event.time - last.time <= GetDoubleClickTime()
        && std::abs(event.pt.x - last.pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2
        && std::abs(event.pt.y - last.pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

// A double click ends the pair: a third press starts a new one.
void note_press(const InputEvent& event, bool double_click)
{
    last_press() = { !double_click, event.button, event.pt, event.time };
}

// The focus window, or the active window when nothing has the focus.
HWND keyboard_target(bool* no_focus)
{
    Desktop& d = desktop();
    *no_focus = !window_from_handle(d.focus);
    HWND target = *no_focus ? d.active : d.focus;
    Window* w = window_from_handle(target);
    return w && is_enabled_chain(w) ? target : nullptr;
}

UINT mouse_message(const InputEvent& event, bool client, bool double_click)
{
    if (event.kind == InputEvent::Kind::MouseMove)
        return client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
    struct Messages {
        UINT down, up, dblclk, nc_down, nc_up, nc_dblclk;
    };
    static constexpr Messages left { WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
        WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK };
    static constexpr Messages right { WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK,
        WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK };
    static constexpr Messages middle { WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK, 0, 0, 0 };
    const Messages& m = event.button == MouseButton::Left ? left
        : event.button == MouseButton::Right              ? right
                                                          : middle;
    if (!event.down)
        return client ? m.up : m.nc_up;
    if (double_click)
        return client ? m.dblclk : m.nc_dblclk;
    return client ? m.down : m.nc_down;
}

bool route_mouse(const InputEvent& event, bool remove, MSG* out)
{
    Desktop& d = desktop();
    if (remove)
        apply_to_key_state(event);
    HWND target;
    LRESULT hit = HTCLIENT;
    bool captured = window_from_handle(d.capture) != nullptr;
    if (captured)
        target = d.capture;
    else if (!(target = hit_window(event.pt, &hit)))
        return false;
    Window* w = window_from_handle(target);
    if (!w || !is_enabled_chain(w))
        return false;
    bool client = hit == HTCLIENT;
    // Double clicks in the client area only for classes that ask for them; the frame
    // always gets them.
    bool press = event.kind == InputEvent::Kind::MouseButton && event.down;
    bool second = press && second_press(event);
    if (remove && press)
        note_press(event, second);
    bool double_click = second && (!client || (w->window_class->style & CS_DBLCLKS));
    UINT message = mouse_message(event, client, double_click);
    if (!message)
        return false;
    WPARAM wParam = static_cast<WPARAM>(hit);
    LPARAM lParam = MAKELPARAM(event.pt.x, event.pt.y);
    if (client) {
        POINT origin = client_origin_on_screen(*w);
        wParam = mouse_key_flags(event);
        lParam = MAKELPARAM(event.pt.x - origin.x, event.pt.y - origin.y);
    }
    *out = { target, message, wParam, lParam, event.time, event.pt };
    if (!remove || captured)
        return true;
    if (event.kind == InputEvent::Kind::MouseButton && event.down) {
        Window* top = top_level_of(w);
        HWND top_hwnd = top->hwnd;
        LRESULT how = SendMessage(
            target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top_hwnd), MAKELPARAM(hit, message));
        if ((how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT || how == 0) && top_hwnd != d.active)
            activate_window(top_hwnd, WA_CLICKACTIVE);
        if (!window_from_handle(target) || how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT)
            return false;
    }
    SendMessage(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, message));
    return window_from_handle(target) != nullptr;
}

bool route_key(const InputEvent& event, bool remove, MSG* out)
{
    // The key state follows every key taken from the queue, whoever gets it.
    bool alt = down_after(event, VK_MENU);
    bool ctrl = down_after(event, VK_CONTROL);
    if (remove)
        apply_to_key_state(event);
    bool no_focus;
    HWND target = keyboard_target(&no_focus);
    if (!target)
        return false;
    // As on Windows: Alt combinations, Alt and F10 themselves, and every key while
    // nothing has the focus are system keys.
    bool sys = no_focus || (alt && !ctrl) || generic_key(event.vk) == VK_MENU || event.vk == VK_F10;
    UINT message
        = sys ? (event.down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (event.down ? WM_KEYDOWN : WM_KEYUP);
    bool extended = (event.vk >= VK_PRIOR && event.vk <= VK_DOWN) || event.vk == VK_INSERT
        || event.vk == VK_DELETE;
    bool was_down = event.down ? event.repeat : true;
    LPARAM lParam = 1 | (extended ? 1L << 24 : 0) | (alt ? 1L << 29 : 0) | (was_down ? 1L << 30 : 0)
        | (event.down ? 0 : 1UL << 31);
    *out = { target, message, event.vk, lParam, event.time, keys().cursor };
    return true;
}

bool route_char(const InputEvent& event, MSG* out)
{
    bool no_focus;
    HWND target = keyboard_target(&no_focus);
    if (!target)
        return false;
    *out = { target, WM_CHAR, event.ch, 1, event.time, keys().cursor };
    return true;
}

bool route_wheel(const InputEvent& event, MSG* out)
{
    // Classic Windows sends the wheel to the focus window, not the one under the cursor.
    bool no_focus;
    HWND target = keyboard_target(&no_focus);
    if (!target)
        return false;
    WPARAM wParam = MAKEWPARAM(
        mouse_key_flags(event), static_cast<WORD>(static_cast<short>(event.wheel_delta)));
    *out = { target, WM_MOUSEWHEEL, wParam, MAKELPARAM(event.pt.x, event.pt.y), event.time,
        event.pt };
    return true;
}

// The pointer never leaves the screen, as the classic cursor is clipped to it, whatever
// position a host or a script gives: so client coordinates stay within the 16 bits of a
// mouse message's lParam.
POINT on_screen(POINT pt)
{
    SIZE size = ScreenSize();
    return { std::clamp<LONG>(pt.x, 0, std::max<LONG>(size.cx - 1, 0)),
        std::clamp<LONG>(pt.y, 0, std::max<LONG>(size.cy - 1, 0)) };
}

void inject(InputEvent event)
{
    event.time = tick_count();
    if (InputRecorder* recorder = GetInputRecorder())
        recorder->input(event);
    message_queue().add_input(event);
}

}

bool take_lone_menu_key(UINT vk)
{
    bool lone = keys().lone_menu_key == vk;
    keys().lone_menu_key = 0;
    return lone;
}

void forget_lone_menu_key() { keys().lone_menu_key = 0; }

bool route_input(const InputEvent& event, bool remove, MSG* out)
{
    switch (event.kind) {
    case InputEvent::Kind::MouseMove:
    case InputEvent::Kind::MouseButton:
        return route_mouse(event, remove, out);
    case InputEvent::Kind::MouseWheel:
        return route_wheel(event, out);
    case InputEvent::Kind::Key:
        return route_key(event, remove, out);
    case InputEvent::Kind::Char:
        return route_char(event, out);
    }
    return false;
}

HWND hit_window(POINT pt, LRESULT* hit)
{
    std::vector<HWND> tops = desktop().top_levels;
    for (HWND hwnd : tops) {
        Window* w = window_from_handle(hwnd);
        if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE) || !PtInRect(&w->rect, pt))
            continue;
        if (HWND found = hit_in(hwnd, pt, hit))
            return found;
    }
    return nullptr;
}

POINT cursor_position() { return keys().cursor; }

void InjectMouseMove(POINT screen)
{
    keys().cursor = on_screen(screen);
    inject({ .kind = InputEvent::Kind::MouseMove, .pt = keys().cursor });
}

void InjectMouseButton(MouseButton button, bool down, POINT screen)
{
    keys().cursor = on_screen(screen);
    set_key(keys().async, button_key(button), down);
    inject({ .kind = InputEvent::Kind::MouseButton,
        .pt = keys().cursor,
        .button = button,
        .down = down });
}

void InjectMouseWheel(POINT screen, int delta)
{
    keys().cursor = on_screen(screen);
    inject({ .kind = InputEvent::Kind::MouseWheel, .pt = keys().cursor, .wheel_delta = delta });
}

void InjectKey(UINT vk, bool down, bool repeat)
{
    if (vk == 0 || vk > 0xFF)
        return;
    set_key(keys().async, vk, down);
    inject({ .kind = InputEvent::Kind::Key,
        .pt = keys().cursor,
        .down = down,
        .vk = vk,
        .repeat = repeat });
}

void InjectChar(char32_t code_point)
{
    inject({ .kind = InputEvent::Kind::Char, .pt = keys().cursor, .ch = code_point });
}

}

using namespace user;

SHORT GetKeyState(int vk)
{
    if (vk < 0 || vk > 0xFF)
        return 0;
    BYTE k = keys().now[vk];
    return static_cast<SHORT>(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk)
{
    if (vk < 0 || vk > 0xFF)
        return 0;
    return static_cast<SHORT>((keys().async[vk] & 0x80) ? 0x8000 : 0);
}

BOOL GetCursorPos(LPPOINT pt)
{
    if (!pt)
        return FALSE;
    *pt = keys().cursor;
    return TRUE;
}

HWND WindowFromPoint(POINT pt)
{
    LRESULT hit;
    return hit_window(pt, &hit);
}

HCURSOR SetCursor(HCURSOR cursor) { return std::exchange(session().cursor, cursor); }

HCURSOR GetCursor() { return session().cursor; }

HCURSOR LoadCursor(HINSTANCE, LPCSTR name)
{
    // The host draws its own pointer; a standard cursor is a token that names its shape
    // in the slot bits of a kind no handle table issues, so it never resolves as an icon.
    if (!IS_INTRESOURCE(name))
        return nullptr;
    constexpr uint8_t k_cursor_kind = 0xC0;
    return reinterpret_cast<HCURSOR>(
        base::handle_bits::make(k_cursor_kind, reinterpret_cast<uintptr_t>(name), 0));
}

BOOL MessageBeep(UINT) { return TRUE; }

UINT GetDoubleClickTime() { return 500; }
