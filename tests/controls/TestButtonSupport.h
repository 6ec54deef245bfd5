// What the button, static and message box tests share: a parent window that records
// commands, input through the host's injection functions, the composed screen's pixels,
// dialog templates of real controls, and screenshots to look at.
#pragma once

#include "ParentWindow.h"
#include "controls/Controls.h"
#include "controls/commctrl.h"
#include "gdi/Png.h"
#include "support/Canvas.h"
#include "support/Input.h"
#include "support/Output.h"
#include "user/Host.h"
#include "user/Resources.h"
#include "user/winuser.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace button_test {

using test::click_at;
using test::press;
using test::pump;
using test::save;

// A visible top-level window at the screen's origin (it is the screen) that records the
// WM_COMMAND it gets, and answers WM_CTLCOLORSTATIC with `static_brush` when set.
class Parent : public controls_test::ParentWindow {
public:
    explicit Parent(int width = 400, int height = 300)
        : ParentWindow("ButtonTestParent", width, height)
    {
    }

    std::vector<int> clicked; // ids of BN_CLICKED, in order
    std::function<void(int id, HWND control)> on_click;
    HBRUSH static_brush = nullptr;

private:
    std::optional<LRESULT> handle(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            clicked.push_back(LOWORD(wParam));
            if (on_click)
                on_click(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        }
        if (message == WM_CTLCOLORSTATIC && static_brush)
            return reinterpret_cast<LRESULT>(static_brush);
        return std::nullopt;
    }
};

inline RECT screen_rect(HWND hwnd)
{
    RECT rect;
    GetWindowRect(hwnd, &rect);
    return rect;
}

inline POINT centre_of(HWND hwnd)
{
    RECT rect = screen_rect(hwnd);
    return { (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 };
}

// The screen as composed after everything pending has painted.
inline const gdi::Bitmap& screen()
{
    pump();
    return user::ComposeScreen();
}

// A control's pixels from the composed screen, in its own window coordinates.
inline gdi::Bitmap capture(HWND hwnd)
{
    const gdi::Bitmap& shot = screen();
    RECT rect = screen_rect(hwnd);
    gdi::Bitmap part(rect.right - rect.left, rect.bottom - rect.top);
    for (int y = 0; y < part.height; ++y)
        for (int x = 0; x < part.width; ++x)
            part.set_pixel(x, y, shot.pixel(rect.left + x, rect.top + y));
    return part;
}

// A dialog template of real controls, stacked in template order; the strings live as
// long as the template.
struct Template {
    std::vector<user::DialogItemTemplate> items;
    user::DialogTemplate dialog {};

    explicit Template(
        DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
        short cx = 200, short cy = 120)
    {
        dialog.style = style;
        dialog.cx = cx;
        dialog.cy = cy;
        dialog.caption = "Controls";
        dialog.pointSize = 8;
        dialog.typeface = "MS Sans Serif";
    }
    Template& add(const char* window_class, int id, DWORD style, const char* text, short x, short y,
        short cx, short cy, WORD ordinal = 0)
    {
        items.push_back({ 0, 0, DWORD(WS_CHILD | WS_VISIBLE | style), x, y, cx, cy, id,
            window_class, text, ordinal });
        dialog.items = items;
        return *this;
    }
};

}
