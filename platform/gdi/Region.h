// gdi::Region: a set of pixels kept as non-overlapping rectangles (right and bottom
// exclusive). Used for clipping and by the window system for update regions.
#pragma once

#include "base/windef.h"

#include <cstddef>
#include <memory>
#include <span>

namespace gdi {

// A region's rectangles. Most regions are one rectangle or a few (a DC's clip, an update
// region, a cell), so the first four live in the object and a region is copied, narrowed
// and cut without an allocation; more go to the heap.
class RectList {
public:
    RectList() = default;
    RectList(const RectList& other) { append(other.begin(), other.end()); }
    RectList(RectList&& other) noexcept { take(other); }
    RectList& operator=(const RectList& other);
    RectList& operator=(RectList&& other) noexcept;
    ~RectList() = default;

    RECT* begin() { return m_data; }
    RECT* end() { return m_data + m_size; }
    const RECT* begin() const { return m_data; }
    const RECT* end() const { return m_data + m_size; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    RECT& operator[](size_t i) { return m_data[i]; }
    const RECT& operator[](size_t i) const { return m_data[i]; }

    void push_back(const RECT& rect)
    {
        if (m_size == m_capacity)
            grow(m_size + 1);
        m_data[m_size++] = rect;
    }
    void append(const RECT* first, const RECT* last);
    void erase(size_t index);
    template <typename Predicate> void erase_if(Predicate remove)
    {
        size_t kept = 0;
        for (size_t i = 0; i < m_size; ++i)
            if (!remove(m_data[i]))
                m_data[kept++] = m_data[i];
        m_size = kept;
    }
    void clear() { m_size = 0; }

private:
    static constexpr size_t k_inline = 4;

    void grow(size_t at_least);
    void take(RectList& other);

    RECT m_inline[k_inline];
    std::unique_ptr<RECT[]> m_heap;
    RECT* m_data = m_inline;
    size_t m_size = 0;
    size_t m_capacity = k_inline;
};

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
    std::span<const RECT> rects() const { return { m_rects.begin(), m_rects.size() }; }
    long long area() const;

    // Same set of pixels, however the rectangles are cut.
    bool operator==(const Region& other) const;

private:
    RectList m_rects;
};

// The Region behind an HRGN, or null for a bad handle.
Region* RegionFromHandle(HRGN hrgn);

}
