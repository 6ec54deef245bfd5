// The state behind an HDC and the pixel operations every primitive goes through:
// coordinate mapping (logical -> device -> target), the effective clip, and fills
// and pixel writes with the binary raster operation applied.
#pragma once

#include "gdi/Region.h"
#include "gdi/internal/GdiObjects.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace gdi {

class RasterFont;

class DeviceContext {
public:
    struct State {
        HPEN pen = nullptr;
        HBRUSH brush = nullptr;
        HFONT font = nullptr;
        HBITMAP bitmap = nullptr;
        COLORREF text_color = RGB(0, 0, 0);
        COLORREF bk_color = RGB(255, 255, 255);
        int bk_mode = OPAQUE;
        int rop2 = R2_COPYPEN;
        UINT text_align = TA_LEFT | TA_TOP;
        POINT viewport_org { 0, 0 };
        POINT brush_org { 0, 0 };
        POINT position { 0, 0 };
        // Where the current figure's pen style pattern stands (LineTo runs it on).
        long long style_position = 0;
        // The DC's own clip region in device coordinates; none means unclipped.
        std::optional<Region> clip;
    };

    // A surface DC draws into a window's bitmap; a memory DC into its selected bitmap
    // (a 1x1 stock bitmap at first, as on Windows).
    DeviceContext(Bitmap* target, POINT origin, const Region& surface_clip);
    static std::unique_ptr<DeviceContext> memory_dc();
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    bool is_memory() const { return m_memory; }
    State& state() { return m_state; }
    const State& state() const { return m_state; }

    // ---- Objects
    HGDIOBJ select(HGDIOBJ object);
    Pen& pen() const;
    Brush& brush() const;
    Font& font() const;
    RasterFont* raster_font() const;

    // ---- Saved states
    int save();
    bool restore(int saved);

    // ---- Geometry
    void set_surface(Bitmap* target, POINT origin, const Region& clip);
    void set_surface_clip(const Region& clip);
    void set_surface_origin(POINT origin);
    POINT surface_origin() const { return m_origin; }
    bool has_target() const { return m_target; }
    // The target, for reading or writing its pixels directly: anything a fill holds back on
    // it is stored first, all of it or the part that `area` (target coordinates) meets.
    Bitmap* target() const;
    Bitmap* target_for(const RECT& area) const;
    // Logical to target coordinates, saturating.
    POINT to_target(POINT logical) const;
    RECT to_target(const RECT& logical) const;
    POINT to_device(POINT logical) const;
    RECT to_device(const RECT& logical) const;
    // The pixels drawing may touch, in target coordinates; rebuilt when anything changes.
    const Region& clip() const;
    void clip_changed() { m_clip_valid = false; }
    // The DC's own clip before it first narrows: the surface clip in device coordinates.
    Region device_visible() const;

    // While on, the first copy fill of the target is held back (HeldFill.h); a memory DC
    // never holds one.
    void hold_fills(bool on) { m_hold_fills = on && !m_memory; }

    // ---- Pixels (target coordinates, clipped)
    void fill(const RECT& target_rect, COLORREF color, int rop2 = R2_COPYPEN);
    void fill(const RECT& target_rect, COLORREF color, int rop2, const RECT& extra_clip);
    void plot(int x, int y, COLORREF color, int rop2);
    void xor_pixel(int x, int y, COLORREF color);
    bool visible(int x, int y) const;

private:
    void hold(HGDIOBJ object);
    void release(HGDIOBJ object);
    void hold_state(const State& s);
    void release_state(const State& s);
    void apply_bitmap();

    Bitmap* m_target = nullptr;
    POINT m_origin { 0, 0 };
    Region m_surface_clip;
    bool m_memory = false;
    bool m_hold_fills = false;
    State m_state;
    std::vector<State> m_saved;

    mutable Region m_clip;
    mutable bool m_clip_valid = false;
    mutable int m_clip_width = -1;
    mutable int m_clip_height = -1;
};

DeviceContext* dc(HDC hdc) noexcept;
HDC add_dc(std::unique_ptr<DeviceContext> context);

// IntersectRect for the pixel loops, inlined: true when `a` and `b` share pixels.
inline bool overlap(const RECT& a, const RECT& b, RECT& out)
{
    out = { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
    return out.left < out.right && out.top < out.bottom;
}

// Stores `value` in a rectangle of pixels, `first` its top-left one, rows `stride` apart.
void store_pixels(uint32_t* first, size_t stride, int width, int height, uint32_t value);

// Binary raster operation of a pen or brush colour onto a pixel.
uint32_t apply_rop2(int rop2, uint32_t pen, uint32_t dest);

}
