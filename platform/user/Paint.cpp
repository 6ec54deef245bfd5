// Update regions and the paint cycle. Invalidating only records; WM_PAINT comes when
// the queue is empty, or at once through UpdateWindow and RDW_UPDATENOW. BeginPaint
// takes the whole update region at its start, so what is invalidated while a window
// paints waits for the next cycle, as on Windows.
#include "user/internal/Paint.h"
#include "user/internal/State.h"

#include "gdi/Surface.h"

#include "user/winuser.h"

namespace user {

namespace {

// As on Windows, a window's children share its repaint unless it clips them.
bool include_children(const Window& w, UINT flags)
{
    // RDW_NOCHILDREN wins over RDW_ALLCHILDREN. With neither flag, the window's own
    // WS_CLIPCHILDREN style decides.
    if (flags & RDW_NOCHILDREN)
        return false;
    return (flags & RDW_ALLCHILDREN) || !(w.style & WS_CLIPCHILDREN);
}

// Records or removes `area`, given in the window's own coordinates with the frame included, then
// does the same for the children it covers. RDW_INVALIDATE takes precedence if RDW_VALIDATE is set
// as well. No message is sent here, so the window pointers stay good through the recursion.
void apply(Window& w, gdi::Region area, UINT flags)
{
    if (flags & RDW_INVALIDATE) {
        // A hidden window keeps nothing: showing it repaints it whole.
        if (is_really_visible(&w)) {
            w.update.add(area);
            if (flags & RDW_ERASE)
                w.erase_pending = true;
            if (flags & RDW_INTERNALPAINT)
                w.internal_paint = true;
        }
    } else if (flags & RDW_VALIDATE) {
        // With RDW_NOFRAME only the client part is validated, and a frame still waiting for
        // WM_NCPAINT stays in the update region.
        gdi::Region done = area;
        if (flags & RDW_NOFRAME)
            done.intersect(w.client);
        w.update.subtract(done);
        if (w.update.is_empty() || (flags & RDW_NOERASE))
            w.erase_pending = false;
        if (flags & RDW_NOINTERNALPAINT)
            w.internal_paint = false;
    }
    if (!include_children(w, flags))
        return;
    // Children lie within the client area, so damage to the frame alone ends here.
    area.intersect(w.client);
    if (area.is_empty())
        return;
    for (HWND child : w.children) {
        Window* c = window_from_handle(child);
        if (!c || !(c->style & WS_VISIBLE))
            continue;
        gdi::Region part = area;
        // From the parent's window coordinates to the child's. With the client area at (4, 23) and
        // the child at (10, 10) in it, the point (20, 40) becomes (6, 7).
        part.offset(-(w.client.left + c->rect.left), -(w.client.top + c->rect.top));
        part.intersect(c->window_bounds());
        if (!part.is_empty())
            apply(*c, std::move(part), flags);
    }
}

// Erases the background without painting: the update region is only copied, so WM_PAINT still
// comes later.
void erase_now(HWND hwnd, UINT flags)
{
    Window* w = window_from_handle(hwnd);
    if (!w || !is_really_visible(w))
        return;
    if (w->erase_pending) {
        gdi::Region area = w->update;
        area.intersect(w->client);
        area.offset(-w->client.left, -w->client.top);
        // Cleared before the message is sent, so an erase requested by the handler itself is not
        // lost, and the next BeginPaint does not erase a second time.
        w->erase_pending = false;
        if (HDC hdc = open_dc(*w, false, &area)) {
            SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
            close_dc(hdc);
        }
    }
    // The handler may have destroyed the window, so the pointer is looked up again before it is
    // used.
    w = window_from_handle(hwnd);
    if (!w || !include_children(*w, flags))
        return;
    // A copy, because the handlers called below may create, destroy or reorder children while the
    // loop runs.
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        erase_now(child, flags);
}

// Depth first, a parent before its children. A window without WS_VISIBLE hides its whole subtree
// from the search.
HWND find_in(HWND hwnd)
{
    Window* w = window_from_handle(hwnd);
    if (!w || !(w->style & WS_VISIBLE))
        return nullptr;
    if (needs_paint(*w))
        return hwnd;
    for (HWND child : w->children)
        if (HWND found = find_in(child))
            return found;
    return nullptr;
}

// The region given in client coordinates, in the window's own.
gdi::Region from_client(const Window& w, gdi::Region region)
{
    region.offset(w.client.left, w.client.top);
    return region;
}

}

// The region is in window coordinates, and null stands for the whole area. Recording comes first,
// so RDW_UPDATENOW or RDW_ERASENOW in the same call already acts on the new state. The frame is
// covered only with RDW_FRAME or when validating.
void redraw_window(HWND hwnd, const gdi::Region* region, UINT flags)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return;
    if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) {
        gdi::Region area(
            ((flags & RDW_FRAME) || (flags & RDW_VALIDATE)) ? w->window_bounds() : w->client);
        if (region)
            area.intersect(*region);
        apply(*w, std::move(area), flags);
    }
    if (flags & RDW_UPDATENOW)
        update_now(hwnd, flags);
    else if (flags & RDW_ERASENOW)
        erase_now(hwnd, flags);
}

