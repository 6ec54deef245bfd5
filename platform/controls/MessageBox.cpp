// [Sections] the icons, drawn here pixel by pixel; the buttons of each type; the layout,
// done in pixels once the dialog's font is known; the dialog procedure; MessageBox.
#include "controls/internal/MessageBox.h"

#include "controls/Controls.h"
#include "controls/internal/ControlWindow.h"
#include "controls/internal/Static.h"
#include "gdi/Icon.h"
#include "user/Resources.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace controls {

namespace {

// ---- The icons

constexpr int icon_size = 32;

// A 32x32 image under construction: colour plus the AND mask (1 shows the screen).
struct Canvas {
    gdi::Icon icon;

    Canvas()
    {
        icon.color = gdi::Bitmap(icon_size, icon_size, 0);
        // One entry per pixel, row after row, all 1 at first. Only put() clears an entry, so
        // whatever no shape covers lets the screen show through.
        icon.mask.assign(size_t(icon_size) * icon_size, 1);
    }
    void put(int x, int y, COLORREF color)
    {
        // Shapes and stamps may reach past the edge. Without this check x = 32 would clear the
        // mask of the next row's first pixel, and a larger y would write beyond the vector.
        if (x < 0 || y < 0 || x >= icon_size || y >= icon_size)
            return;
        icon.color.set_pixel(x, y, color);
        icon.mask[size_t(y) * icon_size + x] = 0;
    }
    // Paints every pixel whose centre `inside(cx, cy)` accepts.
    template <typename Shape> void fill(COLORREF color, Shape inside)
    {
        // Testing centres keeps shapes around (16, 16) symmetric: pixels 15 and 16 have centres
        // 15.5 and 16.5, each half a pixel from the middle.
        for (int y = 0; y < icon_size; ++y)
            for (int x = 0; x < icon_size; ++x)
                if (inside(x + 0.5, y + 0.5))
                    put(x, y, color);
    }
    void fill_rect(int left, int top, int right, int bottom, COLORREF color)
    {
        // `right` and `bottom` are exclusive: 14 to 18 paints columns 14, 15, 16 and 17.
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                put(x, y, color);
    }
    // A pixel pattern: '#' in `color`, anything else left alone.
    void stamp(int left, int top, std::initializer_list<const char*> rows, COLORREF color)
    {
        int y = top;
        for (const char* row : rows) {
            // Each row ends at its own terminator, so the rows of a pattern need not be equally
            // long.
            for (int x = 0; row[x]; ++x)
                if (row[x] == '#')
                    put(left + x, y, color);
            ++y;
        }
    }
};

constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF blue = RGB(0, 0, 255);

// Makes a test for Canvas::fill. It captures by value because the arguments are gone by the time
// fill calls it.
auto disc(double cx, double cy, double radius)
{
    return [=](double x, double y) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

// Yellow warning triangle, black edge, black "!".
void draw_exclamation(Canvas& canvas)
{
    // Apex (16, 1), base corners (1, 30) and (31, 30); `inset` shrinks the triangle by
    // that distance from each edge, which leaves the black edge around the yellow.
    auto triangle = [](double inset) {
        return [inset](double x, double y) {
            // The length of a slanted edge, about 32.65. Dividing by it turns the two sums below
            // into distances in pixels from the left and right edges, positive inside the
            // triangle. At (16, 20) both are 19 * 15 / 32.65, about 8.7.
            const double length = std::sqrt(29.0 * 29 + 15.0 * 15);
            double from_left = ((x - 16) * 29 + (y - 1) * 15) / length;
            double from_right = ((x - 16) * -29 + (y - 1) * 15) / length;
            return y <= 30 - inset && from_left >= inset && from_right >= inset;
        };
    };
    canvas.fill(black, triangle(0));
    // Painted after the black triangle, so only a band 1.4 pixels wide along each edge stays
    // black.
    canvas.fill(RGB(255, 255, 0), triangle(1.4));
    canvas.stamp(14, 9,
        {
            " ## ",
            "####",
            "####",
            "####",
            "####",
            " ## ",
            " ## ",
            " ## ",
            " ## ",
            " ## ",
            "    ",
            "    ",
            " ## ",
            "####",
            " ## ",
        },
        black);
}

// Red disc, dark edge, white diagonal cross.
void draw_hand(Canvas& canvas)
{
    canvas.fill(RGB(128, 0, 0), disc(16, 16, 15));
    canvas.fill(RGB(255, 0, 0), disc(16, 16, 14));
    canvas.fill(white, [](double x, double y) {
        // The two differences are zero on the diagonals. A limit of 2.2 on them is 2.2 / sqrt(2),
        // about 1.56 pixels, to either side, so each bar is about 3.1 pixels thick. The limit of 7
        // below ends the bars some 9.9 pixels from the centre, well inside the red disc.
        bool near_diagonal
            = std::abs((x - 16) - (y - 16)) <= 2.2 || std::abs((x - 16) + (y - 16)) <= 2.2;
        return near_diagonal && std::abs(x - 16) <= 7 && std::abs(y - 16) <= 7;
    });
}

// White disc with a black edge: the balloon of the question and information icons.
void draw_balloon(Canvas& canvas)
{
    canvas.fill(black, disc(16, 16, 15));
    canvas.fill(white, disc(16, 16, 14));
}

void draw_question(Canvas& canvas)
{
    draw_balloon(canvas);
    canvas.stamp(11, 6,
        {
            "  #####   ",
            " ####### ",
            "###   ###",
            "###   ###",
            "      ###",
            "     ### ",
            "    ###  ",
            "   ###   ",
            "   ###   ",
            "   ###   ",
            "         ",
            "   ###   ",
            "   ###   ",
            "   ###   ",
        },
        blue);
}

void draw_information(Canvas& canvas)
{
    draw_balloon(canvas);
    // The dot of the "i" fills columns 14 to 17, the same four as the stem stamped below it. Rows
    // 10 and 11 stay white between them.
    canvas.fill_rect(14, 6, 18, 10, blue);
    canvas.stamp(12, 12,
        {
            "######",
            "  ####",
            "  ####",
            "  ####",
            "  ####",
            "  ####",
            "  ####",
            "  ####",
            "  ####",
            "########",
        },
        blue);
}

// ---- The buttons of each type

struct ButtonSpec {
    // Serves both as the control's id in the dialog and as the value MessageBox returns when the
    // button is clicked.
    int id;
    const char* text;
};

std::vector<ButtonSpec> buttons_for(UINT type)
{
    static constexpr ButtonSpec ok { IDOK, "OK" }, cancel { IDCANCEL, "Cancel" },
        yes { IDYES, "&Yes" }, no { IDNO, "&No" }, retry { IDRETRY, "&Retry" },
        abort { IDABORT, "&Abort" }, ignore { IDIGNORE, "&Ignore" };
    // The order in each list is the order on screen from left to right, and the default button is
    // counted in it.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return { ok, cancel };
    case MB_ABORTRETRYIGNORE:
        return { abort, retry, ignore };
    case MB_YESNOCANCEL:
        return { yes, no, cancel };
    case MB_YESNO:
        return { yes, no };
    case MB_RETRYCANCEL:
        return { retry, cancel };
    default:
        // MB_OK and every type not listed end here, so the list is never empty. MessageBox relies
        // on that when it takes size() - 1.
        return { ok };
    }
}

// What the dialog procedure needs; it lives on MessageBox's stack for the modal run.
struct Box {
    UINT type;
    // Null when the type asks for no icon. MessageBox creates and destroys it; the dialog only
    // shows it.
    HICON icon;
    std::vector<ButtonSpec> buttons;
    size_t default_index;
};

// These two ids must differ from those of the buttons, since lay_out finds all the controls by id.
constexpr int icon_id = 0x50;
constexpr int text_id = 0xFFFF;

// ---- The layout

// Pixels of a few dialog units in this dialog's font.
RECT dialog_units(HWND dialog, int x, int y, int cx, int cy)
{
    RECT rect { x, y, cx, cy };
    // Left and right are scaled by the font's width, top and bottom by its height, each on its
    // own. A caller can therefore pass unrelated measures in one rectangle.
    MapDialogRect(dialog, &rect);
    return rect;
}

SIZE measure_text(HWND dialog, HWND text, int max_width)
{
    std::string content = WindowText(text);
    HDC dc = GetDC(dialog);
    // A DC fresh from GetDC has the system font selected. Measuring needs the dialog's own, or the
    // text would not fit the control sized from the result.
    HGDIOBJ old
        = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(dialog, WM_GETFONT, 0, 0)));
    RECT bounds { 0, 0, max_width, 0 };
    // DT_CALCRECT draws nothing and only adjusts `bounds`. DT_NOPREFIX goes with the control's
    // SS_NOPREFIX: an "&" is an ordinary character and takes up width.
    DrawText(dc, content.c_str(), int(content.size()), &bounds,
        DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    return { bounds.right - bounds.left, bounds.bottom - bounds.top };
}

