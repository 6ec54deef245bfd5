// The DC entry points. Sections: surfaces; memory DCs and bitmaps; objects; attributes;
// saved states; clipping.
#include "gdi/Surface.h"
#include "gdi/internal/DeviceContext.h"
#include "gdi/internal/HeldFill.h"

#include <algorithm>
#include <utility>

using namespace gdi;

namespace {

// Runs f on the DC, or gives `fail` for a bad handle.
template <typename R, typename F> R with_dc(HDC hdc, R fail, F&& f)
{
    // R is deduced from `fail` alone, so callers cast it: a bare nullptr would make R nullptr_t
    // instead of a pointer type.
    DeviceContext* context = dc(hdc);
    return context ? f(*context) : fail;
}

int clip_type(DeviceContext& context)
{
    // This is the effective clip, surface and bitmap limits included, so a DC with no clip of its
    // own can still report NULLREGION or COMPLEXREGION.
    const Region& clip = context.clip();
    return clip.is_empty() ? NULLREGION : clip.is_rect() ? SIMPLEREGION : COMPLEXREGION;
}

// Sorts the corners so that callers may give them in any order: (30, 5, 10, 20) becomes { 10, 5,
// 30, 20 }.
RECT ordered(int left, int top, int right, int bottom)
{
    return { std::min(left, right), std::min(top, bottom), std::max(left, right),
        std::max(top, bottom) };
}

}

// ---- Surfaces

namespace gdi {

// The DC keeps the target as a plain pointer and does not own it, so the bitmap has to stay alive
// while the DC points at it.
HDC CreateSurfaceDC(Bitmap* target, POINT origin, const Region& clip)
{
    if (!target)
        return nullptr;
    return add_dc(std::make_unique<DeviceContext>(target, origin, clip));
}

BOOL SetSurfaceClip(HDC hdc, const Region& clip)
{
    return with_dc(hdc, FALSE, [&](DeviceContext& c) {
        c.set_surface_clip(clip);
        return TRUE;
    });
}

// The DC's own clip is kept relative to this origin, so moving the origin moves that clip over the
// bitmap, while the surface clip stays where it is.
BOOL SetSurfaceOrigin(HDC hdc, POINT origin)
{
    return with_dc(hdc, FALSE, [&](DeviceContext& c) {
        c.set_surface_origin(origin);
        return TRUE;
    });
}

POINT SurfaceOrigin(HDC hdc)
{
    return with_dc(hdc, POINT { 0, 0 }, [](DeviceContext& c) { return c.surface_origin(); });
}

// target() first writes out any fill still held for this bitmap, so the caller gets finished
// pixels.
Bitmap* SurfaceBitmap(HDC hdc)
{
    return with_dc(hdc, static_cast<Bitmap*>(nullptr), [](DeviceContext& c) { return c.target(); });
}

BOOL HoldEraseFill(HDC hdc, bool hold)
{
    return with_dc(hdc, FALSE, [&](DeviceContext& c) {
        c.hold_fills(hold);
        return TRUE;
    });
}

void StoreHeldFills() { held_fill().store_all(); }

bool IsDC(HDC hdc) { return dc(hdc) != nullptr; }

}

// ---- Memory DCs and bitmaps

HDC CreateCompatibleDC(HDC hdc)
{
    // Null is accepted, but a handle that names no DC is refused. The given DC is only checked;
    // nothing is copied from it.
    if (hdc && !dc(hdc))
        return nullptr;
    return add_dc(DeviceContext::memory_dc());
}

// The product is taken in 64 bits, since 65536 x 65536 would wrap to 0 in 32 and pass the limit.
// The limit is 2^26 pixels, 256 MB at four bytes each: 8192 x 8192 just fits.
HBITMAP CreateCompatibleBitmap(HDC hdc, int cx, int cy)
{
    // A generous limit keeps a bad size from exhausting memory.
    if (!dc(hdc) || cx < 0 || cy < 0 || 1LL * cx * cy > (1LL << 26))
        return nullptr;
    // A size with a zero side gives the shared stock bitmap, and no new object is made.
    if (cx == 0 || cy == 0)
        return stock_bitmap();
    return CreateBitmapHandle(Bitmap(cx, cy, RGB(0, 0, 0)));
}

