// [Sections] registration and dispatch; icons; painting; the label helpers buttons share.
#include "controls/internal/Static.h"

#include "controls/Controls.h"
#include "gdi/Icon.h"
#include "user/ClassicLook.h"
#include "user/Resources.h"

#include <algorithm>
#include <cstdlib>

namespace controls {

namespace {

#ifndef IMAGE_ICON
constexpr WPARAM IMAGE_ICON = 1;
#endif

// The system colour of each rectangle and frame kind. Since Windows 95 "black", "gray"
// and "white" mean the 3-D colours 3DDKSHADOW, 3DSHADOW and 3DHILIGHT.
int shape_color(UINT type)
{
    switch (type) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME:
        return COLOR_3DDKSHADOW;
    case SS_GRAYRECT:
    case SS_GRAYFRAME:
        return COLOR_3DSHADOW;
    // The two white kinds land here; on_paint calls this only for the six rectangle and frame
    // kinds.
    default:
        return COLOR_3DHILIGHT;
    }
}

// Turns the style into DrawText flags: the type bits pick alignment and wrapping first, then
// SS_CENTERIMAGE and SS_NOPREFIX adjust that choice, so the order matters. SS_CENTER with
// SS_CENTERIMAGE starts as DT_EXPANDTABS | DT_CENTER | DT_WORDBREAK and ends as DT_EXPANDTABS |
// DT_CENTER | DT_SINGLELINE | DT_VCENTER.
UINT text_format(DWORD style)
{
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
        // Assigned rather than or-ed in, so a simple label also loses DT_EXPANDTABS.
        format = DT_SINGLELINE;
        break;
    case SS_LEFTNOWORDWRAP:
        break;
    default:
        format |= DT_WORDBREAK;
        break;
    }
    // DrawText honours DT_VCENTER only together with DT_SINGLELINE, so word wrapping has to go.
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    if (style & SS_NOPREFIX)
        format |= DT_NOPREFIX;
    return format;
}

}

// ---- Registration and dispatch

LRESULT Static::dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    // clang-format off
    switch (message) {
    case WM_CREATE: on_create(reinterpret_cast<const CREATESTRUCT*>(lParam)); return 0;
    case WM_PAINT: on_paint(); return 0;
    // Text and icons paint their background; frames leave the inside alone.
    case WM_ERASEBKGND: return 1;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST: return on_hit_test();
    // The enabled state changes how DrawLabel renders the text, so the whole control is repainted.
    case WM_ENABLE: InvalidateRect(m_hwnd, nullptr, TRUE); return 0;
    case STM_SETICON: return reinterpret_cast<LRESULT>(set_icon(reinterpret_cast<HICON>(wParam)));
    case STM_GETICON: return reinterpret_cast<LRESULT>(m_icon);
    case STM_SETIMAGE: return on_set_image(wParam, reinterpret_cast<HICON>(lParam));
    case STM_GETIMAGE: return on_get_image(wParam);
    }
    // clang-format on
    return Control::dispatch(message, wParam, lParam);
}

