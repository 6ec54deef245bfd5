/*
 * Keeps the session's one caret, drawn by inverting pixels of its owner and blinked by a system
 * timer. `drawn` records whether the pixels are inverted now, so code that moves, hides or
 * destroys the caret calls remove_pixels() first, while the old position is still known.
 * hide_count counts nested hides, and the caret blinks only while it is zero.
 */
#include "user/internal/Caret.h"

#include "user/internal/State.h"
#include "user/internal/Timers.h"

#include <optional>

namespace user {

namespace {

// The blink timer's id among the owner's system timers.
constexpr UINT_PTR k_blink_timer = 0xFFFF;

std::optional<Caret>& caret() { return session().caret; }

// Inverting twice restores the pixels, so drawing and removing are the same operation.
void toggle_pixels(Caret& c)
{
    if (HDC dc = GetDC(c.owner)) {
        RECT r { c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height };
        InvertRect(dc, &r);
        ReleaseDC(c.owner, dc);
    }
    c.drawn = !c.drawn;
}

void remove_pixels(Caret& c)
{
    if (c.drawn)
        toggle_pixels(c);
}

void CALLBACK blink(HWND, UINT, UINT_PTR, DWORD)
{
    auto& c = caret();
    if (c && c->hide_count == 0)
        toggle_pixels(*c);
}

// Shown at once and a full period before the next blink, as after every move.
void restart_blink(Caret& c)
{
    if (c.hide_count != 0)
        return;
    if (!c.drawn)
        toggle_pixels(c);
    timers().set(c.owner, k_blink_timer, session().caret_blink_time, blink, true);
}

// The caret, when it belongs to `hwnd` (null: whichever window has it).
Caret* owned_by(HWND hwnd)
{
    auto& c = caret();
    if (!c || (hwnd && hwnd != c->owner))
        return nullptr;
    return &*c;
}

}

void caret_window_destroyed(HWND hwnd)
{
    // owned_by() takes null to mean any owner, so without the first test a null handle would drop
    // whichever caret exists.
    if (hwnd && owned_by(hwnd))
        caret().reset();
}

}

using namespace user;

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height)
{
    if (!window_from_handle(hwnd))
        return FALSE;
    // The old caret goes first, as its record is needed to restore its pixels and stop its timer.
    // The bitmap is not used; a width or height of zero or less becomes the system's border size.
    DestroyCaret();
    caret() = Caret { .owner = hwnd,
        .width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER),
        .height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER) };
    return TRUE;
}

BOOL DestroyCaret()
{
    Caret* c = owned_by(nullptr);
    if (!c)
        return FALSE;
    remove_pixels(*c);
    timers().kill(c->owner, k_blink_timer, true);
    caret().reset();
    return TRUE;
}

BOOL ShowCaret(HWND hwnd)
{
    Caret* c = owned_by(hwnd);
    if (!c)
        return FALSE;
    // Two hides need two shows: the count goes 2, 1, 0 and blinking restarts at 0. Showing a caret
    // that is not hidden changes nothing and still succeeds.
    if (c->hide_count > 0 && --c->hide_count == 0)
        restart_blink(*c);
    return TRUE;
}

BOOL HideCaret(HWND hwnd)
{
    Caret* c = owned_by(hwnd);
    if (!c)
        return FALSE;
    // Only the first of nested hides has pixels to remove and a timer to stop.
    if (c->hide_count++ == 0) {
        remove_pixels(*c);
        timers().kill(c->owner, k_blink_timer, true);
    }
    return TRUE;
}

BOOL SetCaretPos(int x, int y)
{
    Caret* c = owned_by(nullptr);
    if (!c)
        return FALSE;
    // Must come before the new position is stored, because the pixels are inverted back at c->pos.
    // A hidden caret moves too, but is not drawn.
    remove_pixels(*c);
    c->pos = { x, y };
    restart_blink(*c);
    return TRUE;
}

BOOL GetCaretPos(LPPOINT pt)
{
    Caret* c = owned_by(nullptr);
    if (!c || !pt)
        return FALSE;
    *pt = c->pos;
    return TRUE;
}

UINT GetCaretBlinkTime() { return session().caret_blink_time; }

BOOL SetCaretBlinkTime(UINT ms)
{
    if (ms == 0)
        return FALSE;
    session().caret_blink_time = ms;
    // A visible caret takes the new period at once; a hidden one gets it when restart_blink() runs
    // on showing.
    if (Caret* c = owned_by(nullptr); c && c->hide_count == 0)
        restart_blink(*c);
    return TRUE;
}
