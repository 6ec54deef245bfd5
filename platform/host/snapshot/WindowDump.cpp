/*
 * Walks the live window tree and writes it as one JSON document. write_windows() collects the
 * top-level windows, then windows() and write_window() call each other down through the children.
 * A window's own facts are gathered in a json object first; a list view's rows and the child
 * windows are Parts, which JsonStream runs when it reaches their names, so those are queried while
 * the file is being written. The state of a control is asked with the ordinary window messages of
 * its class.
 */
#include "host/snapshot/WindowDump.h"

#include "base/Utf8.h"
#include "controls/commctrl.h"
#include "host/process/OutputFile.h"
#include "host/snapshot/JsonStream.h"
#include "user/Host.h"
#include "user/winuser.h"

#include <map>
#include <nlohmann/json.hpp>
#include <strings.h>
#include <vector>

namespace host {

namespace {

using nlohmann::json;

// A handle is written as its number, so "active" or "focus" can be matched to a window's "hwnd";
// no window becomes JSON null.
json handle(HWND hwnd) { return hwnd ? json(reinterpret_cast<uintptr_t>(hwnd)) : json(nullptr); }

// The four numbers are edges, not a position and a size.
json rect_json(const RECT& r) { return json::array({ r.left, r.top, r.right, r.bottom }); }

// The window system holds whatever bytes a program gave it; JSON takes only valid UTF-8.
std::string utf8(const std::string& text) { return base::valid_utf8(text); }

std::string window_text(HWND hwnd)
{
    // One byte more than the length for the terminator, which also keeps the buffer from being
    // empty for a window without text.
    std::vector<char> buffer(GetWindowTextLength(hwnd) + 1);
    int length = GetWindowText(hwnd, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data(), length > 0 ? length : 0);
}

std::string class_name(HWND hwnd)
{
    char name[256] = {};
    GetClassName(hwnd, name, sizeof name);
    return name;
}

bool is_class(const std::string& name, const char* wanted)
{
    // Window class names ignore case in Win32, so a window registered as "BUTTON" must match
    // "Button" too.
    return strcasecmp(name.c_str(), wanted) == 0;
}

RECT client_on_screen(HWND hwnd)
{
    RECT client {};
    GetClientRect(hwnd, &client);
    // A RECT is passed as its two corner points, hence the count of 2; the null target window
    // stands for the screen.
    MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return client;
}

json menu_items(HMENU menu)
{
    json items = json::array();
    // A count of -1, the Win32 answer for a bad menu, skips the loop as zero does and gives an
    // empty array. Submenus are not followed.
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[256] = {};
        GetMenuString(menu, i, text, sizeof text, MF_BYPOSITION);
        UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        items.push_back(
            { { "text", utf8(text) }, { "id", static_cast<int>(GetMenuItemID(menu, i)) },
                { "separator", (state & MF_SEPARATOR) != 0 },
                { "enabled", (state & (MF_GRAYED | MF_DISABLED)) == 0 },
                { "default", (state & MF_DEFAULT) != 0 } });
    }
    return items;
}

// The list answers with as much of the text as fits, so the buffer grows until it holds
// the whole of it.
std::string list_text(HWND list, int row, int column)
{
    std::vector<char> text(256);
    for (;;) {
        LVITEM item {};
        item.iSubItem = column;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(text.size());
        auto length = static_cast<size_t>(
            SendMessage(list, LVM_GETITEMTEXT, row, reinterpret_cast<LPARAM>(&item)));
        // A text that fills the buffer up to its terminator may have been cut. With 256 bytes a
        // length of 254 is taken as whole, while 255 doubles the buffer to 512 and asks again.
        if (length + 1 < text.size())
            return utf8(std::string(text.data(), length));
        text.resize(text.size() * 2);
    }
}

RECT row_rect(HWND list, int row)
{
    // LVM_GETITEMRECT reads from `left` which rectangle is wanted, then overwrites the struct with
    // the answer, in the list's client coordinates.
    RECT bounds { LVIR_BOUNDS, 0, 0, 0 };
    SendMessage(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&bounds));
    return bounds;
}

