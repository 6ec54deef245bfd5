// DC state and pixel access. Sections: the handle table and raster operations; life;
// objects; saved states; geometry; pixels.
#include "gdi/internal/DeviceContext.h"

#include "gdi/internal/HeldFill.h"

#include "base/Rect.h"
#include "gdi/internal/RasterFont.h"
#include "gdi/internal/State.h"

#include <algorithm>
#include <limits>

namespace gdi {

namespace {

uintptr_t raw(const void* h) { return reinterpret_cast<uintptr_t>(h); }

base::HandleTable<DeviceContext>& contexts() noexcept { return state().contexts; }

// Far beyond any bitmap, yet small enough that offsets cannot overflow.
constexpr LONG k_far = 1 << 29;

// Callers add in 64 bits first, so even an extreme sum lands within 2^29 of zero: 2147483647 + 10
// becomes 536870912. The difference of two such values is at most 2^30 and still fits a LONG.
LONG clamp_coord(long long v) { return static_cast<LONG>(std::clamp<long long>(v, -k_far, k_far)); }

}

// A rectangle of one colour is the commonest store of all. Each row is stored in aligned
// 32-byte blocks, the widest the processor writes at full speed (AVX2 where it has them,
// chosen when the program is loaded; two 16-byte stores otherwise), with one unaligned
// block at either end overlapping them; unaligned blocks throughout would take a third
// longer, and a loop of one store per turn runs at half speed or full speed depending on
// where the linker happens to place it. The rows are walked inside, so a narrow rectangle
// pays the call once and not per row.
using Block = uint32_t __attribute__((vector_size(32), may_alias));
using UnalignedBlock = uint32_t __attribute__((vector_size(32), aligned(4), may_alias));
constexpr int k_block = sizeof(Block) / sizeof(uint32_t);

#if defined(__x86_64__) && defined(__linux__)
[[gnu::target_clones("avx2", "default")]]
#endif
void store_pixels(uint32_t* first, size_t stride, int width, int height, uint32_t value)
{
    // Subtracting a zero vector spreads the one value across all eight lanes.
    Block block = value - Block {};
    for (int y = 0; y < height; ++y, first += stride) {
        uint32_t* end = first + width;
        // A row shorter than eight pixels cannot take even one block store without writing beyond
        // its end.
        if (width < k_block) {
            for (uint32_t* p = first; p < end; ++p)
                *p = value;
            continue;
        }
        *reinterpret_cast<UnalignedBlock*>(first) = block;
        // The first block boundary after `first`, at most 32 bytes on, so the unaligned store has
        // covered everything before it. For 20 pixels at 0x1004 that is 0x1020: the stores start
        // at 0x1004, 0x1020 and, for the last eight pixels, 0x1034.
        auto* aligned = reinterpret_cast<Block*>(
            (reinterpret_cast<uintptr_t>(first) + sizeof(Block)) & ~(sizeof(Block) - 1));
        // This address need not be aligned, so it only bounds the loop; the closing store goes
        // through UnalignedBlock.
        auto* last = reinterpret_cast<Block*>(end - k_block);
#pragma GCC unroll 4
        for (; aligned < last; ++aligned)
            *aligned = block;
        *reinterpret_cast<UnalignedBlock*>(end - k_block) = block;
    }
}

DeviceContext* dc(HDC hdc) noexcept { return contexts().get(raw(hdc)); }

HDC add_dc(std::unique_ptr<DeviceContext> context)
{
    return reinterpret_cast<HDC>(contexts().add(std::move(context)));
}

DWORD dc_object_type(HDC hdc)
{
    DeviceContext* context = dc(hdc);
    return !context ? 0 : context->is_memory() ? OBJ_MEMDC : OBJ_DC;
}

// A complement sets the top byte, so the mask brings results back to 0x00BBGGRR: R2_NOTCOPYPEN
// turns pen 0x000000FF into 0x00FFFF00. R2_COPYPEN has no case of its own and takes the default.
uint32_t apply_rop2(int rop2, uint32_t pen, uint32_t dest)
{
    constexpr uint32_t mask = 0x00FFFFFF;
    switch (rop2) {
    case R2_BLACK:
        return 0;
    case R2_NOTMERGEPEN:
        return ~(dest | pen) & mask;
    case R2_MASKNOTPEN:
        return dest & ~pen & mask;
    case R2_NOTCOPYPEN:
        return ~pen & mask;
    case R2_MASKPENNOT:
        return pen & ~dest & mask;
    case R2_NOT:
        return ~dest & mask;
    case R2_XORPEN:
        return (dest ^ pen) & mask;
    case R2_NOTMASKPEN:
        return ~(dest & pen) & mask;
    case R2_MASKPEN:
        return dest & pen & mask;
    case R2_NOTXORPEN:
        return ~(dest ^ pen) & mask;
    case R2_NOP:
        return dest;
    case R2_MERGENOTPEN:
        return (dest | ~pen) & mask;
    case R2_MERGEPENNOT:
        return (pen | ~dest) & mask;
    case R2_MERGEPEN:
        return (dest | pen) & mask;
    case R2_WHITE:
        return mask;
    default:
        return pen & mask;
    }
}

// ---- Life

DeviceContext::DeviceContext(Bitmap* target, POINT origin, const Region& surface_clip)
    : m_target(target)
    , m_origin(origin)
    , m_surface_clip(surface_clip)
{
    m_state.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    m_state.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    m_state.font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    hold_state(m_state);
}

std::unique_ptr<DeviceContext> DeviceContext::memory_dc()
{
    auto context = std::make_unique<DeviceContext>(nullptr, POINT { 0, 0 }, Region());
    context->m_memory = true;
    context->m_state.bitmap = stock_bitmap();
    // The constructor counted its holds before the bitmap was set, so the stock bitmap needs its
    // own hold here to balance the later release.
    context->hold(context->m_state.bitmap);
    context->apply_bitmap();
    return context;
}

DeviceContext::~DeviceContext()
{
    // The held fill was given this DC and its bitmap, so it is written out while the DC still
    // exists.
    if (held_fill().holder() == this)
        held_fill().store_all();
    release_state(m_state);
    for (const State& s : m_saved)
        release_state(s);
}

// Each hold needs one matching release: select() reads the count to tell whether a bitmap is in
// use. Handles without a header are passed over.
void DeviceContext::hold(HGDIOBJ object)
{
    if (ObjectHeader* header = object_header(object))
        ++header->holders;
}

void DeviceContext::release(HGDIOBJ object)
{
    if (ObjectHeader* header = object_header(object))
        --header->holders;
}

void DeviceContext::hold_state(const State& s)
{
    for (HGDIOBJ object : { HGDIOBJ(s.pen), HGDIOBJ(s.brush), HGDIOBJ(s.font), HGDIOBJ(s.bitmap) })
        hold(object);
}

void DeviceContext::release_state(const State& s)
{
    for (HGDIOBJ object : { HGDIOBJ(s.pen), HGDIOBJ(s.brush), HGDIOBJ(s.font), HGDIOBJ(s.bitmap) })
        release(object);
}

void DeviceContext::apply_bitmap()
{
    // A fill held by this DC belongs to the old bitmap, so it is written before m_target changes.
    if (held_fill().holder() == this)
        held_fill().store_all();
    Bitmap* bitmap = BitmapFromHandle(m_state.bitmap);
    m_target = bitmap;
    m_origin = { 0, 0 };
    m_surface_clip = bitmap ? Region(bitmap->bounds()) : Region();
    clip_changed();
}

// ---- Objects

HGDIOBJ DeviceContext::select(HGDIOBJ object)
{
    // The new object is held before the old one is released, so selecting the current object again
    // never takes its count to zero in between. When the handle does not resolve, `valid` is null
    // and the slot is left alone.
    auto swap_in = [&](auto& slot, auto* valid) -> HGDIOBJ {
        using Handle = std::remove_reference_t<decltype(slot)>;
        if (!valid)
            return nullptr;
        Handle previous = slot;
        hold(object);
        slot = static_cast<Handle>(object);
        release(previous);
        return previous;
    };
    switch (handle_kind(object)) {
    case KindPen:
        return swap_in(m_state.pen, gdi::pen(static_cast<HPEN>(object)));
    case KindBrush:
        return swap_in(m_state.brush, gdi::brush(static_cast<HBRUSH>(object)));
    case KindFont:
        return swap_in(m_state.font, gdi::font(static_cast<HFONT>(object)));
    case KindBitmap: {
        // As on Windows, a bitmap goes only into a memory DC, and only into one at a time.
        BitmapObject* bitmap = bitmap_object(static_cast<HBITMAP>(object));
        // The holder count includes saved states, so a bitmap that only a saved state still holds
        // is refused too. Selecting the current bitmap again passes, and a stock bitmap may be in
        // several DCs.
        if (!m_memory || !bitmap
            || (bitmap->holders > 0 && !bitmap->stock && object != m_state.bitmap))
            return nullptr;
        HGDIOBJ previous = swap_in(m_state.bitmap, bitmap);
        apply_bitmap();
        return previous;
    }
    }
    return nullptr;
}

// A held object cannot be deleted, so the selected ones always resolve.
Pen& DeviceContext::pen() const { return *gdi::pen(m_state.pen); }
Brush& DeviceContext::brush() const { return *gdi::brush(m_state.brush); }
Font& DeviceContext::font() const { return *gdi::font(m_state.font); }

RasterFont* DeviceContext::raster_font() const { return font().realize(); }

// ---- Saved states

int DeviceContext::save()
{
    // The copy in m_saved counts as a second holder, so its objects stay held after others are
    // selected. The returned number is the new depth, counted from 1.
    hold_state(m_state);
    m_saved.push_back(m_state);
    return static_cast<int>(m_saved.size());
}

// A positive number restores that saved state (dropping the later ones); a negative
// one counts back from the most recent.
bool DeviceContext::restore(int saved)
{
    int count = static_cast<int>(m_saved.size());
    // With three states saved, -1 gives level 3 and -3 gives level 1, while -4 gives 0 and is
    // refused.
    int level = saved < 0 ? count + saved + 1 : saved;
    if (saved == 0 || level < 1 || level > count)
        return false;
    HBITMAP previous_bitmap = m_state.bitmap;
    release_state(m_state);
    // The saved state's holds move over with it, so none are added here, and the loop from `level`
    // releases only the later states. The resize then drops the moved-from entry along with them.
    m_state = std::move(m_saved[level - 1]);
    for (int i = level; i < count; ++i)
        release_state(m_saved[i]);
    m_saved.resize(level - 1);
    // Applying a bitmap resets the target, origin and surface clip, which is needed only when the
    // bitmap differs. The clip is still marked as changed below, since the restored state may
    // carry another one.
    if (m_memory && m_state.bitmap != previous_bitmap)
        apply_bitmap();
    clip_changed();
    return true;
}

// ---- Geometry

void DeviceContext::set_surface(Bitmap* target, POINT origin, const Region& clip)
{
    if (held_fill().holder() == this)
        held_fill().store_all();
    m_target = target;
    m_origin = origin;
    m_surface_clip = clip;
    clip_changed();
}

void DeviceContext::set_surface_clip(const Region& clip)
{
    m_surface_clip = clip;
    clip_changed();
}

void DeviceContext::set_surface_origin(POINT origin)
{
    m_origin = origin;
    clip_changed();
}

POINT DeviceContext::to_device(POINT logical) const
{
    return { clamp_coord(1LL * logical.x + m_state.viewport_org.x),
        clamp_coord(1LL * logical.y + m_state.viewport_org.y) };
}

RECT DeviceContext::to_device(const RECT& logical) const
{
    POINT a = to_device(POINT { logical.left, logical.top });
    POINT b = to_device(POINT { logical.right, logical.bottom });
    return { a.x, a.y, b.x, b.y };
}

POINT DeviceContext::to_target(POINT logical) const
{
    POINT d = to_device(logical);
    return { clamp_coord(1LL * d.x + m_origin.x), clamp_coord(1LL * d.y + m_origin.y) };
}

RECT DeviceContext::to_target(const RECT& logical) const
{
    POINT a = to_target(POINT { logical.left, logical.top });
    POINT b = to_target(POINT { logical.right, logical.bottom });
    return { a.x, a.y, b.x, b.y };
}

// The surface clip is in target coordinates; taking the origin off gives device coordinates, in
// which the DC's own clip is kept.
Region DeviceContext::device_visible() const
{
    Region visible = m_surface_clip;
    visible.offset(-m_origin.x, -m_origin.y);
    return visible;
}

const Region& DeviceContext::clip() const
{
    int width = m_target ? m_target->width : 0;
    int height = m_target ? m_target->height : 0;
    // The size is part of the check because the bitmap is reached by pointer and could change size
    // without this DC being told. With no target the size is 0 x 0 and the clip is empty.
    if (m_clip_valid && width == m_clip_width && height == m_clip_height)
        return m_clip;
    m_clip = m_surface_clip;
    m_clip.intersect(RECT { 0, 0, width, height });
    if (m_state.clip) {
        // Only a copy is shifted to target coordinates; the state's clip has to stay in device
        // coordinates.
        Region own = *m_state.clip;
        own.offset(m_origin.x, m_origin.y);
        m_clip.intersect(own);
    }
    m_clip_valid = true;
    m_clip_width = width;
    m_clip_height = height;
    return m_clip;
}

// ---- Pixels

Bitmap* DeviceContext::target() const
{
    // The caller may touch any pixel through this pointer, so everything held is written out
    // first; target_for is for callers that can name the area they need.
    if (held_fill().holds(m_target))
        held_fill().store_all();
    return m_target;
}

Bitmap* DeviceContext::target_for(const RECT& area) const
{
    held_fill().store(m_target, area);
    return m_target;
}

void DeviceContext::fill(const RECT& target_rect, COLORREF color, int rop2)
{
    fill(target_rect, color, rop2, RECT { -k_far, -k_far, k_far, k_far });
}

void DeviceContext::fill(const RECT& target_rect, COLORREF color, int rop2, const RECT& extra_clip)
{
    if (!m_target || rop2 == R2_NOP)
        return;
    RECT area;
    if (!overlap(target_rect, extra_clip, area))
        return;
    uint32_t pixel = color & 0x00FFFFFF;
    HeldFill& held = held_fill();
    for (const RECT& c : clip().rects()) {
        RECT part;
        if (!overlap(area, c, part))
            continue;
        int width = part.right - part.left;
        if (rop2 == R2_COPYPEN) {
            // A plain copy is put off only when this DC allows it and no fill is held already, by
            // this or another DC; otherwise the pixels are stored at once.
            if (m_hold_fills && !held.holder()) {
                held.hold(*this, *m_target, part, pixel);
                continue;
            }
            // A copy never reads the old pixels, unlike the operations below, which need a held
            // fill stored in the bitmap before they combine with it.
            held.cover(m_target, part);
            store_pixels(m_target->row(part.top) + part.left, size_t(m_target->width), width,
                part.bottom - part.top, pixel);
            continue;
        }
        held.store(m_target, part);
        for (int y = part.top; y < part.bottom; ++y) {
            uint32_t* row = m_target->row(y) + part.left;
            for (int x = 0; x < width; ++x)
                row[x] = apply_rop2(rop2, pixel, row[x]);
        }
    }
}

bool DeviceContext::visible(int x, int y) const { return m_target && clip().contains({ x, y }); }

void DeviceContext::plot(int x, int y, COLORREF color, int rop2)
{
    if (visible(x, y)) {
        // The clip lies inside the bitmap, so a visible point needs no further bounds check. Any
        // fill held over this one pixel is stored first because the operation may read it.
        held_fill().store(m_target, RECT { x, y, x + 1, y + 1 });
        uint32_t& p = m_target->row(y)[x];
        p = apply_rop2(rop2, color & 0x00FFFFFF, p);
    }
}

void DeviceContext::xor_pixel(int x, int y, COLORREF color) { plot(x, y, color, R2_XORPEN); }

}

BOOL DeleteDC(HDC hdc)
{
    return gdi::contexts().remove(reinterpret_cast<uintptr_t>(hdc)) != nullptr;
}