// Centred on the owner's window (the screen without one) and kept inside the screen.
POINT centred_position(HWND dialog, SIZE frame)
{
    SIZE screen = screen_size();
    RECT around { 0, 0, screen.cx, screen.cy };
    if (HWND owner = GetWindow(dialog, GW_OWNER))
        GetWindowRect(owner, &around);
    // With an owner from 100 to 500 and a frame 200 wide, x is 100 + (400 - 200) / 2 = 200.
    POINT at { around.left + (around.right - around.left - frame.cx) / 2,
        around.top + (around.bottom - around.top - frame.cy) / 2 };
    // With no screen size known these limits would make the position negative and push each box to
    // the corner.
    if (screen.cx > 0 && screen.cy > 0) {
        at.x = std::min(at.x, screen.cx - frame.cx);
        at.y = std::min(at.y, screen.cy - frame.cy);
    }
    // Comes after the limits above so that a frame larger than the screen keeps its top left
    // corner visible: 800 - 900 gives -100, which becomes 0.
    at.x = std::max(at.x, LONG(0));
    at.y = std::max(at.y, LONG(0));
    return at;
}

// Icon at the top left, the text beside it (centred on the icon when shorter), a row of
// equal buttons centred below; margins and button size in dialog units, as templates give them.
void lay_out(HWND dialog, const Box& box)
{
    // Three measures in one rectangle: the side margin in left, the top margin in top, and the gap
    // between buttons, 4 units, in right.
    RECT margin = dialog_units(dialog, 7, 7, 4, 0);
    RECT button = dialog_units(dialog, 0, 0, 50, 14);
    int margin_x = margin.left, margin_y = margin.top, gap = margin.right;
    int button_cx = button.right, button_cy = button.bottom;
    int count = int(box.buttons.size());
    int row_cx = count * button_cx + (count - 1) * gap;

    // With an icon the text starts after one margin, the icon and two more margins: for a margin
    // of 10 pixels, 10 + 32 + 20 = 62.
    int text_left = margin_x + (box.icon ? icon_size + 2 * margin_x : 0);
    int max_text = dialog_units(dialog, 0, 0, 270, 0).right;
    SIZE screen = screen_size();
    // Keeps the text within 7/8 of the screen, but never narrower than a button. On a screen 640
    // wide, with the text at 62 and a margin of 10, the limit is 560 - 62 - 10 = 488.
    if (screen.cx > 0)
        max_text = std::min(
            max_text, std::max(int(screen.cx) * 7 / 8 - text_left - margin_x, button_cx));
    HWND text = GetDlgItem(dialog, text_id);
    SIZE text_size = measure_text(dialog, text, max_text);
    int content_cy = box.icon ? std::max(icon_size, int(text_size.cy)) : text_size.cy;
    // Zero when the text is at least as tall as the icon; a text 13 pixels high beside the icon
    // moves down (32 - 13) / 2 = 9.
    int text_top = margin_y + (content_cy - text_size.cy) / 2;

    // Either the text or the row of buttons decides the width, whichever needs more.
    int client_cx = std::max(text_left + int(text_size.cx) + margin_x, row_cx + 2 * margin_x);
    int row_top = margin_y + content_cy + margin_y;
    int client_cy = row_top + button_cy + margin_y;

    // The template has this item only when there is an icon, so a null result here is normal.
    if (HWND icon = GetDlgItem(dialog, icon_id)) {
        MoveWindow(icon, margin_x, margin_y, icon_size, icon_size, FALSE);
        SendMessage(icon, STM_SETICON, WPARAM(box.icon), 0);
    }
    MoveWindow(text, text_left, text_top, text_size.cx, text_size.cy, FALSE);
    int x = (client_cx - row_cx) / 2;
    for (const ButtonSpec& button : box.buttons) {
        MoveWindow(GetDlgItem(dialog, button.id), x, row_top, button_cx, button_cy, FALSE);
        x += button_cx + gap;
    }

    RECT frame { 0, 0, client_cx, client_cy };
    // Everything so far is in client pixels; this adds the caption and borders. It moves left and
    // top below zero, which is why the size is taken as a difference.
    AdjustWindowRectEx(&frame, DWORD(GetWindowLong(dialog, GWL_STYLE)), FALSE,
        DWORD(GetWindowLong(dialog, GWL_EXSTYLE)));
    SIZE frame_size { frame.right - frame.left, frame.bottom - frame.top };
    POINT at = centred_position(dialog, frame_size);
    SetWindowPos(
        dialog, nullptr, at.x, at.y, frame_size.cx, frame_size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- The dialog procedure

bool has_button(const Box& box, int id)
{
    return std::any_of(
        box.buttons.begin(), box.buttons.end(), [id](const ButtonSpec& b) { return b.id == id; });
}

void on_init_dialog(HWND dialog, LPARAM lParam)
{
    auto* box = reinterpret_cast<Box*>(lParam);
    // Stored for on_command, which gets no pointer of its own.
    SetWindowLongPtr(dialog, DWLP_USER, lParam);
    lay_out(dialog, *box);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, dialog, OBJID_CLIENT, CHILDID_SELF);
    // TRUE says that wParam is a window handle. The message moves the focus to the default button,
    // and the dialog procedure then returns FALSE so that the dialog manager does not move it to
    // the first one.
    SendMessage(dialog, WM_NEXTDLGCTL,
        WPARAM(GetDlgItem(dialog, box->buttons[box->default_index].id)), TRUE);
}

INT_PTR on_command(HWND dialog, WPARAM wParam)
{
    auto* box = reinterpret_cast<Box*>(GetWindowLongPtr(dialog, DWLP_USER));
    int id = LOWORD(wParam);
    // The pointer is null until on_init_dialog has stored it. BN_CLICKED is 0, so the IDCANCEL the
    // dialog manager sends for Esc passes this test too.
    if (!box || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    if (has_button(*box, id))
        EndDialog(dialog, id);
    // As on Windows, Esc and the close box answer IDOK in a box with only OK, and do
    // nothing in one without Cancel.
    else if (id == IDCANCEL && (box->type & MB_TYPEMASK) == MB_OK)
        EndDialog(dialog, IDOK);
    return TRUE;
}

INT_PTR CALLBACK message_box_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // clang-format off
    switch (message) {
    case WM_INITDIALOG: on_init_dialog(dialog, lParam); return FALSE; // the focus is set
    case WM_COMMAND: return on_command(dialog, wParam);
    }
    // clang-format on
    return FALSE;
}

}

