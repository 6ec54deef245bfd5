// DefWindowProc: what a window does with a message its procedure leaves alone.
#include "user/internal/Focus.h"
#include "user/internal/Input.h"
#include "user/internal/NonClient.h"
#include "user/internal/State.h"
#include "user/internal/WindowClass.h"

#include <algorithm>
#include <cstring>

namespace user {

namespace {

// The caption is taken only from a real string; a null name or a resource id in lpszName leaves
// w.text as it was. TRUE lets the creation go on, since FALSE from WM_NCCREATE aborts it.
LRESULT on_nc_create(Window& w, const CREATESTRUCT* cs)
{
    if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
        w.text = cs->lpszName;
    return TRUE;
}

LRESULT on_nc_calc_size(Window& w, WPARAM wParam, LPARAM lParam)
{
    // With wParam set, lParam points to an NCCALCSIZE_PARAMS whose first rectangle is the new
    // window rectangle; otherwise it points to a bare RECT. Either way the window rectangle comes
    // in and the client rectangle goes out in the same place.
    RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                     : reinterpret_cast<RECT*>(lParam);
    if (!r)
        return 0;
    // The layout is worked out from width and height alone, so it is relative to the window's
    // corner and has to be shifted back. A window at (100,50)-(300,200) is laid out as 200 by 150;
    // a client of (4,23)-(196,146) then becomes (104,73)-(296,196).
    FrameLayout f = frame_layout(w.style, w.ex_style, r->right - r->left, r->bottom - r->top);
    RECT client = f.client;
    OffsetRect(&client, r->left, r->top);
    *r = client;
    return 0;
}

LRESULT on_nc_hit_test(HWND hwnd, const Window& w, LPARAM screen)
{
    // The message carries screen coordinates while the hit test wants them from the window's
    // corner: with the origin at (100,50), a point at (110,55) is tested as (10,5). GET_X_LPARAM
    // and GET_Y_LPARAM keep the sign, which plain LOWORD would lose for points left of or above
    // the screen's origin.
    POINT origin = window_origin_on_screen(w);
    return default_hit_test(
        hwnd, { GET_X_LPARAM(screen) - origin.x, GET_Y_LPARAM(screen) - origin.y });
}

LRESULT on_paint(HWND hwnd)
{
    // Nothing is drawn, but the pair must still run: BeginPaint validates the update region, and
    // without that WM_PAINT would keep coming back.
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
}

LRESULT fill_client(HWND hwnd, HDC hdc, HBRUSH brush)
{
    RECT client;
    // A class without a background brush gets 0, which tells the sender that the background is
    // still not erased; 1 says it is done.
    if (!brush || !GetClientRect(hwnd, &client))
        return 0;
    FillRect(hdc, &client, brush);
    return 1;
}

// As on Windows, a new caption text or icon shows at once, and only the frame repaints.
void repaint_caption(HWND hwnd)
{
    Window* w = window_from_handle(hwnd);
    // WS_CAPTION is made of two bits, one of them WS_BORDER, so the whole mask is compared; a
    // plain non-zero test would also take a window that merely has a border.
    if ((w->style & WS_CAPTION) == WS_CAPTION && is_really_visible(w))
        paint_non_client(hwnd);
}

LRESULT on_set_text(HWND hwnd, LPCSTR text)
{
    // A null pointer or a resource id empties the caption. The text is stored before the event
    // goes out, so whoever hears of the name change already reads the new name.
    window_from_handle(hwnd)->text = text && !IS_INTRESOURCE(text) ? text : "";
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_WINDOW, CHILDID_SELF);
    repaint_caption(hwnd);
    return TRUE;
}

LRESULT on_get_text(const Window& w, WPARAM max, LPSTR buffer)
{
    if (!buffer || max == 0)
        return 0;
    // `max` counts the terminating zero: "Hello" with max 4 copies "Hel" and returns 3. Zero has
    // to be turned away first, because max - 1 would wrap round to a huge size.
    size_t n = std::min<size_t>(w.text.size(), max - 1);
    memcpy(buffer, w.text.data(), n);
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT on_nc_activate(HWND hwnd, WPARAM active)
{
    Window* w = window_from_handle(hwnd);
    w->caption_active = active != 0;
    // The caption changes colour at once, as on Windows.
    if (is_really_visible(w) && (w->style & WS_CAPTION) == WS_CAPTION)
        paint_non_client(hwnd);
    return TRUE;
}

LRESULT on_activate(HWND hwnd, WPARAM wParam)
{
    // The high word of wParam is set while the window is minimised, and then it does not take the
    // focus.
    if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
        SetFocus(hwnd);
    return 0;
}

LRESULT on_set_icon(HWND hwnd, WPARAM which, HICON icon)
{
    Window* w = window_from_handle(hwnd);
    // Every value but ICON_BIG lands in the small slot. The replaced icon is not destroyed here
    // but handed back to the sender.
    HICON& slot = which == ICON_BIG ? w->icon_big : w->icon_small;
    HICON old = slot;
    slot = icon;
    repaint_caption(hwnd);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT on_get_icon(const Window& w, WPARAM which)
{
    if (which == ICON_BIG)
        return reinterpret_cast<LRESULT>(w.icon_big);
    // Only ICON_SMALL2 falls back on the big icon; a request for the small one returns null when
    // none was set.
    if (which == ICON_SMALL2)
        return reinterpret_cast<LRESULT>(w.icon_small ? w.icon_small : w.icon_big);
    return reinterpret_cast<LRESULT>(w.icon_small);
}

// Children pass these to their parents first, as on Windows.
LRESULT ask_parent(const Window& w, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A window without a parent yields 0, which the callers read as "nobody answered" before going
    // on with their own default.
    return w.parent ? SendMessage(w.parent, message, wParam, lParam) : 0;
}

LRESULT on_set_cursor(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    Window* w = window_from_handle(hwnd);
    if (ask_parent(*w, WM_SETCURSOR, wParam, lParam))
        return TRUE;
    // The parent's procedure may have destroyed this window while answering, so the pointer is
    // looked up again before it is used.
    if (!(w = window_from_handle(hwnd)))
        return FALSE;
    if (static_cast<short>(LOWORD(lParam)) == HTCLIENT && w->window_class->cursor) {
        SetCursor(w->window_class->cursor);
        return TRUE;
    }
    return FALSE;
}

LRESULT on_mouse_activate(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    Window* w = window_from_handle(hwnd);
    // A non-zero answer from the parent wins, so a parent can return MA_NOACTIVATE on behalf of
    // its children.
    if (LRESULT answer = ask_parent(*w, WM_MOUSEACTIVATE, wParam, lParam))
        return answer;
    return MA_ACTIVATE;
}

LRESULT on_nc_left_down(HWND hwnd, WPARAM hit, LPARAM lParam)
{
    POINT pt { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
    switch (hit) {
    case HTCAPTION:
        // Presses go out as WM_SYSCOMMAND instead of being acted on here, so the window's
        // procedure can step in. The hit code rides in the low four bits: SC_MOVE | HTCAPTION is
        // 0xF012, and on_sys_command splits it again.
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
        break;
    case HTSYSMENU:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
        break;
    case HTCLOSE:
        if (track_caption_button(hwnd, HTCLOSE))
            SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        break;
    case HTMINBUTTON:
        // The press is tracked even without a minimise box; the style, read afterwards, only
        // decides whether the command is sent.
        if (track_caption_button(hwnd, HTMINBUTTON)
            && (GetWindowLongPtr(hwnd, GWL_STYLE) & WS_MINIMIZEBOX))
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
        break;
    case HTVSCROLL:
        TrackScrollBar(hwnd, SB_VERT, pt);
        break;
    case HTHSCROLL:
        TrackScrollBar(hwnd, SB_HORZ, pt);
        break;
    }
    return 0;
}

LRESULT on_nc_left_double(HWND hwnd, WPARAM hit, LPARAM lParam)
{
    // A double click on the system-menu box closes the window; on a scroll bar or a
    // caption button the second press counts as a press again.
    if (hit == HTSYSMENU)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
    else if (hit == HTVSCROLL || hit == HTHSCROLL || hit == HTCLOSE || hit == HTMINBUTTON)
        return on_nc_left_down(hwnd, hit, lParam);
    // A double click on the caption ends here and does nothing.
    return 0;
}

LRESULT on_nc_right_up(HWND hwnd, WPARAM hit, LPARAM lParam)
{
    if (hit == HTCAPTION || hit == HTSYSMENU)
        SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lParam);
    return 0;
}

LRESULT on_context_menu(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    Window* w = window_from_handle(hwnd);
    // wParam is passed on unchanged, so the parent still learns which window was clicked.
    if (w->parent)
        return ask_parent(*w, WM_CONTEXTMENU, wParam, lParam);
    // The message may have come up from a child or from the client area, so the point is tested
    // again, by message so that the window's procedure can answer. As that runs its code, the
    // window is checked once more before the menu opens.
    LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, lParam);
    if ((hit == HTCAPTION || hit == HTSYSMENU) && IsWindow(hwnd))
        TrackSystemMenu(hwnd);
    return 0;
}

LRESULT on_sys_command(HWND hwnd, WPARAM command, LPARAM lParam)
{
    POINT pt { GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam) };
    // The low four bits are not part of the command: 0xF012 masks to 0xF010, SC_MOVE, and the 2
    // left over is HTCAPTION, which marks a move begun with the mouse on the caption.
    switch (command & 0xFFF0) {
    case SC_CLOSE:
        // Sent rather than destroying the window directly, so a procedure can handle WM_CLOSE and
        // stay open; only the default for WM_CLOSE destroys it.
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        break;
    case SC_MOVE:
        move_window_loop(hwnd, (command & 0x000F) == HTCAPTION, pt);
        break;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        break;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        break;
    case SC_MOUSEMENU:
        TrackSystemMenu(hwnd);
        break;
    case SC_KEYMENU:
        // Alt+Space opens the system menu; Alt or F10 alone (no key) enters menu mode on
        // it. There is no menu bar for other keys.
        if (lParam == ' ')
            TrackSystemMenu(hwnd);
        else if (lParam == 0)
            RunMenuMode(hwnd);
        break;
    }
    return 0;
}

// Keys arrive at the focused window, often a child control, while the system commands belong to
// its top-level window.
HWND root_of(HWND hwnd) { return GetAncestor(hwnd, GA_ROOT); }

LRESULT on_sys_key_down(HWND hwnd, WPARAM vk, LPARAM lParam)
{
    // Bit 29 of lParam says that Alt was held, so F4 without it closes nothing.
    if (vk == VK_F4 && (lParam & (1 << 29)))
        SendMessage(root_of(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
}

// Alt or F10 released with nothing pressed since it went down.
LRESULT on_sys_key_up(HWND hwnd, WPARAM vk)
{
    if ((vk == VK_MENU || vk == VK_F10) && take_lone_menu_key(UINT(vk)))
        SendMessage(root_of(hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
    return 0;
}

LRESULT on_sys_char(HWND hwnd, WPARAM ch, LPARAM lParam)
{
    // Alt+Tab and Alt+Esc are kept out of the menu. Other characters travel in lParam, where
    // on_sys_command acts on the space alone.
    if ((lParam & (1 << 29)) && ch != VK_TAB && ch != VK_ESCAPE)
        SendMessage(root_of(hwnd), WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(ch));
    return 0;
}

LRESULT on_window_pos_changed(HWND hwnd, const WINDOWPOS* pos)
{
    Window* w = window_from_handle(hwnd);
    if (!pos)
        return 0;
    // WM_MOVE and WM_SIZE come from this default, so a procedure that keeps WM_WINDOWPOSCHANGED to
    // itself gets neither from here. The position sent is that of the client area: a window at
    // left 100 with its client 4 pixels in reports 104.
    if (!(pos->flags & SWP_NOCLIENTMOVE))
        SendMessage(hwnd, WM_MOVE, 0,
            MAKELPARAM(w->rect.left + w->client.left, w->rect.top + w->client.top));
    // The WM_MOVE handler may have destroyed the window, hence the second lookup.
    if (!(pos->flags & SWP_NOCLIENTSIZE) && (w = window_from_handle(hwnd)))
        SendMessage(hwnd, WM_SIZE, (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : SIZE_RESTORED,
            MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    return 0;
}

// Default colours of the controls that ask their parent (WM_CTLCOLOR*).
LRESULT control_colors(HDC hdc, int text, int back)
{
    // The background colour matches the returned brush, so the cells behind the text blend into
    // the area the control fills with it.
    SetTextColor(hdc, GetSysColor(text));
    SetBkColor(hdc, GetSysColor(back));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
}

LRESULT on_cancel_mode(HWND hwnd)
{
    // Capture held by another window is left alone.
    if (GetCapture() == hwnd)
        ReleaseCapture();
    return 0;
}

LRESULT on_query_drag_icon(const Window& w)
{
    return reinterpret_cast<LRESULT>(w.icon_big ? w.icon_big : w.window_class->icon);
}

}

}

using namespace user;

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Nothing from WM_USER on has a default: answer before looking anything up.
    if (message >= WM_USER)
        return 0;
    Window* w = window_from_handle(hwnd);
    if (!w)
        return 0;
    // Meaningful only for the erase and WM_CTLCOLOR messages, which carry a DC in wParam; the
    // other cases do not use it.
    HDC hdc = reinterpret_cast<HDC>(wParam);
    switch (message) {
    case WM_NCCREATE:
        return on_nc_create(*w, reinterpret_cast<const CREATESTRUCT*>(lParam));
    case WM_NCCALCSIZE:
        return on_nc_calc_size(*w, wParam, lParam);
    case WM_NCHITTEST:
        return on_nc_hit_test(hwnd, *w, lParam);
    case WM_NCPAINT:
        paint_non_client(hwnd);
        return 0;
    case WM_NCACTIVATE:
        return on_nc_activate(hwnd, wParam);
    case WM_ACTIVATE:
        return on_activate(hwnd, wParam);
    case WM_PAINT:
        return on_paint(hwnd);
    case WM_ERASEBKGND:
        return fill_client(hwnd, hdc, w->window_class->background);
    // Windows paints the desktop behind an icon.
    case WM_ICONERASEBKGND:
        return fill_client(hwnd, hdc, GetSysColorBrush(COLOR_BACKGROUND));
    case WM_SETTEXT:
        return on_set_text(hwnd, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
        return on_get_text(*w, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
        // The length leaves out the terminating zero, so a buffer for WM_GETTEXT needs one more
        // byte.
        return static_cast<LRESULT>(w->text.size());
    case WM_SETICON:
        return on_set_icon(hwnd, wParam, reinterpret_cast<HICON>(lParam));
    case WM_GETICON:
        return on_get_icon(*w, wParam);
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        return on_sys_command(hwnd, wParam, lParam);
    case WM_SYSKEYDOWN:
        return on_sys_key_down(hwnd, wParam, lParam);
    case WM_SYSKEYUP:
        return on_sys_key_up(hwnd, wParam);
    case WM_SYSCHAR:
        return on_sys_char(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN:
        return on_nc_left_down(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
        return on_nc_left_double(hwnd, wParam, lParam);
    case WM_NCRBUTTONUP:
        return on_nc_right_up(hwnd, wParam, lParam);
    case WM_RBUTTONUP:
        // WM_RBUTTONUP holds client coordinates but WM_CONTEXTMENU wants screen ones, so the
        // position comes from GetMessagePos instead of lParam.
        return SendMessage(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd),
            static_cast<LPARAM>(GetMessagePos()));
    case WM_CONTEXTMENU:
        return on_context_menu(hwnd, wParam, lParam);
    case WM_SETCURSOR:
        return on_set_cursor(hwnd, wParam, lParam);
    case WM_MOUSEACTIVATE:
        return on_mouse_activate(hwnd, wParam, lParam);
    case WM_MOUSEWHEEL:
        return ask_parent(*w, message, wParam, lParam);
    case WM_WINDOWPOSCHANGED:
        return on_window_pos_changed(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_CANCELMODE:
        return on_cancel_mode(hwnd);
    case WM_QUERYDRAGICON:
        return on_query_drag_icon(*w);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORSCROLLBAR:
        return control_colors(hdc, COLOR_WINDOWTEXT, COLOR_3DFACE);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return control_colors(hdc, COLOR_WINDOWTEXT, COLOR_WINDOW);
    default:
        return 0;
    }
}
