// Regions as lists of disjoint rectangles. Sections: the rectangle list; rectangle
// arithmetic; Region; HRGN.
#include "gdi/Region.h"

#include "base/HandleTable.h"
#include "base/Rect.h"
#include "gdi/internal/GdiObjects.h"
#include "gdi/internal/State.h"

#include <algorithm>

namespace gdi {

// ---- The rectangle list

RectList& RectList::operator=(const RectList& other)
{
    // Clearing first would lose the contents if a list were assigned to itself.
    if (this != &other) {
        clear();
        append(other.begin(), other.end());
    }
    return *this;
}

RectList& RectList::operator=(RectList&& other) noexcept
{
    if (this != &other) {
        clear();
        take(other);
    }
    return *this;
}

// The range must not lie in this list, because grow can release the block it points into.
void RectList::append(const RECT* first, const RECT* last)
{
    size_t count = size_t(last - first);
    if (m_size + count > m_capacity)
        grow(m_size + count);
    std::copy(first, last, m_data + m_size);
    m_size += count;
}

void RectList::erase(size_t index)
{
    // Shifts the tail down one place and keeps the order, which coalesce relies on when it adjusts
    // its index.
    std::copy(m_data + index + 1, m_data + m_size, m_data + index);
    --m_size;
}

void RectList::grow(size_t at_least)
{
    // Doubling keeps repeated appends cheap, while a large request wins over it: from capacity 8,
    // a need of 9 gives 16 and a need of 20 gives 20.
    size_t capacity = std::max(at_least, m_capacity * 2);
    auto heap = std::make_unique<RECT[]>(capacity);
    // The copy comes before m_heap is replaced, since m_data may point into the old block, which
    // that assignment frees.
    std::copy(m_data, m_data + m_size, heap.get());
    m_heap = std::move(heap);
    m_data = m_heap.get();
    m_capacity = capacity;
}

// A list on the heap hands its block over; one in place is copied.
void RectList::take(RectList& other)
{
    if (other.m_heap) {
        m_heap = std::move(other.m_heap);
        m_data = m_heap.get();
        m_capacity = other.m_capacity;
        m_size = other.m_size;
        // The source goes back to its inline storage, so it stays a usable empty list.
        other.m_data = other.m_inline;
        other.m_capacity = k_inline;
    } else {
        append(other.begin(), other.end());
    }
    other.m_size = 0;
}

// ---- Rectangle arithmetic

namespace {

// Right and bottom are exclusive. Inverted rectangles count as empty too, which is how
// intersection reports that two rectangles do not meet.
bool empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT intersection(const RECT& a, const RECT& b)
{
    return { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
}

// Appends the parts of `from` outside `cut`: a band above, one below, and the pieces
// left and right of the cut in between.
void append_difference(const RECT& from, const RECT& cut, RectList& out)
{
    // Cutting {3, 4, 6, 8} out of {0, 0, 10, 10} gives {0, 0, 10, 4} above, {0, 8, 10, 10} below,
    // {0, 4, 3, 8} left and {6, 4, 10, 8} right: 88 pixels, the 100 less the 12 cut out. The
    // pieces never overlap each other.
    RECT overlap = intersection(from, cut);
    if (empty(overlap)) {
        out.push_back(from);
        return;
    }
    if (from.top < overlap.top)
        out.push_back({ from.left, from.top, from.right, overlap.top });
    if (overlap.bottom < from.bottom)
        out.push_back({ from.left, overlap.bottom, from.right, from.bottom });
    if (from.left < overlap.left)
        out.push_back({ from.left, overlap.top, overlap.left, overlap.bottom });
    if (overlap.right < from.right)
        out.push_back({ overlap.right, overlap.top, from.right, overlap.bottom });
}

// Grows a to cover b when the two together form an exact rectangle, as {0, 0, 10, 5} and {0, 5,
// 10, 9} form {0, 0, 10, 9}. On true, b is redundant and the caller has to erase it.
bool merge(RECT& a, const RECT& b)
{
    if (a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top)) {
        a.top = std::min(a.top, b.top);
        a.bottom = std::max(a.bottom, b.bottom);
        return true;
    }
    if (a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left)) {
        a.left = std::min(a.left, b.left);
        a.right = std::max(a.right, b.right);
        return true;
    }
    return false;
}

// Joins rectangles that share a whole edge, so that repeated unions of rows or
// columns stay a handful of rectangles. Only rectangles from `first` on are new;
// older ones were joined already, so only pairs with a new one are tried.
void coalesce(RectList& rects, size_t first = 0)
{
    for (size_t i = first; i < rects.size(); ++i) {
        for (size_t j = 0; j < rects.size();) {
            if (j == i || !merge(rects[i], rects[j])) {
                ++j;
                continue;
            }
            rects.erase(j);
            // Erasing an earlier entry moves the grown rectangle down one place, so i follows it.
            // Each join removes an entry, so the restarts come to an end.
            if (j < i)
                --i;
            j = 0; // the grown rectangle may now join one already passed
        }
    }
}

}

