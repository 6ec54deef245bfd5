// The device contexts windows draw with: surface DCs on their top-level window's
// framebuffer whose origin and clip follow the window's place and visible part.
#include "user/internal/Paint.h"
#include "user/internal/Screen.h"
#include "user/internal/State.h"

#include "gdi/Surface.h"

#include <vector>

namespace user {

namespace {

std::vector<DcRecord>& dcs() { return session().dcs; }

// A window on the way up to its top-level window, with its (0,0) in the top-level
// window's coordinates.
struct Ancestry {
    const Window* window;
    POINT origin;
};

}

// Works in the top-level window's coordinates: clips the window's rectangle to each ancestor's
// client area, then cuts out the siblings and children that cover it. A window that is not really
// visible gets an empty region.
gdi::Region visible_region(const Window& window, bool client_only)
{
    if (!is_really_visible(&window))
        return {};
    POINT origin = window_origin_in_top_level(window);
    RECT r = client_only ? window.client : window.window_bounds();
    OffsetRect(&r, origin.x, origin.y);
    std::vector<Ancestry> chain { { &window, origin } };
    while (Window* parent = parent_of(*chain.back().window)) {
        const Ancestry& child = chain.back();
        // A child's rect is relative to its parent's client area, so the parent's origin is found
        // by undoing both offsets: child origin 30, rect.left 20 and client.left 4 put the parent
        // at 6.
        POINT parent_origin { child.origin.x - child.window->rect.left - parent->client.left,
            child.origin.y - child.window->rect.top - parent->client.top };
        RECT parent_client = parent->client;
        OffsetRect(&parent_client, parent_origin.x, parent_origin.y);
        IntersectRect(&r, &r, &parent_client);
        chain.push_back({ parent, parent_origin });
    }
    RECT top_bounds = chain.back().window->window_bounds();
    IntersectRect(&r, &r, &top_bounds);
    gdi::Region region(r);
    if (region.is_empty())
        return region;
    // Every level below the top-level window is checked, because a sibling of an ancestor can
    // cover this window too. Other top-level windows are not subtracted here.
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        const Window& child = *chain[i].window;
        if (!(child.style & WS_CLIPSIBLINGS))
            continue;
        const Window& parent = *chain[i + 1].window;
        POINT client { chain[i + 1].origin.x + parent.client.left,
            chain[i + 1].origin.y + parent.client.top };
        for (HWND sibling : parent.children) {
            // Children are listed topmost first, so only siblings ahead of this one can cover it.
            if (sibling == child.hwnd)
                break;
            Window* s = window_from_handle(sibling);
            if (!s || !(s->style & WS_VISIBLE))
                continue;
            RECT sr = s->rect;
            OffsetRect(&sr, client.x, client.y);
            region.subtract(sr);
        }
    }
    if (window.style & WS_CLIPCHILDREN) {
        POINT client { origin.x + window.client.left, origin.y + window.client.top };
        for (HWND child : window.children) {
            Window* c = window_from_handle(child);
            if (!c || !(c->style & WS_VISIBLE))
                continue;
            RECT cr = c->rect;
            OffsetRect(&cr, client.x, client.y);
            region.subtract(cr);
        }
    }
    return region;
}

// Opens a DC on the top-level window's bitmap with the clip as it stands now. `limit` is in the
// DC's own coordinates: client ones, or window ones for whole_window.
HDC open_dc(Window& window, bool whole_window, const gdi::Region* limit)
{
    Window* top = top_level_of(&window);
    if (!top)
        return nullptr;
    // The bitmap is made on demand, and must exist before its pointer goes to the surface DC.
    if (!top->bitmap)
        fit_bitmap(*top);
    gdi::Region clip = visible_region(window, !whole_window);
    POINT origin = window_origin_in_top_level(window);
    if (!whole_window) {
        origin.x += window.client.left;
        origin.y += window.client.top;
    }
    if (limit) {
        gdi::Region allowed = *limit;
        // The copy is moved to top-level coordinates to match clip; the caller's region stays
        // unchanged.
        allowed.offset(origin.x, origin.y);
        clip.intersect(allowed);
    }
    HDC hdc = gdi::CreateSurfaceDC(top->bitmap.get(), origin, clip);
    if (!hdc)
        return nullptr;
    // Damage is added before the record takes clip by move; close_dc adds the same area again from
    // that record.
    top->damage.add(clip);
    dcs().push_back({ hdc, window.hwnd, top->hwnd, std::move(clip) });
    return hdc;
}

// A null top_level marks the screen DC, which damages the whole screen; a top-level handle that no
// longer resolves damages nothing. An unknown DC is left alone and gives false.
bool close_dc(HDC hdc)
{
    auto& records = dcs();
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (it->hdc != hdc)
            continue;
        // Drawing may have happened at any time while the DC was out.
        if (Window* top = window_from_handle(it->top_level))
            top->damage.add(it->clip);
        else if (!it->top_level)
            damage_screen(screen_bitmap().bounds());
        DeleteDC(hdc);
        records.erase(it);
        return true;
    }
    return false;
}

// Records name the top-level window, so this also deletes DCs opened for its descendants. A later
// ReleaseDC finds no record and returns 0 instead of deleting twice.
void drop_dcs_of(HWND top_level)
{
    std::erase_if(dcs(), [top_level](const DcRecord& r) {
        if (r.top_level != top_level)
            return false;
        DeleteDC(r.hdc);
        return true;
    });
}

}

using namespace user;

HDC GetDC(HWND hwnd)
{
    if (!hwnd) {
        // The screen DC: for measuring, and for drawing that the next composition covers.
        gdi::Bitmap& screen = screen_bitmap();
        HDC hdc = gdi::CreateSurfaceDC(&screen, { 0, 0 }, gdi::Region(screen.bounds()));
        if (hdc)
            dcs().push_back({ hdc, nullptr, nullptr, gdi::Region(screen.bounds()) });
        return hdc;
    }
    Window* w = window_from_handle(hwnd);
    return w ? open_dc(*w, false, nullptr) : nullptr;
}

HDC GetWindowDC(HWND hwnd)
{
    if (!hwnd)
        return GetDC(nullptr);
    Window* w = window_from_handle(hwnd);
    return w ? open_dc(*w, true, nullptr) : nullptr;
}

int ReleaseDC(HWND, HDC hdc) { return close_dc(hdc) ? 1 : 0; }

HWND WindowFromDC(HDC hdc)
{
    // The screen DC is recorded with a null window, so it answers null like an unknown DC.
    for (const auto& r : dcs())
        if (r.hdc == hdc)
            return window_from_handle(r.hwnd) ? r.hwnd : nullptr;
    return nullptr;
}
