// The fixture of the window-system tests: windows of a logging class whose procedure
// records every message and hands it to a per-window handler; the tear-down resets the
// window system before the next test's log begins.
#pragma once

#include "gdi/Bitmap.h"
#include "support/Input.h"
#include "user/Host.h"
#include "user/winuser.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test {

struct Logged {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A handler answers a message or returns nothing to leave it to DefWindowProc.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

class WindowTest : public ::testing::Test {
protected:
    void TearDown() override;

    // A window of the logging class ("LoggedWindow"; "LoggedDblClk" with CS_DBLCLKS).
    HWND create(DWORD style, RECT rect, HWND parent = nullptr, int id = 0, DWORD ex_style = 0,
        const char* text = "", bool double_clicks = false);
    HWND top_level(
        RECT rect = { 0, 0, 200, 150 }, DWORD style = WS_POPUP | WS_VISIBLE, DWORD ex_style = 0);
    HWND child(HWND parent, RECT rect, int id = 0, DWORD style = WS_CHILD | WS_VISIBLE,
        DWORD ex_style = 0);

    void on(HWND hwnd, Handler handler);
    // The handler of the next window created, from its first message on.
    void on_next_window(Handler handler);
    // Messages of the given kinds, in order (all kinds when empty).
    std::vector<Logged> log(std::initializer_list<UINT> messages = {}) const;
    std::vector<UINT> messages_of(HWND hwnd, std::initializer_list<UINT> messages = {}) const;
    void clear_log();

    // Screen pixel after composing.
    COLORREF screen_pixel(int x, int y);
};

// The class brush of the logging classes.
inline constexpr int test_background = COLOR_WINDOW;

}
