/*
 * Creates windows whose procedure records each message and lets a per-window handler answer it
 * before DefWindowProc does. The log, the handler map and the handler waiting for the next window
 * are function-local statics, shared by the free window procedure and the fixture's methods. They
 * outlive a single test, so TearDown has to empty them.
 */
#include "WindowTest.h"

#include <algorithm>
#include <map>
#include <utility>

namespace test {

namespace {

std::vector<Logged>& recorded()
{
    static std::vector<Logged> messages;
    return messages;
}

std::map<HWND, Handler>& handlers()
{
    static std::map<HWND, Handler> map;
    return map;
}

Handler& next_handler()
{
    static Handler handler;
    return handler;
}

LRESULT CALLBACK logging_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    recorded().push_back({ hwnd, message, wParam, lParam });
    // The waiting handler is bound at WM_NCCREATE, before the lookup below, so it answers that
    // very message. The exchange empties the slot first, so a window created from inside the
    // handler does not get it too.
    if (message == WM_NCCREATE && next_handler())
        handlers()[hwnd] = std::exchange(next_handler(), nullptr);
    auto it = handlers().find(hwnd);
    if (it != handlers().end()) {
        // Called through a copy, since the handler may replace its own map entry with on() while
        // it runs.
        Handler handler = it->second;
        if (auto answer = handler(hwnd, message, wParam, lParam))
            return *answer;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

const char* class_name(bool double_clicks)
{
    // Set once per process, so both classes must survive the reset in TearDown.
    static bool registered = false;
    if (!registered) {
        WNDCLASS wc {};
        wc.lpfnWndProc = logging_proc;
        // Win32 takes a system colour as a class brush in the form of its index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(test_background + 1);
        wc.lpszClassName = "LoggedWindow";
        RegisterClass(&wc);
        wc.style = CS_DBLCLKS;
        wc.lpszClassName = "LoggedDblClk";
        RegisterClass(&wc);
        registered = true;
    }
    return double_clicks ? "LoggedDblClk" : "LoggedWindow";
}

}

// The handlers go first: they may refer to the test's own variables. The log is cleared
// last, since the windows' destruction is logged too.
void WindowTest::TearDown()
{
    handlers().clear();
    next_handler() = nullptr;
    user::ResetWindowSystem();
    recorded().clear();
}

HWND WindowTest::create(
    DWORD style, RECT r, HWND parent, int id, DWORD ex_style, const char* text, bool double_clicks)
{
    // The rectangle's edges become a position and a size: { 10, 20, 110, 70 } gives 100 x 50 at
    // (10, 20). The id travels in the menu parameter, as Win32 has it for child windows.
    return CreateWindowEx(ex_style, class_name(double_clicks), text, style, r.left, r.top,
        r.right - r.left, r.bottom - r.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

HWND WindowTest::top_level(RECT rect, DWORD style, DWORD ex_style)
{
    return create(style, rect, nullptr, 0, ex_style);
}

HWND WindowTest::child(HWND parent, RECT rect, int id, DWORD style, DWORD ex_style)
{
    return create(style, rect, parent, id, ex_style);
}

void WindowTest::on(HWND hwnd, Handler handler) { handlers()[hwnd] = std::move(handler); }

void WindowTest::on_next_window(Handler handler) { next_handler() = std::move(handler); }

std::vector<Logged> WindowTest::log(std::initializer_list<UINT> messages) const
{
    std::vector<Logged> out;
    for (const Logged& l : recorded())
        if (messages.size() == 0
            || std::find(messages.begin(), messages.end(), l.message) != messages.end())
            out.push_back(l);
    return out;
}

std::vector<UINT> WindowTest::messages_of(HWND hwnd, std::initializer_list<UINT> messages) const
{
    std::vector<UINT> out;
    for (const Logged& l : log(messages))
        if (l.hwnd == hwnd)
            out.push_back(l.message);
    return out;
}

void WindowTest::clear_log() { recorded().clear(); }

COLORREF WindowTest::screen_pixel(int x, int y) { return user::ComposeScreen().pixel(x, y); }

}
