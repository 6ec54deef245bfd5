// Lines and rectangle outlines in the selected pen: solid, styled (dotted, dashed)
// and null pens, cosmetic or wide.
#include "gdi/internal/DeviceContext.h"

#include "base/Rect.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <span>

using namespace gdi;

namespace {

// Pixel run lengths of the styled pens, starting "on" at the first pixel of a figure.
std::span<const int> style_runs(int style)
{
    static constexpr std::array<int, 2> dot { 3, 3 };
    static constexpr std::array<int, 2> dash { 18, 6 };
    static constexpr std::array<int, 4> dash_dot { 9, 6, 3, 6 };
    static constexpr std::array<int, 6> dash_dot_dot { 9, 3, 3, 3, 3, 3 };
    switch (style) {
    case PS_DOT:
        return dot;
    case PS_DASH:
        return dash;
    case PS_DASHDOT:
        return dash_dot;
    case PS_DASHDOTDOT:
        return dash_dot_dot;
    }
    return {};
}

// Draws one pen figure. The style position runs on from segment to segment, which is
// how a Rectangle outline and consecutive LineTo calls continue their dots.
class PenStroke {
public:
    PenStroke(DeviceContext& context, long long style_position)
        : m_context(context)
        , m_pen(context.pen())
        , m_runs(style_runs(m_pen.style))
        , m_position(style_position)
    {
        for (int run : m_runs)
            m_period += run;
    }

    long long position() const { return m_position; }

    // From `from` up to but not including `to`, in target coordinates.
    void segment(POINT from, POINT to)
    {
        long long dx = 1LL * to.x - from.x;
        long long dy = 1LL * to.y - from.y;
        long long steps = std::max(std::llabs(dx), std::llabs(dy));
        if (steps == 0 || m_pen.style == PS_NULL)
            return;
        bool x_major = std::llabs(dx) >= std::llabs(dy);
        Walk walk { from, x_major, x_major ? dx : dy, x_major ? dy : dx, steps };
        if (m_pen.width <= 1)
            thin(walk,
                RECT { std::min(from.x, to.x), std::min(from.y, to.y),
                    base::saturate(std::max(from.x, to.x) + 1LL),
                    base::saturate(std::max(from.y, to.y) + 1LL) });
        else
            wide(walk);
        m_position += steps;
    }

private:
    static long long rounded(long long numerator, long long denominator)
    {
        long long magnitude = (std::llabs(numerator) * 2 + denominator) / (denominator * 2);
        return numerator < 0 ? -magnitude : magnitude;
    }

    // Where `position` falls in the dot pattern.
    long long phase_of(long long position) const { return m_period ? position % m_period : 0; }
    long long next_phase(long long phase) const { return phase + 1 >= m_period ? 0 : phase + 1; }

    bool on(long long phase) const
    {
        if (m_runs.empty())
            return true;
        long long at = phase;
        for (size_t i = 0; i < m_runs.size(); ++i) {
            if (at < m_runs[i])
                return i % 2 == 0;
            at -= m_runs[i];
        }
        return true;
    }

    // A segment's pixels: step i moves one pixel along the major axis and a rounded share
    // of the minor distance.
    struct Walk {
        POINT from;
        bool x_major;
        long long major_delta;
        long long minor_delta;
        long long steps;

        long long major_dir() const { return major_delta > 0 ? 1 : -1; }
        long long major_from() const { return x_major ? from.x : from.y; }
        long long minor_from() const { return x_major ? from.y : from.x; }
        long long minor_at(long long i) const
        {
            if (minor_delta == 0)
                return minor_from();
            return minor_from() + rounded(i * minor_delta, steps);
        }
        // The steps whose major coordinate lies in [lo, hi), so that only what can meet
        // the clip is walked, however far the line runs outside it.
        std::pair<long long, long long> steps_within(long long lo, long long hi) const
        {
            long long at = major_from();
            long long first = std::max(0LL, major_dir() > 0 ? lo - at : at - (hi - 1));
            long long last = std::min(steps, major_dir() > 0 ? hi - at : at - lo + 1);
            return { first, last };
        }
    };

