// The classic 3-D look: DrawEdge, DrawFrameControl and their shared pieces.
//
// Sections:
//   [pixels]   fills, checkerboards, one-colour glyph masks
//   [edges]    DrawEdge
//   [glyphs]   the pixel patterns of the classic glyphs
//   [buttons]  DFC_BUTTON: push button, check box, radio button
//   [scroll]   DFC_SCROLL: arrow buttons and the combo-box button
//   [caption]  DFC_CAPTION: close, minimise, maximise, restore, help
//   [menu]     DFC_MENU glyphs
//   [text]     embossed (disabled) text

#include "user/ClassicLook.h"

#include "gdi/Surface.h"
#include "gdi/wingdi.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace user {

namespace {

// ---- [pixels]

bool is_empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

void fill_color(HDC hdc, const RECT& rect, COLORREF color)
{
    if (is_empty(rect))
        return;
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
}

// Rows of a mask; `mark` picks which character of the rows is painted.
using Glyph = std::span<const char* const>;

int glyph_width(Glyph glyph) { return glyph.empty() ? 0 : int(std::strlen(glyph[0])); }
int glyph_height(Glyph glyph) { return int(glyph.size()); }

void draw_glyph(HDC hdc, Glyph glyph, int x, int y, COLORREF color, char mark = 'X')
{
    for (int row = 0; row < glyph_height(glyph); ++row)
        for (int col = 0; glyph[row][col]; ++col)
            if (glyph[row][col] == mark)
                SetPixel(hdc, x + col, y + row, color);
}

POINT centred(const RECT& rect, int width, int height)
{
    return { rect.left + (rect.right - rect.left - width) / 2,
        rect.top + (rect.bottom - rect.top - height) / 2 };
}

// The largest square centred in `rect`: check boxes and radio buttons keep their shape.
RECT centred_square(const RECT& rect)
{
    int side = std::min(rect.right - rect.left, rect.bottom - rect.top);
    POINT at = centred(rect, side, side);
    return { at.x, at.y, at.x + side, at.y + side };
}

// A glyph that is drawn greyed the way Windows does it: a 3DHILIGHT copy one pixel
// right and down under a 3DSHADOW one.
template <typename Draw> void draw_in_state(bool inactive, int active_color, Draw draw)
{
    if (inactive) {
        draw(1, GetSysColor(COLOR_3DHILIGHT));
        draw(0, GetSysColor(COLOR_3DSHADOW));
    } else {
        draw(0, GetSysColor(active_color));
    }
}

// ---- [edges]

struct EdgeColors {
    int top_left;
    int bottom_right;
};

// One ring of the edge; `outer` picks the outer ring's colours. With BF_SOFT the top-left
// colours of the two rings trade places, which gives push buttons their white outer line.
EdgeColors ring_colors(bool outer, bool raised, UINT flags)
{
    if (flags & BF_MONO)
        return outer ? EdgeColors { COLOR_WINDOWFRAME, COLOR_WINDOWFRAME }
                     : EdgeColors { COLOR_WINDOW, COLOR_WINDOW };
    if (flags & BF_FLAT)
        return outer ? EdgeColors { COLOR_3DSHADOW, COLOR_3DSHADOW }
                     : EdgeColors { COLOR_3DFACE, COLOR_3DFACE };
    bool soft = flags & BF_SOFT;
    if (outer)
        return raised ? EdgeColors { soft ? COLOR_3DHILIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW }
                      : EdgeColors { soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW, COLOR_3DHILIGHT };
    return raised ? EdgeColors { soft ? COLOR_3DLIGHT : COLOR_3DHILIGHT, COLOR_3DSHADOW }
                  : EdgeColors { soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT };
}

// Draws one pixel ring on the sides in `flags` and shrinks `rect` past it. As on Windows,
// the bottom-right colour owns the top-right and bottom-left corner pixels: it is drawn last.
void draw_ring(HDC hdc, RECT& rect, EdgeColors colors, UINT flags)
{
    const RECT r = rect;
    if (flags & BF_TOP)
        FillSysColor(hdc, { r.left, r.top, r.right, r.top + 1 }, colors.top_left);
    if (flags & BF_LEFT)
        FillSysColor(hdc, { r.left, r.top, r.left + 1, r.bottom }, colors.top_left);
    if (flags & BF_BOTTOM)
        FillSysColor(hdc, { r.left, r.bottom - 1, r.right, r.bottom }, colors.bottom_right);
    if (flags & BF_RIGHT)
        FillSysColor(hdc, { r.right - 1, r.top, r.right, r.bottom }, colors.bottom_right);
    if (flags & BF_LEFT)
        ++rect.left;
    if (flags & BF_TOP)
        ++rect.top;
    if (flags & BF_RIGHT)
        --rect.right;
    if (flags & BF_BOTTOM)
        --rect.bottom;
}

// ---- [glyphs]

constexpr const char* kCheckMark[] = {
    "......X",
    ".....XX",
    "X...XXX",
    "XX.XXX.",
    "XXXXX..",
    ".XXX...",
    "..X....",
};

// The classic round field: s/h the outer ring's shadow and hilight halves, k/l the inner
// ring's dark shadow and light halves, w the interior, d the dot. Turned half round, each
// colour lands on its partner, so the circle is lit evenly from the top left.
constexpr const char* kRadio[] = {
    "....ssss....",
    "..sskkkkss..",
    ".skkwwwwkkh.",
    ".skwwwwwwlh.",
    "skwwwddwwwlh",
    "skwwddddwwlh",
    "skwwddddwwlh",
    "skwwwddwwwlh",
    ".skwwwwwwlh.",
    ".sllwwwwllh.",
    "..hhllllhh..",
    "....hhhh....",
};

constexpr const char* kClose[] = {
    "XX....XX",
    ".XX..XX.",
    "..XXXX..",
    "...XX...",
    "..XXXX..",
    ".XX..XX.",
    "XX....XX",
};

constexpr const char* kMinimize[] = {
    "........",
    "........",
    "........",
    "........",
    "........",
    "XXXXXX..",
    "XXXXXX..",
};

constexpr const char* kMaximize[] = {
    "XXXXXXXXX",
    "XXXXXXXXX",
    "X.......X",
    "X.......X",
    "X.......X",
    "X.......X",
    "X.......X",
    "X.......X",
    "XXXXXXXXX",
};

constexpr const char* kRestore[] = {
    "..XXXXXX.",
    "..XXXXXX.",
    "..X....X.",
    "XXXXXX.X.",
    "XXXXXX.X.",
    "X....XXX.",
    "X....X...",
    "X....X...",
    "XXXXXX...",
};

constexpr const char* kHelp[] = {
    ".XXXX.",
    "XX..XX",
    "....XX",
    "...XX.",
    "..XX..",
    "..XX..",
    "......",
    "..XX..",
    "..XX..",
};

constexpr const char* kBullet[] = {
    ".XXX.",
    "XXXXX",
    "XXXXX",
    "XXXXX",
    ".XXX.",
};

enum class Direction { Up, Down, Left, Right };

// A filled triangle `depth` pixels deep with a base of 2 * depth - 1, centred in `rect`.
void draw_arrow(
    HDC hdc, const RECT& rect, Direction direction, int depth, int shift, COLORREF color)
{
    bool vertical = direction == Direction::Up || direction == Direction::Down;
    int base = 2 * depth - 1;
    POINT at = vertical ? centred(rect, base, depth) : centred(rect, depth, base);
    at.x += shift;
    at.y += shift;
    for (int i = 0; i < depth; ++i) {
        // Row (or column) i counted from the apex.
        int from_apex
            = (direction == Direction::Up || direction == Direction::Left) ? i : depth - 1 - i;
        int half = from_apex;
        int centre = depth - 1;
        if (vertical)
            fill_color(hdc,
                { at.x + centre - half, at.y + i, at.x + centre + half + 1, at.y + i + 1 }, color);
        else
            fill_color(hdc,
                { at.x + i, at.y + centre - half, at.x + i + 1, at.y + centre + half + 1 }, color);
    }
}

// The classic arrow is 7 x 4 in a 16-pixel button and grows with the button.
int arrow_depth(const RECT& rect)
{
    int side = std::min(rect.right - rect.left, rect.bottom - rect.top);
    return std::max(1, (side + 1) / 4);
}

// ---- [buttons]

void draw_edge(HDC hdc, RECT rect, UINT edge, UINT flags) { DrawEdge(hdc, &rect, edge, flags); }

// The flat pressed look of a push button: a WINDOWFRAME line, a 3DSHADOW line, face inside.
void draw_pressed_push(HDC hdc, RECT rect)
{
    draw_ring(hdc, rect, { COLOR_WINDOWFRAME, COLOR_WINDOWFRAME }, BF_RECT);
    draw_ring(hdc, rect, { COLOR_3DSHADOW, COLOR_3DSHADOW }, BF_RECT);
    FillSysColor(hdc, rect, COLOR_3DFACE);
}

UINT flat_flags(UINT state)
{
    return ((state & DFCS_FLAT) ? BF_FLAT : 0) | ((state & DFCS_MONO) ? BF_MONO : 0);
}

BOOL draw_push_button(HDC hdc, RECT* rect, UINT state)
{
    if (state & (DFCS_PUSHED | DFCS_CHECKED))
        draw_pressed_push(hdc, *rect);
    else
        draw_edge(hdc, *rect, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE | flat_flags(state));
    if (state & DFCS_ADJUSTRECT)
        InflateRect(rect, -2, -2);
    return TRUE;
}

// Interior of a check box or radio button: white, or face while pressed or disabled.
int field_interior(UINT state)
{
    return (state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_3DFACE : COLOR_WINDOW;
}

int mark_color(UINT state) { return (state & DFCS_INACTIVE) ? COLOR_3DSHADOW : COLOR_WINDOWTEXT; }

BOOL draw_check_box(HDC hdc, const RECT& rect, UINT state)
{
    RECT box = centred_square(rect);
    int side = box.right - box.left;
    RECT inside = box;
    DrawEdge(hdc, &inside, EDGE_SUNKEN, BF_RECT | BF_ADJUST | flat_flags(state));
    bool indeterminate = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
    if (indeterminate)
        FillCheckered(hdc, inside, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DFACE));
    else
        FillSysColor(hdc, inside, field_interior(state));
    if (state & DFCS_CHECKED) {
        int at = (side - glyph_width(kCheckMark)) / 2;
        int color = indeterminate ? COLOR_3DSHADOW : mark_color(state);
        draw_glyph(hdc, kCheckMark, box.left + at, box.top + at, GetSysColor(color));
    }
    return TRUE;
}

int radio_part_color(char part, UINT state)
{
    switch (part) {
    case 's':
        return COLOR_3DSHADOW;
    case 'h':
        return COLOR_3DHILIGHT;
    case 'k':
        return COLOR_3DDKSHADOW;
    case 'l':
        return COLOR_3DLIGHT;
    case 'd':
        return (state & DFCS_CHECKED) ? mark_color(state) : field_interior(state);
    default:
        return field_interior(state);
    }
}

BOOL draw_radio(HDC hdc, const RECT& rect, UINT state)
{
    RECT square = centred_square(rect);
    POINT at = centred(square, glyph_width(kRadio), glyph_height(kRadio));
    bool mask = state & DFCS_BUTTONRADIOMASK;
    if (mask)
        fill_color(hdc, square, RGB(255, 255, 255));
    for (int row = 0; row < glyph_height(kRadio); ++row) {
        for (int col = 0; kRadio[row][col]; ++col) {
            char part = kRadio[row][col];
            if (part == '.')
                continue;
            COLORREF color = mask ? RGB(0, 0, 0) : GetSysColor(radio_part_color(part, state));
            SetPixel(hdc, at.x + col, at.y + row, color);
        }
    }
    return TRUE;
}

BOOL draw_button(HDC hdc, RECT* rect, UINT state)
{
    if (state & DFCS_BUTTONPUSH)
        return draw_push_button(hdc, rect, state);
    if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK))
        return draw_radio(hdc, *rect, state);
    return draw_check_box(hdc, *rect, state);
}

