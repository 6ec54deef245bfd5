// Non-client geometry: where the frame, caption, buttons, client edge and scroll bars
// lie for a window's styles, and the default hit test over them.
#include "user/internal/NonClient.h"

#include "user/internal/State.h"
#include "user/internal/WindowClass.h"

#include <algorithm>

namespace user {

namespace {

// A rectangle too small for the inset becomes empty rather than inverted: left 0 and right 4,
// shrunk by 3, end as 3 and 3.
void shrink(RECT& r, int by)
{
    r.left += by;
    r.top += by;
    r.right -= by;
    r.bottom -= by;
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
}

// Expects a point in the window but outside `inside_frame`, relative to the window's top left
// corner. Only a thick frame answers with sizing codes.
LRESULT frame_hit(const FrameLayout& f, POINT pt, int width, int height)
{
    if (f.frame != FrameLayout::Frame::Thick)
        return HTBORDER;
    // Corners reach as far along the edges as a caption button is wide, as on Windows.
    int corner = GetSystemMetrics(SM_CXSIZE);
    bool left = pt.x < f.inside_frame.left, right = pt.x >= f.inside_frame.right;
    bool top = pt.y < f.inside_frame.top, bottom = pt.y >= f.inside_frame.bottom;
    // With a corner of 18 and a height of 100, the left edge gives HTTOPLEFT at y 10, HTLEFT at 50
    // and HTBOTTOMLEFT from 82 on.
    if (left || right) {
        if (pt.y < corner)
            return left ? HTTOPLEFT : HTTOPRIGHT;
        if (pt.y >= height - corner)
            return left ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
        return left ? HTLEFT : HTRIGHT;
    }
    // The point is on neither side edge here, so it lies in the top or bottom strip.
    if (pt.x < corner)
        return top ? HTTOPLEFT : HTBOTTOMLEFT;
    if (pt.x >= width - corner)
        return top ? HTTOPRIGHT : HTBOTTOMRIGHT;
    return top ? HTTOP : (bottom ? HTBOTTOM : HTBORDER);
}

}

// Peels the window from the outside in: frame, caption, client or static edge, scroll bars; what
// is left is the client area. The order matters, as each step cuts from what the one before left.
// Rectangles are relative to the window's top left corner.
FrameLayout frame_layout(DWORD style, DWORD ex_style, int width, int height)
{
    FrameLayout f;
    RECT r { 0, 0, std::max(0, width), std::max(0, height) };
    // WS_DLGFRAME is one of the two bits of WS_CAPTION, so a captioned window without
    // WS_THICKFRAME gets the dialog frame.
    bool dialog
        = (ex_style & WS_EX_DLGMODALFRAME) || ((style & WS_DLGFRAME) && !(style & WS_THICKFRAME));
    bool thick = !dialog && (style & WS_THICKFRAME);
    // A window that is neither child nor popup gets a thin border even without WS_BORDER.
    bool thin = !dialog && !thick && ((style & WS_BORDER) || !(style & (WS_CHILD | WS_POPUP)));
    if (dialog) {
        f.frame = FrameLayout::Frame::Dialog;
        shrink(r, GetSystemMetrics(SM_CXDLGFRAME));
    } else if (thick) {
        f.frame = FrameLayout::Frame::Thick;
        shrink(r, GetSystemMetrics(SM_CXFRAME));
    } else if (thin) {
        f.frame = FrameLayout::Frame::Thin;
        shrink(r, GetSystemMetrics(SM_CXBORDER));
    }
    f.inside_frame = r;
    // Both bits must be set; testing for either would give a caption to a window with just
    // WS_BORDER.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        // SM_CYCAPTION counts the caption and the one-pixel line below it.
        int height_with_line = GetSystemMetrics(SM_CYCAPTION);
        f.caption = { r.left, r.top, r.right, std::min(r.bottom, r.top + height_with_line - 1) };
        r.top = std::min(r.bottom, r.top + height_with_line);
    }
    if (ex_style & WS_EX_CLIENTEDGE) {
        f.client_edge = true;
        shrink(r, GetSystemMetrics(SM_CXEDGE));
    } else if (ex_style & WS_EX_STATICEDGE) {
        f.static_edge = true;
        shrink(r, GetSystemMetrics(SM_CXBORDER));
    }
    // The vertical bar is cut off first, then the horizontal one; with both, the corner between
    // them belongs to neither.
    if (style & WS_VSCROLL)
        r.right = std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL));
    if (style & WS_HSCROLL)
        r.bottom = std::max(r.top, r.bottom - GetSystemMetrics(SM_CYHSCROLL));
    f.client = r;
    return f;
}

