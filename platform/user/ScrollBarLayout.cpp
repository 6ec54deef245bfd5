// Scroll-bar geometry as classic Windows lays it out: two square arrow buttons (halved
// when the bar is too short for both), a thumb as long as the page is of the range, never
// shorter than 8 pixels, and no thumb when there is nothing to scroll or no room for it.
#include "user/internal/ScrollBarLayout.h"

#include "user/winuser.h"

#include <algorithm>
#include <cstdint>

namespace user {

namespace {
constexpr int kMinThumb = 8;
}

// The last position at which the page still ends at max: 0 to 100 with page 10 gives 100 - 9 = 91,
// and page 0 gives 100. It never falls below min, however large the page.
int ScrollBarValues::max_pos() const
{
    int64_t last = int64_t(max) - std::max<int64_t>(int64_t(page) - 1, 0);
    return int(std::max<int64_t>(min, last));
}

// For 0 to 100, page 101 fits but page 100 does not, as it leaves positions 0 and 1.
bool ScrollBarValues::fits() const { return max <= min || int64_t(page) > int64_t(max) - min; }

// Lengths and offsets run along the bar from its top or left end. For example, 200 pixels with
// 17-pixel arrows leave a track of 166; page 10 of 0 to 99 gives a thumb of 16 and a travel of
// 150, so position 45 of 90 puts the thumb at 17 + 75 = 92.
ScrollBarLayout::ScrollBarLayout(const RECT& bar, bool vertical, const ScrollBarValues& values)
    : m_bar(bar)
    , m_vertical(vertical)
    , m_min(values.min)
    , m_max_pos(values.max_pos())
{
    m_length = std::max<int>(0, vertical ? bar.bottom - bar.top : bar.right - bar.left);
    m_arrow = std::min(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), m_length / 2);
    int track = m_length - 2 * m_arrow;
    bool all_disabled = (values.disabled & ESB_DISABLE_BOTH) == ESB_DISABLE_BOTH;
    if (all_disabled || values.fits())
        return;
    int64_t range = int64_t(values.max) - values.min + 1;
    // The product is taken in 64 bits, as track times page can exceed an int. Page 0 means no
    // proportion is known, so the system's thumb size is used.
    int thumb = values.page ? std::max(int(int64_t(track) * values.page / range), kMinThumb)
                            : GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    if (thumb >= track)
        return;
    // During a drag the thumb shows track_pos, which normalise does not clamp when the range
    // changes.
    int value = std::clamp(values.tracking ? values.track_pos : values.pos, m_min, m_max_pos);
    int travel = track - thumb;
    // The guard keeps a zero divisor from MulDiv, which would return -1.
    int offset = m_max_pos > m_min ? MulDiv(travel, value - m_min, m_max_pos - m_min) : 0;
    m_thumb_start = m_arrow + offset;
    m_thumb_length = thumb;
}

// Covers from up to but not including to, across the bar's full width. An empty stretch, such as
// the page area before a thumb at its start, gives an empty rectangle.
RECT ScrollBarLayout::span(int from, int to) const
{
    if (to <= from)
        return {};
    if (m_vertical)
        return { m_bar.left, m_bar.top + from, m_bar.right, m_bar.top + to };
    return { m_bar.left + from, m_bar.top, m_bar.left + to, m_bar.bottom };
}

RECT ScrollBarLayout::track_rect() const { return span(m_arrow, m_length - m_arrow); }

RECT ScrollBarLayout::part_rect(ScrollBarPart part) const
{
    int thumb_end = m_thumb_start + m_thumb_length;
    switch (part) {
    case ScrollBarPart::LineUp:
        return span(0, m_arrow);
    case ScrollBarPart::LineDown:
        return span(m_length - m_arrow, m_length);
    case ScrollBarPart::PageUp:
        return has_thumb() ? span(m_arrow, m_thumb_start) : RECT {};
    case ScrollBarPart::Thumb:
        return has_thumb() ? span(m_thumb_start, thumb_end) : RECT {};
    case ScrollBarPart::PageDown:
        return has_thumb() ? span(thumb_end, m_length - m_arrow) : RECT {};
    case ScrollBarPart::None:
        break;
    }
    return {};
}

// Not limited to the bar: a drag may give values before its start or past its end, which
// position_for_thumb_at clamps.
int ScrollBarLayout::along(POINT point) const
{
    return m_vertical ? point.y - m_bar.top : point.x - m_bar.left;
}

// Tests run from the ends inwards, so each later one needs to check only one edge. Without a thumb
// the track hits nothing, but the arrows still do.
ScrollBarPart ScrollBarLayout::hit_test(POINT point) const
{
    if (!PtInRect(&m_bar, point))
        return ScrollBarPart::None;
    int at = along(point);
    if (at < m_arrow)
        return ScrollBarPart::LineUp;
    if (at >= m_length - m_arrow)
        return ScrollBarPart::LineDown;
    if (!has_thumb())
        return ScrollBarPart::None;
    if (at < m_thumb_start)
        return ScrollBarPart::PageUp;
    if (at < m_thumb_start + m_thumb_length)
        return ScrollBarPart::Thumb;
    return ScrollBarPart::PageDown;
}

// The inverse of the constructor's offset: in its example a thumb start of 92 is offset 75, and 75
// * 90 / 150 gives position 45 again.
int ScrollBarLayout::position_for_thumb_at(int start) const
{
    int travel = m_length - 2 * m_arrow - m_thumb_length;
    if (!has_thumb() || travel <= 0)
        return m_min;
    int offset = std::clamp(start - m_arrow, 0, travel);
    return m_min + MulDiv(offset, m_max_pos - m_min, travel);
}

}