// ---- Region

Region::Region(const RECT& rect)
{
    if (!empty(rect))
        m_rects.push_back(rect);
}

// Keeps the list disjoint by adding only what the existing rectangles do not cover. With {0, 0,
// 10, 10} present, adding {5, 0, 15, 10} leaves the piece {10, 0, 15, 10}, which coalesce joins
// into {0, 0, 15, 10}.
void Region::add(const RECT& rect)
{
    if (empty(rect))
        return;
    RectList pieces;
    pieces.push_back(rect);
    for (const RECT& existing : m_rects) {
        RectList rest;
        for (const RECT& piece : pieces)
            append_difference(piece, existing, rest);
        pieces = std::move(rest);
        // Nothing is left over, so the region already covers the rectangle and stays as it is.
        if (pieces.empty())
            return;
    }
    size_t first = m_rects.size();
    m_rects.append(pieces.begin(), pieces.end());
    coalesce(m_rects, first);
}

void Region::add(const Region& other)
{
    for (const RECT& r : other.m_rects)
        add(r);
}

// Narrowing by one rectangle keeps the rectangles disjoint and in place.
void Region::intersect(const RECT& rect)
{
    for (RECT& r : m_rects)
        r = intersection(r, rect);
    m_rects.erase_if(empty);
    // Clipping can make neighbours match: {0, 0, 10, 5} and {0, 5, 20, 10} cut to {0, 0, 10, 10}
    // become one rectangle. Any entry may have changed, so all pairs are tried.
    coalesce(m_rects);
}

void Region::intersect(const Region& other)
{
    if (other.m_rects.size() == 1) {
        intersect(other.m_rects[0]);
        return;
    }
    // Both lists are disjoint, so the pairwise overlaps are disjoint as well. An empty other
    // leaves nothing.
    RectList out;
    for (const RECT& a : m_rects)
        for (const RECT& b : other.m_rects) {
            RECT overlap = intersection(a, b);
            if (!empty(overlap))
                out.push_back(overlap);
        }
    m_rects = std::move(out);
    coalesce(m_rects);
}

void Region::subtract(const RECT& rect)
{
    if (empty(rect))
        return;
    // Built in a separate list because one rectangle can turn into as many as four.
    RectList out;
    for (const RECT& r : m_rects)
        append_difference(r, rect, out);
    m_rects = std::move(out);
    coalesce(m_rects);
}

void Region::subtract(const Region& other)
{
    for (const RECT& r : other.m_rects)
        subtract(r);
}

void Region::offset(int dx, int dy)
{
    for (RECT& r : m_rects)
        OffsetRect(&r, dx, dy);
    // Saturation at the coordinate limits can flatten a rectangle.
    m_rects.erase_if(empty);
}