    // The colour of the pixel at this phase of the pattern, or nothing where a gap stays
    // clear.
    std::optional<COLORREF> colour_at(long long phase) const
    {
        const DeviceContext::State& s = m_context.state();
        if (on(phase))
            return m_pen.color;
        if (s.bk_mode == OPAQUE)
            return s.bk_color; // As on Windows, an opaque DC fills a styled pen's gaps.
        return std::nullopt;
    }

    // The pixel value at every phase of the pattern, kGap where nothing is drawn: worked
    // out once per segment, so a pixel costs a table lookup. Colours have no top byte, so
    // kGap is no colour. The longest patterns (dash, dash-dot, dash-dot-dot) are 24 pixels.
    static constexpr uint32_t kGap = 0xFFFFFFFF;
    static constexpr int kMaxPeriod = 24;
    std::array<uint32_t, kMaxPeriod> pattern() const
    {
        std::array<uint32_t, kMaxPeriod> values {};
        for (int phase = 0; phase < std::max(m_period, 1); ++phase) {
            std::optional<COLORREF> colour = colour_at(phase);
            values[size_t(phase)] = colour ? *colour & 0x00FFFFFF : kGap;
        }
        return values;
    }

    // A one-pixel pen is clipped once per clip rectangle, not per pixel: each rectangle
    // gives the run of steps inside it along the major axis, and the minor coordinate is
    // checked against it alone. The rectangles do not overlap, so no pixel is hit twice.
    void thin(const Walk& walk, const RECT& bounds)
    {
        Bitmap* target = m_context.target_for(bounds);
        if (!target)
            return;
        int rop2 = m_context.state().rop2;
        std::array<uint32_t, kMaxPeriod> values = pattern();
        for (const RECT& c : m_context.clip().rects()) {
            long long minor_lo = walk.x_major ? c.top : c.left;
            long long minor_hi = walk.x_major ? c.bottom : c.right;
            auto [first, last] = walk.x_major ? walk.steps_within(c.left, c.right)
                                              : walk.steps_within(c.top, c.bottom);
            // The phase steps along with i, so no pixel divides for its place in the pattern.
            long long phase = phase_of(m_position + first);
            if (walk.minor_delta == 0) {
                if (walk.minor_from() >= minor_lo && walk.minor_from() < minor_hi)
                    straight(*target, walk, first, last, phase, values, rop2);
                continue;
            }
            for (long long i = first; i < last; ++i, phase = next_phase(phase)) {
                uint32_t value = values[size_t(phase)];
                long long minor = walk.minor_at(i);
                if (value == kGap || minor < minor_lo || minor >= minor_hi)
                    continue;
                long long major = walk.major_from() + i * walk.major_dir();
                int x = int(walk.x_major ? major : minor);
                int y = int(walk.x_major ? minor : major);
                uint32_t& p = target->row(y)[x];
                p = rop2 == R2_COPYPEN ? value : apply_rop2(rop2, value, p);
            }
        }
    }

    // Steps first..last of a horizontal or vertical line, already inside the clip: one
    // pixel address stepped along, as the grid lines and frames draw.
    void straight(Bitmap& target, const Walk& walk, long long first, long long last,
        long long phase, const std::array<uint32_t, kMaxPeriod>& values, int rop2)
    {
        if (first >= last)
            return;
        long long major = walk.major_from() + first * walk.major_dir();
        int x = int(walk.x_major ? major : walk.minor_from());
        int y = int(walk.x_major ? walk.minor_from() : major);
        uint32_t* pixels = target.row(0);
        ptrdiff_t at = ptrdiff_t(y) * target.width + x;
        ptrdiff_t step = (walk.x_major ? 1 : ptrdiff_t(target.width)) * walk.major_dir();
        for (long long i = first; i < last; ++i, at += step, phase = next_phase(phase)) {
            uint32_t value = values[size_t(phase)];
            if (value != kGap)
                pixels[at] = rop2 == R2_COPYPEN ? value : apply_rop2(rop2, value, pixels[at]);
        }
    }