CaptionButtons caption_buttons(DWORD style, const RECT& caption, bool has_icon)
{
    CaptionButtons b;
    if (IsRectEmpty(&caption) || !(style & WS_SYSMENU))
        return b;
    int box = GetSystemMetrics(SM_CXSIZE);
    if (has_icon)
        b.system_menu = { caption.left, caption.top, caption.left + box, caption.bottom };
    // Classic caption buttons are drawn 2 pixels narrower and 4 lower than their box,
    // 2 pixels in from the right and top.
    int cx = box - 2, cy = GetSystemMetrics(SM_CYSIZE) - 4;
    // With a box of 18 by 18 and a caption whose right is 200 and top 3, close spans x 182 to 198
    // and y 5 to 19, maximize 164 to 180 and minimize 148 to 164.
    b.close = { caption.right - 2 - cx, caption.top + 2, caption.right - 2, caption.top + 2 + cy };
    // Either style makes room for both buttons.
    if (!(style & WS_CHILD) && (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
        b.maximize = { b.close.left - 2 - cx, b.close.top, b.close.left - 2, b.close.bottom };
        b.minimize = { b.maximize.left - cx, b.close.top, b.maximize.left, b.close.bottom };
    }
    return b;
}

// The window's own icons come before those of its class, small before big. Null also tells
// default_hit_test() that there is no system-menu box.
HICON caption_icon(HWND hwnd)
{
    Window* w = window_from_handle(hwnd);
    if (!w || !(w->style & WS_SYSMENU))
        return nullptr;
    if (w->icon_small)
        return w->icon_small;
    if (w->icon_big)
        return w->icon_big;
    // A modal-frame dialog shows an icon only when it was given one.
    if (w->ex_style & WS_EX_DLGMODALFRAME)
        return nullptr;
    return w->window_class->icon_small ? w->window_class->icon_small : w->window_class->icon;
}

LRESULT default_hit_test(HWND hwnd, POINT pt)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return HTNOWHERE;
    RECT bounds = w->window_bounds();
    if (!PtInRect(&bounds, pt))
        return HTNOWHERE;
    // The client area and scroll bars are tested first, so the frame is worked out only for points
    // outside them.
    if (PtInRect(&w->client, pt))
        return HTCLIENT;
    RECT bar;
    if (GetScrollBarRect(hwnd, SB_VERT, &bar) && PtInRect(&bar, pt))
        return HTVSCROLL;
    if (GetScrollBarRect(hwnd, SB_HORZ, &bar) && PtInRect(&bar, pt))
        return HTHSCROLL;
    FrameLayout f = frame_layout(w->style, w->ex_style, w->width(), w->height());
    if (PtInRect(&f.caption, pt)) {
        CaptionButtons b = caption_buttons(w->style, f.caption, caption_icon(hwnd) != nullptr);
        if (PtInRect(&b.close, pt))
            return HTCLOSE;
        if (PtInRect(&b.maximize, pt))
            return HTMAXBUTTON;
        if (PtInRect(&b.minimize, pt))
            return HTMINBUTTON;
        if (PtInRect(&b.system_menu, pt))
            return HTSYSMENU;
        return HTCAPTION;
    }
    if (!PtInRect(&f.inside_frame, pt))
        return frame_hit(f, pt, w->width(), w->height());
    // What remains inside the frame is the line below the caption, the client edge or the corner
    // between two scroll bars.
    return HTBORDER;
}

// Places the bar directly against the stored client rectangle, clipped to the window. TRUE means
// that the style has the bar; the rectangle may still be empty in a tiny window.
BOOL GetScrollBarRect(HWND hwnd, int bar, RECT* rect)
{
    Window* w = window_from_handle(hwnd);
    if (!w || !rect)
        return FALSE;
    RECT r;
    if (bar == SB_VERT && (w->style & WS_VSCROLL))
        r = { w->client.right, w->client.top, w->client.right + GetSystemMetrics(SM_CXVSCROLL),
            w->client.bottom };
    else if (bar == SB_HORZ && (w->style & WS_HSCROLL))
        r = { w->client.left, w->client.bottom, w->client.right,
            w->client.bottom + GetSystemMetrics(SM_CYHSCROLL) };
    else
        return FALSE;
    RECT bounds = w->window_bounds();
    IntersectRect(rect, &r, &bounds);
    return TRUE;
}

}

using namespace user;

// Grows a client rectangle to the outer one. The unnamed menu argument is ignored, so no menu bar
// height is added.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD ex_style)
{
    if (!rect)
        return FALSE;
    // The frame of a large window, taken away from its outer size, is the frame's size.
    // As on Windows, scroll bars are not counted.
    constexpr int probe = 10000;
    FrameLayout f = frame_layout(style & ~(WS_VSCROLL | WS_HSCROLL), ex_style, probe, probe);
    // If the probe's client area runs from 4 to 9996 across, left moves out by 4 and right by
    // 10000 - 9996 = 4.
    rect->left -= f.client.left;
    rect->top -= f.client.top;
    rect->right += probe - f.client.right;
    rect->bottom += probe - f.client.bottom;
    return TRUE;
}