RECT Region::bounds() const
{
    if (m_rects.empty())
        return { 0, 0, 0, 0 };
    // Starts from a real rectangle; starting from zeros would stretch the box to the origin.
    RECT b = m_rects[0];
    for (const RECT& r : m_rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::contains(POINT point) const
{
    return std::any_of(
        m_rects.begin(), m_rects.end(), [&](const RECT& r) { return PtInRect(&r, point); });
}

bool Region::intersects(const RECT& rect) const
{
    return std::any_of(m_rects.begin(), m_rects.end(),
        [&](const RECT& r) { return !empty(intersection(r, rect)); });
}

long long Region::area() const
{
    // Disjoint rectangles count no pixel twice. The 1LL factors widen before subtracting, as a
    // width across the full coordinate range overflows 32 bits.
    long long total = 0;
    for (const RECT& r : m_rects)
        total += (1LL * r.right - r.left) * (1LL * r.bottom - r.top);
    return total;
}

// The same area can be cut into different rectangles or listed in another order, so the lists are
// not compared; two regions are equal when neither has anything outside the other.
bool Region::operator==(const Region& other) const
{
    Region a = *this;
    a.subtract(other);
    Region b = other;
    b.subtract(*this);
    return a.is_empty() && b.is_empty();
}

// ---- HRGN

namespace {

base::HandleTable<RegionObject>& regions() { return state().regions; }

uintptr_t raw(HRGN h) { return reinterpret_cast<uintptr_t>(h); }

int region_type(const Region& r)
{
    return r.is_empty() ? NULLREGION : r.is_rect() ? SIMPLEREGION : COMPLEXREGION;
}

}

// The object stays owned by the handle table, so the pointer must not be kept past the deletion of
// the handle.
Region* RegionFromHandle(HRGN hrgn)
{
    RegionObject* object = regions().get(raw(hrgn));
    return object ? &object->region : nullptr;
}

BOOL delete_region(HRGN hrgn) { return regions().remove(raw(hrgn)) != nullptr; }

}

using namespace gdi;

HRGN CreateRectRgn(int x1, int y1, int x2, int y2)
{
    // Corners may come in any order. Equal coordinates give an empty region, still with a handle
    // of its own.
    RECT r { std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2) };
    auto object = std::make_unique<RegionObject>();
    object->region = Region(r);
    return reinterpret_cast<HRGN>(regions().add(std::move(object)));
}

HRGN CreateRectRgnIndirect(const RECT* lprect)
{
    return lprect ? CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom)
                  : nullptr;
}

// Replaces the contents in place, so the handle and pointers to the region stay valid.
BOOL SetRectRgn(HRGN hrgn, int left, int top, int right, int bottom)
{
    Region* region = RegionFromHandle(hrgn);
    if (!region)
        return FALSE;
    *region = Region(RECT { std::min(left, right), std::min(top, bottom), std::max(left, right),
        std::max(top, bottom) });
    return TRUE;
}

int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode)
{
    Region* dst = RegionFromHandle(hrgnDst);
    Region* src1 = RegionFromHandle(hrgnSrc1);
    Region* src2 = RegionFromHandle(hrgnSrc2);
    // RGN_COPY ignores the second source, so a bad handle there is accepted for that mode only.
    if (!dst || !src1 || (iMode != RGN_COPY && !src2))
        return ERROR;
    // Working on a copy lets the destination also be one of the sources, and leaves it unchanged
    // when the mode is unknown.
    Region result = *src1;
    switch (iMode) {
    case RGN_AND:
        result.intersect(*src2);
        break;
    case RGN_OR:
        result.add(*src2);
        break;
    case RGN_DIFF:
        result.subtract(*src2);
        break;
    case RGN_XOR: {
        // Each source loses the other's area before the two are joined: {0, 0, 10, 10} and {5, 0,
        // 15, 10} give {0, 0, 5, 10} and {10, 0, 15, 10}.
        Region other = *src2;
        other.subtract(*src1);
        result.subtract(*src2);
        result.add(other);
        break;
    }
    case RGN_COPY:
        break;
    default:
        return ERROR;
    }
    *dst = std::move(result);
    return region_type(*dst);
}

int OffsetRgn(HRGN hrgn, int x, int y)
{
    Region* region = RegionFromHandle(hrgn);
    if (!region)
        return ERROR;
    // The type is taken after the move, since saturation can drop rectangles.
    region->offset(x, y);
    return region_type(*region);
}

int GetRgnBox(HRGN hrgn, LPRECT lprc)
{
    Region* region = RegionFromHandle(hrgn);
    if (!region || !lprc)
        return ERROR;
    *lprc = region->bounds();
    // An empty region is no error: the box is all zeros and the result NULLREGION.
    return region_type(*region);
}

BOOL PtInRegion(HRGN hrgn, int x, int y)
{
    Region* region = RegionFromHandle(hrgn);
    return region && region->contains({ x, y });
}

BOOL RectInRegion(HRGN hrgn, const RECT* lprect)
{
    Region* region = RegionFromHandle(hrgn);
    return region && lprect && region->intersects(*lprect);
}

BOOL EqualRgn(HRGN hrgn1, HRGN hrgn2)
{
    Region* a = RegionFromHandle(hrgn1);
    Region* b = RegionFromHandle(hrgn2);
    // A bad handle compares as unequal, even to itself, while two empty regions are equal.
    return a && b && *a == *b;
}
