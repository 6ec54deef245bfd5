// The window tree: parents, owners, siblings in z-order, control ids.
#include "user/internal/Paint.h"
#include "user/internal/Screen.h"
#include "user/internal/State.h"

#include "gdi/Surface.h"

#include <algorithm>

using namespace user;

// Answers questions about how windows are related and moves a window from one parent to another.
// Handles are resolved through window_from_handle, and a stale one gives null, FALSE or 0. A
// window sits either in its parent's children or in the desktop's top_levels, and both lists run
// from the top of the z-order down. Ownership is a separate link, checked when read because the
// owner may already be gone. SetParent is the one function here that changes the tree, and it
// keeps parent link, list, style bits and framebuffer in step.
HWND GetParent(HWND hwnd)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return nullptr;
    // As on Windows, a popup's "parent" is its owner; an overlapped window has none.
    if (w->parent)
        return w->parent;
    return (w->style & WS_POPUP) && window_from_handle(w->owner) ? w->owner : nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return nullptr;
    switch (flags) {
    case GA_PARENT:
        return w->parent;
    case GA_ROOT:
        return top_level_of(w)->hwnd;
    case GA_ROOTOWNER: {
        Window* root = top_level_of(w);
        // For a button in a dialog owned by a main window, GA_ROOT stops at the dialog and this
        // loop goes on to the main window. A destroyed owner ends the climb.
        while (Window* owner = window_from_handle(root->owner))
            root = owner;
        return root->hwnd;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hwnd, UINT command)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return nullptr;
    if (command == GW_OWNER)
        return window_from_handle(w->owner) ? w->owner : nullptr;
    if (command == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    // The cases below rely on hwnd being in its own sibling list, so the list is not empty and the
    // iterator is valid.
    const auto& list = siblings_of(*w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (command) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        return it + 1 != list.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV:
        return it != list.begin() ? *(it - 1) : nullptr;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hwnd)
{
    if (!hwnd) {
        const auto& tops = desktop().top_levels;
        return tops.empty() ? nullptr : tops.front();
    }
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetDesktopWindow()
{
    // There is no desktop window to draw in; top-level windows have no parent here.
    return nullptr;
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    Window* p = window_from_handle(parent);
    Window* w = window_from_handle(hwnd);
    if (!p || !w || p == w)
        return FALSE;
    return is_descendant(p, w);
}

HWND SetParent(HWND hwnd, HWND new_parent)
{
    Window* w = window_from_handle(hwnd);
    Window* p = new_parent ? window_from_handle(new_parent) : nullptr;
    // Moving a window under its own descendant would make a cycle that no walk up the parents
    // could leave.
    if (!w || (new_parent && (!p || is_descendant(w, p))))
        return nullptr;
    HWND old_parent = w->parent;
    if (old_parent == new_parent)
        return old_parent;
    // Visibility and the uncovered area are taken while the window is still linked to its old
    // place.
    bool visible = is_really_visible(w);
    if (Window* old = parent_of(*w); old && visible)
        expose_in_parent(*old, w->rect);
    else if (!old && visible)
        damage_window_area(*w);
    std::erase(siblings_of(*w), hwnd);
    w->parent = new_parent;
    if (p) {
        w->style = (w->style | WS_CHILD) & ~WS_POPUP;
        p->children.insert(p->children.begin(), hwnd);
        gdi::StoreHeldFills();
        // A child draws into its top-level window's framebuffer, so it gives up its own.
        w->bitmap.reset();
        w->owner = nullptr;
    } else {
        w->style = (w->style & ~WS_CHILD) | WS_POPUP;
        desktop().top_levels.insert(desktop().top_levels.begin(), hwnd);
        fit_bitmap(*w);
    }
    // The window keeps its position, now in its new parent's client coordinates.
    invalidate_all(hwnd);
    // Looked up again because application code may have destroyed the window meanwhile.
    if (Window* now = window_from_handle(hwnd); now && !now->parent)
        damage_window_area(*now);
    return old_parent;
}

HWND GetDlgItem(HWND dialog, int id)
{
    Window* w = window_from_handle(dialog);
    if (!w)
        return nullptr;
    // Direct children only; if two share an id, the upper one in z-order is found.
    for (HWND child : w->children)
        if (Window* c = window_from_handle(child); c && static_cast<int>(c->id) == id)
            return child;
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    Window* w = window_from_handle(hwnd);
    return w && w->parent ? static_cast<int>(w->id) : 0;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam)
{
    if (!callback)
        return FALSE;
    // A copy, since the callback may create, destroy or reorder windows; those destroyed before
    // their turn are skipped.
    std::vector<HWND> tops = desktop().top_levels;
    for (HWND hwnd : tops)
        if (window_from_handle(hwnd) && !callback(hwnd, lParam))
            return FALSE;
    return TRUE;
}

namespace {

// Visits each child before its own children: A, A1, then B. False means the callback stopped the
// walk, so a vanished parent returns true and its siblings are still visited.
bool enum_children(HWND parent, WNDENUMPROC callback, LPARAM lParam)
{
    Window* w = window_from_handle(parent);
    if (!w)
        return true;
    std::vector<HWND> children = w->children;
    for (HWND child : children) {
        if (!window_from_handle(child))
            continue;
        if (!callback(child, lParam) || !enum_children(child, callback, lParam))
            return false;
    }
    return true;
}

}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam)
{
    if (!callback || !window_from_handle(parent))
        return FALSE;
    return enum_children(parent, callback, lParam);
}
