// The screen: the visible top-level windows' framebuffers composed in z-order over the
// desktop colour. Only damaged parts are composed again: what windows painted (their
// DCs report it) and where windows moved, appeared, vanished or changed order.
#include "user/internal/Screen.h"
#include "user/internal/State.h"

#include "gdi/Surface.h"

#include "user/Host.h"

#include <algorithm>
#include <cstring>

namespace user {

namespace {

// The size used until the primary window exists and has an area.
constexpr SIZE default_screen { 640, 480 };

ScreenState& screen() { return session().screen; }

// Both the damage code and the composing loop use this test, so a minimized window, or one without
// a bitmap, neither damages the screen nor is drawn.
bool composed(const Window& w)
{
    return (w.style & WS_VISIBLE) && !(w.style & WS_MINIMIZE) && w.bitmap;
}

// `r` is in screen coordinates and must lie inside `to`, since only the source is checked here;
// ComposeScreen clips the damage beforehand.
void copy_rect(gdi::Bitmap& to, const RECT& r, const Window& w)
{
    RECT part;
    if (!IntersectRect(&part, &r, &w.rect))
        return;
    const gdi::Bitmap& from = *w.bitmap;
    int width = part.right - part.left;
    for (int y = part.top; y < part.bottom; ++y) {
        int sy = y - w.rect.top;
        int sx = part.left - w.rect.left;
        // The window's rect and its bitmap can differ in size, so rows that would read outside the
        // bitmap are skipped. For a window at (100, 50), screen point (120, 60) reads column 20 of
        // row 10.
        if (sy < 0 || sy >= from.height || sx < 0 || sx + width > from.width)
            continue;
        memcpy(to.row(y) + part.left, from.row(sy) + sx, size_t(width) * sizeof(uint32_t));
    }
}

}

gdi::Bitmap& screen_bitmap() { return screen().bitmap; }

void damage_screen(const RECT& screen_rect)
{
    if (!IsRectEmpty(&screen_rect))
        screen().damage.add(screen_rect);
}

// Uses the rect the window has at this moment, so a move needs one call before it and one after.
void damage_window_area(const Window& top_level)
{
    if (!top_level.parent && composed(top_level))
        damage_screen(top_level.rect);
}

void fit_bitmap(Window& top_level)
{
    gdi::StoreHeldFills();
    int width = std::max(0, top_level.width());
    int height = std::max(0, top_level.height());
    if (!top_level.bitmap)
        top_level.bitmap = std::make_unique<gdi::Bitmap>(width, height);
    else if (top_level.bitmap->width != width || top_level.bitmap->height != height)
        // Assigned in place: DCs that are out keep pointing at the same bitmap.
        *top_level.bitmap = gdi::Bitmap(width, height);
    // This happens even when the size is unchanged: painted areas not yet composed are forgotten,
    // and the window's place on the screen has to be damaged separately.
    top_level.damage.clear();
}

void keep_on_screen(const Window& top_level, int& x, int& y, int width, int height)
{
    if (primary_window() == &top_level) {
        x = y = 0;
        return;
    }
    SIZE size = ScreenSize();
    // The lower bound is applied last, so a window too large for the screen keeps its left edge
    // visible. On a width of 640, a 200 wide window at 500 goes to 440, and an 800 wide one to 0.
    x = std::max(0, std::min(x, static_cast<int>(size.cx) - width));
    y = std::max(0, std::min(y, static_cast<int>(size.cy) - height));
}

SIZE ScreenSize()
{
    Window* primary = primary_window();
    if (!primary || primary->width() <= 0 || primary->height() <= 0)
        return default_screen;
    return { primary->width(), primary->height() };
}

// The returned bitmap is the shared one, which the next call changes. `dirty`, if given, receives
// exactly the region composed now, and it is empty when nothing changed.
const gdi::Bitmap& ComposeScreen(gdi::Region* dirty)
{
    gdi::StoreHeldFills();
    ScreenState& s = screen();
    SIZE size = ScreenSize();
    // A new size means a new bitmap with no old pixels to keep, so the whole screen counts as
    // damaged.
    if (s.bitmap.width != size.cx || s.bitmap.height != size.cy) {
        s.bitmap = gdi::Bitmap(size.cx, size.cy);
        s.damage = gdi::Region(s.bitmap.bounds());
    }
    Desktop& d = desktop();
    gdi::Region damage = std::move(s.damage);
    s.damage.clear();
    for (HWND hwnd : d.top_levels) {
        Window* w = window_from_handle(hwnd);
        if (!w || w->damage.is_empty())
            continue;
        // Window damage is in window coordinates and is moved to the screen's. For a window not
        // composed it is dropped, as nothing of it shows.
        if (composed(*w)) {
            gdi::Region painted = w->damage;
            painted.intersect(w->window_bounds());
            painted.offset(w->rect.left, w->rect.top);
            damage.add(painted);
        }
        w->damage.clear();
    }
    // The loops below write to the rows without further checks, so the damage must be clipped to
    // the bitmap first.
    damage.intersect(s.bitmap.bounds());
    if (!damage.is_empty()) {
        uint32_t desk = GetSysColor(COLOR_BACKGROUND);
        for (const RECT& r : damage.rects())
            for (int y = r.top; y < r.bottom; ++y)
                std::fill(s.bitmap.row(y) + r.left, s.bitmap.row(y) + r.right, desk);
        // The list holds the topmost window first, so going backwards lets the upper windows cover
        // the lower ones. Windows without damage of their own are copied too, because the desktop
        // colour has just overwritten them.
        for (auto it = d.top_levels.rbegin(); it != d.top_levels.rend(); ++it) {
            Window* w = window_from_handle(*it);
            if (!w || !composed(*w))
                continue;
            for (const RECT& r : damage.rects())
                copy_rect(s.bitmap, r, *w);
        }
    }
    if (dirty)
        *dirty = std::move(damage);
    return s.bitmap;
}

}
