// Keyboard focus, the active window, mouse capture and enabling.
#include "user/internal/Focus.h"
#include "user/internal/State.h"

#include "user/internal/DesktopSession.h"
#include "user/internal/DialogManager.h"
#include "user/internal/Screen.h"

#include <algorithm>

namespace user {

namespace {

// As on Windows, the focus has already moved when WM_KILLFOCUS arrives, so the window
// losing it that repaints there draws itself unfocused.
void move_focus(HWND to)
{
    Desktop& d = desktop();
    HWND from = d.focus;
    if (from == to)
        return;
    d.focus = to;
    if (window_from_handle(from))
        SendMessage(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
    if (d.focus != to || !window_from_handle(to))
        return;
    SendMessage(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0);
    if (d.focus == to)
        DialogFocusMoved(to);
    if (d.focus == to)
        NotifyWinEvent(EVENT_OBJECT_FOCUS, to, OBJID_CLIENT, CHILDID_SELF);
}

bool focus_inside(HWND top)
{
    Window* focus = window_from_handle(desktop().focus);
    return focus && is_descendant(window_from_handle(top), focus);
}

// The window that becomes active when `leaving` goes: its owner if it can, else the
// topmost window that can.
HWND next_active(HWND leaving)
{
    Window* w = window_from_handle(leaving);
    if (w && w->owner) {
        Window* owner = window_from_handle(w->owner);
        if (can_activate(owner))
            return w->owner;
    }
    for (HWND hwnd : desktop().top_levels) {
        Window* candidate = window_from_handle(hwnd);
        if (hwnd != leaving && can_activate(candidate))
            return hwnd;
    }
    return nullptr;
}

}

bool can_activate(const Window* w)
{
    return w && !w->parent && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED)
        && !(w->style & WS_MINIMIZE) && !w->destroying;
}

void deactivate(HWND old, HWND next)
{
    if (!window_from_handle(old))
        return;
    SendMessage(old, WM_NCACTIVATE, FALSE, 0);
    if (Window* w = window_from_handle(old))
        SendMessage(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, (w->style & WS_MINIMIZE) ? 1 : 0),
            reinterpret_cast<LPARAM>(next));
}

void bring_to_top(HWND hwnd)
{
    Window* w = window_from_handle(hwnd);
    if (!w || w->parent)
        return;
    auto& tops = desktop().top_levels;
    std::vector<HWND> moved { hwnd };
    // Owned windows stay above their owner, in their order: collect them (and theirs).
    for (size_t i = 0; i < moved.size(); ++i) {
        for (HWND other : tops) {
            Window* o = window_from_handle(other);
            if (o && o->owner == moved[i]
                && std::find(moved.begin(), moved.end(), other) == moved.end())
                moved.push_back(other);
        }
    }
    std::vector<HWND> owned(moved.begin() + 1, moved.end());
    std::stable_sort(owned.begin(), owned.end(), [&](HWND a, HWND b) {
        return std::find(tops.begin(), tops.end(), a) < std::find(tops.begin(), tops.end(), b);
    });
    std::vector<HWND> order = owned;
    order.push_back(hwnd);
    std::vector<HWND> rest;
    for (HWND other : tops)
        if (std::find(order.begin(), order.end(), other) == order.end())
            rest.push_back(other);
    order.insert(order.end(), rest.begin(), rest.end());
    if (order == tops)
        return;
    tops = order;
    for (HWND changed : moved)
        if (Window* m = window_from_handle(changed))
            damage_window_area(*m);
}

bool activate_window(HWND hwnd, WORD how)
{
    Desktop& d = desktop();
    Window* w = window_from_handle(hwnd);
    if (!w || w->parent || (w->style & WS_DISABLED) || w->destroying)
        return false;
    if (d.active == hwnd) {
        bring_to_top(hwnd);
        return true;
    }
    if (!d.foreground) {
        if (how != WA_CLICKACTIVE) {
            d.reactivate = hwnd;
            bring_to_top(hwnd);
            return false;
        }
        enter_foreground();
        if (!window_from_handle(hwnd))
            return false;
    }
    HWND old = d.active;
    deactivate(old, hwnd);
    if (!window_from_handle(hwnd))
        return false;
    d.active = hwnd;
    bring_to_top(hwnd);
    NotifyWinEvent(EVENT_SYSTEM_FOREGROUND, hwnd, OBJID_WINDOW, CHILDID_SELF);
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    if (Window* now = window_from_handle(hwnd))
        SendMessage(hwnd, WM_ACTIVATE, MAKEWPARAM(how, (now->style & WS_MINIMIZE) ? 1 : 0),
            reinterpret_cast<LPARAM>(old));
    // A window that took the activation without taking the focus leaves the keyboard
    // to itself (as WM_SYSKEYDOWN), not to the window it replaced.
    if (d.active == hwnd && !focus_inside(hwnd))
        move_focus(nullptr);
    return window_from_handle(hwnd) != nullptr;
}