    // A wide pen draws a square per step; the fill clips it.
    void wide(const Walk& walk)
    {
        RECT bounds = m_context.clip().bounds();
        long long reach = m_pen.width / 2 + 1;
        auto [first, last] = walk.x_major
            ? walk.steps_within(bounds.left - reach, bounds.right + reach)
            : walk.steps_within(bounds.top - reach, bounds.bottom + reach);
        long long half = m_pen.width / 2;
        int rop2 = m_context.state().rop2;
        for (long long i = first; i < last; ++i) {
            std::optional<COLORREF> colour = colour_at(phase_of(m_position + i));
            if (!colour)
                continue;
            long long major = walk.major_from() + i * walk.major_dir();
            long long minor = walk.minor_at(i);
            long long x = walk.x_major ? major : minor;
            long long y = walk.x_major ? minor : major;
            RECT square { LONG(x - half), LONG(y - half), LONG(x - half + m_pen.width),
                LONG(y - half + m_pen.width) };
            m_context.fill(square, *colour, rop2);
        }
    }

    DeviceContext& m_context;
    const Pen& m_pen;
    std::span<const int> m_runs;
    int m_period = 0;
    long long m_position;
};

}

// A new figure starts its dot pattern afresh.
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    DeviceContext* context = dc(hdc);
    if (!context)
        return FALSE;
    if (lppt)
        *lppt = context->state().position;
    context->state().position = { x, y };
    context->state().style_position = 0;
    return TRUE;
}

// As on Windows, LineTo leaves out its end point, so joined segments touch once.
BOOL LineTo(HDC hdc, int x, int y)
{
    DeviceContext* context = dc(hdc);
    if (!context)
        return FALSE;
    DeviceContext::State& s = context->state();
    PenStroke stroke(*context, s.style_position);
    stroke.segment(context->to_target(s.position), context->to_target(POINT { x, y }));
    s.position = { x, y };
    s.style_position = stroke.position();
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* apt, int cpt)
{
    DeviceContext* context = dc(hdc);
    if (!context || !apt || cpt < 2)
        return FALSE;
    PenStroke stroke(*context, 0);
    for (int i = 1; i < cpt; ++i)
        stroke.segment(context->to_target(apt[i - 1]), context->to_target(apt[i]));
    return TRUE;
}

// The outline runs along x = left and x = right - 1, y = top and y = bottom - 1,
// clockwise from the top-left corner; the brush fills the inside. Without a pen the
// filled figure is one pixel smaller each way, as on Windows. Reversed corners are
// put in order, as GDI does.
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    DeviceContext* context = dc(hdc);
    if (!context)
        return FALSE;
    RECT r = context->to_target(RECT { std::min(left, right), std::min(top, bottom),
        std::max(left, right), std::max(top, bottom) });
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return TRUE;
    const DeviceContext::State& s = context->state();
    bool has_pen = context->pen().style != PS_NULL;
    Brush& brush = context->brush();
    if (brush.style != BS_NULL) {
        RECT inside = has_pen ? RECT { r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 }
                              : RECT { r.left, r.top, r.right - 1, r.bottom - 1 };
        context->fill(inside, brush.current_color(), s.rop2);
    }
    if (!has_pen)
        return TRUE;
    PenStroke stroke(*context, 0);
    POINT tl { r.left, r.top }, tr { r.right - 1, r.top };
    POINT br { r.right - 1, r.bottom - 1 }, bl { r.left, r.bottom - 1 };
    if (r.right - r.left == 1 || r.bottom - r.top == 1) {
        // A one-pixel-thin figure is a single line over all of its pixels.
        POINT end = r.right - r.left == 1 ? POINT { r.left, r.bottom } : POINT { r.right, r.top };
        stroke.segment(tl, end);
        return TRUE;
    }
    stroke.segment(tl, tr);
    stroke.segment(tr, br);
    stroke.segment(br, bl);
    stroke.segment(bl, tl);
    return TRUE;
}
