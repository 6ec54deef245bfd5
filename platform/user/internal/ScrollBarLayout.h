// Where the parts of a standard scroll bar lie for given values: arrows, track, thumb,
// and the position a dragged thumb stands for. Coordinates are those of the bar rectangle.
#pragma once

#include "base/windef.h"

namespace user {

enum class ScrollBarPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

// The values of one standard scroll bar, as SetScrollInfo leaves them.
struct ScrollBarValues {
    // A window's standard bars start with the range 0 to 100, as on Windows.
    int min = 0;
    int max = 100;
    UINT page = 0;
    int pos = 0;
    UINT disabled = 0; // ESB_DISABLE_LTUP / ESB_DISABLE_RTDN
    // While the thumb is dragged it is drawn at `track_pos`.
    bool tracking = false;
    int track_pos = 0;
    // The part drawn pressed while the mouse holds it.
    ScrollBarPart pressed = ScrollBarPart::None;

    // The largest position the bar can take: the range less a page.
    int max_pos() const;
    // True when the range does not need a bar: it fits in one page.
    bool fits() const;
};

class ScrollBarLayout {
public:
    ScrollBarLayout(const RECT& bar, bool vertical, const ScrollBarValues& values);

    bool vertical() const { return m_vertical; }
    bool has_thumb() const { return m_thumb_length > 0; }
    // The part's rectangle; empty for a part that is not there.
    RECT part_rect(ScrollBarPart part) const;
    // Between the arrows, thumb or not.
    RECT track_rect() const;
    ScrollBarPart hit_test(POINT point) const;

    // Distance along the bar from its start.
    int along(POINT point) const;
    int thumb_start() const { return m_thumb_start; }
    // The position a thumb whose leading edge is dragged to `start` stands for.
    int position_for_thumb_at(int start) const;

private:
    RECT span(int from, int to) const;

    RECT m_bar;
    bool m_vertical;
    int m_length;
    int m_arrow;
    int m_thumb_start = 0;
    int m_thumb_length = 0;
    int m_min;
    int m_max_pos;
};

}
