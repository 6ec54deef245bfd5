// Creating and destroying windows, with the messages in Windows' order: WM_NCCREATE,
// WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, then WM_SHOWWINDOW for a visible window;
// on destruction WM_DESTROY to the window while it and its children still exist, then
// to the children, and WM_NCDESTROY last, children first.
#include "user/internal/Caret.h"
#include "user/internal/Focus.h"
#include "user/internal/Menu.h"
#include "user/internal/MessageQueue.h"
#include "user/internal/Paint.h"
#include "user/internal/Screen.h"
#include "user/internal/ScrollBar.h"
#include "user/internal/State.h"
#include "user/internal/WindowClass.h"

#include <algorithm>

namespace user {

namespace {

constexpr int default_width = 320;
constexpr int default_height = 240;

// Flags the whole subtree before any message goes out, so a handler that calls DestroyWindow on
// one of these windows gets FALSE and cannot start a second teardown.
void mark_destroying(Window& w)
{
    w.destroying = true;
    for (HWND child : w.children)
        if (Window* c = window_from_handle(child))
            mark_destroying(*c);
}

void send_destroy(HWND hwnd)
{
    if (!window_from_handle(hwnd))
        return;
    NotifyWinEvent(EVENT_OBJECT_DESTROY, hwnd, OBJID_WINDOW, CHILDID_SELF);
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // The WM_DESTROY handler may have changed or freed the window, so the pointer from before is
    // not reused.
    Window* w = window_from_handle(hwnd);
    if (!w)
        return;
    // A copy, because handlers run by the recursion may change the child list.
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        send_destroy(child);
}

// Takes the window out of everything that refers to it and frees it.
void release(HWND hwnd)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return;
    // Must run while the window is still in the table, as its parent field decides which list
    // holds it.
    std::erase(siblings_of(*w), hwnd);
    Desktop& d = desktop();
    if (!w->parent) {
        drop_dcs_of(hwnd);
        // A window still owned by this one at this point becomes unowned, so that no stale owner
        // handle is left behind.
        for (HWND other : d.top_levels)
            if (Window* o = window_from_handle(other); o && o->owner == hwnd)
                o->owner = nullptr;
    }
    if (d.focus == hwnd)
        d.focus = nullptr;
    if (d.active == hwnd)
        d.active = nullptr;
    if (d.capture == hwnd)
        d.capture = nullptr;
    message_queue().purge(hwnd);
    caret_window_destroyed(hwnd);
    DestroyWindowMenus(hwnd);
    DestroyWindowScrollBars(hwnd);
    // Has to come before the removal below, which frees the Window that leads to the class.
    // UnregisterClass relies on this count.
    --w->window_class->windows;
    state().windows.remove(reinterpret_cast<uintptr_t>(hwnd));
}

// Works bottom up: each child is released before its parent gets WM_NCDESTROY, so the parent still
// resolves while a child is taken out of its list.
void free_tree(HWND hwnd)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return;
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        free_tree(child);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    release(hwnd);
}

// Owners are top-level windows: if a child is passed as the parent, the window it sits in becomes
// the owner.
HWND owner_for(HWND parent)
{
    Window* p = window_from_handle(parent);
    Window* top = top_level_of(p);
    return top ? top->hwnd : nullptr;
}

}

}

using namespace user;

HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x,
    int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    WindowClass* c = find_window_class(class_name);
    if (!c)
        return nullptr;
    // A message-only parent is treated as none, which gives an ordinary unowned top-level window,
    // or a failure when WS_CHILD is set.
    if (parent == HWND_MESSAGE)
        parent = nullptr;
    if ((parent && !window_from_handle(parent)) || ((style & WS_CHILD) && !parent))
        return nullptr;
    Desktop& d = desktop();
    bool child = style & WS_CHILD;
    auto w = std::make_unique<Window>();
    w->window_class = c;
    w->proc = c->proc;
    // WS_VISIBLE is held back until the creation messages are done; ShowWindow at the end then
    // finds a hidden window and goes through the full show path.
    w->style = style & ~WS_VISIBLE;
    w->ex_style = ex_style;
    w->instance = instance;
    w->extra.resize(c->wnd_extra);
    w->serial = d.next_serial++;
    if (child) {
        w->parent = parent;
        // For a child the menu argument carries its id.
        w->id = reinterpret_cast<UINT_PTR>(menu);
    } else {
        w->owner = owner_for(parent);
        // As on Windows, top-level windows always clip their siblings, and an overlapped
        // window always has a caption.
        w->style |= WS_CLIPSIBLINGS;
        if (!(style & WS_POPUP))
            w->style |= WS_CAPTION;
    }
    // The default in x decides for both coordinates, and below the default in width decides for
    // both sizes: whatever was passed as y or height is dropped.
    if (x == CW_USEDEFAULT)
        x = y = 0;
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : default_width;
        height = child ? 0 : default_height;
    }
    width = std::max(0, width);
    height = std::max(0, height);
    Window* raw = w.get();
    // The table now owns the window. The raw pointer is good only until the first message, since a
    // handler may destroy the window.
    HWND hwnd = reinterpret_cast<HWND>(state().windows.add(std::move(w)));
    raw->hwnd = hwnd;
    ++c->windows;
    if (child) {
        // Later children go below earlier ones, so z-order is creation (and tab) order.
        window_from_handle(parent)->children.push_back(hwnd);
    } else {
        // The front of the list is the top of the z-order, so a new top-level window starts above
        // the others.
        d.top_levels.insert(d.top_levels.begin(), hwnd);
        keep_on_screen(*raw, x, y, width, height);
    }
    raw->rect = { x, y, x + width, y + height };
    if (!child)
        fit_bitmap(*raw);

    // Position and size are the final values with the defaults filled in, but the style is the
    // caller's own, WS_VISIBLE included.
    CREATESTRUCT cs { param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style),
        window_name, class_name, ex_style };
    // A refusal here skips WM_DESTROY: the window gets only WM_NCDESTROY and is released, unless
    // the handler has already destroyed it.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        if (window_from_handle(hwnd)) {
            SendMessage(hwnd, WM_NCDESTROY, 0, 0);
            release(hwnd);
        }
        return nullptr;
    }
    Window* now = window_from_handle(hwnd);
    if (!now)
        return nullptr;
    RECT client = now->rect;
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
    if (!(now = window_from_handle(hwnd)))
        return nullptr;
    // The answer is in the coordinates of the window rect and is stored relative to the window's
    // corner, never with a negative size. A window at {100, 50, 420, 290} answering {104, 70, 416,
    // 286} stores {4, 20, 316, 236}.
    now->client = { client.left - now->rect.left, client.top - now->rect.top,
        std::max(client.left, client.right) - now->rect.left,
        std::max(client.top, client.bottom) - now->rect.top };
    // Unlike a refused WM_NCCREATE, -1 here runs the full destruction, WM_DESTROY included.
    if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (!(now = window_from_handle(hwnd)))
        return nullptr;
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
        MAKELPARAM(now->client.right - now->client.left, now->client.bottom - now->client.top));
    if (!(now = window_from_handle(hwnd)))
        return nullptr;
    SendMessage(hwnd, WM_MOVE, 0,
        MAKELPARAM(now->rect.left + now->client.left, now->rect.top + now->client.top));
    NotifyWinEvent(EVENT_OBJECT_CREATE, hwnd, OBJID_WINDOW, CHILDID_SELF);
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    // Showing runs handlers too, so the handle is checked once more before it is handed out.
    return window_from_handle(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd)
{
    Window* w = window_from_handle(hwnd);
    if (!w || w->destroying)
        return FALSE;
    if (!w->parent) {
        // Owned windows go first, whole.
        std::vector<HWND> owned;
        // Collected first, because each nested DestroyWindow takes entries out of top_levels.
        for (HWND other : desktop().top_levels)
            if (Window* o = window_from_handle(other); o && o->owner == hwnd)
                owned.push_back(other);
        for (HWND o : owned)
            DestroyWindow(o);
        if (!(w = window_from_handle(hwnd)) || w->destroying)
            return w != nullptr;
    }
    // Must precede the hiding below, whose messages already run the program's handlers.
    mark_destroying(*w);
    // SetWindowPos calls leave_window itself when it hides a window; one that is already hidden
    // needs the direct call.
    if (w->style & WS_VISIBLE)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
            SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        leave_window(hwnd);
    // Two passes over the tree: WM_DESTROY reaches the windows before free_tree begins to release
    // them.
    send_destroy(hwnd);
    free_tree(hwnd);
    return TRUE;
}

BOOL IsWindow(HWND hwnd) { return window_from_handle(hwnd) != nullptr; }