// ---- [scroll]

BOOL draw_scroll(HDC hdc, const RECT& rect, UINT state)
{
    Direction direction;
    switch (state & 0xFF) {
    case DFCS_SCROLLUP:
        direction = Direction::Up;
        break;
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLCOMBOBOX:
        direction = Direction::Down;
        break;
    case DFCS_SCROLLLEFT:
        direction = Direction::Left;
        break;
    case DFCS_SCROLLRIGHT:
        direction = Direction::Right;
        break;
    default:
        return FALSE;
    }
    // Unlike push buttons, the arrow buttons keep the hard outer top-left (3DLIGHT), and
    // pressed they turn flat: one 3DSHADOW line around the face.
    bool pushed = state & DFCS_PUSHED;
    draw_edge(hdc, rect, EDGE_RAISED, BF_RECT | BF_MIDDLE | (pushed ? BF_FLAT : flat_flags(state)));
    int depth = arrow_depth(rect);
    int shift = pushed ? 1 : 0;
    draw_in_state(state & DFCS_INACTIVE, COLOR_BTNTEXT, [&](int offset, COLORREF color) {
        draw_arrow(hdc, rect, direction, depth, shift + offset, color);
    });
    return TRUE;
}

// ---- [caption]

BOOL draw_caption(HDC hdc, const RECT& rect, UINT state)
{
    Glyph glyph;
    switch (state & 0xFF) {
    case DFCS_CAPTIONCLOSE:
        glyph = kClose;
        break;
    case DFCS_CAPTIONMIN:
        glyph = kMinimize;
        break;
    case DFCS_CAPTIONMAX:
        glyph = kMaximize;
        break;
    case DFCS_CAPTIONRESTORE:
        glyph = kRestore;
        break;
    case DFCS_CAPTIONHELP:
        glyph = kHelp;
        break;
    default:
        return FALSE;
    }
    bool pushed = state & DFCS_PUSHED;
    draw_edge(hdc, rect, pushed ? EDGE_SUNKEN : EDGE_RAISED,
        BF_RECT | BF_SOFT | BF_MIDDLE | flat_flags(state));
    POINT at = centred(rect, glyph_width(glyph), glyph_height(glyph));
    int shift = pushed ? 1 : 0;
    draw_in_state(state & DFCS_INACTIVE, COLOR_BTNTEXT, [&](int offset, COLORREF color) {
        draw_glyph(hdc, glyph, at.x + shift + offset, at.y + shift + offset, color);
    });
    return TRUE;
}

