// What the list view and header tests share: a parent window that owner-draws the rows
// and records WM_DRAWITEM, WM_MEASUREITEM and WM_NOTIFY, helpers for rows and columns,
// input through the host's injection functions, and screenshots.
#pragma once

#include "ParentWindow.h"
#include "controls/Controls.h"
#include "controls/commctrl.h"
#include "gdi/Png.h"
#include "support/Input.h"
#include "support/Output.h"
#include "support/QueuedInputHost.h"
#include "support/SysColors.h"
#include "user/Host.h"
#include "user/winuser.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace listview_test {

using test::on_screen;
using test::output_path;
using test::press;
using test::pump;
using test::run_input;
using test::SysColors;
using test::write_screenshot;

// A copy of the DRAWITEMSTRUCT taken when the message arrives, since the structure belongs to the
// sender and is good only during the message. The DC and font are kept as handles, to be compared
// and not drawn with later.
struct DrawCall {
    UINT ctl_type;
    UINT ctl_id;
    int item;
    UINT action;
    UINT state;
    HWND hwnd_item;
    HDC hdc;
    RECT rc;
    ULONG_PTR data;
    // True when the draw request came while the list's own procedure was handling WM_PAINT.
    bool inside_list_paint;
    HGDIOBJ font;
};

// One WM_NOTIFY, flattened from whichever structure came with it. Item stays -1 where the code
// carries no item. For senders other than a list view, subitem holds the new column width, or -1
// if the notification gives none.
struct Notice {
    HWND from;
    UINT_PTR id;
    UINT code;
    int item;
    int subitem;
    UINT new_state;
    UINT old_state;
    LPARAM lparam;
};

// Distinct colours for the parent's owner drawing, so screenshots and pixel checks can
// tell the row forms apart.
constexpr COLORREF kRowColor = RGB(255, 250, 220);
constexpr COLORREF kSelectedColor = RGB(40, 60, 150);
constexpr COLORREF kSelectedText = RGB(255, 255, 255);
constexpr COLORREF kRowText = RGB(0, 0, 0);

// A visible top-level window at the screen's origin. One at a time.
class Parent : public controls_test::ParentWindow {
public:
    // The class name goes through registered() so that the list view class is registered before
    // the base constructor runs.
    explicit Parent(int width = 500, int height = 320)
        : ParentWindow(registered("ListViewTestParent"), width, height)
    {
        s_current = this;
    }
    // The rows' last notifications (LVN_DELETEALLITEMS ...) still reach the records.
    ~Parent() override
    {
        // The windows must go while this object is still whole: in the base destructor, calls to
        // handle() would no longer reach the override here. The current pointer is cleared only
        // afterwards, because the wrapped list procedure uses it for every message, including
        // those of its own destruction.
        destroy();
        s_current = nullptr;
    }

    // A list view child, its procedure wrapped to see whether a WM_DRAWITEM comes
    // from inside its own WM_PAINT.
    HWND create_list(
        DWORD style, RECT rect = { 10, 10, 430, 156 }, int id = 1000, DWORD ex_style = 0)
    {
        // The procedure is replaced only once the window exists, so messages sent during creation
        // go straight to the list view. The old procedure is kept for list_proc to forward to.
        list = add(WC_LISTVIEW, style, rect, id, "", ex_style);
        if (list)
            m_list_proc = reinterpret_cast<WNDPROC>(
                SetWindowLongPtr(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(list_proc)));
        return list;
    }

    HWND list = nullptr;
    // The records grow in order of arrival and are not cleared here. A test interested only in
    // later events clears them first.
    std::vector<DrawCall> draws;
    std::vector<Notice> notices;
    std::vector<MEASUREITEMSTRUCT> measures;
    // Nonzero: the height the parent answers to WM_MEASUREITEM.
    UINT measure_height = 0;
    // Answers WM_NOTIFY; may destroy windows.
    std::function<LRESULT(const NMHDR*)> on_notify;
    // Runs after the call is recorded and the row is painted, so it can look at the newest record
    // or paint over the row.
    std::function<void(const DRAWITEMSTRUCT*)> on_draw;

