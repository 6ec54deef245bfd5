// [Sections] registration and dispatch; creation, text, font and focus; keyboard and
// mouse; edits and the clipboard; selection messages; geometry and scrolling; painting.
#include "controls/internal/Edit.h"

#include "base/Utf8.h"
#include "base/winbase.h"
#include "controls/Controls.h"
#include "user/Selection.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace controls {

namespace {

// Pixels between the client edge and the text, on both sides: with the two-pixel sunken
// edge around the client, the classic field's text starts four pixels in from its outside.
constexpr int margin = 2;

bool key_held(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// What typing may insert: any character but the controls (C0, DEL and C1).
bool printable(char32_t c) { return c >= 0x20 && !(c >= 0x7F && c <= 0x9F); }

// The farthest position from `fitting` (where `fits` holds) towards `limit` at which `fits`
// holds, as it does up to some position and not beyond. Steps of `pixels` + 1 bytes pass
// that position at once for nearly any text (a character is a pixel wide or more per
// byte), then the gap is halved, so only about what fits is measured; characters of no
// width (combining marks) double the step until one passes it.
template <typename Fits>
int farthest_fitting(const EditText& text, int fitting, int limit, int pixels, Fits fits)
{
    std::optional<int> failing;
    for (long long step = std::max(pixels, 0) + 1LL; !failing && fitting != limit; step *= 2) {
        bool forwards = limit > fitting;
        long long target = forwards ? std::min<long long>(fitting + step, limit)
                                    : std::max<long long>(fitting - step, limit);
        int probe = text.boundary(static_cast<int>(target));
        if (forwards)
            probe = std::max(probe, text.next(fitting));
        if (fits(probe))
            fitting = probe;
        else
            failing = probe;
    }
    while (failing) {
        int low = std::min(fitting, *failing), high = std::max(fitting, *failing);
        int middle = std::max(text.boundary(low + (high - low) / 2), text.next(low));
        if (middle >= high)
            break;
        if (fits(middle))
            fitting = middle;
        else
            failing = middle;
    }
    return fitting;
}

// Pasted text stops at the first line break; control characters are left out, and a
// malformed sequence becomes U+FFFD, so the field never holds half a character.
std::string pastable(std::string_view text)
{
    std::string result;
    for (size_t at = 0; at < text.size();) {
        base::Utf8Char c = base::utf8_char_at(text, at);
        if (c.code_point == '\r' || c.code_point == '\n')
            break;
        if (printable(c.code_point))
            base::append_utf8(result, c.code_point);
        at += c.length;
    }
    return result;
}

}

// ---- Registration and dispatch

LRESULT Edit::dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    // clang-format off
    switch (message) {
    case WM_CREATE: on_create(reinterpret_cast<const CREATESTRUCT*>(lParam)); return 0;
    case WM_PAINT: on_paint(); return 0;
    case WM_ERASEBKGND: return 1; // the background is painted with the text
    case WM_SETFOCUS: on_focus(true); return 0;
    case WM_KILLFOCUS: on_focus(false); return 0;
    case WM_ENABLE: invalidate(); return 0;
    case WM_SIZE: reveal_caret(); return 0;
    case WM_GETDLGCODE: return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETTEXT: return on_set_text(reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT: return on_get_text(static_cast<int>(wParam), reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH: return m_text.length();
    case WM_KEYDOWN: on_keystroke(message, wParam); return 0;
    case WM_CHAR: on_keystroke(message, wParam); return 0;
    case WM_LBUTTONDOWN: on_button_down(point_of(lParam), (wParam & MK_SHIFT) != 0); return 0;
    case WM_LBUTTONDBLCLK: on_double_click(point_of(lParam)); return 0;
    case WM_MOUSEMOVE: on_mouse_move(point_of(lParam)); return 0;
    case WM_LBUTTONUP: on_button_up(); return 0;
    case WM_MBUTTONDOWN: on_middle_click(point_of(lParam)); return 0;
    case WM_CAPTURECHANGED: m_tracking = false; return 0;
    case WM_CUT: cut(); return 0;
    case WM_COPY: copy(); return 0;
    case WM_PASTE: paste(); return 0;
    case WM_CLEAR: clear(); return 0;
    case WM_UNDO: return undo();
    case EM_UNDO: return undo();
    case EM_CANUNDO: return m_text.can_undo();
    case EM_GETSEL: return on_get_sel(reinterpret_cast<DWORD*>(wParam), reinterpret_cast<DWORD*>(lParam));
    case EM_SETSEL: on_set_sel(static_cast<int>(wParam), static_cast<int>(lParam)); return 0;
    case EM_REPLACESEL: on_replace_sel(reinterpret_cast<LPCSTR>(lParam)); return 0;
    case EM_LIMITTEXT: on_limit_text(wParam); return 0;
    case EM_GETLIMITTEXT: return m_text.limit();
    case EM_GETMODIFY: return m_text.modified();
    case EM_SETMODIFY: m_text.set_modified(wParam != 0); return 0;
    case EM_SETREADONLY: on_set_read_only(wParam != 0); return TRUE;
    case EM_SCROLLCARET: reveal_caret(); return TRUE;
    case EM_GETLINECOUNT: return 1;
    case EM_GETRECT: on_get_rect(reinterpret_cast<RECT*>(lParam)); return 0;
    case EM_POSFROMCHAR: return on_pos_from_char(static_cast<int>(wParam));
    case EM_CHARFROMPOS: return on_char_from_pos(point_of(lParam));
    }
    // clang-format on
    return Control::dispatch(message, wParam, lParam);
}

// ---- Creation, text, font and focus

void Edit::on_create(const CREATESTRUCT* cs)
{
    m_text.set_text(cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : "");
}

void Edit::font_changed(bool redraw)
{
    m_line_height = 0;
    if (m_focused)
        create_caret();
    scroll_to_caret();
    if (redraw)
        invalidate();
}

void Edit::on_focus(bool focused)
{
    m_focused = focused;
    if (!focused && m_tracking)
        ReleaseCapture();
    if (focused)
        create_caret();
    else
        DestroyCaret();
    invalidate();
    notify(focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

// As on Windows, setting the text sends EN_UPDATE and EN_CHANGE like an edit by the
// user, but clears the modified flag and puts the caret at the start.
LRESULT Edit::on_set_text(LPCSTR text)
{
    m_text.set_text(text ? text : "");
    m_first_visible = 0;
    place_caret();
    if (!notify(EN_UPDATE))
        return TRUE;
    invalidate();
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    notify(EN_CHANGE);
    return TRUE;
}

LRESULT Edit::on_get_text(int buffer_size, LPSTR buffer) const
{
    if (!buffer || buffer_size <= 0)
        return 0;
    int count = std::min(m_text.length(), buffer_size - 1);
    std::memcpy(buffer, m_text.text().data(), count);
    buffer[count] = '\0';
    return count;
}

void Edit::on_set_read_only(bool read_only)
{
    DWORD old_style = style();
    SetWindowLong(m_hwnd, GWL_STYLE,
        LONG(read_only ? old_style | ES_READONLY : old_style & ~DWORD(ES_READONLY)));
    invalidate();
}

// 0, or more than the largest limit, asks for the largest.
void Edit::on_limit_text(WPARAM limit)
{
    m_text.set_limit(limit == 0 || limit > EditText::largest_limit ? EditText::largest_limit
                                                                   : static_cast<int>(limit));
}

// ---- Keyboard and mouse

void Edit::on_key_down(UINT vk)
{
    bool shift = key_held(VK_SHIFT);
    bool control = key_held(VK_CONTROL);
    int caret = m_text.caret();
    // A single-line edit treats Up and Down as Left and Right.
    switch (vk) {
    case VK_LEFT:
    case VK_UP:
        if (control)
            move_caret(m_text.word_start_before(caret), shift);
        else if (m_text.has_selection() && !shift)
            move_caret(m_text.selection_start(), false);
        else
            move_caret(m_text.previous(caret), shift);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (control)
            move_caret(m_text.word_start_after(caret), shift);
        else if (m_text.has_selection() && !shift)
            move_caret(m_text.selection_end(), false);
        else
            move_caret(m_text.next(caret), shift);
        break;
    case VK_HOME:
        move_caret(0, shift);
        break;
    case VK_END:
        move_caret(m_text.length(), shift);
        break;
    case VK_DELETE:
        if (shift)
            cut();
        else if (!read_only())
            apply(m_text.erase_after());
        break;
    case VK_INSERT:
        if (control)
            copy();
        else if (shift)
            paste();
        break;
    }
}

// One message brings one whole character, whatever its length in UTF-8.
void Edit::on_char(WPARAM character)
{
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return;
    auto c = static_cast<char32_t>(character);
    // Backspace and the Ctrl+letter shortcuts arrive as control characters.
    switch (c) {
    case 0x01: // Ctrl+A; the classic control lacked it, later ones select everything
        on_set_sel(0, -1);
        break;
    case 0x03: // Ctrl+C
        copy();
        break;
    case 0x08: // Backspace
        if (!read_only())
            apply(m_text.erase_before());
        break;
    case 0x16: // Ctrl+V
        paste();
        break;
    case 0x18: // Ctrl+X
        cut();
        break;
    case 0x1A: // Ctrl+Z
        undo();
        break;
    default:
        type_char(c);
    }
}

// A keystroke shows the caret at once, if the parent let the field live.
void Edit::on_keystroke(UINT message, WPARAM wParam)
{
    HWND hwnd = m_hwnd;
    if (message == WM_KEYDOWN)
        on_key_down(static_cast<UINT>(wParam));
    else
        on_char(wParam);
    if (IsWindow(hwnd))
        place_caret();
}

void Edit::move_caret(int position, bool extend)
{
    m_text.select(extend ? m_text.anchor() : position, position);
    scroll_to_caret();
    invalidate();
}

// A press takes the focus first; false when the field has not got it after all (it is
// gone, or the focus went on elsewhere).
bool Edit::take_focus()
{
    HWND hwnd = m_hwnd;
    if (GetFocus() == hwnd)
        return true;
    SetFocus(hwnd);
    return IsWindow(hwnd) && GetFocus() == hwnd;
}

void Edit::on_button_down(POINT point, bool extend)
{
    if (!take_focus())
        return;
    HWND hwnd = m_hwnd;
    int position;
    {
        MeasureDC dc(*this);
        position = position_at(dc, point.x, true);
    }
    // A click places the caret and drops the selection; Shift+click extends it.
    move_caret(position, extend);
    SetCapture(hwnd);
    m_tracking = true;
}

// As the desktop's own fields do, a middle click pastes the primary selection where it
// is, the field taking the focus and the caret.
void Edit::on_middle_click(POINT point)
{
    if (read_only())
        return;
    std::string text = pastable(user::PrimarySelection());
    on_button_down(point, false);
    on_button_up();
    if (IsWindow(m_hwnd) && GetFocus() == m_hwnd && !text.empty())
        replace_selection(text);
}

void Edit::on_double_click(POINT point)
{
    if (!take_focus())
        return;
    std::pair<int, int> word;
    {
        MeasureDC dc(*this);
        word = m_text.word_around(position_at(dc, point.x, false));
    }
    m_text.select(word.first, word.second);
    scroll_to_caret();
    invalidate();
}

void Edit::on_mouse_move(POINT point)
{
    if (!m_tracking)
        return;
    int position;
    {
        MeasureDC dc(*this);
        position = position_at(dc, point.x, true);
    }
    if (position != m_text.caret())
        move_caret(position, true);
}

void Edit::on_button_up()
{
    if (!m_tracking)
        return;
    m_tracking = false;
    ReleaseCapture();
}

// ---- Edits and the clipboard

bool Edit::read_only() const { return (style() & ES_READONLY) != 0; }

bool Edit::password() const { return (style() & ES_PASSWORD) != 0; }

// Sends what a change calls for; after a false return the control is gone.
bool Edit::apply(EditText::Change change)
{
    if (change.truncated && !notify(EN_MAXTEXT))
        return false;
    if (!change.changed)
        return true;
    scroll_to_caret();
    if (!notify(EN_UPDATE))
        return false;
    invalidate();
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    return notify(EN_CHANGE);
}

bool Edit::type_char(char32_t c)
{
    if (read_only() || !printable(c))
        return true;
    if ((style() & ES_NUMBER) && (c < '0' || c > '9'))
        return true;
    return apply(m_text.replace_selection(base::utf8_of(c), true));
}

bool Edit::replace_selection(std::string_view insertion, bool typed)
{
    return apply(m_text.replace_selection(insertion, typed));
}

void Edit::on_replace_sel(LPCSTR text) { replace_selection(text ? text : ""); }

bool Edit::cut()
{
    if (read_only() || password() || !m_text.has_selection())
        return true;
    copy();
    return replace_selection({});
}

void Edit::copy() const
{
    // As on Windows, a password field never gives its text away.
    if (password() || !m_text.has_selection() || !OpenClipboard(m_hwnd))
        return;
    std::string_view text = m_text.selected_text();
    EmptyClipboard();
    if (HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        auto* bytes = static_cast<char*>(GlobalLock(block));
        text.copy(bytes, text.size());
        bytes[text.size()] = '\0';
        GlobalUnlock(block);
        if (!SetClipboardData(CF_TEXT, block))
            GlobalFree(block);
    }
    CloseClipboard();
}

bool Edit::paste()
{
    if (read_only() || !OpenClipboard(m_hwnd))
        return true;
    std::string text;
    if (HANDLE block = GetClipboardData(CF_TEXT))
        if (auto* bytes = static_cast<const char*>(GlobalLock(block))) {
            text = pastable(std::string_view(bytes, strnlen(bytes, GlobalSize(block))));
            GlobalUnlock(block);
        }
    CloseClipboard();
    if (text.empty())
        return true;
    return replace_selection(text);
}

bool Edit::clear()
{
    if (read_only() || !m_text.has_selection())
        return true;
    return replace_selection({});
}

LRESULT Edit::undo()
{
    if (read_only() || !m_text.undo())
        return FALSE;
    apply({ true, false });
    return TRUE;
}

// ---- Selection messages

LRESULT Edit::on_get_sel(DWORD* start, DWORD* end) const
{
    DWORD from = m_text.selection_start();
    DWORD to = m_text.selection_end();
    if (start)
        *start = from;
    if (end)
        *end = to;
    // The packed result has 16 bits per end; beyond that Windows answers -1.
    if (from > 0xFFFF || to > 0xFFFF)
        return -1;
    return MAKELRESULT(from, to);
}

// EM_SETSEL: a start of -1 drops the selection and keeps the caret; a negative end
// means the end of the text. The end is where the caret goes.
void Edit::on_set_sel(int start, int end)
{
    if (start < 0)
        m_text.select(m_text.caret(), m_text.caret());
    else
        m_text.select(start, end < 0 ? m_text.length() : end);
    scroll_to_caret();
    invalidate();
}

void Edit::on_get_rect(RECT* rect)
{
    if (!rect)
        return;
    MeasureDC dc(*this);
    *rect = format_rect(dc);
}

LRESULT Edit::on_pos_from_char(int position)
{
    MeasureDC dc(*this);
    int x = x_of(dc, m_text.boundary(position));
    return MAKELRESULT(static_cast<WORD>(x), static_cast<WORD>(format_rect(dc).top));
}

LRESULT Edit::on_char_from_pos(POINT point)
{
    MeasureDC dc(*this);
    return MAKELRESULT(position_at(dc, point.x, true), 0);
}

// ---- Geometry and scrolling

// A password field shows one '*' per character.
std::string_view Edit::shown(int from, int to)
{
    std::string_view text = std::string_view(m_text.text()).substr(from, to - from);
    if (!password())
        return text;
    size_t characters = base::utf8_length(text);
    if (m_mask.size() < characters)
        m_mask.assign(characters, '*');
    return std::string_view(m_mask).substr(0, characters);
}

int Edit::width(HDC dc, int from, int to)
{
    if (to <= from)
        return 0;
    std::string_view text = shown(from, to);
    SIZE size {};
    GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

int Edit::line_height(HDC dc)
{
    if (m_line_height == 0) {
        TEXTMETRIC metrics {};
        GetTextMetrics(dc, &metrics);
        m_line_height = metrics.tmHeight;
    }
    return m_line_height;
}

// The text line: inside the margins, centred vertically in the client area.
RECT Edit::format_rect(HDC dc)
{
    RECT client {};
    GetClientRect(m_hwnd, &client);
    int height = line_height(dc);
    int top = std::max(0, static_cast<int>(client.bottom - height) / 2);
    return { margin, top, std::max<LONG>(margin, client.right - margin), top + height };
}

int Edit::x_of(HDC dc, int position)
{
    int left = format_rect(dc).left;
    if (position >= m_first_visible)
        return left + width(dc, m_first_visible, position);
    return left - width(dc, position, m_first_visible);
}

// The caret position nearest to x, or (nearest false) the character under x. Left of
// the text area it is the position before the first visible one and right of it the
// one after the last, so a mouse selection dragged outside scrolls on.
int Edit::position_at(HDC dc, int x, bool nearest)
{
    RECT format = format_rect(dc);
    int length = m_text.length();
    if (x < format.left)
        return nearest ? m_text.previous(m_first_visible) : m_first_visible;
    if (x >= format.right)
        return m_text.next(last_fitting(dc, format.right - format.left - 1));
    int target = x - format.left;
    int position = last_fitting(dc, target);
    if (!nearest)
        return position < length ? position : m_text.previous(length);
    if (position < length) {
        int before = width(dc, m_first_visible, position);
        int after = before + width(dc, position, m_text.next(position));
        if (after - target < target - before)
            position = m_text.next(position);
    }
    return position;
}

// The last position from the first visible one whose offset is at most `pixels`.
int Edit::last_fitting(HDC dc, int pixels)
{
    int first = m_first_visible;
    return farthest_fitting(m_text, first, m_text.length(), pixels,
        [&](int position) { return width(dc, first, position) <= pixels; });
}

// The smallest position from which the text up to `end` fits in `pixels`.
int Edit::first_fitting(HDC dc, int end, int pixels)
{
    return farthest_fitting(
        m_text, end, 0, pixels, [&](int position) { return width(dc, position, end) <= pixels; });
}

// Keeps the caret's pixel column inside the text area. Like Windows, a caret that
// leaves it scrolls the text by about a third of the width, not by one character.
//
// Every caret and selection move ends here, so this is also where the accessibility
// hook hears of it, and where a new selection becomes the desktop's primary one (never
// a password field's).
void Edit::scroll_to_caret()
{
    NotifyWinEvent(EVENT_OBJECT_TEXTSELECTIONCHANGED, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    std::pair<int, int> selection { m_text.selection_start(), m_text.selection_end() };
    if (!m_text.has_selection())
        m_published = {};
    else if (selection != m_published && !password()) {
        m_published = selection;
        user::SetPrimarySelection(m_text.selected_text());
    }
    MeasureDC dc(*this);
    RECT format = format_rect(dc);
    int area = format.right - format.left;
    int caret = m_text.caret();
    m_first_visible = std::min(m_first_visible, m_text.length());
    if (caret < m_first_visible)
        m_first_visible = first_fitting(dc, caret, area / 3);
    else if (width(dc, m_first_visible, caret) >= area)
        m_first_visible = first_fitting(dc, caret, area * 2 / 3);
    place_caret();
}

// The focused field's caret is a line of the text's height, shown at once.
void Edit::create_caret()
{
    MeasureDC dc(*this);
    if (CreateCaret(m_hwnd, nullptr, 1, line_height(dc)))
        ShowCaret(m_hwnd);
    place_caret();
}

// Every move and keystroke shows the caret again and restarts its blink.
void Edit::place_caret()
{
    if (!m_focused)
        return;
    MeasureDC dc(*this);
    SetCaretPos(x_of(dc, m_text.caret()), format_rect(dc).top);
}

void Edit::reveal_caret()
{
    scroll_to_caret();
    invalidate();
}

void Edit::invalidate() { InvalidateRect(m_hwnd, nullptr, FALSE); }

// ---- Painting

// Asks the parent for the colours (WM_CTLCOLOREDIT; WM_CTLCOLORSTATIC for a read-only
// or disabled field, which shows the dialog face). Disabled text is always grey.
HBRUSH Edit::prepare_colors(HDC dc)
{
    bool enabled = IsWindowEnabled(m_hwnd);
    int background = enabled && !read_only() ? COLOR_WINDOW : COLOR_3DFACE;
    HBRUSH brush
        = parent_brush(dc, background == COLOR_WINDOW ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
            enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT, background);
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    return brush;
}

void Edit::draw_run(HDC dc, int from, int to, int y)
{
    if (to <= from)
        return;
    std::string_view text = shown(from, to);
    TextOut(dc, x_of(dc, from), y, text.data(), static_cast<int>(text.size()));
}

void Edit::on_paint()
{
    HWND hwnd = m_hwnd;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    HBRUSH brush = prepare_colors(dc);
    if (!IsWindow(hwnd)) {
        EndPaint(hwnd, &ps);
        return;
    }
    RECT client {};
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, brush);
    paint_text(dc, client);
    EndPaint(hwnd, &ps);
}

void Edit::paint_text(HDC dc, const RECT& client)
{
    FontSelection selected(dc, font());
    RECT format = format_rect(dc);
    IntersectClipRect(dc, format.left, client.top, format.right, client.bottom);
    int first = m_first_visible;
    // Up to and with the character that the right edge cuts.
    int last = m_text.next(last_fitting(dc, format.right - format.left));
    // Without ES_NOHIDESEL the selection shows only while the field has the focus.
    bool show_selection = m_text.has_selection() && (m_focused || (style() & ES_NOHIDESEL));
    int start = show_selection ? std::clamp(m_text.selection_start(), first, last) : last;
    int end = show_selection ? std::clamp(m_text.selection_end(), first, last) : last;

    draw_run(dc, first, start, format.top);
    if (end > start) {
        COLORREF old_text = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        COLORREF old_back = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
        int old_mode = SetBkMode(dc, OPAQUE);
        draw_run(dc, start, end, format.top);
        SetBkMode(dc, old_mode);
        SetBkColor(dc, old_back);
        SetTextColor(dc, old_text);
    }
    draw_run(dc, end, last, format.top);
}

}

void RegisterEditClass() { controls::register_control_class<controls::Edit>("EDIT", IDC_IBEAM); }
