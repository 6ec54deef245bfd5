// Position, size, z-order and visibility: SetWindowPos and what is built on it
// (MoveWindow, ShowWindow, minimising), and the geometry queries and mappings.
#include "base/Rect.h"
#include "user/Host.h"
#include "user/internal/Focus.h"
#include "user/internal/Paint.h"
#include "user/internal/Screen.h"
#include "user/internal/State.h"

#include <algorithm>

namespace user {

namespace {

// In both lists the front is the top. For a top-level window every value but HWND_BOTTOM brings it
// to the top; the exact place after a sibling applies to children only.
void reorder(Window& w, HWND after)
{
    if (!w.parent) {
        if (after == HWND_BOTTOM) {
            auto& tops = desktop().top_levels;
            std::erase(tops, w.hwnd);
            tops.push_back(w.hwnd);
        } else {
            bring_to_top(w.hwnd);
        }
        return;
    }
    auto& list = siblings_of(w);
    // Placing a window after itself has to stop here: once it is erased below, the search for it
    // would run off the end of the list.
    if (after == w.hwnd)
        return;
    // An unknown sibling is rejected before the erase, so the order stays as it was and the window
    // is not lost from the list.
    if (after != HWND_TOP && after != HWND_TOPMOST && after != HWND_NOTOPMOST
        && after != HWND_BOTTOM && std::find(list.begin(), list.end(), after) == list.end())
        return;
    // The search for the sibling comes after the erase, as erasing shifts the positions. Moving A
    // after C in A, B, C leaves B, C and then gives B, C, A.
    std::erase(list, w.hwnd);
    if (after == HWND_BOTTOM)
        list.push_back(w.hwnd);
    else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST)
        list.insert(list.begin(), w.hwnd);
    else
        list.insert(std::find(list.begin(), list.end(), after) + 1, w.hwnd);
}

// The stored client rect is relative to the window's corner; this shifts it into the coordinates
// of w.rect, the form WM_NCCALCSIZE uses. set_client does the reverse.
RECT client_in_parent(const Window& w)
{
    RECT r = w.client;
    OffsetRect(&r, w.rect.left, w.rect.top);
    return r;
}

// w.rect must already hold the new position, because the client rect is stored relative to it.
// Right and bottom are raised to left and top if the handler's answer is inverted.
void set_client(Window& w, const RECT& client_in_parent_coords)
{
    RECT c = client_in_parent_coords;
    c.right = std::max(c.left, c.right);
    c.bottom = std::max(c.top, c.bottom);
    OffsetRect(&c, -w.rect.left, -w.rect.top);
    w.client = c;
}

// Moves the point by the window's client origin on the screen, forwards or back.
BOOL shift_by_client_origin(HWND hwnd, LPPOINT pt, int direction)
{
    // The direction is 1 for client to screen and -1 for screen to client.
    Window* w = window_from_handle(hwnd);
    if (!w || !pt)
        return FALSE;
    POINT origin = client_origin_on_screen(*w);
    // Saturating, as rectangles do: a point far out must not overflow.
    pt->x = base::saturate(static_cast<long long>(pt->x) + direction * origin.x);
    pt->y = base::saturate(static_cast<long long>(pt->y) + direction * origin.y);
    return TRUE;
}

void send_size(HWND hwnd, WPARAM type)
{
    if (Window* w = window_from_handle(hwnd))
        SendMessage(hwnd, WM_SIZE, type,
            MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
}

// Applies to top-level windows that are not yet minimised. The rect is left alone, so WM_SIZE
// carries the ordinary client size and restore needs no saved rectangle.
void minimize(HWND hwnd)
{
    Window* w = window_from_handle(hwnd);
    if (!w || w->parent || (w->style & WS_MINIMIZE))
        return;
    // Here and in restore the area is damaged while WS_MINIMIZE is off: before it is set, and
    // after it is cleared.
    damage_window_area(*w);
    w->style |= WS_MINIMIZE;
    // The window paints its iconic look (the program's OnPaint draws its icon) into its
    // framebuffer; the screen shows the desktop where it was.
    invalidate_all(hwnd);
    leave_window(hwnd);
    send_size(hwnd, SIZE_MINIMIZED);
    // WM_SIZE runs the program's handler, which may destroy the window, so the host is told only
    // if it still exists.
    if (Host* host = GetHost(); host && IsWindow(hwnd))
        host->iconic_changed(hwnd, true);
}

// Does nothing for a window that is not minimised, so ShowWindow can call it after show without a
// test of its own.
void restore(HWND hwnd, bool activate)
{
    Window* w = window_from_handle(hwnd);
    if (!w || !(w->style & WS_MINIMIZE))
        return;
    w->style &= ~WS_MINIMIZE;
    damage_window_area(*w);
    invalidate_all(hwnd);
    send_size(hwnd, SIZE_RESTORED);
    if (Host* host = GetHost(); host && IsWindow(hwnd))
        host->iconic_changed(hwnd, false);
    // As on Windows, the restored window is erased and painted before it is activated,
    // so what activation paints (a focused list's rows) is not erased again after it.
    if (IsWindow(hwnd))
        RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    if (activate && IsWindow(hwnd))
        activate_window(hwnd, WA_ACTIVE);
}

// A hidden window is told by WM_SHOWWINDOW while its WS_VISIBLE is still off; SetWindowPos then
// sets the bit, repaints and, if asked, activates. A window whose bit is already set is at most
// activated, and only if it is top-level.
void show(HWND hwnd, bool activate)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return;
    UINT no_activate = activate ? 0 : SWP_NOACTIVATE;
    if (!(w->style & WS_VISIBLE)) {
        SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
            SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | no_activate);
    } else if (activate && !w->parent) {
        activate_window(hwnd, WA_ACTIVE);
    }
}

}

}