    std::vector<UINT> codes() const
    {
        std::vector<UINT> result;
        for (const Notice& n : notices)
            result.push_back(n.code);
        return result;
    }
    // A row drawn twice appears twice, in drawing order.
    std::vector<int> drawn_rows() const
    {
        std::vector<int> rows;
        for (const DrawCall& d : draws)
            rows.push_back(d.item);
        return rows;
    }

private:
    static const char* registered(const char* class_name)
    {
        RegisterListViewClass();
        return class_name;
    }

    // Records the three owner messages and answers them. An empty result means the message was not
    // dealt with here.
    std::optional<LRESULT> handle(UINT message, WPARAM, LPARAM lParam) override
    {
        switch (message) {
        case WM_MEASUREITEM: {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // Copied before the height is changed, so the record shows the values the list sent.
            measures.push_back(*mis);
            if (measure_height)
                mis->itemHeight = measure_height;
            return TRUE;
        }
        case WM_DRAWITEM: {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            // Recorded before any drawing, so the font is the one the list had selected into the
            // DC when it asked for the row.
            draws.push_back({ dis->CtlType, dis->CtlID, int(dis->itemID), dis->itemAction,
                dis->itemState, dis->hwndItem, dis->hDC, dis->rcItem, dis->itemData,
                m_paint_depth > 0, GetCurrentObject(dis->hDC, OBJ_FONT) });
            draw_row(dis);
            if (on_draw)
                on_draw(dis);
            return TRUE;
        }
        case WM_NOTIFY: {
            auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
            Notice n { hdr->hwndFrom, hdr->idFrom, hdr->code, -1, 0, 0, 0, 0 };
            char class_name[32] = "";
            GetClassName(hdr->hwndFrom, class_name, sizeof class_name);
            // The sender's class decides which structure lParam points to; the notification code
            // alone is not used for that.
            bool from_list = std::string(class_name) == WC_LISTVIEW;
            UINT code = hdr->code;
            // These codes do not come with an NMLISTVIEW: LVN_KEYDOWN has a structure of its own
            // and the others only the plain header. Reading the item fields would go past or
            // misread what was sent, so the notice keeps its defaults.
            if (from_list && code != LVN_KEYDOWN && code != NM_SETFOCUS && code != NM_KILLFOCUS
                && code != NM_RETURN) {
                auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
                n.item = nm->iItem;
                n.subitem = nm->iSubItem;
                n.new_state = nm->uNewState;
                n.old_state = nm->uOldState;
                n.lparam = nm->lParam;
            } else if (!from_list) {
                // Whatever is not a list view is taken to be a header. The item pointer may be
                // null and its width counts only with HDI_WIDTH set, so a change to 80 pixels
                // gives subitem 80 and a notification without a width gives -1.
                auto* nm = reinterpret_cast<const NMHEADER*>(lParam);
                n.item = nm->iItem;
                n.subitem = nm->pitem && (nm->pitem->mask & HDI_WIDTH) ? nm->pitem->cxy : -1;
            }
            // Stored before the callback runs, since that may destroy windows or cause further
            // notifications. The records thus stay in order of arrival.
            notices.push_back(n);
            return on_notify ? on_notify(hdr) : 0;
        }
        }
        return std::nullopt;
    }