// ---- Objects

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h)
{
    DeviceContext* context = dc(hdc);
    if (!context)
        return nullptr;
    // A region is not kept as a selected object: it is copied into the clip, and the result is the
    // region type cast to a handle, not a previous object to select back.
    if (handle_kind(h) == KindRegion) {
        int type = SelectClipRgn(hdc, static_cast<HRGN>(h));
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(type));
    }
    return context->select(h);
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type)
{
    return with_dc(hdc, static_cast<HGDIOBJ>(nullptr), [&](DeviceContext& c) -> HGDIOBJ {
        switch (type) {
        case OBJ_PEN:
            return c.state().pen;
        case OBJ_BRUSH:
            return c.state().brush;
        case OBJ_FONT:
            return c.state().font;
        case OBJ_BITMAP:
            return c.state().bitmap;
        }
        return nullptr;
    });
}

// ---- Attributes

int GetDeviceCaps(HDC hdc, int index)
{
    return with_dc(hdc, 0, [&](DeviceContext& c) {
        Bitmap* target = c.target();
        switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        case HORZRES:
            return target ? target->width : 0;
        case VERTRES:
            return target ? target->height : 0;
        }
        return 0;
    });
}

// The top byte is dropped, so a colour set here cannot be mistaken for CLR_INVALID, the result for
// a bad handle: 0x02FF0000 is kept as 0x00FF0000.
COLORREF SetTextColor(HDC hdc, COLORREF color)
{
    return with_dc(hdc, COLORREF(CLR_INVALID),
        [&](DeviceContext& c) { return std::exchange(c.state().text_color, color & 0x00FFFFFF); });
}

COLORREF GetTextColor(HDC hdc)
{
    return with_dc(
        hdc, COLORREF(CLR_INVALID), [](DeviceContext& c) { return c.state().text_color; });
}

COLORREF SetBkColor(HDC hdc, COLORREF color)
{
    return with_dc(hdc, COLORREF(CLR_INVALID),
        [&](DeviceContext& c) { return std::exchange(c.state().bk_color, color & 0x00FFFFFF); });
}

COLORREF GetBkColor(HDC hdc)
{
    return with_dc(hdc, COLORREF(CLR_INVALID), [](DeviceContext& c) { return c.state().bk_color; });
}

int SetBkMode(HDC hdc, int mode) noexcept
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return with_dc(
        hdc, 0, [&](DeviceContext& c) { return std::exchange(c.state().bk_mode, mode); });
}

int GetBkMode(HDC hdc)
{
    return with_dc(hdc, 0, [](DeviceContext& c) { return c.state().bk_mode; });
}

int SetROP2(HDC hdc, int rop2)
{
    // Keeps out codes that apply_rop2 would otherwise treat as a plain copy in its default case.
    if (rop2 < R2_BLACK || rop2 > R2_WHITE)
        return 0;
    return with_dc(hdc, 0, [&](DeviceContext& c) { return std::exchange(c.state().rop2, rop2); });
}

int GetROP2(HDC hdc)
{
    return with_dc(hdc, 0, [](DeviceContext& c) { return c.state().rop2; });
}

UINT SetTextAlign(HDC hdc, UINT align)
{
    // Failure is all ones because 0 is a valid alignment (left and top).
    return with_dc(hdc, UINT(0xFFFFFFFF),
        [&](DeviceContext& c) { return std::exchange(c.state().text_align, align); });
}

UINT GetTextAlign(HDC hdc)
{
    return with_dc(hdc, UINT(0xFFFFFFFF), [](DeviceContext& c) { return c.state().text_align; });
}

namespace {

// The member pointer picks which point of the state to swap. The old value goes out before the new
// one is stored, and `previous` may be null.
BOOL exchange_point(HDC hdc, POINT DeviceContext::State::*member, POINT value, LPPOINT previous)
{
    return with_dc(hdc, FALSE, [&](DeviceContext& c) {
        POINT& slot = c.state().*member;
        if (previous)
            *previous = slot;
        slot = value;
        c.clip_changed();
        return TRUE;
    });
}

BOOL read_point(HDC hdc, POINT DeviceContext::State::*member, LPPOINT out)
{
    if (!out)
        return FALSE;
    return with_dc(hdc, FALSE, [&](DeviceContext& c) {
        *out = c.state().*member;
        return TRUE;
    });
}

}

BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return exchange_point(hdc, &DeviceContext::State::viewport_org, { x, y }, lppt);
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    return exchange_point(hdc, &DeviceContext::State::brush_org, { x, y }, lppt);
}

BOOL GetBrushOrgEx(HDC hdc, LPPOINT lppt)
{
    return read_point(hdc, &DeviceContext::State::brush_org, lppt);
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT lppt)
{
    return read_point(hdc, &DeviceContext::State::position, lppt);
}

// ---- Saved states and deletion

int SaveDC(HDC hdc)
{
    return with_dc(hdc, 0, [](DeviceContext& c) { return c.save(); });
}

BOOL RestoreDC(HDC hdc, int nSavedDC)
{
    return with_dc(
        hdc, FALSE, [&](DeviceContext& c) { return c.restore(nSavedDC) ? TRUE : FALSE; });
}

// ---- Clipping

namespace {

// Narrows the DC's own clip, which starts out as everything the surface shows.
int change_clip(
    HDC hdc, int left, int top, int right, int bottom, void (Region::*change)(const RECT&))
{
    return with_dc(hdc, int(ERROR), [&](DeviceContext& c) {
        // The corners are sorted while still logical, then shifted: with the viewport origin at
        // (10, 0), (0, 0, 50, 50) becomes { 10, 0, 60, 50 }.
        RECT device = c.to_device(ordered(left, top, right, bottom));
        // The first change starts from a copy of what the surface shows, so ExcludeClipRect has
        // something to subtract from. After that the copy stands by itself, and a later, wider
        // surface clip does not widen it.
        Region& own = c.state().clip ? *c.state().clip : c.state().clip.emplace(c.device_visible());
        (own.*change)(device);
        c.clip_changed();
        return clip_type(c);
    });
}

}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return change_clip(hdc, left, top, right, bottom, &Region::intersect);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    return change_clip(hdc, left, top, right, bottom, &Region::subtract);
}

// A copy of the region (device coordinates) becomes the DC's clip; null removes it.
int SelectClipRgn(HDC hdc, HRGN hrgn)
{
    // Null asks for the clip to be removed, while a handle that does not resolve is an error and
    // leaves the clip as it was.
    Region* region = hrgn ? RegionFromHandle(hrgn) : nullptr;
    if (hrgn && !region)
        return ERROR;
    return with_dc(hdc, int(ERROR), [&](DeviceContext& c) {
        if (region)
            c.state().clip = *region;
        else
            c.state().clip.reset();
        c.clip_changed();
        return clip_type(c);
    });
}

int GetClipBox(HDC hdc, LPRECT lprect)
{
    if (!lprect)
        return ERROR;
    return with_dc(hdc, int(ERROR), [&](DeviceContext& c) {
        RECT box = c.clip().bounds();
        POINT org = c.state().viewport_org;
        POINT origin = c.surface_origin();
        // The clip is in target coordinates, so both the viewport origin and the surface origin
        // come off: left 120 with origins 10 and 100 gives 10. An empty box is not shifted.
        if (!c.clip().is_empty())
            OffsetRect(&box, -(org.x + origin.x), -(org.y + origin.y));
        *lprect = box;
        return clip_type(c);
    });
}

BOOL PtVisible(HDC hdc, int x, int y)
{
    return with_dc(hdc, FALSE, [&](DeviceContext& c) {
        POINT t = c.to_target(POINT { x, y });
        return c.visible(t.x, t.y) ? TRUE : FALSE;
    });
}

BOOL RectVisible(HDC hdc, const RECT* lprect)
{
    if (!lprect)
        return FALSE;
    return with_dc(hdc, FALSE, [&](DeviceContext& c) {
        RECT t = c.to_target(*lprect);
        return c.clip().intersects(t) ? TRUE : FALSE;
    });
}
