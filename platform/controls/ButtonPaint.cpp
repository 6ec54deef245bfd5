// Painting of the BUTTON class in the classic look: the bevel and marks come from
// DrawFrameControl, labels from DrawLabel.
#include "controls/internal/Button.h"

#include "controls/internal/Static.h"

#include <string>

namespace controls {

namespace {

// The square of a check box or radio button, and the gap between it and the label.
constexpr int mark_size = 13;
constexpr int mark_gap = 4;

// The extent of a one-line label inside `area`, centred vertically as DT_VCENTER draws it.
RECT text_extent(HDC dc, const std::string& text, const RECT& area, UINT format)
{
    RECT extent = area;
    DrawText(dc, text.c_str(), int(text.size()), &extent, (format & ~DT_VCENTER) | DT_CALCRECT);
    int height = extent.bottom - extent.top;
    if (format & DT_VCENTER) {
        extent.top = area.top + (area.bottom - area.top - height) / 2;
        extent.bottom = extent.top + height;
    }
    if (format & DT_CENTER)
        OffsetRect(&extent, ((area.right - area.left) - (extent.right - extent.left)) / 2, 0);
    return extent;
}

}

void Button::on_paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hwnd, &paint);
    if (!dc)
        return;
    HWND hwnd = m_hwnd;
    RECT client;
    GetClientRect(hwnd, &client);
    // For 4.0 programs push buttons ask with WM_CTLCOLORBTN, the others with WM_CTLCOLORSTATIC.
    HBRUSH brush = parent_brush(
        dc, is_push() ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC, COLOR_BTNTEXT, COLOR_3DFACE);
    if (!IsWindow(hwnd)) {
        EndPaint(hwnd, &paint);
        return;
    }
    {
        FontSelection selected(dc, font());
        if (is_push())
            paint_push(dc, client);
        else if (type() == BS_GROUPBOX)
            paint_group(dc, client, brush);
        else
            paint_check(dc, client, brush);
    }
    EndPaint(hwnd, &paint);
}

// Classic push button: the raised bevel; the default button adds a black frame around it;
// held down it is flat (black frame, shadow line) with the label one pixel down and right.
void Button::paint_push(HDC dc, const RECT& client)
{
    bool is_default = type() == BS_DEFPUSHBUTTON;
    RECT bevel = client;
    if (m_pushed) {
        DrawFrameControl(dc, &bevel, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    } else {
        if (is_default) {
            FrameRect(dc, &bevel, GetSysColorBrush(COLOR_WINDOWFRAME));
            InflateRect(&bevel, -1, -1);
        }
        DrawFrameControl(dc, &bevel, DFC_BUTTON, DFCS_BUTTONPUSH);
    }
    // Push buttons of the classic look keep the system's button text colour.
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT label = client;
    if (m_pushed)
        OffsetRect(&label, 1, 1);
    DrawLabel(dc, WindowText(m_hwnd), &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
        IsWindowEnabled(m_hwnd));
    if (!m_focused)
        return;
    RECT focus = client;
    int inset = is_default || m_pushed ? 4 : 3;
    InflateRect(&focus, -inset, -inset);
    if (m_pushed)
        OffsetRect(&focus, 1, 1);
    DrawFocusRect(dc, &focus);
}

// Check box or radio button: the mark at the left (right with BS_LEFTTEXT), vertically
// centred, the label beside it, and the focus rectangle around the label.
void Button::paint_check(HDC dc, const RECT& client, HBRUSH brush)
{
    FillRect(dc, &client, brush);
    bool text_left = GetWindowLong(m_hwnd, GWL_STYLE) & BS_LEFTTEXT;
    RECT mark;
    mark.left = text_left ? client.right - mark_size : client.left;
    mark.top = client.top + (client.bottom - client.top - mark_size) / 2;
    mark.right = mark.left + mark_size;
    mark.bottom = mark.top + mark_size;
    bool enabled = IsWindowEnabled(m_hwnd);
    UINT state = is_radio() ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (m_check == BST_CHECKED)
        state |= DFCS_CHECKED;
    if (m_check == BST_INDETERMINATE)
        state |= DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (m_pushed)
        state |= DFCS_PUSHED;
    if (!enabled)
        state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &mark, DFC_BUTTON, state);

    RECT label = client;
    if (text_left)
        label.right = mark.left - mark_gap;
    else
        label.left = mark.right + mark_gap;
    std::string text = WindowText(m_hwnd);
    UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    DrawLabel(dc, text, &label, format, enabled);
    if (!m_focused || text.empty())
        return;
    // One clear pixel between the dotted line and the text: glyphs start at the left edge
    // of their cell and end a pixel short of its right edge.
    RECT focus = text_extent(dc, text, label, format);
    InflateRect(&focus, 1, 1);
    --focus.left;
    IntersectRect(&focus, &focus, &client);
    DrawFocusRect(dc, &focus);
}

// Group box: an etched frame from the middle of the caption line down, the caption over
// it near the left on the parent's brush.
void Button::paint_group(HDC dc, const RECT& client, HBRUSH brush)
{
    TEXTMETRIC metrics {};
    GetTextMetrics(dc, &metrics);
    RECT frame = client;
    frame.top += metrics.tmHeight / 2;
    DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    std::string text = WindowText(m_hwnd);
    if (text.empty())
        return;
    RECT label = client;
    label.left += 8;
    label.right -= 8;
    RECT extent = text_extent(dc, text, label, DT_LEFT | DT_SINGLELINE);
    RECT behind = extent;
    InflateRect(&behind, 2, 0);
    FillRect(dc, &behind, brush);
    DrawLabel(dc, text, &extent, DT_LEFT | DT_SINGLELINE, IsWindowEnabled(m_hwnd));
}

}