    // Stands in front of the list view's procedure and forwards every message unchanged; only
    // WM_PAINT is counted on the way in and out.
    static LRESULT CALLBACK list_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        Parent* self = s_current;
        WNDPROC original = self->m_list_proc;
        if (message != WM_PAINT)
            return CallWindowProc(original, hwnd, message, wParam, lParam);
        // A depth and not a flag: if a paint ran inside another, the end of the inner one would
        // leave the depth at 1 and later rows would still count as drawn inside WM_PAINT.
        self->m_paint_depth++;
        LRESULT result = CallWindowProc(original, hwnd, message, wParam, lParam);
        self->m_paint_depth--;
        return result;
    }

    // The rows in two colours by selection, the text of the first column, the focus frame.
    static void draw_row(const DRAWITEMSTRUCT* dis)
    {
        bool selected = dis->itemState & ODS_SELECTED;
        HBRUSH brush = CreateSolidBrush(selected ? kSelectedColor : kRowColor);
        FillRect(dis->hDC, &dis->rcItem, brush);
        DeleteObject(brush);
        // Texts over 63 characters are cut, as the buffer also holds the terminator. The zeroed
        // item asks for subitem 0, the first column.
        char text[64] = "";
        LVITEM item {};
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessage(dis->hwndItem, LVM_GETITEMTEXT, dis->itemID, reinterpret_cast<LPARAM>(&item));
        SetBkMode(dis->hDC, TRANSPARENT);
        SetTextColor(dis->hDC, selected ? kSelectedText : kRowText);
        // Only the text is inset by 4 pixels, through a copy. The background and the focus frame
        // use the whole item rectangle.
        RECT rc = dis->rcItem;
        rc.left += 4;
        DrawText(dis->hDC, text, -1, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        // Drawn last, so that neither the background nor the text covers the frame.
        if (dis->itemState & ODS_FOCUS)
            DrawFocusRect(dis->hDC, &dis->rcItem);
    }

    // A window procedure gets no object pointer, so list_proc finds its parent here. This is why a
    // second Parent must not exist beside the first.
    static inline Parent* s_current = nullptr;
    WNDPROC m_list_proc = nullptr;
    int m_paint_depth = 0;
};

// Owner drawing applies to report view. LVS_SHOWSELALWAYS keeps the selection showing when the
// list lacks the focus, so drawn states do not depend on which window has it.
constexpr DWORD kOwnerDrawn = LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS;

// The default index, 1048576, is far beyond any real column and is meant to append. add_columns
// relies on that to keep its widths in the order given.
inline int add_column(HWND list, int width, const char* caption = "Column", int index = 1 << 20)
{
    LVCOLUMN c {};
    c.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    c.fmt = LVCFMT_LEFT;
    c.cx = width;
    c.pszText = const_cast<char*>(caption);
    return int(SendMessage(list, LVM_INSERTCOLUMN, WPARAM(index), reinterpret_cast<LPARAM>(&c)));
}

inline void add_columns(HWND list, std::initializer_list<int> widths)
{
    for (int w : widths)
        add_column(list, w);
}

// Row 2, column 1 gives "r2c1".
inline std::string cell_text(int row, int column)
{
    return "r" + std::to_string(row) + "c" + std::to_string(column);
}