// ---- [menu]

// Windows draws DFC_MENU glyphs black on white, for use as masks.
BOOL draw_menu(HDC hdc, const RECT& rect, UINT state)
{
    UINT glyph = state & 0xFF;
    if (glyph != DFCS_MENUCHECK && glyph != DFCS_MENUBULLET && glyph != DFCS_MENUARROW)
        return FALSE;
    fill_color(hdc, rect, RGB(255, 255, 255));
    DrawMenuGlyph(hdc, rect, glyph, RGB(0, 0, 0));
    return TRUE;
}

}

void FillSysColor(HDC hdc, const RECT& rect, int color_index)
{
    if (!is_empty(rect))
        FillRect(hdc, &rect, reinterpret_cast<HBRUSH>(static_cast<intptr_t>(color_index + 1)));
}

void FillCheckered(HDC hdc, const RECT& rect, COLORREF even, COLORREF odd)
{
    if (is_empty(rect))
        return;
    fill_color(hdc, rect, even);
    POINT origin = gdi::SurfaceOrigin(hdc);
    for (int y = rect.top; y < rect.bottom; ++y) {
        int first = rect.left + ((rect.left + origin.x + y + origin.y + 1) & 1);
        for (int x = first; x < rect.right; x += 2)
            SetPixel(hdc, x, y, odd);
    }
}