using namespace user;

// The steps build on each other: ask the handler, save the old state, apply geometry, z-order and
// visibility, damage what changed, then activate and report. Each message can destroy the window,
// so w is looked up again before it is used after one.
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return FALSE;
    WINDOWPOS pos { hwnd, after, x, y, cx, cy, flags };
    // Filled with the current values, so the handler of WM_WINDOWPOSCHANGING sees real numbers and
    // not the caller's ignored arguments.
    if (flags & SWP_NOMOVE) {
        pos.x = w->rect.left;
        pos.y = w->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = w->width();
        pos.cy = w->height();
    }
    if (!(flags & SWP_NOSENDCHANGING)) {
        SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (!(w = window_from_handle(hwnd)))
            return FALSE;
    }
    // Clamped after the message, since the handler may have written any size into pos.
    pos.cx = std::max(0, pos.cx);
    pos.cy = std::max(0, pos.cy);
    if (!w->parent)
        keep_on_screen(*w, pos.x, pos.y, pos.cx, pos.cy);

    // The old state has to be saved before the first change: the damage below needs the area being
    // left, and the final flags compare the old client rect with the new one.
    RECT old_rect = w->rect;
    RECT old_client = client_in_parent(*w);
    bool was_visible = is_really_visible(w);
    // was_visible also depends on the ancestors and decides about painting; was_shown is the
    // window's own bit and decides about show and hide events. A child with WS_VISIBLE in a hidden
    // parent has was_shown true and was_visible false.
    bool was_shown = w->style & WS_VISIBLE;
    RECT new_rect { pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy };
    bool moved = new_rect.left != old_rect.left || new_rect.top != old_rect.top;
    bool sized = pos.cx != w->width() || pos.cy != w->height();
    bool frame = flags & SWP_FRAMECHANGED;
    // SWP_FRAMECHANGED forces the client area to be worked out again at an unchanged size, which
    // is how a new style reaches the frame.
    if (moved || sized || frame) {
        w->rect = new_rect;
        // The first rect goes in as the new window rect and comes back as the new client rect; the
        // other two are the old window and client rects. All are in parent coordinates, or screen
        // coordinates for a top-level window.
        NCCALCSIZE_PARAMS params { { new_rect, old_rect, old_client }, &pos };
        SendMessage(hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        if (!(w = window_from_handle(hwnd)))
            return FALSE;
        set_client(*w, params.rgrc[0]);
        if (!w->parent && sized)
            fit_bitmap(*w);
    }
    // Comparing the lists, not the request, means that raising a window that is already on top
    // causes no repaint.
    std::vector<HWND> old_order = siblings_of(*w);
    if (!(flags & SWP_NOZORDER))
        reorder(*w, pos.hwndInsertAfter);
    bool reordered = old_order != siblings_of(*w);
    if (flags & SWP_SHOWWINDOW)
        w->style |= WS_VISIBLE;
    // Tested second, so hiding wins if both flags are given.
    if (flags & SWP_HIDEWINDOW)
        w->style &= ~WS_VISIBLE;
    bool shown = !was_shown && (w->style & WS_VISIBLE);
    bool hidden = was_shown && !(w->style & WS_VISIBLE);
    bool now_visible = is_really_visible(w);

    // Top-level windows damage the screen: the old area if they were visible, the new one if they
    // are now. A window being shown damages only its new area, one being hidden only its old one.
    if (!w->parent) {
        if (was_visible && (moved || sized || hidden || reordered))
            damage_screen(old_rect);
        if (now_visible && (moved || sized || shown || reordered))
            damage_window_area(*w);
    }
    // A child leaves its old area for the parent to paint and is repainted itself when it moves or
    // changes order. A top-level window that only moved is not invalidated; damaging the screen is
    // enough.
    if (!(flags & SWP_NOREDRAW)) {
        Window* parent = parent_of(*w);
        if (parent && was_visible && (moved || sized || hidden || reordered))
            expose_in_parent(*parent, old_rect);
        if (now_visible && (sized || frame || shown || (parent && (moved || reordered))))
            invalidate_all(hwnd);
    }
    if (shown || hidden)
        NotifyWinEvent(
            shown ? EVENT_OBJECT_SHOW : EVENT_OBJECT_HIDE, hwnd, OBJID_WINDOW, CHILDID_SELF);
    if (hidden)
        leave_window(hwnd);
    // Both the event hooks and leave_window come before this point, so the window is looked up
    // once more.
    if (!(w = window_from_handle(hwnd)))
        return FALSE;
    // Without SWP_NOACTIVATE even a plain move activates a visible top-level window.
    if (!(flags & SWP_NOACTIVATE) && !w->parent && (w->style & WS_VISIBLE)) {
        activate_window(hwnd, WA_ACTIVE);
        if (!(w = window_from_handle(hwnd)))
            return FALSE;
    }
    RECT new_client = client_in_parent(*w);
    // The two flags added below tell the receiver of WM_WINDOWPOSCHANGED what stayed the same in
    // the client area. A window moved 10 pixels to the right at the same size gets
    // SWP_NOCLIENTSIZE but not SWP_NOCLIENTMOVE.
    pos.flags = flags;
    if (new_client.right - new_client.left == old_client.right - old_client.left
        && new_client.bottom - new_client.top == old_client.bottom - old_client.top)
        pos.flags |= SWP_NOCLIENTSIZE;
    if (new_client.left == old_client.left && new_client.top == old_client.top)
        pos.flags |= SWP_NOCLIENTMOVE;
    // Reports where the window is now, which handlers run since the request may have changed.
    pos.x = w->rect.left;
    pos.y = w->rect.top;
    pos.cx = w->width();
    pos.cy = w->height();
    SendMessage(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd)
{
    // SWP_NOACTIVATE is left out, so a visible top-level window is activated as well as raised.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND hwnd, int command)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return FALSE;
    // The result is the window's own bit before the command, not a sign of success. Both values
    // are saved now because the calls below may free the window.
    bool was_visible = w->style & WS_VISIBLE;
    bool top_level = !w->parent;
    switch (command) {
    case SW_HIDE:
        if (was_visible) {
            SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        show(hwnd, false);
        // A child given a minimise command is only shown.
        if (top_level)
            minimize(hwnd);
        break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
        // A minimised window is not activated by show, because restore does so after repainting
        // it. For any other window show activates and restore returns at once.
        show(hwnd, !(w->style & WS_MINIMIZE));
        restore(hwnd, true);
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        show(hwnd, false);
        break;
    case SW_SHOW:
    case SW_SHOWMAXIMIZED:
    default:
        // Maximising is treated as plain showing, in line with IsZoomed. A minimised window stays
        // minimised and is not activated.
        show(hwnd, !(w->style & WS_MINIMIZE));
        break;
    }
    return was_visible;
}

// Takes the ancestors into account, unlike ShowWindow's result.
BOOL IsWindowVisible(HWND hwnd) { return is_really_visible(window_from_handle(hwnd)); }

BOOL IsWindowEnabled(HWND hwnd)
{
    Window* w = window_from_handle(hwnd);
    // Looks at the window's own bit only: an enabled child of a disabled parent gives TRUE.
    // is_enabled_chain is the check that includes the ancestors.
    return w && !(w->style & WS_DISABLED);
}

BOOL IsIconic(HWND hwnd)
{
    Window* w = window_from_handle(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL IsZoomed(HWND) { return FALSE; }

BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    Window* w = window_from_handle(hwnd);
    if (!w || !rect)
        return FALSE;
    // A child's rect is relative to its parent's client area, so the screen origin has to be added
    // up through the parents.
    POINT origin = window_origin_on_screen(*w);
    *rect = { origin.x, origin.y, origin.x + w->width(), origin.y + w->height() };
    return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    Window* w = window_from_handle(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = { 0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top };
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT pt) { return shift_by_client_origin(hwnd, pt, 1); }

BOOL ScreenToClient(HWND hwnd, LPPOINT pt) { return shift_by_client_origin(hwnd, pt, -1); }

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    // A null window stands for the screen, whose origin is 0, 0.
    POINT from_origin { 0, 0 }, to_origin { 0, 0 };
    if (from) {
        Window* w = window_from_handle(from);
        if (!w)
            return 0;
        from_origin = client_origin_on_screen(*w);
    }
    if (to) {
        Window* w = window_from_handle(to);
        if (!w)
            return 0;
        to_origin = client_origin_on_screen(*w);
    }
    // One offset serves for all points. From a client origin of (100, 80) to one of (40, 50) it is
    // (60, 30), so the point (5, 5) becomes (65, 35).
    int dx = from_origin.x - to_origin.x, dy = from_origin.y - to_origin.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    // Packs the offset, dx in the low word and dy in the high one. A result of 0 can mean an
    // unknown window or two equal origins. With null points the offset is still returned.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags)
{
    Window* w = window_from_handle(parent);
    if (!w)
        return nullptr;
    RECT client { 0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top };
    // A point outside the parent's client area gives null; one inside that hits no child gives the
    // parent itself.
    if (!PtInRect(&client, pt))
        return nullptr;
    // The list runs from top to bottom, so the first match is the one in front. Only direct
    // children are searched.
    for (HWND child : w->children) {
        Window* c = window_from_handle(child);
        // Child rects are in the parent's client coordinates, the same as pt, so no conversion is
        // needed.
        if (!c || !PtInRect(&c->rect, pt))
            continue;
        if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE))
            continue;
        if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED))
            continue;
        if (flags & CWP_SKIPTRANSPARENT) {
            // WM_NCHITTEST takes screen coordinates. This test comes last because it has to send a
            // message, while the others only read the style.
            POINT screen = pt;
            ClientToScreen(parent, &screen);
            if (SendMessage(child, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y))
                == HTTRANSPARENT)
                continue;
        }
        return child;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT pt)
{
    return ChildWindowFromPointEx(parent, pt, CWP_ALL);
}
