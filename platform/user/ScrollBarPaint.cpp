// Painting of standard scroll bars in the classic look: arrow buttons, the checkered
// track, a raised thumb, and the face-coloured box where two bars meet.
#include "user/ClassicLook.h"
#include "user/internal/ScrollBar.h"

#include <initializer_list>

namespace user {

namespace {

// LineUp is also the left arrow and LineDown the right one. Each has its own disable bit, so one
// may be greyed while the other works.
void paint_arrow(
    HDC dc, const ScrollBarLayout& layout, const ScrollBarValues& values, ScrollBarPart part)
{
    bool up = part == ScrollBarPart::LineUp;
    UINT state = layout.vertical() ? (up ? DFCS_SCROLLUP : DFCS_SCROLLDOWN)
                                   : (up ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT);
    if (values.pressed == part)
        state |= DFCS_PUSHED;
    if (values.disabled & (up ? ESB_DISABLE_LTUP : ESB_DISABLE_RTDN))
        state |= DFCS_INACTIVE;
    RECT rect = layout.part_rect(part);
    DrawFrameControl(dc, &rect, DFC_SCROLL, state);
}

void paint_bar(HDC dc, const RECT& bar, bool vertical, const ScrollBarValues& values)
{
    // Built from the same values as the mouse loop's layout, so what is drawn is also what is hit.
    ScrollBarLayout layout(bar, vertical, values);
    paint_arrow(dc, layout, values, ScrollBarPart::LineUp);
    paint_arrow(dc, layout, values, ScrollBarPart::LineDown);
    if (!layout.has_thumb()) {
        FillScrollTrack(dc, layout.track_rect(), false);
        return;
    }
    // The track is filled in two pieces around the thumb so that only the pressed page area is
    // drawn as pressed.
    for (ScrollBarPart page : { ScrollBarPart::PageUp, ScrollBarPart::PageDown })
        FillScrollTrack(dc, layout.part_rect(page), values.pressed == page);
    RECT thumb = layout.part_rect(ScrollBarPart::Thumb);
    // BF_MIDDLE fills the inside as well, so the thumb needs no separate background.
    DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

// The result tells whether the bar has a rectangle, not whether anything was drawn; rect may be
// used only when it is true.
bool paint_one(HWND hwnd, HDC dc, int bar, RECT* rect)
{
    if (!GetScrollBarRect(hwnd, bar, rect))
        return false;
    if (const ScrollBarValues* values = scroll_bar_values(hwnd, bar))
        paint_bar(dc, *rect, bar == SB_VERT, *values);
    return true;
}

}

void PaintScrollBars(HWND hwnd, HDC windowDC)
{
    RECT vertical, horizontal;
    bool has_vertical = paint_one(hwnd, windowDC, SB_VERT, &vertical);
    bool has_horizontal = paint_one(hwnd, windowDC, SB_HORZ, &horizontal);
    // The corner takes its columns from the vertical bar and its rows from the horizontal one, so
    // both rectangles must have been filled in.
    if (has_vertical && has_horizontal)
        FillSysColor(windowDC, { vertical.left, horizontal.top, vertical.right, horizontal.bottom },
            COLOR_3DFACE);
}

// Paints the bar at once instead of invalidating it, so a press or drag shows without waiting for
// a paint message.
void redraw_scroll_bar(HWND hwnd, int bar)
{
    if (!IsWindowVisible(hwnd))
        return;
    RECT rect;
    // A window DC, because standard bars lie outside the client area.
    if (HDC dc = GetWindowDC(hwnd)) {
        paint_one(hwnd, dc, bar, &rect);
        ReleaseDC(hwnd, dc);
    }
}

}
