// The scroll-bar functions of Win32 over per-window values. A bar whose range fits in its
// page is taken away (its style bit cleared and the frame recalculated), or only disabled
// with SIF_DISABLENOSCROLL, and comes back when the range outgrows the page again.
#include "user/internal/ScrollBar.h"

#include "user/internal/State.h"

#include <algorithm>
#include <array>
#include <initializer_list>

using namespace user;

namespace {

// SB_HORZ (0) and SB_VERT (1) double as indexes into the window's two-element array, so a bar
// number must pass this test before it is used as one.
bool is_standard_bar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

// Zero means "no such bar", which ShowScrollBar and EnableScrollBar use to reject a bad argument.
DWORD style_bits(int bar)
{
    switch (bar) {
    case SB_HORZ:
        return WS_HSCROLL;
    case SB_VERT:
        return WS_VSCROLL;
    case SB_BOTH:
        return WS_HSCROLL | WS_VSCROLL;
    default:
        return 0;
    }
}

// Looks without creating, so the getters allocate nothing. The bar number is not checked here;
// callers must have done so.
ScrollBarValues* find_values(HWND hwnd, int bar)
{
    Window* w = window_from_handle(hwnd);
    return w && w->scroll_bars ? &(*w->scroll_bars)[size_t(bar)] : nullptr;
}

// Shows or hides bars by their style bits; the frame is recalculated only on a change.
void set_shown(HWND hwnd, int bar, bool shown)
{
    DWORD style = DWORD(GetWindowLongPtr(hwnd, GWL_STYLE));
    DWORD wanted = shown ? style | style_bits(bar) : style & ~style_bits(bar);
    if (wanted == style)
        return;
    SetWindowLongPtr(hwnd, GWL_STYLE, LONG_PTR(wanted));
    // New style bits alone do not move the client area; SWP_FRAMECHANGED makes the window
    // recalculate it, and the other flags keep place, size, order and activation.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
        SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Brings page and then position into range. The page goes first because max_pos() depends on it:
// with 0 to 100, page 10 and position 95, max_pos() is 91 and the position becomes 91. Needs min
// <= max, which std::clamp also requires.
void normalise(ScrollBarValues& values)
{
    // 64 bits, because the full int range holds 2^32 positions.
    int64_t range = int64_t(values.max) - values.min + 1;
    values.page = UINT(std::min<int64_t>(values.page, range));
    values.pos = std::clamp(values.pos, values.min, values.max_pos());
}

// The arrow state is written before set_shown, whose frame change can re-enter SetScrollInfo;
// values is not touched after that call.
void update_visibility(HWND hwnd, int bar, ScrollBarValues& values, bool disable_no_scroll)
{
    if (values.fits()) {
        if (disable_no_scroll)
            values.disabled = ESB_DISABLE_BOTH;
        // The flag is also the answer: a bar with nothing to scroll stays shown only if it may be
        // disabled instead.
        set_shown(hwnd, bar, disable_no_scroll);
        return;
    }
    if (disable_no_scroll)
        values.disabled = ESB_ENABLE_BOTH;
    set_shown(hwnd, bar, true);
}

}

namespace user {

// Creates the values of both bars on first use; null means a bar other than the two standard ones
// or no such window. The pointer leads into storage the window owns, so fetch it again after
// sending messages, which may destroy the window.
ScrollBarValues* scroll_bar_values(HWND hwnd, int bar)
{
    Window* w = is_standard_bar(bar) ? window_from_handle(hwnd) : nullptr;
    if (!w)
        return nullptr;
    if (!w->scroll_bars)
        w->scroll_bars = std::make_unique<std::array<ScrollBarValues, 2>>();
    return &(*w->scroll_bars)[size_t(bar)];
}

// Every pointer handed out by scroll_bar_values for this window dangles after this.
void DestroyWindowScrollBars(HWND hwnd)
{
    if (Window* w = window_from_handle(hwnd))
        w->scroll_bars.reset();
}

}

// Returns the position after clamping, which may differ from the one asked for.
int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw)
{
    if (!lpsi || lpsi->cbSize != sizeof(SCROLLINFO))
        return 0;
    ScrollBarValues* values = scroll_bar_values(hwnd, nBar);
    if (!values)
        return 0;
    if (lpsi->fMask & SIF_RANGE) {
        values->min = lpsi->nMin;
        // A maximum below the minimum is raised to it, so 10 to 5 becomes 10 to 10 and normalise
        // can rely on the order.
        values->max = std::max(lpsi->nMin, lpsi->nMax);
    }
    if (lpsi->fMask & SIF_PAGE)
        values->page = lpsi->nPage;
    if (lpsi->fMask & SIF_POS)
        values->pos = lpsi->nPos;
    // Runs once all fields are in, so a new position is judged by the range and page of the same
    // call, not the old ones.
    normalise(*values);
    // Copied now, since the values may be changed or freed during the calls below.
    int pos = values->pos;
    // Showing or hiding the bar changes the frame, and WM_SIZE may come back here.
    if (lpsi->fMask & (SIF_RANGE | SIF_PAGE))
        update_visibility(hwnd, nBar, *values, lpsi->fMask & SIF_DISABLENOSCROLL);
    if (redraw)
        redraw_scroll_bar(hwnd, nBar);
    return pos;
}

BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi)
{
    if (!lpsi || lpsi->cbSize != sizeof(SCROLLINFO) || !is_standard_bar(nBar) || !IsWindow(hwnd))
        return FALSE;
    // As on Windows, a window that never had this bar has nothing to report.
    const ScrollBarValues* values = find_values(hwnd, nBar);
    if (!values && !(GetWindowLongPtr(hwnd, GWL_STYLE) & style_bits(nBar)))
        return FALSE;
    // Stands in for a bar that has its style bit but no stored values yet.
    ScrollBarValues defaults;
    if (!values)
        values = &defaults;
    if (lpsi->fMask & SIF_RANGE) {
        lpsi->nMin = values->min;
        lpsi->nMax = values->max;
    }
    if (lpsi->fMask & SIF_PAGE)
        lpsi->nPage = values->page;
    if (lpsi->fMask & SIF_POS)
        lpsi->nPos = values->pos;
    // Outside a thumb drag the track position is simply the position.
    if (lpsi->fMask & SIF_TRACKPOS)
        lpsi->nTrackPos = values->tracking ? values->track_pos : values->pos;
    // A mask that asks for none of the fields counts as failure.
    return (lpsi->fMask & SIF_ALL) != 0;
}

// Returns the position before the call. The new one is clamped, but the bar is neither shown nor
// hidden, as range and page stay the same.
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw)
{
    ScrollBarValues* values = scroll_bar_values(hWnd, nBar);
    if (!values)
        return 0;
    int previous = values->pos;
    values->pos = nPos;
    normalise(*values);
    if (bRedraw)
        redraw_scroll_bar(hWnd, nBar);
    return previous;
}

int GetScrollPos(HWND hWnd, int nBar)
{
    if (!is_standard_bar(nBar) || !IsWindow(hWnd))
        return 0;
    const ScrollBarValues* values = find_values(hWnd, nBar);
    return values ? values->pos : 0;
}

BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    // Checked here because SetScrollInfo returns a position, and its 0 on failure could also be a
    // valid one.
    if (!scroll_bar_values(hWnd, nBar))
        return FALSE;
    SCROLLINFO info { sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0 };
    SetScrollInfo(hWnd, nBar, &info, bRedraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos)
{
    if (!lpMinPos || !lpMaxPos || !is_standard_bar(nBar) || !IsWindow(hWnd))
        return FALSE;
    // A window without the bar reports 0 to 0, as Windows does.
    const ScrollBarValues* values = find_values(hWnd, nBar);
    ScrollBarValues defaults;
    if (!values) {
        // With the style bit set, the default range is reported unchanged.
        if (!(GetWindowLongPtr(hWnd, GWL_STYLE) & style_bits(nBar)))
            defaults.max = 0;
        values = &defaults;
    }
    *lpMinPos = values->min;
    *lpMaxPos = values->max;
    return TRUE;
}

BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow)
{
    if (!style_bits(wBar) || !IsWindow(hWnd))
        return FALSE;
    // SB_BOTH changes both bits in one step, so the frame is recalculated once. Range, page and
    // position are untouched.
    set_shown(hWnd, wBar, bShow);
    return TRUE;
}

BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows)
{
    if (!style_bits(int(wSBflags)) || !IsWindow(hWnd))
        return FALSE;
    bool changed = false;
    for (int bar : { SB_HORZ, SB_VERT }) {
        // Comparing style bits lets SB_BOTH match each bar in turn.
        if (!(style_bits(int(wSBflags)) & style_bits(bar)))
            continue;
        ScrollBarValues* values = scroll_bar_values(hWnd, bar);
        UINT wanted = wArrows & ESB_DISABLE_BOTH;
        changed |= values->disabled != wanted;
        values->disabled = wanted;
        redraw_scroll_bar(hWnd, bar);
    }
    // As on Windows, FALSE when the arrows already were in that state.
    return changed;
}