// Clicks pass through a label to what lies under it unless it asks for them.
LRESULT Static::on_hit_test() const { return (style() & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT; }

// An icon control's text names its icon.
void Static::text_changed(LPCSTR text)
{
    if (type() == SS_ICON)
        load_icon(reinterpret_cast<HINSTANCE>(GetWindowLongPtr(m_hwnd, GWLP_HINSTANCE)), text);
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

UINT Static::type() const { return style() & SS_TYPEMASK; }

bool Static::is_text() const
{
    switch (type()) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        return true;
    default:
        return false;
    }
}

void Static::on_create(const CREATESTRUCT* create)
{
    if (type() == SS_ICON && create)
        load_icon(create->hInstance, create->lpszName);
}

// ---- Icons

// The window text names the icon resource: "#128" (how a template's resource number
// arrives) or a name.
void Static::load_icon(HINSTANCE instance, const char* name)
{
    // No name means no icon: set_icon(nullptr) also clears one loaded earlier.
    if (!name || !*name) {
        set_icon(nullptr);
        return;
    }
    LPCSTR resource = name;
    if (name[0] == '#') {
        char* end = nullptr;
        long number = std::strtol(name + 1, &end, 10);
        // Only a whole decimal number from 1 to 65535 passes: "#128" gives 128, while "#12x" stops
        // at 'x', a lone "#" yields 0 and "#70000" is too large for the 16 bits MAKEINTRESOURCE
        // can carry.
        if (*end || number <= 0 || number > 0xFFFF) {
            set_icon(nullptr);
            return;
        }
        resource = MAKEINTRESOURCE(number);
    }
    set_icon(LoadIcon(instance, resource));
}

LRESULT Static::on_set_image(WPARAM type, HICON icon)
{
    // Image types other than IMAGE_ICON are refused with 0 and leave the current icon in place.
    return type == IMAGE_ICON ? reinterpret_cast<LRESULT>(set_icon(icon)) : 0;
}

LRESULT Static::on_get_image(WPARAM type) const
{
    return type == IMAGE_ICON ? reinterpret_cast<LRESULT>(m_icon) : 0;
}

// As on Windows, the control takes the icon's size (unless it centres the image).
HICON Static::set_icon(HICON icon)
{
    // Saved first because it is the return value: the caller gets the old icon back and decides
    // what becomes of it.
    HICON previous = m_icon;
    m_icon = icon;
    const gdi::Icon* image = gdi::IconFromHandle(icon);
    // A handle that resolves to no image leaves the window size alone. A 32 by 32 icon resizes the
    // control to 32 by 32, keeping position, z-order and activation.
    if (image && !(style() & SS_CENTERIMAGE))
        SetWindowPos(m_hwnd, nullptr, 0, 0, image->color.width, image->color.height,
            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return previous;
}

// ---- Painting

void Static::on_paint()
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hwnd, &paint);
    if (!dc)
        return;
    RECT client;
    GetClientRect(m_hwnd, &client);
    UINT kind = type();
    switch (kind) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        FillRect(dc, &client, GetSysColorBrush(shape_color(kind)));
        break;
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        FrameRect(dc, &client, GetSysColorBrush(shape_color(kind)));
        break;
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
    case SS_ETCHEDFRAME:
        // A horizontal or vertical line is just one side of the etched rectangle: the top or the
        // left edge of the client area.
        DrawEdge(dc, &client, EDGE_ETCHED,
            kind == SS_ETCHEDHORZ       ? BF_TOP
                : kind == SS_ETCHEDVERT ? BF_LEFT
                                        : BF_RECT);
        break;
    default:
        paint_text(dc, client);
        break;
    }
    EndPaint(m_hwnd, &paint);
}

// Text and icons sit on the brush the parent gives for WM_CTLCOLORSTATIC.
void Static::paint_text(HDC dc, const RECT& client)
{
    HWND hwnd = m_hwnd;
    HBRUSH brush = parent_brush(dc, WM_CTLCOLORSTATIC, COLOR_WINDOWTEXT, COLOR_3DFACE);
    if (!IsWindow(hwnd))
        return;
    FillRect(dc, &client, brush);
    if (type() == SS_ICON) {
        if (const gdi::Icon* image = gdi::IconFromHandle(m_icon)) {
            bool centre = style() & SS_CENTERIMAGE;
            // A 32-pixel icon in a client 100 wide starts at (100 - 32) / 2 = 34; in one 16 wide
            // it starts at -8, so both sides are cut equally.
            int x = centre ? (client.right - image->color.width) / 2 : 0;
            int y = centre ? (client.bottom - image->color.height) / 2 : 0;
            DrawIcon(dc, x, y, m_icon);
        }
        return;
    }
    if (!is_text())
        return;
    FontSelection selected(dc, font());
    RECT area = client;
    DrawLabel(dc, WindowText(hwnd), &area, text_format(style()), IsWindowEnabled(hwnd));
}

// ---- The label helpers buttons share

std::string WindowText(HWND hwnd)
{
    int length = GetWindowTextLength(hwnd);
    if (length <= 0)
        return {};
    // The extra character is room for the terminating null GetWindowText writes; the resize then
    // cuts the string to what was really copied, and std::max keeps a negative result from
    // becoming a huge size_t.
    std::string text(size_t(length) + 1, '\0');
    text.resize(size_t(std::max(0, GetWindowText(hwnd, text.data(), length + 1))));
    return text;
}

// Disabled text goes to the embossing helper with the shadow colour; enabled text is drawn
// transparently so the background already painted shows between the letters.
int DrawLabel(HDC dc, const std::string& text, RECT* rect, UINT format, bool enabled)
{
    if (!enabled)
        return user::DrawEmbossedText(
            dc, text.c_str(), int(text.size()), rect, format, GetSysColor(COLOR_3DSHADOW));
    int mode = SetBkMode(dc, TRANSPARENT);
    int height = DrawText(dc, text.c_str(), int(text.size()), rect, format);
    SetBkMode(dc, mode);
    return height;
}

}

void RegisterStaticClass()
{
    controls::register_control_class<controls::Static>("STATIC", IDC_ARROW, CS_GLOBALCLASS);
}
