// What the edit and combo box tests share: a parent window that records the
// notifications it gets, input through the host's injection functions, and screenshots.
#pragma once

#include "ParentWindow.h"
#include "base/Utf8.h"
#include "gdi/Png.h"
#include "support/Canvas.h"
#include "support/Input.h"
#include "support/Output.h"
#include "support/Windows.h"
#include "user/Host.h"
#include "user/winuser.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace edit_combo_test {

using test::on_screen;
using test::press;
using test::pump;
using test::window_text;
using test::write_screenshot;

struct Notification {
    int id;
    int code;
    bool operator==(const Notification&) const = default;
};

// A visible top-level window at the screen's origin that records WM_COMMAND
// notifications and lets a test react to them.
class Parent : public controls_test::ParentWindow {
public:
    Parent(int width = 400, int height = 300)
        : ParentWindow("EditComboTestParent", width, height)
    {
    }

    std::vector<Notification> notifications;
    std::function<void(int id, int code, HWND control)> on_command;
    // Answers WM_NOTIFY when set; gets the message's wParam and header.
    std::function<LRESULT(WPARAM, NMHDR&)> on_notify;
    // Answers WM_CTLCOLOR* when set and returning a brush.
    std::function<HBRUSH(UINT message, HDC, HWND control)> on_color;

    std::vector<int> codes() const
    {
        std::vector<int> result;
        for (const auto& n : notifications)
            result.push_back(n.code);
        return result;
    }

private:
    std::optional<LRESULT> handle(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) {
            notifications.push_back({ LOWORD(wParam), HIWORD(wParam) });
            if (on_command)
                on_command(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        }
        if (message == WM_NOTIFY && on_notify)
            return on_notify(wParam, *reinterpret_cast<NMHDR*>(lParam));
        if (on_color && message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)
            if (HBRUSH brush
                = on_color(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
                return reinterpret_cast<LRESULT>(brush);
        return std::nullopt;
    }
};

// One typed character per character of the UTF-8 text.
inline void type(std::string_view text)
{
    for (size_t at = 0; at < text.size(); at = base::utf8_next(text, at))
        user::InjectChar(base::utf8_char_at(text, at).code_point);
}

inline void mouse_down(HWND hwnd, POINT client)
{
    POINT at = on_screen(hwnd, client);
    user::InjectMouseMove(at);
    user::InjectMouseButton(user::MouseButton::Left, true, at);
}

inline void mouse_up(HWND hwnd, POINT client)
{
    user::InjectMouseButton(user::MouseButton::Left, false, on_screen(hwnd, client));
}

inline void mouse_move(HWND hwnd, POINT client) { user::InjectMouseMove(on_screen(hwnd, client)); }

inline void click(HWND hwnd, POINT client)
{
    mouse_down(hwnd, client);
    mouse_up(hwnd, client);
}

// The composed screen's pixel, as COLORREF (both are 0x00BBGGRR).
inline COLORREF screen_pixel(POINT screen)
{
    return user::ComposeScreen().pixel(screen.x, screen.y);
}

// How many pixels of the window's client rectangle `area` have the colour on screen.
inline int count_pixels(HWND hwnd, RECT area, COLORREF color)
{
    POINT origin = on_screen(hwnd, { 0, 0 });
    OffsetRect(&area, origin.x, origin.y);
    return test::count(user::ComposeScreen(), color, area);
}

}
