#include "controls/internal/Control.h"

namespace controls {

// clang-format off
LRESULT Control::dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFONT: set_font(reinterpret_cast<HFONT>(wParam), LOWORD(lParam) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font());
    case WM_SETTEXT: return set_text(wParam, lParam);
    }
    return DefWindowProc(m_hwnd, message, wParam, lParam);
}
// clang-format on

void Control::set_font(HFONT font, bool redraw)
{
    // Stored before the hook runs, so an override that measures through font() gets the new font.
    m_font = font;
    font_changed(redraw);
}

LRESULT Control::set_text(WPARAM wParam, LPARAM lParam)
{
    LRESULT result = DefWindowProc(m_hwnd, WM_SETTEXT, wParam, lParam);
    text_changed(reinterpret_cast<LPCSTR>(lParam));
    return result;
}

void Control::font_changed(bool redraw)
{
    if (redraw)
        InvalidateRect(m_hwnd, nullptr, TRUE);
}

bool Control::notify(WORD code)
{
    // Copied because the object may be deleted during SendMessage; reading m_hwnd afterwards would
    // touch freed memory.
    HWND hwnd = m_hwnd;
    if (HWND parent = GetParent(hwnd))
        SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code),
            reinterpret_cast<LPARAM>(hwnd));
    return IsWindow(hwnd);
}

bool Control::notify(UINT code, NMHDR& header, LRESULT* answer)
{
    HWND hwnd = m_hwnd;
    header.hwndFrom = hwnd;
    header.idFrom = UINT_PTR(GetDlgCtrlID(hwnd));
    header.code = code;
    LRESULT result
        = SendMessage(GetParent(hwnd), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    if (answer)
        *answer = result;
    return IsWindow(hwnd);
}

HBRUSH Control::parent_brush(HDC dc, UINT message, int text_color, int background, HWND painted)
{
    // Set before the parent is asked, so colours it sets in its handler win.
    SetTextColor(dc, GetSysColor(text_color));
    SetBkColor(dc, GetSysColor(background));
    HBRUSH brush = nullptr;
    if (HWND parent = GetParent(m_hwnd))
        brush = reinterpret_cast<HBRUSH>(SendMessage(parent, message, reinterpret_cast<WPARAM>(dc),
            reinterpret_cast<LPARAM>(painted ? painted : m_hwnd)));
    return brush ? brush : GetSysColorBrush(background);
}

DWORD Control::style() const { return DWORD(GetWindowLong(m_hwnd, GWL_STYLE)); }

Control::FontSelection::FontSelection(HDC dc, HFONT font)
    : m_dc(dc)
    , m_old_font(font ? SelectObject(dc, font) : nullptr)
{
}

Control::FontSelection::~FontSelection()
{
    if (m_old_font)
        SelectObject(m_dc, m_old_font);
}

Control::MeasureDC::MeasureDC(const Control& control)
    : m_hwnd(control.m_hwnd)
    , m_dc(GetDC(m_hwnd))
{
    m_font.emplace(m_dc, control.font());
}

Control::MeasureDC::~MeasureDC()
{
    // Members are destroyed after this body, so without the reset the old font would be selected
    // into a DC already released.
    m_font.reset();
    ReleaseDC(m_hwnd, m_dc);
}

}
