// The default WM_NCPAINT: the classic frame, caption and edges, drawn with the classic
// look's DrawEdge and DrawFrameControl; the standard scroll bars paint themselves.
#include "user/internal/NonClient.h"

#include "user/internal/Paint.h"
#include "user/internal/State.h"
#include "user/internal/WindowClass.h"

namespace user {

namespace {

// The font is created on first use and kept in the shared state, so each caption reuses one handle
// and must not delete it. If CreateFont fails, the slot stays null and the next call tries again.
HFONT caption_font()
{
    HFONT& font = state().caption_font;
    if (!font)
        font = CreateFont(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
            "MS Sans Serif");
    return font;
}

void fill(HDC hdc, const RECT& r, int color)
{
    if (!IsRectEmpty(&r))
        FillRect(hdc, &r, GetSysColorBrush(color));
}

// A band `thickness` pixels wide just inside `r`, and `r` shrunk by it.
void band(HDC hdc, RECT& r, int thickness, int color)
{
    // Stops early when the rectangle is used up. A 3 by 3 rectangle with thickness 5 gets two
    // rings: the first leaves 1 by 1, the second leaves nothing.
    for (int i = 0; i < thickness && !IsRectEmpty(&r); ++i) {
        FrameRect(hdc, &r, GetSysColorBrush(color));
        InflateRect(&r, -1, -1);
    }
}

// BF_ADJUST shrinks `r` by the two pixels of the raised edge, so the band fills only what is left
// of the frame width. With SM_CXDLGFRAME at 3, that is 3 - 2 = 1 pixel of face colour.
void paint_frame(HDC hdc, const Window& w, const FrameLayout& f)
{
    RECT r = w.window_bounds();
    switch (f.frame) {
    case FrameLayout::Frame::Dialog:
        DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        band(hdc, r, GetSystemMetrics(SM_CXDLGFRAME) - 2, COLOR_3DFACE);
        break;
    case FrameLayout::Frame::Thick:
        DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        band(hdc, r, GetSystemMetrics(SM_CXFRAME) - 2, COLOR_3DFACE);
        break;
    case FrameLayout::Frame::Thin:
        band(hdc, r, 1, COLOR_WINDOWFRAME);
        break;
    case FrameLayout::Frame::None:
        break;
    }
}

void paint_caption(HDC hdc, const Window& w, const RECT& caption)
{
    bool active = w.caption_active;
    fill(hdc, caption, active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    // One pixel row directly below the caption. paint_non_client starts the client edge at
    // caption.bottom + 1 to leave this row alone.
    RECT line { caption.left, caption.bottom, caption.right, caption.bottom + 1 };
    fill(hdc, line, COLOR_3DFACE);

    HICON icon = caption_icon(w.hwnd);
    CaptionButtons b = caption_buttons(w.style, caption, icon != nullptr);
    RECT text = caption;
    text.left += 2;
    if (icon) {
        int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
        // Centres the icon in its box: a box from 10 to 28 with a 16 pixel icon gives x = 10 + (18
        // - 16) / 2 = 11.
        int x = b.system_menu.left + (b.system_menu.right - b.system_menu.left - cx) / 2;
        int y = b.system_menu.top + (b.system_menu.bottom - b.system_menu.top - cy) / 2;
        DrawIconEx(hdc, x, y, icon, cx, cy, 0, nullptr, DI_NORMAL);
        // Selected in menu mode, the box is inverted, as the system-menu box always was.
        if (w.system_menu_selected)
            InvertRect(hdc, &b.system_menu);
        text.left = b.system_menu.right + 2;
    }
    // The title ends two pixels before the minimize button, or before the close button when there
    // is no minimize rectangle. With neither, it runs to the caption's right edge.
    for (const RECT* button : { &b.minimize, &b.close })
        if (!IsRectEmpty(button)) {
            text.right = button->left - 2;
            break;
        }
    if (!w.text.empty() && text.right > text.left) {
        HGDIOBJ old_font = SelectObject(hdc, caption_font());
        SetBkMode(hdc, TRANSPARENT);
        SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        DrawText(hdc, w.text.c_str(), static_cast<int>(w.text.size()), &text,
            DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        SelectObject(hdc, old_font);
    }
    // pushed_button holds the hit code of the button shown as pressed. The tracking loop sets it
    // to 0 when the pointer leaves the button, and the repaint then draws it raised.
    auto state = [&](LRESULT hit, bool enabled) {
        return (w.pushed_button == hit ? DFCS_PUSHED : 0) | (enabled ? 0 : DFCS_INACTIVE);
    };
    if (!IsRectEmpty(&b.close)) {
        RECT r = b.close;
        DrawFrameControl(hdc, &r, DFC_CAPTION,
            DFCS_CAPTIONCLOSE | state(HTCLOSE, !(w.window_class->style & CS_NOCLOSE)));
    }
    // Minimize and maximize are painted as a pair. With only WS_MINIMIZEBOX set, the maximize
    // button is still drawn, but inactive.
    if (!IsRectEmpty(&b.maximize)) {
        RECT r = b.maximize;
        DrawFrameControl(
            hdc, &r, DFC_CAPTION, DFCS_CAPTIONMAX | state(HTMAXBUTTON, w.style & WS_MAXIMIZEBOX));
        r = b.minimize;
        DrawFrameControl(
            hdc, &r, DFC_CAPTION, DFCS_CAPTIONMIN | state(HTMINBUTTON, w.style & WS_MINIMIZEBOX));
    }
}

}

// Paints from the outside in: frame, caption, client edge, then the scroll bar area. Once the DC
// is open, each path must reach close_dc at the end, so a new early return has to close it too.
void paint_non_client(HWND hwnd)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return;
    HDC hdc = open_dc(*w, true, nullptr);
    if (!hdc)
        return;
    FrameLayout f = frame_layout(w->style, w->ex_style, w->width(), w->height());
    paint_frame(hdc, *w, f);
    if (!IsRectEmpty(&f.caption))
        paint_caption(hdc, *w, f.caption);
    RECT edge = f.inside_frame;
    if (!IsRectEmpty(&f.caption))
        edge.top = f.caption.bottom + 1;
    // The client edge wins when both edges are set, so the two are not drawn over each other.
    if (f.client_edge)
        DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
    else if (f.static_edge)
        DrawEdge(hdc, &edge, BDR_SUNKENOUTER, BF_RECT);
    if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL)) {
        // The square where the two scroll bars meet, starting at the client area's bottom right
        // corner. It is filled only when both bars are present.
        RECT corner { w->client.right, w->client.bottom,
            w->client.right + GetSystemMetrics(SM_CXVSCROLL),
            w->client.bottom + GetSystemMetrics(SM_CYHSCROLL) };
        fill(hdc, corner, COLOR_3DFACE);
    }
    if (w->style & (WS_VSCROLL | WS_HSCROLL))
        PaintScrollBars(hwnd, hdc);
    close_dc(hdc);
}

}
