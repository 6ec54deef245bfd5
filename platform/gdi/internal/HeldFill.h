// A window's erased background, held back until the paint that follows either covers it
// or needs it: most of it is then never stored at all, where erasing and painting would
// store every pixel twice. What is held is one rectangle of one colour on one bitmap, kept
// as a few bands of lines that share a span; a copy fill over a span's end shortens it,
// anything else that meets held pixels first stores the lines it meets, so every pixel
// ends as the erase and the paint in order would have left it. Internal to GDI.
#pragma once

#include "base/windef.h"
#include "gdi/Bitmap.h"

#include <array>
#include <cstdint>

namespace gdi {

class DeviceContext;

class HeldFill {
public:
    const DeviceContext* holder() const { return m_holder; }
    bool holds(const Bitmap* bitmap) const { return m_holder && m_bitmap == bitmap; }

    // Takes `area` of `bitmap` (inside it) to hold in `pixel` for `holder`, which must hold
    // nothing yet.
    void hold(const DeviceContext& holder, Bitmap& bitmap, const RECT& area, uint32_t pixel);
    // A copy fill is about to store `area` of `bitmap`: what it covers need not be stored,
    // and lines it would cut in two are stored first.
    void cover(const Bitmap* bitmap, const RECT& area)
    {
        if (meets(bitmap, area))
            rework(area, true);
    }
    // Something else is about to read or write `area` of `bitmap`: the lines it meets are
    // stored first.
    void store(const Bitmap* bitmap, const RECT& area)
    {
        if (meets(bitmap, area))
            rework(area, false);
    }
    // Stores everything held and lets go.
    void store_all();

private:
    // Lines [top, bottom) hold [left, right).
    struct Band {
        int top;
        int bottom;
        int left;
        int right;
    };
    static constexpr size_t k_bands = 8;

    bool meets(const Bitmap* bitmap, const RECT& area) const
    {
        return holds(bitmap) && area.top < m_bounds.bottom && area.bottom > m_bounds.top
            && area.left < m_bounds.right && area.right > m_bounds.left;
    }
    void rework(const RECT& area, bool covered);
    void store_band(const Band& band);
    void insert(size_t at, const Band& band);
    void settle();

    const DeviceContext* m_holder = nullptr;
    Bitmap* m_bitmap = nullptr;
    uint32_t m_pixel = 0;
    // Disjoint, top to bottom, none empty; and the rectangle around them.
    std::array<Band, k_bands> m_bands {};
    size_t m_count = 0;
    RECT m_bounds {};
};

HeldFill& held_fill();

}
