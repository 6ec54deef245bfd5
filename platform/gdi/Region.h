// gdi::Region: a set of pixels kept as non-overlapping rectangles (right and bottom
// exclusive). Used for clipping and by the window system for update regions.
#pragma once

#include "base/windef.h"

#include <vector>

namespace gdi {

class Region {
public:
    Region() = default;
    explicit Region(const RECT& rect);

    void add(const RECT& rect);
    void add(const Region& other);
    void intersect(const RECT& rect);
    void intersect(const Region& other);
    void subtract(const RECT& rect);
    void subtract(const Region& other);
    void offset(int dx, int dy);
    void clear() { m_rects.clear(); }

    // The smallest rectangle holding every pixel; empty (all zero) for an empty region.
    RECT bounds() const;
    bool is_empty() const { return m_rects.empty(); }
    bool contains(POINT point) const;
    bool intersects(const RECT& rect) const;
    bool is_rect() const { return m_rects.size() == 1; }
    const std::vector<RECT>& rects() const { return m_rects; }
    long long area() const;

    // Same set of pixels, however the rectangles are cut.
    bool operator==(const Region& other) const;

private:
    std::vector<RECT> m_rects;
};

// The Region behind an HRGN, or null for a bad handle.
Region* RegionFromHandle(HRGN hrgn);

}
