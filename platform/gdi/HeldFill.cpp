// The held erase: taking a fill to hold, narrowing its bands as fills cover them, and storing
// what is left when anything else meets it.
#include "gdi/internal/HeldFill.h"

#include "gdi/internal/DeviceContext.h"
#include "gdi/internal/State.h"

#include <algorithm>

namespace gdi {

HeldFill& held_fill() { return state().held_fill; }

void HeldFill::hold(const DeviceContext& holder, Bitmap& bitmap, const RECT& area, uint32_t pixel)
{
    m_holder = &holder;
    m_bitmap = &bitmap;
    m_pixel = pixel;
    m_bands[0] = { area.top, area.bottom, area.left, area.right };
    m_count = 1;
    m_bounds = area;
}

// Each band the area meets is split at the area's top and bottom; the lines in between
// are narrowed where a copy fill covers a span's end, and stored otherwise. With no room
// to split, everything is stored.
void HeldFill::rework(const RECT& area, bool covered)
{
    for (size_t i = 0; i < m_count; ++i) {
        Band band = m_bands[i];
        int top = std::max<int>(band.top, area.top);
        int bottom = std::min<int>(band.bottom, area.bottom);
        if (top >= bottom || area.right <= band.left || area.left >= band.right)
            continue;
        if (m_count + 2 > k_bands) {
            store_all();
            return;
        }
        if (bottom < band.bottom) {
            insert(i + 1, { bottom, band.bottom, band.left, band.right });
            m_bands[i].bottom = bottom;
        }
        if (band.top < top) {
            insert(i, { band.top, top, band.left, band.right });
            m_bands[++i].top = top;
        }
        Band& met = m_bands[i];
        if (covered && area.left <= met.left) {
            met.left = std::min<int>(area.right, met.right);
        } else if (covered && area.right >= met.right) {
            met.right = area.left;
        } else {
            store_band(met);
            met.right = met.left;
        }
    }
    settle();
}

void HeldFill::store_all()
{
    if (!m_holder)
        return;
    for (size_t i = 0; i < m_count; ++i)
        store_band(m_bands[i]);
    m_count = 0;
    m_holder = nullptr;
}

void HeldFill::insert(size_t at, const Band& band)
{
    std::copy_backward(
        m_bands.begin() + at, m_bands.begin() + m_count, m_bands.begin() + m_count + 1);
    m_bands[at] = band;
    ++m_count;
}

// Drops the emptied bands, joins neighbours of one span (a column the fills leave, row
// after row) and bounds the rest; with none left there is nothing to hold.
void HeldFill::settle()
{
    size_t kept = 0;
    for (size_t i = 0; i < m_count; ++i) {
        const Band& band = m_bands[i];
        if (band.left >= band.right)
            continue;
        Band* last = kept ? &m_bands[kept - 1] : nullptr;
        if (last && last->bottom == band.top && last->left == band.left
            && last->right == band.right)
            last->bottom = band.bottom;
        else
            m_bands[kept++] = band;
    }
    m_count = kept;
    if (!m_count) {
        m_holder = nullptr;
        return;
    }
    m_bounds = { m_bands[0].left, m_bands[0].top, m_bands[0].right, m_bands[m_count - 1].bottom };
    for (size_t i = 1; i < m_count; ++i) {
        m_bounds.left = std::min<LONG>(m_bounds.left, m_bands[i].left);
        m_bounds.right = std::max<LONG>(m_bounds.right, m_bands[i].right);
    }
}

// A bitmap assigned anew in place keeps its object, so lines are stored only where the
// bitmap still has them.
void HeldFill::store_band(const Band& band)
{
    int left = std::max(band.left, 0);
    int right = std::min(band.right, m_bitmap->width);
    int top = std::max(band.top, 0);
    int bottom = std::min(band.bottom, m_bitmap->height);
    if (left < right && top < bottom)
        store_pixels(m_bitmap->row(top) + left, size_t(m_bitmap->width), right - left, bottom - top,
            m_pixel);
}

}