void leave_window(HWND hwnd)
{
    Desktop& d = desktop();
    Window* w = window_from_handle(hwnd);
    if (!w)
        return;
    if (Window* capture = window_from_handle(d.capture); capture && is_descendant(w, capture))
        ReleaseCapture();
    if (!d.foreground && d.reactivate == hwnd)
        d.reactivate = next_active(hwnd);
    if (d.active == hwnd) {
        if (HWND next = next_active(hwnd)) {
            activate_window(next, WA_ACTIVE);
        } else {
            deactivate(hwnd, nullptr);
            d.active = nullptr;
        }
    }
    w = window_from_handle(hwnd);
    Window* focus = window_from_handle(d.focus);
    if (!w || !focus || !is_descendant(w, focus))
        return;
    // A child taking the focus with it hands it to its parent; a top-level window that
    // nothing replaced leaves the keyboard with nobody.
    Window* parent = parent_of(*w);
    move_focus(parent && is_really_visible(parent) && !parent->destroying ? parent->hwnd : nullptr);
}

}

using namespace user;

HWND SetFocus(HWND hwnd)
{
    Desktop& d = desktop();
    HWND old = d.focus;
    if (!hwnd) {
        move_focus(nullptr);
        return old;
    }
    Window* w = window_from_handle(hwnd);
    // A hidden control or a disabled one (or one in a disabled window) cannot take the
    // focus; a visible control of a dialog not shown yet can, as dialogs set their
    // first focus before they appear.
    if (!w || !(w->style & WS_VISIBLE) || !is_enabled_chain(w) || w->destroying)
        return nullptr;
    if (hwnd == old)
        return old;
    HWND top = top_level_of(w)->hwnd;
    if (top != d.active && !activate_window(top, WA_ACTIVE))
        return nullptr;
    if (!window_from_handle(hwnd))
        return nullptr;
    move_focus(hwnd);
    return window_from_handle(old) ? old : nullptr;
}

HWND GetFocus()
{
    HWND focus = desktop().focus;
    return window_from_handle(focus) ? focus : nullptr;
}

HWND SetActiveWindow(HWND hwnd)
{
    HWND old = GetActiveWindow();
    Window* w = window_from_handle(hwnd);
    if (!w || w->parent || !activate_window(hwnd, WA_ACTIVE))
        return nullptr;
    return old;
}

HWND GetActiveWindow()
{
    HWND active = desktop().active;
    return window_from_handle(active) ? active : nullptr;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

BOOL SetForegroundWindow(HWND hwnd)
{
    Window* w = window_from_handle(hwnd);
    return w && activate_window(top_level_of(w)->hwnd, WA_ACTIVE);
}

BOOL EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return FALSE;
    bool was_disabled = w->style & WS_DISABLED;
    if (bool(enable) == !was_disabled)
        return was_disabled;
    if (!enable) {
        SendMessage(hwnd, WM_CANCELMODE, 0, 0);
        if (!(w = window_from_handle(hwnd)))
            return was_disabled;
        // The focus stays where it is, as on Windows: a modal box disables its owner and
        // the owner's dialog remembers its focused control when it is deactivated.
        w->style |= WS_DISABLED;
        if (Window* capture = window_from_handle(desktop().capture);
            capture && is_descendant(w, capture))
            ReleaseCapture();
    } else {
        w->style &= ~WS_DISABLED;
    }
    SendMessage(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

HWND SetCapture(HWND hwnd)
{
    Desktop& d = desktop();
    HWND old = window_from_handle(d.capture) ? d.capture : nullptr;
    if (!window_from_handle(hwnd))
        return nullptr;
    d.capture = hwnd;
    if (old && old != hwnd)
        SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return old;
}

BOOL ReleaseCapture()
{
    Desktop& d = desktop();
    HWND old = d.capture;
    d.capture = nullptr;
    if (window_from_handle(old))
        SendMessage(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture()
{
    HWND capture = desktop().capture;
    return window_from_handle(capture) ? capture : nullptr;
}