// A list's rows are written as they are read, one at a time: a list of millions would
// need many times its JSON's size as a tree.
JsonStream::Part list_rows(HWND list, int count, size_t columns)
{
    // The outer lambda runs after this function has returned, so it captures by value. The inner
    // one may capture by reference because array() calls it before the outer one ends.
    return [list, count, columns](JsonStream& out) {
        out.array(static_cast<size_t>(count), [&](JsonStream& out, size_t i) {
            int row = static_cast<int>(i);
            json texts = json::array();
            for (size_t c = 0; c < columns; ++c)
                texts.push_back(list_text(list, row, static_cast<int>(c)));
            // LVM_GETITEM takes the row from the struct, unlike LVM_GETITEMTEXT above, which takes
            // it as the message's first parameter.
            LVITEM item {};
            item.mask = LVIF_PARAM;
            item.iItem = row;
            SendMessage(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
            RECT bounds = row_rect(list, row);
            MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
            // "data" tells whether the row carries a nonzero lParam, not the value itself.
            out.value({ { "texts", texts },
                { "state", static_cast<int>(SendMessage(list, LVM_GETITEMSTATE, row, 0xFFFF)) },
                { "data", item.lParam != 0 }, { "rect", rect_json(bounds) } });
        });
    };
}

void add_list_view(HWND list, json& out, std::map<std::string, JsonStream::Part>& parts)
{
    json columns = json::array();
    // No column count is asked for: the loop ends at the first index the list refuses. The number
    // found also decides how many texts list_rows() reads for a row.
    for (int i = 0;; ++i) {
        char text[256] = {};
        LVCOLUMN column {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = text;
        column.cchTextMax = sizeof text;
        if (!SendMessage(list, LVM_GETCOLUMN, i, reinterpret_cast<LPARAM>(&column)))
            break;
        columns.push_back({ { "text", utf8(text) }, { "width", column.cx } });
    }
    // The header is looked up as the list's child with id 0. Without one the rectangle stays zero
    // and so does header_height.
    RECT header {};
    if (HWND header_window = GetDlgItem(list, 0))
        GetWindowRect(header_window, &header);
    int count = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
    // The last row stands for the height of a row; an empty list has none to measure and reports
    // 0.
    RECT last = count > 0 ? row_rect(list, count - 1) : RECT {};
    out["columns"] = columns;
    out["header_height"] = header.bottom - header.top;
    out["row_height"] = last.bottom - last.top;
    out["top_index"] = static_cast<int>(SendMessage(list, LVM_GETTOPINDEX, 0, 0));
    out["scroll"] = json::array({ GetScrollPos(list, SB_HORZ), GetScrollPos(list, SB_VERT) });
    parts["rows"] = list_rows(list, count, columns.size());
}

void add_combo_box(HWND combo, json& out)
{
    json items = json::array();
    int count = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // CB_GETLBTEXTLEN does not count the terminator that CB_GETLBTEXT writes, hence the extra
        // byte.
        std::vector<char> text(SendMessage(combo, CB_GETLBTEXTLEN, i, 0) + 1);
        SendMessage(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        items.push_back(utf8(text.data()));
    }
    out["items"] = items;
    // CB_ERR, which is -1, when nothing is selected.
    out["cursel"] = static_cast<int>(SendMessage(combo, CB_GETCURSEL, 0, 0));
    out["dropped"] = SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

// Declared ahead because write_window() and windows() need each other.
JsonStream::Part windows(std::vector<HWND> list);

void write_window(JsonStream& stream, HWND hwnd)
{
    std::string name = class_name(hwnd);
    RECT rect {};
    GetWindowRect(hwnd, &rect);
    // Written below as uint32_t, since a style with WS_POPUP (0x80000000) would come out negative
    // as a LONG. WS_CHILD decides whether there is a control id; other windows show 0.
    LONG style = static_cast<LONG>(GetWindowLongPtr(hwnd, GWL_STYLE));
    json out = {
        { "hwnd", handle(hwnd) },
        { "class", name },
        { "id", (style & WS_CHILD) ? GetDlgCtrlID(hwnd) : 0 },
        { "text", utf8(window_text(hwnd)) },
        { "style", static_cast<uint32_t>(style) },
        { "exstyle", static_cast<uint32_t>(GetWindowLongPtr(hwnd, GWL_EXSTYLE)) },
        { "rect", rect_json(rect) },
        { "client", rect_json(client_on_screen(hwnd)) },
        { "visible", IsWindowVisible(hwnd) != 0 },
        { "enabled", IsWindowEnabled(hwnd) != 0 },
        { "iconic", IsIconic(hwnd) != 0 },
    };
    // Takes what is written late: the children of a window and, for a list view, its rows. The
    // names used here must differ from those in `out`. In the chain below, "#32768" is the class
    // of popup menu windows, which hand out their menu through MN_GETHMENU.
    std::map<std::string, JsonStream::Part> parts;
    if (is_class(name, "Button"))
        out["checked"] = static_cast<int>(SendMessage(hwnd, BM_GETCHECK, 0, 0));
    else if (is_class(name, "Edit")) {
        // The selection comes back through pointers, because the packed return value of EM_GETSEL
        // has just 16 bits for each end.
        DWORD start = 0, end = 0;
        SendMessage(
            hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        out["sel"] = json::array({ start, end });
    } else if (is_class(name, "ComboBox"))
        add_combo_box(hwnd, out);
    else if (is_class(name, WC_LISTVIEW))
        add_list_view(hwnd, out, parts);
    else if (is_class(name, "#32768"))
        out["items"] = menu_items(reinterpret_cast<HMENU>(SendMessage(hwnd, MN_GETHMENU, 0, 0)));
    // FALSE asks for the window's current system menu; TRUE would reset it to the default.
    if (style & WS_SYSMENU)
        if (HMENU menu = GetSystemMenu(hwnd, FALSE))
            out["sysmenu"] = menu_items(menu);
    // Siblings are gathered in z-order, topmost first, before the first of them is written.
    std::vector<HWND> children;
    for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    parts["children"] = windows(children);
    stream.object(out, parts);
}

JsonStream::Part windows(std::vector<HWND> list)
{
    // The handles move into the closure, as it runs after this function's own parameter is gone.
    return [list = std::move(list)](JsonStream& out) {
        out.array(list.size(), [&](JsonStream& out, size_t i) { write_window(out, list[i]); });
    };
}

BOOL CALLBACK collect_top_level(HWND hwnd, LPARAM list)
{
    // The vector travels through EnumWindows as its LPARAM; returning TRUE keeps the enumeration
    // going.
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(hwnd);
    return TRUE;
}

void write_windows(JsonStream& out)
{
    SIZE screen = user::ScreenSize();
    std::vector<HWND> top_level;
    EnumWindows(collect_top_level, reinterpret_cast<LPARAM>(&top_level));
    out.object(
        {
            { "screen", json::array({ screen.cx, screen.cy }) },
            { "active", handle(GetActiveWindow()) },
            { "focus", handle(GetFocus()) },
            { "capture", handle(GetCapture()) },
        },
        { { "windows", windows(std::move(top_level)) } });
}

}

// Single writes are not checked here: the file remembers a failure, which array() also looks at to
// stop early, and the result of commit() is the answer.
bool WriteWindowDump(const std::string& path, std::string* why)
{
    OutputFile file;
    if (!file.open(path, why))
        return false;
    JsonStream stream(file);
    write_windows(stream);
    // JsonStream ends at the closing brace, so the final line break is added here.
    file.write("\n");
    return file.commit(why);
}

}
