// The window record behind an HWND, and the desktop: the top-level windows in z-order,
// and the focus, active and capture windows. The handle table is in user/internal/State.h.
//
// Coordinates: `rect` is the window rectangle in its parent's client coordinates (screen
// coordinates for a top-level window); `client` and `update` are in window coordinates,
// whose (0,0) is the window's top-left corner.
#pragma once

#include "gdi/Bitmap.h"
#include "gdi/Region.h"
#include "user/internal/ScrollBarLayout.h"
#include "user/winuser.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace user {

struct WindowClass;

struct Window {
    HWND hwnd = nullptr;
    WindowClass* window_class = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD ex_style = 0;
    HWND parent = nullptr; // WS_CHILD windows only
    HWND owner = nullptr; // top-level windows only
    std::vector<HWND> children; // z-order, topmost first
    RECT rect {};
    RECT client {};
    std::string text;
    UINT_PTR id = 0;
    HINSTANCE instance = nullptr;
    LONG_PTR user_data = 0;
    std::vector<uint8_t> extra; // cbWndExtra bytes (DWLP_ slots of dialogs)
    HICON icon_small = nullptr;
    HICON icon_big = nullptr;
    uint64_t serial = 0; // creation order; the oldest top-level window sizes the screen
    // The SB_HORZ and SB_VERT values, made on first use: a window that never had a bar
    // has none to report.
    std::unique_ptr<std::array<ScrollBarValues, 2>> scroll_bars;

    // Painting: what needs repainting, in window coordinates.
    gdi::Region update;
    bool erase_pending = false;
    bool internal_paint = false;

    bool caption_active = false; // as WM_NCACTIVATE last set it
    bool destroying = false;
    LRESULT pushed_button = 0; // the caption button held down (HTCLOSE, HTMINBUTTON), or 0
    bool system_menu_selected = false; // in menu mode: the system-menu box shows selected

    // Top-level windows only: the backing framebuffer and what changed in it since the
    // screen was last composed (window coordinates).
    std::unique_ptr<gdi::Bitmap> bitmap;
    gdi::Region damage;

    bool is_child() const { return (style & WS_CHILD) != 0; }
    int width() const { return rect.right - rect.left; }
    int height() const { return rect.bottom - rect.top; }
    RECT window_bounds() const { return { 0, 0, width(), height() }; }
};

// The windows' order and where the keyboard and mouse go.
struct Desktop {
    std::vector<HWND> top_levels; // z-order, topmost first
    HWND focus = nullptr;
    HWND active = nullptr;
    HWND capture = nullptr;
    uint64_t next_serial = 1;

    // The application's session on the desktop. While the desktop's focus is elsewhere
    // nothing is active and nothing has the focus; `reactivate` is the window to make
    // active when it returns, `refocus` the focus to give back if nothing takes it.
    bool foreground = true;
    HWND reactivate = nullptr;
    HWND refocus = nullptr;
};

// The sibling list that holds the window: its parent's children or the top-level list.
std::vector<HWND>& siblings_of(const Window& window);
Window* parent_of(const Window& window);
Window* top_level_of(Window* window);

// True when the window and all its ancestors have WS_VISIBLE.
bool is_really_visible(const Window* window);
// True when the window and all its ancestors are enabled.
bool is_enabled_chain(const Window* window);
bool is_descendant(const Window* ancestor, const Window* window);

// The window's (0,0) and its client area's (0,0) in screen coordinates.
POINT window_origin_on_screen(const Window& window);
POINT client_origin_on_screen(const Window& window);
// The window's (0,0) in its top-level window's coordinates (its bitmap).
POINT window_origin_in_top_level(const Window& window);

// The primary window sizes the screen; null when no top-level window exists.
Window* primary_window();

}
