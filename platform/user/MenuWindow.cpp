// The "#32768" popup window. Layout in the classic look: a raised frame with a pixel of
// menu colour inside it, a column for check marks at the left, the labels, the
// accelerator texts in a column of their own after the longest label, and room for the
// submenu arrow at the right. Separators are an etched line. GetMenuItemRect asks the
// window of an open menu.
#include "user/internal/MenuWindow.h"
#include "user/internal/State.h"

#include "user/ClassicLook.h"
#include "user/Host.h"
#include "user/internal/Menu.h"

#include <algorithm>

namespace user {

namespace {

constexpr const char* kClassName = "#32768";
constexpr int kFrame = 3; // raised edge plus one pixel of menu colour
constexpr int kSeparatorHeight = 9;
constexpr int kAcceleratorGap = 12;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT;

// The menu font, bold for the default item.
HFONT menu_font(bool bold)
{
    auto normal = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (!bold)
        return normal;
    // The bold copy is made on first need and kept in the shared state; the reference lets the
    // assignment below fill that slot.
    HFONT& bold_font = state().bold_menu_font;
    if (!bold_font) {
        LOGFONT lf {};
        GetObject(normal, sizeof lf, &lf);
        lf.lfWeight = FW_BOLD;
        bold_font = CreateFontIndirect(&lf);
    }
    // A failed creation leaves the slot null, so the normal font stands in and the next call tries
    // again.
    return bold_font ? bold_font : normal;
}

bool is_default(const MenuItem& item) { return item.flags & MF_DEFAULT; }

// Selects the menu font for one drawing pass.
class MenuFont {
public:
    explicit MenuFont(HDC dc, bool bold = false)
        : m_dc(dc)
        , m_old(SelectObject(dc, menu_font(bold)))
    {
    }
    // Objects of this class nest: the one made per item in layout() and paint_item() puts back the
    // font of the enclosing one. Each must end before its DC is released.
    ~MenuFont() { SelectObject(m_dc, m_old); }
    MenuFont(const MenuFont&) = delete;
    MenuFont& operator=(const MenuFont&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// Measures with DrawText rather than by counting characters, so an ampersand prefix is treated as
// it is when paint_item() draws the label.
int text_width(HDC dc, const std::string& text)
{
    if (text.empty())
        return 0;
    RECT rect {};
    DrawText(dc, text.c_str(), int(text.size()), &rect, DT_CALCRECT | DT_SINGLELINE);
    return rect.right - rect.left;
}

void register_class(WNDPROC proc)
{
    WNDCLASS existing;
    if (GetClassInfo(nullptr, kClassName, &existing))
        return;
    WNDCLASS wc {};
    // Double clicks are told apart, for the system-menu box under an open system menu.
    wc.style = CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = kClassName;
    RegisterClass(&wc);
}

// Fits one axis of the popup on the screen. If it would overrun `limit`, it flips to the other
// side of `anchor` when there is room, and is clamped otherwise. With limit 600, size 200 and both
// pos and anchor 500, the result is 300. With limit 300, size 200 and both at 150, a flip would
// give -50, so the clamp gives 100. A popup larger than the screen starts at 0.
int place(int pos, int size, int anchor, int limit)
{
    if (limit <= 0)
        return pos;
    if (pos + size > limit && anchor - size >= 0)
        pos = anchor - size;
    return std::clamp(pos, 0, std::max(0, limit - size));
}

// Draws in `color`, or embossed for a greyed item that is not highlighted.
template <typename Draw> void draw_item_part(bool embossed, COLORREF color, Draw draw)
{
    // The light copy goes first, one pixel down and right, so that the grey copy drawn after it
    // covers all but its edge.
    if (embossed)
        draw(1, GetSysColor(COLOR_3DHILIGHT));
    draw(0, color);
}

}

MenuWindow::MenuWindow(HWND hwnd, HMENU menu)
    : m_hwnd(hwnd)
    , m_menu(menu)
{
}

// Makes the popup hidden and with no size; layout() only works out the measures, and show_at()
// applies them. Returns null for a bad menu handle or when the window cannot be made.
HWND MenuWindow::create(HMENU menu, HWND owner)
{
    if (!menu_from_handle(menu))
        return nullptr;
    register_class(&MenuWindow::window_proc);
    HWND hwnd = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kClassName, "", WS_POPUP, 0, 0, 0,
        0, owner, nullptr, nullptr, nullptr);
    if (!hwnd)
        return nullptr;
    // The window owns this record through its user data; WM_NCDESTROY deletes it.
    auto* self = new MenuWindow(hwnd, menu);
    SetWindowLongPtr(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    menu_from_handle(menu)->window = hwnd;
    self->layout();
    return hwnd;
}

// The window procedure is compared before the user data is read, because in a window of another
// class that value would not be a MenuWindow. The result is also null for a popup whose record is
// not attached yet or is already gone.
MenuWindow* MenuWindow::from(HWND popup)
{
    if (!IsWindow(popup)
        || reinterpret_cast<WNDPROC>(GetWindowLongPtr(popup, GWLP_WNDPROC))
            != &MenuWindow::window_proc)
        return nullptr;
    return reinterpret_cast<MenuWindow*>(GetWindowLongPtr(popup, GWLP_USERDATA));
}

LRESULT CALLBACK MenuWindow::window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Until create() has attached the record, the window is an ordinary one.
    auto* self = reinterpret_cast<MenuWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case MN_GETHMENU:
        return reinterpret_cast<LRESULT>(self->m_menu);
    case WM_MOUSEACTIVATE:
        // A click on the menu must not take the activation away from the window that opened it.
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        // paint() fills the whole client area itself, so erasing first would only flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        self->paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_NCDESTROY:
        // Takes MF_HILITE off the item, since the flag lives in the menu and would outlast the
        // popup.
        self->mark_highlight(false);
        // The menu may have been given a newer popup meanwhile; only a link to this window is
        // cleared.
        if (Menu* menu = menu_from_handle(self->m_menu); menu && menu->window == hwnd)
            menu->window = nullptr;
        // Cleared before the delete, so a message arriving later goes to DefWindowProc instead of
        // a freed record.
        SetWindowLongPtr(hwnd, GWLP_USERDATA, 0);
        delete self;
        return DefWindowProc(hwnd, message, wParam, lParam);
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// Measures the widest label and accelerator, then stacks one rectangle per item in client
// coordinates. With item height 17, an item, a separator and an item take rows 3 to 20, 20 to 29
// and 29 to 46, and the popup is 49 high.
void MenuWindow::layout()
{
    const Menu* menu = menu_from_handle(m_menu);
    HDC dc = GetDC(m_hwnd);
    if (!menu || !dc)
        return;
    int item_height, label_width = 0, accelerator_width = 0;
    {
        MenuFont font(dc);
        TEXTMETRIC tm {};
        GetTextMetrics(dc, &tm);
        item_height = tm.tmHeight + 4;
        for (const MenuItem& item : menu->items) {
            // The default item is measured in bold, as it is drawn, or its wider text could be cut
            // off.
            MenuFont item_font(dc, is_default(item));
            label_width = std::max(label_width, text_width(dc, item.label()));
            accelerator_width = std::max(accelerator_width, text_width(dc, item.accelerator()));
        }
    }
    ReleaseDC(m_hwnd, dc);

    m_check_width = GetSystemMetrics(SM_CXMENUCHECK) + 4;
    // With a check column of 17 and a longest label of 60, accelerators start at 3 + 17 + 60 + 12
    // = 92.
    m_accelerator_x = kFrame + m_check_width + label_width + kAcceleratorGap;
    // The last m_check_width is the submenu arrow's column; the gap is added only if some item has
    // an accelerator.
    int inner_width = m_check_width + label_width
        + (accelerator_width ? kAcceleratorGap + accelerator_width : 0) + m_check_width;
    m_size.cx = 2 * kFrame + inner_width;
    int y = kFrame;
    m_items.clear();
    for (const MenuItem& item : menu->items) {
        int height = item.is_separator() ? kSeparatorHeight : item_height;
        // Separators get an entry too, so an index here is also the item's index in the menu.
        m_items.push_back({ kFrame, y, kFrame + inner_width, y + height });
        y += height;
    }
    m_size.cy = y + kFrame;
}

// Needs the size from layout(). The alignment flags shift the popup relative to `at`; without them
// its top left corner goes there.
void MenuWindow::show_at(POINT at, UINT flags)
{
    int x = at.x, y = at.y;
    if (flags & TPM_RIGHTALIGN)
        x -= m_size.cx;
    else if (flags & TPM_CENTERALIGN)
        x -= m_size.cx / 2;
    if (flags & TPM_BOTTOMALIGN)
        y -= m_size.cy;
    else if (flags & TPM_VCENTERALIGN)
        y -= m_size.cy / 2;
    SIZE screen = ScreenSize();
    // The anchor is the original point, not the shifted one, so a flipped popup still touches it.
    x = place(x, m_size.cx, at.x, screen.cx);
    y = place(y, m_size.cy, at.y, screen.cy);
    SetWindowPos(m_hwnd, nullptr, x, y, m_size.cx, m_size.cy,
        SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    NotifyWinEvent(EVENT_SYSTEM_MENUPOPUPSTART, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
    // Paints at once instead of waiting for the queue to run empty.
    UpdateWindow(m_hwnd);
}

// Takes screen coordinates. On the frame the answer is -1 with `inside` true, which tells it from
// a point outside the popup. Separators and greyed items are returned like others, so the caller
// has to sort them out.
int MenuWindow::item_at(POINT screen, bool* inside) const
{
    RECT window;
    GetWindowRect(m_hwnd, &window);
    if (inside)
        *inside = PtInRect(&window, screen);
    POINT client = screen;
    ScreenToClient(m_hwnd, &client);
    for (int i = 0; i < item_count(); ++i)
        if (PtInRect(&m_items[i], client))
            return i;
    return -1;
}

RECT MenuWindow::item_rect(int index) const
{
    if (index < 0 || index >= item_count())
        return {};
    RECT rect = m_items[index];
    // Two points, so both corners of the rectangle are moved to screen coordinates.
    MapWindowPoints(m_hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// An index outside the items, such as -1, leaves nothing highlighted. Only the old and the new
// item are repainted.
void MenuWindow::set_highlight(int index)
{
    if (index == m_highlight)
        return;
    for (int changed : { m_highlight, index })
        if (changed >= 0 && changed < item_count())
            InvalidateRect(m_hwnd, &m_items[changed], FALSE);
    // mark_highlight() works on m_highlight, so the old flag must be cleared before the assignment
    // and the new one set after it.
    mark_highlight(false);
    m_highlight = index;
    mark_highlight(true);
    // Child ids count from 1, as 0 is CHILDID_SELF.
    if (index >= 0 && index < item_count())
        NotifyWinEvent(EVENT_OBJECT_FOCUS, m_hwnd, OBJID_CLIENT, index + 1);
    UpdateWindow(m_hwnd);
}

void MenuWindow::mark_highlight(bool marked) const
{
    Menu* menu = menu_from_handle(m_menu);
    // Checked against the menu as it is now, which may have fewer items than when it was laid out.
    if (!menu || m_highlight < 0 || m_highlight >= int(menu->items.size()))
        return;
    UINT& flags = menu->items[size_t(m_highlight)].flags;
    flags = marked ? flags | MF_HILITE : flags & ~UINT(MF_HILITE);
}

void MenuWindow::paint(HDC dc) const
{
    RECT client;
    GetClientRect(m_hwnd, &client);
    FillSysColor(dc, client, COLOR_MENU);
    // The window style has no border, so the raised frame is drawn inside the client area; kFrame
    // keeps the items clear of it.
    DrawEdge(dc, &client, EDGE_RAISED, BF_RECT);
    MenuFont font(dc);
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < item_count(); ++i)
        paint_item(dc, i);
}

void MenuWindow::paint_item(HDC dc, int index) const
{
    const Menu* menu = menu_from_handle(m_menu);
    // Rectangles date from layout() but the items are read live, so an index past the end of a
    // shortened menu is skipped.
    if (!menu || index >= int(menu->items.size()))
        return;
    const MenuItem& item = menu->items[index];
    const RECT& rect = m_items[index];
    if (item.is_separator()) {
        FillSysColor(dc, rect, COLOR_MENU);
        // In a separator 9 high with its top at 20, the dark line is row 23 and the light one row
        // 24.
        int y = rect.top + kSeparatorHeight / 2 - 1;
        FillSysColor(dc, { rect.left + 1, y, rect.right - 1, y + 1 }, COLOR_3DSHADOW);
        FillSysColor(dc, { rect.left + 1, y + 1, rect.right - 1, y + 2 }, COLOR_3DHILIGHT);
        return;
    }
    bool highlighted = index == m_highlight;
    FillSysColor(dc, rect, highlighted ? COLOR_HIGHLIGHT : COLOR_MENU);
    MenuFont font(dc, is_default(item));
    // Greyed items are embossed on the menu colour; highlighted, they are plain grey text.
    bool embossed = !item.is_enabled() && !highlighted;
    COLORREF color = GetSysColor(!item.is_enabled() ? COLOR_GRAYTEXT
            : highlighted                           ? COLOR_HIGHLIGHTTEXT
                                                    : COLOR_MENUTEXT);
    // Runs once, or twice when embossed; every part is drawn with the offset and colour of its
    // pass, so text, check mark and arrow get the same relief.
    draw_item_part(embossed, color, [&](int offset, COLORREF part_color) {
        auto shifted = [offset](RECT r) {
            OffsetRect(&r, offset, offset);
            return r;
        };
        SetTextColor(dc, part_color);
        RECT label = shifted(
            { rect.left + m_check_width, rect.top, rect.right - m_check_width, rect.bottom });
        std::string text = item.label();
        DrawText(dc, text.c_str(), int(text.size()), &label, kTextFormat);
        std::string accelerator = item.accelerator();
        RECT accel
            = shifted({ m_accelerator_x, rect.top, rect.right - m_check_width, rect.bottom });
        DrawText(dc, accelerator.c_str(), int(accelerator.size()), &accel, kTextFormat);
        if (item.flags & MF_CHECKED)
            DrawMenuGlyph(dc,
                shifted({ rect.left, rect.top, rect.left + m_check_width, rect.bottom }),
                DFCS_MENUCHECK, part_color);
        if (item.is_popup())
            DrawMenuGlyph(dc,
                shifted({ rect.right - m_check_width, rect.top, rect.right, rect.bottom }),
                DFCS_MENUARROW, part_color);
    });
}

}

// `uItem` is a position, not a command id, and the rectangle is in screen coordinates. Fails
// unless the menu has a popup at the moment.
BOOL GetMenuItemRect(HWND, HMENU hMenu, UINT uItem, LPRECT lprcItem)
{
    const user::Menu* menu = user::menu_from_handle(hMenu);
    user::MenuWindow* window = menu ? user::MenuWindow::from(menu->window) : nullptr;
    if (!window || !lprcItem || uItem >= UINT(window->item_count()))
        return FALSE;
    *lprcItem = window->item_rect(int(uItem));
    return TRUE;
}
