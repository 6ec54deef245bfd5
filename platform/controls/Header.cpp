// SysHeader32: items, layout, hit testing, painting as classic buttons, and the mouse:
// pressing a button, dragging a divider to change an item's width.
//
// [Section index] registration and dispatch; geometry; item requests; notifications;
// painting; mouse.
#include "controls/internal/Header.h"

#include "controls/Controls.h"
#include "controls/internal/ControlWindow.h"

#include <algorithm>
#include <cstring>

// The list view's registration calls this first, because its WM_CREATE makes a WC_HEADER child and
// fails if that window cannot be created.
void RegisterHeaderClass() { controls::register_control_class<controls::Header>(WC_HEADER); }

namespace controls {

namespace {

// How far either side of a divider the cursor grabs it.
constexpr int kDividerGrip = 4;

}

// ---- Registration and dispatch

Header::Header(HWND hwnd)
    : Control(hwnd)
{
}

LRESULT Header::dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* item = reinterpret_cast<HDITEM*>(lParam);
    // A lambda, so lParam is read as a point only for the mouse messages; in the others it is a
    // pointer or a handle.
    auto pt = [&] { return mouse_point(m_hwnd, lParam); };
    // One line per message: the table reads as the control's interface.
    // clang-format off
    switch (message) {
    case HDM_GETITEMCOUNT: return count();
    case HDM_INSERTITEM: return insert_item(int(wParam), item);
    case HDM_DELETEITEM: return delete_item(int(wParam));
    case HDM_GETITEM: return get_item(int(wParam), item);
    case HDM_SETITEM: return set_item(int(wParam), item);
    case HDM_GETITEMRECT: return get_item_rect(int(wParam), reinterpret_cast<RECT*>(lParam));
    case HDM_LAYOUT: return layout(reinterpret_cast<HDLAYOUT*>(lParam));
    case HDM_HITTEST: return hit_test(reinterpret_cast<HDHITTESTINFO*>(lParam));

    case WM_PAINT: on_paint(); return 0;
    // Nothing to erase: on_paint covers the client area with the items and the plain face after
    // them, and erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN: on_button_down(pt(), false); return 0;
    case WM_LBUTTONDBLCLK: on_button_down(pt(), true); return 0;
    case WM_MOUSEMOVE: on_mouse_move(pt()); return 0;
    case WM_LBUTTONUP: on_button_up(pt()); return 0;
    case WM_CAPTURECHANGED: on_capture_changed(reinterpret_cast<HWND>(lParam)); return 0;
    case WM_SETCURSOR: return on_set_cursor(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
    }
    // clang-format on
    return Control::dispatch(message, wParam, lParam);
}

void Header::font_changed(bool redraw)
{
    // Marks the cached height as stale; height() measures again the next time a layout asks for
    // it.
    m_height = -1;
    Control::font_changed(redraw);
}

// ---- Geometry

RECT Header::item_rect(int index) const
{
    // The index must be valid. An item starts where the widths before it end: with widths 50 and
    // 80, item 1 spans 50 to 130. The sum is 64-bit and saturated, so huge widths cannot wrap
    // round to negative edges.
    RECT client {};
    GetClientRect(m_hwnd, &client);
    long long left = 0;
    for (int i = 0; i < index; ++i)
        left += m_items[size_t(i)].width;
    return { base::saturate(left), 0, base::saturate(left + m_items[size_t(index)].width),
        client.bottom };
}

// The font's height and the raised edges above and below it; measured once per font.
int Header::height() const
{
    // Tested before the cache and not stored in it, so a change of the style takes effect at the
    // next call.
    if (GetWindowLongPtr(m_hwnd, GWL_STYLE) & HDS_HIDDEN)
        return 0;
    if (m_height >= 0)
        return m_height;
    HDC dc = GetDC(m_hwnd);
    HGDIOBJ old_font = SelectObject(dc, font() ? font() : GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRIC tm {};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old_font);
    ReleaseDC(m_hwnd, dc);
    // A font 13 pixels high with edges of 2 gives 17.
    m_height = tm.tmHeight + 2 * GetSystemMetrics(SM_CYEDGE);
    return m_height;
}

// Of several dividers at one place (items of width 0), the last: dragging it right opens
// the hidden item, as Windows lets the user do.
int Header::divider_at(POINT pt) const
{
    // An item's divider is its right edge. With that edge at 100, the points 96 to 103 grab it.
    // Only x is compared; hit_test rules out points above or below beforehand.
    int found = -1;
    for (int i = 0; i < count(); ++i) {
        LONG right = item_rect(i).right;
        if (pt.x >= right - kDividerGrip && pt.x < right + kDividerGrip)
            found = i;
    }
    return found;
}

int Header::item_at(POINT pt) const
{
    RECT client {};
    GetClientRect(m_hwnd, &client);
    // While the mouse is captured the pointer can be above or below the header; answering -1 there
    // is what makes a held button pop up.
    if (pt.y < 0 || pt.y >= client.bottom)
        return -1;
    for (int i = 0; i < count(); ++i) {
        RECT rc = item_rect(i);
        // The right edge is exclusive, so neighbours never both claim a point and an item of width
        // 0 is never hit.
        if (pt.x >= rc.left && pt.x < rc.right)
            return i;
    }
    return -1;
}

// ---- Item requests

LRESULT Header::insert_item(int index, const HDITEM* item)
{
    if (!item || index < 0)
        return -1;
    // An index past the end appends.
    index = std::min(index, count());
    Item it;
    if (item->mask & HDI_WIDTH)
        it.width = std::max(0, item->cxy);
    // Captions are stored here and not asked for later, so a callback text leaves the caption
    // empty.
    if (item->mask & HDI_TEXT && item->pszText && item->pszText != LPSTR_TEXTCALLBACK)
        it.text = item->pszText;
    if (item->mask & HDI_FORMAT)
        it.fmt = item->fmt;
    if (item->mask & HDI_LPARAM)
        it.lparam = item->lParam;
    m_items.insert(m_items.begin() + index, std::move(it));
    // A drag or press in progress stays with its item: when item 2 is tracked, an insertion at 1
    // makes it 3. The idle value -1 is below any index accepted here and stays as it is.
    if (m_track >= index)
        ++m_track;
    if (m_pressed >= index)
        ++m_pressed;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return index;
}

BOOL Header::delete_item(int index)
{
    if (!valid(index))
        return FALSE;
    if (m_track == index || m_pressed == index) {
        // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
        // at once and end_tracking would otherwise report the end of a drag on the item being
        // deleted.
        m_track = m_pressed = -1;
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
    }
    m_items.erase(m_items.begin() + index);
    // Only items after the deleted one move down; an equal index was cleared above.
    if (m_track > index)
        --m_track;
    if (m_pressed > index)
        --m_pressed;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    return TRUE;
}

BOOL Header::get_item(int index, HDITEM* item) const
{
    if (!item || !valid(index))
        return FALSE;
    const Item& it = m_items[size_t(index)];
    if (item->mask & HDI_WIDTH)
        item->cxy = it.width;
    if (item->mask & HDI_TEXT && item->pszText && item->pszText != LPSTR_TEXTCALLBACK
        && item->cchTextMax > 0) {
        // cchTextMax counts the terminating zero, so a buffer of 8 takes at most 7 bytes of the
        // caption.
        size_t length = std::min(it.text.size(), size_t(item->cchTextMax - 1));
        std::memcpy(item->pszText, it.text.data(), length);
        item->pszText[length] = 0;
    }
    if (item->mask & HDI_FORMAT)
        item->fmt = it.fmt;
    if (item->mask & HDI_LPARAM)
        item->lParam = it.lparam;
    // Items are laid out in index order, so an item's place is its index.
    if (item->mask & HDI_ORDER)
        item->iOrder = index;
    return TRUE;
}

// The parent may refuse the change with HDN_ITEMCHANGING.
BOOL Header::set_item(int index, const HDITEM* item)
{
    if (!item || !valid(index))
        return FALSE;
    LRESULT refused = 0;
    // The parent's handler can delete items while it runs, so the index is checked again before it
    // is used on m_items.
    if (!notify_item(HDN_ITEMCHANGING, index, item, &refused) || refused || !valid(index))
        return FALSE;
    Item& it = m_items[size_t(index)];
    if (item->mask & HDI_WIDTH)
        it.width = std::max(0, item->cxy);
    // A null or callback text clears the caption; a mask without HDI_TEXT leaves it alone.
    if (item->mask & HDI_TEXT)
        it.text = item->pszText && item->pszText != LPSTR_TEXTCALLBACK ? item->pszText : "";
    if (item->mask & HDI_FORMAT)
        it.fmt = item->fmt;
    if (item->mask & HDI_LPARAM)
        it.lparam = item->lParam;
    InvalidateRect(m_hwnd, nullptr, TRUE);
    // Sent after the new values are stored. The list view copies its column width from this
    // notification, and no member is read after it, since the handler may do anything to the
    // window.
    notify_item(HDN_ITEMCHANGED, index, item);
    return TRUE;
}

BOOL Header::get_item_rect(int index, RECT* rc) const
{
    if (!rc || !valid(index))
        return FALSE;
    *rc = item_rect(index);
    return TRUE;
}

// Places the header at the top of the given rectangle and takes its height off it.
BOOL Header::layout(HDLAYOUT* layout) const
{
    if (!layout || !layout->prc || !layout->pwpos)
        return FALSE;
    RECT* rc = layout->prc;
    WINDOWPOS* pos = layout->pwpos;
    // Only the WINDOWPOS is filled in; moving the window is left to the caller. A hidden header
    // has height 0 and so takes nothing off the rectangle.
    int h = height();
    *pos = {};
    pos->hwnd = m_hwnd;
    pos->x = rc->left;
    pos->y = rc->top;
    // The list view passes a left edge of minus its scroll offset: from -30 to 200 the header is
    // 230 wide and still reaches the right side.
    pos->cx = base::saturate(static_cast<long long>(rc->right) - rc->left);
    pos->cy = h;
    pos->flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // Must follow the copy to pos->y, which needs the old top.
    rc->top = base::saturate(static_cast<long long>(rc->top) + h);
    return TRUE;
}

int Header::hit_test(HDHITTESTINFO* info) const
{
    if (!info)
        return -1;
    RECT client {};
    GetClientRect(m_hwnd, &client);
    POINT pt = info->pt;
    info->flags = 0;
    info->iItem = -1;
    if (pt.x < 0)
        info->flags |= HHT_TOLEFT;
    if (pt.x >= client.right)
        info->flags |= HHT_TORIGHT;
    if (pt.y < 0)
        info->flags |= HHT_ABOVE;
    if (pt.y >= client.bottom)
        info->flags |= HHT_BELOW;
    // Outside the client area two flags can be set together, as at a corner, and iItem stays -1.
    if (info->flags)
        return -1;
    // Dividers come first because their grip overlaps the items on both sides. With one item 100
    // wide, x = 98 is on the divider and x = 50 is on the item.
    if ((info->iItem = divider_at(pt)) >= 0)
        info->flags = HHT_ONDIVIDER;
    else if ((info->iItem = item_at(pt)) >= 0)
        info->flags = HHT_ONHEADER;
    else
        info->flags = HHT_NOWHERE;
    return info->iItem;
}

// ---- Notifications

bool Header::notify_item(UINT code, int index, const HDITEM* item, LRESULT* answer)
{
    NMHEADER nm {};
    nm.iItem = index;
    nm.iButton = 0;
    // NMHEADER takes a pointer to non-const. Clicks pass null here, so a receiver has to check
    // pitem before reading it.
    nm.pitem = const_cast<HDITEM*>(item);
    return notify(code, nm.hdr, answer);
}

bool Header::change_width(int index, int width)
{
    // Copied so that the check at the end needs no member after the parent's handlers have run.
    HWND self = m_hwnd;
    HDITEM item {};
    item.mask = HDI_WIDTH;
    item.cxy = width;
    // Going through set_item lets the parent refuse the width or hear of it. The value returned
    // below says whether the window still exists, not whether the width changed.
    set_item(index, &item);
    return IsWindow(self);
}

// ---- Painting

void Header::on_paint()
{
    PAINTSTRUCT ps {};
    HDC dc = BeginPaint(m_hwnd, &ps);
    if (!dc)
        return;
    HGDIOBJ old_font = SelectObject(dc, font() ? font() : GetStockObject(DEFAULT_GUI_FONT));
    int old_mode = SetBkMode(dc, TRANSPARENT);
    COLORREF old_color = SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT client {};
    GetClientRect(m_hwnd, &client);
    LONG right = 0;
    for (int i = 0; i < count(); ++i) {
        RECT rc = item_rect(i);
        RECT visible;
        if (IntersectRect(&visible, &rc, &ps.rcPaint))
            draw_item(dc, i);
        // Updated for skipped items too, as the plain face after the loop starts where the last
        // item ends.
        right = rc.right;
    }
    // Beyond the last item: plain face, no button.
    RECT rest { std::max<LONG>(right, 0), 0, client.right, client.bottom };
    if (!IsRectEmpty(&rest))
        FillRect(dc, &rest, system_brush(COLOR_BTNFACE));
    SetTextColor(dc, old_color);
    SetBkMode(dc, old_mode);
    SelectObject(dc, old_font);
    EndPaint(m_hwnd, &ps);
}

// A push button's bevel (its white line outermost) with the caption inside the edges; held
// down it is flat with a shadow frame and the caption moves a pixel right and down, as a
// pushed button does.
void Header::draw_item(HDC dc, int index)
{
    RECT rc = item_rect(index);
    if (rc.right <= rc.left)
        return;
    const Item& it = m_items[size_t(index)];
    FillRect(dc, &rc, system_brush(COLOR_BTNFACE));
    // Both conditions are needed: a button held with the pointer dragged off it is drawn raised,
    // although m_pressed still names it.
    bool pushed = index == m_pressed && m_pressed_inside;
    if (pushed) {
        FrameRect(dc, &rc, system_brush(COLOR_BTNSHADOW));
    } else {
        RECT edge = rc;
        DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
    RECT text { rc.left + kTextMargin, rc.top, rc.right - kTextMargin, rc.bottom };
    if (pushed)
        OffsetRect(&text, 1, 1);
    if (text.right <= text.left || it.text.empty())
        return;
    // The caption never reaches past its button's edges.
    int saved = SaveDC(dc);
    // Clips two pixels inside the button, and does not move with a pushed caption. RestoreDC
    // removes the clip, which would otherwise cut off the items drawn next.
    IntersectClipRect(dc, rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - 2);
    // The length is passed explicitly, and DT_NOPREFIX shows an ampersand as it is instead of
    // underlining the next letter.
    DrawText(dc, it.text.data(), int(it.text.size()), &text,
        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | justify_text(it.fmt));
    RestoreDC(dc, saved);
}

// ---- Mouse

void Header::on_button_down(POINT pt, bool double_click)
{
    HWND self = m_hwnd;
    // Dividers win over items, in the same order as in hit_test, so a press near an edge starts a
    // drag and not a click.
    int divider = divider_at(pt);
    if (divider >= 0) {
        HDITEM item {};
        item.mask = HDI_WIDTH;
        item.cxy = m_items[size_t(divider)].width;
        if (double_click) {
            // No drag starts here. The list view responds by fitting the column to its contents.
            notify_item(HDN_DIVIDERDBLCLICK, divider, &item);
            return;
        }
        LRESULT refused = 0;
        // The parent can refuse the drag, or delete the item while being asked.
        if (!notify_item(HDN_BEGINTRACK, divider, &item, &refused) || refused || !valid(divider))
            return;
        m_track = divider;
        // Remembers how far from the divider it was grabbed, so the edge does not jump to the
        // cursor. Grabbed at 98 with the edge at 100, the offset is -2.
        m_track_offset = pt.x - item_rect(divider).right;
        SetCapture(self);
        return;
    }
    int index = item_at(pt);
    if (index < 0)
        return;
    if (double_click) {
        notify_item(HDN_ITEMDBLCLICK, index, nullptr);
        return;
    }
    // Without HDS_BUTTONS nothing is pressed, so the release sends no HDN_ITEMCLICK. The list view
    // leaves the style out under LVS_NOSORTHEADER.
    if (GetWindowLongPtr(self, GWL_STYLE) & HDS_BUTTONS) {
        m_pressed = index;
        m_pressed_inside = true;
        // With the capture, the release arrives here even when it happens outside the header.
        SetCapture(self);
        RECT rc = item_rect(index);
        InvalidateRect(self, &rc, TRUE);
    }
}

// Full drag: the width follows the cursor, and the list follows the width at once.
void Header::on_mouse_move(POINT pt)
{
    if (m_track >= 0) {
        int index = m_track;
        // With an offset of -2 and a left edge of 0, a cursor at 118 gives a width of 120. Left of
        // the item's start the width stops at 0.
        int width = base::saturate(std::max<long long>(
            0, static_cast<long long>(pt.x) - m_track_offset - item_rect(index).left));
        HDITEM item {};
        item.mask = HDI_WIDTH;
        item.cxy = width;
        LRESULT refused = 0;
        if (!notify_item(HDN_TRACK, index, &item, &refused))
            return;
        // As on Windows, a parent that answers TRUE to HDN_TRACK ends the drag.
        if (refused) {
            end_tracking(true);
            return;
        }
        // The handler may have ended the drag or shifted the item by an insertion or deletion;
        // then m_track no longer equals index and this width is dropped. An unchanged width sends
        // no change notifications.
        if (m_track == index && width != m_items[size_t(index)].width)
            change_width(index, width);
    } else if (m_pressed >= 0) {
        bool inside = item_at(pt) == m_pressed;
        // Repaints only when the pointer crosses the button's edge, not on every move.
        if (inside != m_pressed_inside) {
            m_pressed_inside = inside;
            RECT rc = item_rect(m_pressed);
            InvalidateRect(m_hwnd, &rc, TRUE);
        }
    }
}

void Header::on_button_up(POINT pt)
{
    HWND self = m_hwnd;
    if (m_track >= 0) {
        // Applies the release point as a last move, so the final width is right even if no
        // WM_MOUSEMOVE came for it. The parent may end the drag or destroy the window during that
        // call; end_tracking does nothing for a drag already over, and IsWindow covers the other
        // case.
        on_mouse_move(pt);
        if (IsWindow(self))
            end_tracking(true);
    } else if (m_pressed >= 0) {
        int index = m_pressed;
        // Taken from the release point and kept in a local, since m_pressed is cleared before the
        // click is sent.
        bool inside = item_at(pt) == index;
        RECT rc = item_rect(index);
        // Cleared before ReleaseCapture, whose WM_CAPTURECHANGED leads to end_tracking; that then
        // finds no press left to undo.
        m_pressed = -1;
        InvalidateRect(self, &rc, TRUE);
        ReleaseCapture();
        if (IsWindow(self) && inside)
            notify_item(HDN_ITEMCLICK, index, nullptr);
    }
}

// Losing the capture to another window ends a drag or a press as a release would.
void Header::on_capture_changed(HWND gaining)
{
    // ReleaseCapture passes a null handle, so the header's own releases come through here too. The
    // members are cleared before those calls, and nothing is ended twice.
    if (gaining != m_hwnd)
        end_tracking(true);
}

void Header::end_tracking(bool notify_end)
{
    // A press ended this way only pops the button up; no HDN_ITEMCLICK is sent.
    if (m_pressed >= 0) {
        RECT rc = item_rect(m_pressed);
        m_pressed = -1;
        InvalidateRect(m_hwnd, &rc, TRUE);
    }
    int index = m_track;
    if (index < 0)
        return;
    // Reset before the release below, which comes back into this method through WM_CAPTURECHANGED;
    // otherwise HDN_ENDTRACK would be sent twice.
    m_track = -1;
    if (GetCapture() == m_hwnd)
        ReleaseCapture();
    if (notify_end && valid(index)) {
        HDITEM item {};
        item.mask = HDI_WIDTH;
        // Reports the stored width, which differs from the cursor's position if the parent refused
        // the last change.
        item.cxy = m_items[size_t(index)].width;
        notify_item(HDN_ENDTRACK, index, &item);
    }
}

BOOL Header::on_set_cursor(HWND hwnd, UINT hit_code, UINT message)
{
    if (hwnd == m_hwnd && hit_code == HTCLIENT) {
        POINT pt {};
        // WM_SETCURSOR carries no coordinates, so the position is read from the system and
        // converted to client coordinates for divider_at.
        GetCursorPos(&pt);
        ScreenToClient(m_hwnd, &pt);
        if (m_track >= 0 || divider_at(pt) >= 0) {
            SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
            // TRUE stops further handling, so the class cursor does not replace the one just set.
            return TRUE;
        }
    }
    return BOOL(DefWindowProc(
        m_hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(hit_code, message)));
}

}
