/*
 * Walks the window tree by handle to answer questions about ancestry, effective visibility and
 * enabling, and position. A window's rect is relative to its parent's client area (to the screen
 * for a top-level window), and its client rect is relative to its own top-left corner; the origin
 * functions add these up level by level. Parents are stored as handles and looked up at each step,
 * so a broken chain ends the walk.
 */
#include "user/internal/State.h"

#include <algorithm>

namespace user {

Window* parent_of(const Window& window)
{
    return window.parent ? window_from_handle(window.parent) : nullptr;
}

// Gives the live list, not a copy: changing it changes the z-order, and calls that add or remove
// windows invalidate iterators into it.
std::vector<HWND>& siblings_of(const Window& window)
{
    if (Window* parent = parent_of(window))
        return parent->children;
    return desktop().top_levels;
}

Window* top_level_of(Window* window)
{
    while (window && window->parent)
        window = window_from_handle(window->parent);
    return window;
}

// Needs WS_VISIBLE on the window and on each ancestor up to a top-level one. Null, or a parent
// handle that no longer resolves, gives false.
bool is_really_visible(const Window* window)
{
    for (; window; window = parent_of(*window)) {
        if (!(window->style & WS_VISIBLE))
            return false;
        if (!window->parent)
            return true;
    }
    return false;
}

bool is_enabled_chain(const Window* window)
{
    for (; window; window = parent_of(*window)) {
        if (window->style & WS_DISABLED)
            return false;
        if (!window->parent)
            return true;
    }
    return false;
}

bool is_descendant(const Window* ancestor, const Window* window)
{
    for (; window; window = parent_of(*window))
        if (window == ancestor)
            return true;
    return false;
}

POINT window_origin_on_screen(const Window& window)
{
    POINT origin { window.rect.left, window.rect.top };
    if (Window* parent = parent_of(window)) {
        POINT parent_client = client_origin_on_screen(*parent);
        origin.x += parent_client.x;
        origin.y += parent_client.y;
    }
    return origin;
}

POINT client_origin_on_screen(const Window& window)
{
    POINT origin = window_origin_on_screen(window);
    return { origin.x + window.client.left, origin.y + window.client.top };
}

// Measured from the top-level window's outer corner, whose own screen position is left out. A
// child at left 10 in a top-level window whose client area starts at 4 gives x = 14.
POINT window_origin_in_top_level(const Window& window)
{
    POINT origin { 0, 0 };
    const Window* w = &window;
    while (Window* parent = parent_of(*w)) {
        origin.x += w->rect.left + parent->client.left;
        origin.y += w->rect.top + parent->client.top;
        w = parent;
    }
    return origin;
}

Window* primary_window()
{
    Window* oldest = nullptr;
    for (HWND hwnd : desktop().top_levels) {
        Window* w = window_from_handle(hwnd);
        // Serials rise with creation and the list is in z-order, so the lowest serial must be
        // searched for.
        if (w && (!oldest || w->serial < oldest->serial))
            oldest = w;
    }
    return oldest;
}

}