void FillScrollTrack(HDC hdc, const RECT& rect, bool pressed)
{
    // Pressed, the track inverts, as Windows paints the page area under the held button.
    COLORREF invert = pressed ? 0xFFFFFF : 0;
    COLORREF track = GetSysColor(COLOR_SCROLLBAR);
    if (track == GetSysColor(COLOR_3DFACE))
        FillCheckered(hdc, rect, GetSysColor(COLOR_3DHILIGHT) ^ invert, track ^ invert);
    else
        fill_color(hdc, rect, track ^ invert);
}

void DrawMenuGlyph(HDC hdc, const RECT& rect, UINT glyph, COLORREF color)
{
    if (glyph == DFCS_MENUARROW) {
        draw_arrow(hdc, rect, Direction::Right, 4, 0, color);
        return;
    }
    Glyph mask = glyph == DFCS_MENUBULLET ? Glyph(kBullet) : Glyph(kCheckMark);
    POINT at = centred(rect, glyph_width(mask), glyph_height(mask));
    draw_glyph(hdc, mask, at.x, at.y, color);
}

// ---- [text]

int DrawEmbossedText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format, COLORREF color)
{
    if (!rect)
        return 0;
    int mode = SetBkMode(hdc, TRANSPARENT);
    COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
    RECT shadow = *rect;
    OffsetRect(&shadow, 1, 1);
    DrawText(hdc, text, count, &shadow, format);
    SetTextColor(hdc, color);
    int height = DrawText(hdc, text, count, rect, format);
    SetTextColor(hdc, old);
    SetBkMode(hdc, mode);
    return height;
}

}

// ---- the Win32 entry points

using namespace user;

BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags)
{
    if (!qrc || !gdi::IsDC(hdc))
        return FALSE;
    RECT rect = *qrc;
    UINT outer = edge & BDR_OUTER;
    UINT inner = edge & BDR_INNER;
    if (outer)
        draw_ring(hdc, rect, ring_colors(true, outer & BDR_RAISEDOUTER, grfFlags), grfFlags);
    if (inner)
        draw_ring(hdc, rect, ring_colors(false, inner & BDR_RAISEDINNER, grfFlags), grfFlags);
    if (grfFlags & BF_MIDDLE)
        FillSysColor(hdc, rect, (grfFlags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE);
    if (grfFlags & BF_ADJUST)
        *qrc = rect;
    return TRUE;
}

BOOL DrawFrameControl(HDC hdc, LPRECT lprc, UINT uType, UINT uState)
{
    if (!lprc || !gdi::IsDC(hdc))
        return FALSE;
    switch (uType) {
    case DFC_BUTTON:
        return draw_button(hdc, lprc, uState);
    case DFC_SCROLL:
        return draw_scroll(hdc, *lprc, uState);
    case DFC_CAPTION:
        return draw_caption(hdc, *lprc, uState);
    case DFC_MENU:
        return draw_menu(hdc, *lprc, uState);
    default:
        return FALSE;
    }
}