// Sets only the first column's text. The result is the message's own: the new row's index, or -1
// on failure.
inline int insert_row(HWND list, int index, const char* text = "")
{
    LVITEM item {};
    item.mask = LVIF_TEXT;
    item.iItem = index;
    item.pszText = const_cast<char*>(text);
    return int(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

// Only LVIF_TEXT is in the mask, so the row's item data and state are left as they are.
inline BOOL set_text(HWND list, int row, int column, const std::string& text)
{
    LVITEM item {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = const_cast<char*>(text.c_str());
    return BOOL(SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item)));
}

// Appends rows whose cells read "r<row>c<column>" and whose item data is 100 + row.
inline void add_rows(HWND list, int count, int columns)
{
    for (int i = 0; i < count; ++i) {
        // The count is read again for every row, so a second call carries on: with three rows
        // present, the next one reads "r3c0" and has data 103. The list must not sort, because the
        // texts and data go to this index and not to the one insert_row returns.
        int row = int(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
        insert_row(list, row);
        for (int c = 0; c < columns; ++c)
            set_text(list, row, c, cell_text(row, c));
        LVITEM item {};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        item.lParam = 100 + row;
        SendMessage(list, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// Returns at most 255 characters. The buffer starts out empty, so a request that writes nothing
// gives "".
inline std::string get_text(HWND list, int row, int column)
{
    char buffer[256] = "";
    LVITEM item {};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    SendMessage(list, LVM_GETITEMTEXT, WPARAM(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

// Gives 0 on failure, which a row whose data is 0 also gives. Rows from add_rows hold 100 or more,
// so there the two can be told apart.
inline LPARAM get_data(HWND list, int row)
{
    LVITEM item {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    return SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)) ? item.lParam : 0;
}

// The mask asks for the low 16 state bits, which include focus and selection.
inline UINT get_state(HWND list, int row)
{
    return UINT(SendMessage(list, LVM_GETITEMSTATE, WPARAM(row), 0xFFFF));
}

// Only bits in the mask change: a state of 0 with LVIS_SELECTED in the mask deselects. Row -1
// addresses all rows, as the message defines it.
inline BOOL set_state(HWND list, int row, UINT state, UINT mask)
{
    LVITEM item {};
    item.state = state;
    item.stateMask = mask;
    return BOOL(SendMessage(list, LVM_SETITEMSTATE, WPARAM(row), reinterpret_cast<LPARAM>(&item)));
}

inline RECT item_rect(HWND list, int row, int code = LVIR_BOUNDS)
{
    // The message reads the wanted part of the row from the left field and then overwrites the
    // rectangle with the answer.
    RECT rc { code, 0, 0, 0 };
    SendMessage(list, LVM_GETITEMRECT, WPARAM(row), reinterpret_cast<LPARAM>(&rc));
    return rc;
}

inline std::set<int> selected_rows(HWND list)
{
    std::set<int> rows;
    // The search starts after the given row, so -1 includes row 0. With rows 1 and 4 selected, i
    // goes from -1 to 1, to 4 and back to -1, which ends the loop.
    for (int i = -1; (i = int(SendMessage(list, LVM_GETNEXTITEM, WPARAM(i), LVNI_SELECTED))) != -1;)
        rows.insert(i);
    return rows;
}

// Gives -1 when no row has the focus.
inline int focused_row(HWND list)
{
    return int(SendMessage(list, LVM_GETNEXTITEM, WPARAM(-1), LVNI_FOCUSED));
}

inline HWND header_of(HWND list)
{
    return reinterpret_cast<HWND>(SendMessage(list, LVM_GETHEADER, 0, 0));
}

inline int header_height(HWND list)
{
    RECT rc {};
    GetClientRect(header_of(list), &rc);
    // A client rectangle starts at 0, so its bottom is the height.
    return rc.bottom;
}

// Measures row 0, so the list needs at least one row.
inline int row_height(HWND list)
{
    RECT rc = item_rect(list, 0);
    return rc.bottom - rc.top;
}

// One step: a key press and release with modifiers held around it.
inline std::function<void()> key(UINT vk, std::initializer_list<UINT> modifiers = {})
{
    // The step runs later, when the array behind the initializer list is gone, so the modifiers
    // are copied into a vector that the lambda owns.
    std::vector<UINT> held(modifiers);
    return [vk, held] { press(vk, held); };
}

// One step: a left click at a client point, with modifier keys held.
inline std::function<void()> click(
    HWND hwnd, POINT client, std::initializer_list<UINT> modifiers = {})
{
    std::vector<UINT> held(modifiers);
    return [hwnd, client, held] {
        // Converted when the step runs and not when it is made, so the click still hits a window
        // that an earlier step has moved.
        POINT at = on_screen(hwnd, client);
        for (UINT m : held)
            user::InjectKey(m, true);
        user::InjectMouseMove(at);
        user::InjectMouseButton(user::MouseButton::Left, true, at);
        user::InjectMouseButton(user::MouseButton::Left, false, at);
        for (UINT m : held)
            user::InjectKey(m, false);
    };
}

// The height of a font as a window's DC measures it.
inline int font_height(HWND window, HGDIOBJ font)
{
    HDC dc = GetDC(window);
    // The old font goes back before the DC is released, so the caller's font is not left selected
    // in it.
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm {};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return tm.tmHeight;
}

// Composes the screen afresh on every call, so the pixel shows the state at that moment, including
// anything that covers the window.
inline COLORREF screen_pixel(HWND hwnd, POINT client)
{
    POINT at = on_screen(hwnd, client);
    return user::ComposeScreen().pixel(at.x, at.y);
}

}