// Draws the icon on a fresh canvas and hands it to the caller, who must destroy it. Null when the
// type names none of the four icons.
HICON CreateMessageBoxIcon(UINT type)
{
    Canvas canvas;
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        draw_hand(canvas);
        break;
    case MB_ICONQUESTION:
        draw_question(canvas);
        break;
    case MB_ICONEXCLAMATION:
        draw_exclamation(canvas);
        break;
    case MB_ICONASTERISK:
        draw_information(canvas);
        break;
    default:
        return nullptr;
    }
    return gdi::CreateIconFromImage(std::move(canvas.icon));
}

}

// ---- MessageBox

int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType)
{
    using namespace controls;
    // No owner is allowed, but a handle that is not a window fails with 0 before anything has been
    // created.
    if (hWnd && !IsWindow(hWnd))
        return 0;
    // The template below names both classes, so they have to be registered before the dialog is
    // created.
    RegisterButtonClass();
    RegisterStaticClass();

    Box box { uType, CreateMessageBoxIcon(uType), buttons_for(uType), 0 };
    // The bits count buttons from zero: MB_DEFBUTTON2 is 0x100 and gives 1. A number past the end
    // becomes the last button, so MB_DEFBUTTON3 with OK and Cancel selects index 1.
    box.default_index = std::min(size_t((uType & MB_DEFMASK) >> 8), box.buttons.size() - 1);

    constexpr DWORD child = WS_CHILD | WS_VISIBLE;
    std::vector<user::DialogItemTemplate> items;
    // Positions and sizes are zero in all the items, since lay_out sets them once the dialog has
    // its font.
    if (box.icon)
        items.push_back({ 0, 0, child | SS_ICON, 0, 0, 0, 0, icon_id, "STATIC", "", 0 });
    items.push_back({ 0, 0, child | WS_GROUP | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, text_id, "STATIC",
        lpText ? lpText : "", 0 });
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        // WS_GROUP on the first button ends the text's group and starts one of the buttons alone,
        // within which the arrow keys move.
        DWORD style = child | WS_TABSTOP | (i == 0 ? WS_GROUP : 0)
            | (i == box.default_index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        items.push_back(
            { 0, 0, style, 0, 0, 0, 0, box.buttons[i].id, "BUTTON", box.buttons[i].text, 0 });
    }
    user::DialogTemplate dialog {};
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    // Only a null caption becomes "Error"; an empty one stays empty.
    dialog.caption = lpCaption ? lpCaption : "Error";
    dialog.pointSize = 8;
    dialog.charset = DEFAULT_CHARSET;
    dialog.typeface = "MS Sans Serif";
    dialog.items = items;

    // Returns once EndDialog has been called, so `box` outlives every use the dialog makes of its
    // address.
    INT_PTR result = DialogBoxIndirectParam(
        nullptr, &dialog, hWnd, message_box_proc, reinterpret_cast<LPARAM>(&box));
    // Only now, with the dialog gone, does no control show the icon any more.
    if (box.icon)
        DestroyIcon(box.icon);
    // Button ids are positive; the -1 or 0 of a dialog that could not be created becomes 0.
    return result > 0 ? int(result) : 0;
}