void invalidate_all(HWND hwnd)
{
    redraw_window(hwnd, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// `rect` is in the parent's client coordinates, as a child's rect is, and is shifted by the client
// origin to the window coordinates redraw_window expects.
void expose_in_parent(Window& parent, const RECT& rect)
{
    gdi::Region area(rect);
    area.offset(parent.client.left, parent.client.top);
    redraw_window(parent.hwnd, &area, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// An internal paint request makes WM_PAINT due even with an empty update region.
bool needs_paint(const Window& window)
{
    return !window.update.is_empty() || window.internal_paint;
}

HWND find_window_to_paint(HWND filter)
{
    if (filter)
        return find_in(filter);
    for (HWND top : desktop().top_levels)
        if (HWND found = find_in(top))
            return found;
    return nullptr;
}

// Sends WM_PAINT directly, parent first. The update region is not cleared here: that is left to
// BeginPaint in the window procedure. As in erase_now, the window is looked up again and the child
// list copied, since the procedure may change both.
void update_now(HWND hwnd, UINT flags)
{
    Window* w = window_from_handle(hwnd);
    if (!w || !is_really_visible(w))
        return;
    if (needs_paint(*w))
        SendMessage(hwnd, WM_PAINT, 0, 0);
    w = window_from_handle(hwnd);
    if (!w || !include_children(*w, flags))
        return;
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        update_now(child, flags);
}

}

using namespace user;

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    Window* w = window_from_handle(hwnd);
    if (!w || !ps)
        return nullptr;
    // What lies outside the client area is the frame's share of the update region. WM_NCPAINT is
    // sent only if there is some, with 1 for the whole frame.
    gdi::Region frame = w->update;
    frame.subtract(w->client);
    if (!frame.is_empty()) {
        // The frame first, as Windows does, so the client paint is not drawn over.
        w->update.intersect(w->client);
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = window_from_handle(hwnd)))
            return nullptr;
    }
    gdi::Region area = std::move(w->update);
    w->update.clear();
    w->internal_paint = false;
    bool erase = w->erase_pending;
    w->erase_pending = false;
    // From here on `area` is in client coordinates, both as the DC's clip and as the source of
    // rcPaint.
    area.intersect(w->client);
    area.offset(-w->client.left, -w->client.top);
    HDC hdc = open_dc(*w, false, &area);
    *ps = {};
    ps->hdc = hdc;
    // The caret is off while its window paints, so painting never meets its pixels.
    ps->fRestore = HideCaret(hwnd);
    ps->rcPaint = area.bounds();
    if (erase && hdc) {
        gdi::HoldEraseFill(hdc, true);
        // A zero result means the procedure did not erase, so fErase tells the painter to do it.
        // Without a pending erase it stays FALSE.
        ps->fErase = !SendMessage(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
        gdi::HoldEraseFill(hdc, false);
    }
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps)
{
    // The caret is shown again only if BeginPaint did hide it, which keeps the hide and show calls
    // balanced.
    if (!ps)
        return FALSE;
    close_dc(ps->hdc);
    if (ps->fRestore)
        ShowCaret(hwnd);
    return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN hrgn, UINT flags)
{
    // Without a window, the call goes to each top-level window, frame included. The list is copied
    // because an immediate update runs window procedures that may change it.
    if (!hwnd) {
        std::vector<HWND> tops = desktop().top_levels;
        for (HWND top : tops)
            RedrawWindow(top, rect, hrgn, flags | RDW_FRAME);
        return TRUE;
    }
    Window* w = window_from_handle(hwnd);
    if (!w)
        return FALSE;
    // A region takes precedence over the rectangle. A handle that names no region fails the call
    // and leaves the update state unchanged.
    if (hrgn) {
        gdi::Region* r = gdi::RegionFromHandle(hrgn);
        if (!r)
            return FALSE;
        gdi::Region area = from_client(*w, *r);
        redraw_window(hwnd, &area, flags);
    } else if (rect) {
        gdi::Region area = from_client(*w, gdi::Region(*rect));
        redraw_window(hwnd, &area, flags);
    } else {
        redraw_window(hwnd, nullptr, flags);
    }
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// As the documentation says, validating without a rectangle validates the whole window.
BOOL ValidateRect(HWND hwnd, const RECT* rect)
{
    return RedrawWindow(
        hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN | (rect ? RDW_NOFRAME : 0));
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return FALSE;
    gdi::Region area = w->update;
    area.intersect(w->client);
    area.offset(-w->client.left, -w->client.top);
    if (rect)
        *rect = area.bounds();
    // With neither RDW_INVALIDATE nor RDW_VALIDATE, redraw_window skips the recording and only
    // erases this window. The result still describes the area measured before the erase.
    if (erase && !area.is_empty())
        redraw_window(hwnd, nullptr, RDW_ERASENOW | RDW_NOCHILDREN);
    return !area.is_empty();
}

BOOL UpdateWindow(HWND hwnd)
{
    if (!window_from_handle(hwnd))
        return FALSE;
    // RDW_ALLCHILDREN reaches the children even under a parent with WS_CLIPCHILDREN. A window with
    // nothing to paint still gives TRUE.
    update_now(hwnd, RDW_ALLCHILDREN);
    return TRUE;
}
