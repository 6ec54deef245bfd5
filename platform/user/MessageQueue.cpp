// Sending, posting and retrieving messages. SendMessage calls the window procedure
// directly, so a sent message (WM_PAINT included) runs before the call returns.
#include "user/internal/MessageQueue.h"

#include "user/Host.h"
#include "user/internal/Paint.h"
#include "user/internal/State.h"
#include "user/internal/Timers.h"

#include <functional>

namespace user {

namespace {

// Mirrors whether a spy is set, so a message without one costs SendMessage one test.
bool g_spying = false;

// Out of line, so that test is all a message without a spy costs, not a stack frame too.
[[gnu::noinline]] void tell_spy(bool posted, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    session().message_spy({ posted, hwnd, message, wParam, lParam });
}

// The host presents the screen and waits for input or for the deadline.
bool wait_for_host(std::optional<uint64_t> deadline)
{
    Host* host = GetHost();
    if (!host)
        return false;
    gdi::Region dirty;
    const gdi::Bitmap& screen = ComposeScreen(&dirty);
    host->present(screen, dirty);
    return host->wait_for_input(deadline);
}

}

bool message_passes(const MSG& msg, HWND filter, UINT first, UINT last)
{
    if (filter && msg.hwnd != filter && !IsChild(filter, msg.hwnd))
        return false;
    return (first == 0 && last == 0) || (msg.message >= first && msg.message <= last);
}

MessageQueue& message_queue() { return session().queue; }

void spy_message(bool posted, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_spying)
        tell_spy(posted, hwnd, message, wParam, lParam);
}

DWORD tick_count() { return static_cast<DWORD>(ClockNow()); }

void SetMessageSpy(std::function<void(const MessageEvent&)> callback)
{
    g_spying = static_cast<bool>(callback);
    session().message_spy = std::move(callback);
}

void MessageQueue::post_quit(int exit_code)
{
    m_quit = true;
    m_quit_code = exit_code;
}

void MessageQueue::purge(HWND hwnd)
{
    std::erase_if(m_posted, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
    timers().purge(hwnd);
}

void MessageQueue::note_retrieved(const MSG& msg)
{
    m_last_pos = static_cast<DWORD>(MAKELONG(msg.pt.x, msg.pt.y));
    m_last_time = static_cast<LONG>(msg.time);
}

bool MessageQueue::peek(MSG* msg, HWND filter, UINT first, UINT last, UINT flags)
{
    bool remove = flags & PM_REMOVE;
    for (auto it = m_posted.begin(); it != m_posted.end(); ++it) {
        if (!message_passes(*it, filter, first, last))
            continue;
        *msg = *it;
        if (remove)
            m_posted.erase(it);
        note_retrieved(*msg);
        return true;
    }
    if (m_quit) {
        *msg = { nullptr, WM_QUIT, static_cast<WPARAM>(m_quit_code), 0, tick_count(),
            cursor_position() };
        if (remove)
            m_quit = false;
        return true;
    }
    if (peek_input(msg, filter, first, last, remove)) {
        note_retrieved(*msg);
        return true;
    }
    if (HWND hwnd = find_window_to_paint(filter);
        hwnd && message_passes({ hwnd, WM_PAINT, 0, 0, 0, {} }, filter, first, last)) {
        *msg = { hwnd, WM_PAINT, 0, 0, tick_count(), cursor_position() };
        if (remove)
            spy_message(true, hwnd, WM_PAINT, 0, 0);
        return true;
    }
    if (timers().peek(msg, filter, first, last, remove, ClockNow())) {
        if (remove) {
            spy_message(true, msg->hwnd, msg->message, msg->wParam, msg->lParam);
            note_retrieved(*msg);
        }
        return true;
    }
    return false;
}

bool MessageQueue::peek_input(MSG* msg, HWND filter, UINT first, UINT last, bool remove)
{
    bool filtered = filter || first || last;
    while (!m_input.empty()) {
        InputEvent event = m_input.front();
        if (filtered) {
            // Look before taking: input that does not pass the filter stays queued, and so
            // does everything behind it, as on Windows.
            MSG candidate;
            if (!route_input(event, false, &candidate)) {
                m_input.pop_front();
                continue;
            }
            if (!message_passes(candidate, filter, first, last))
                return false;
            if (!remove) {
                *msg = candidate;
                return true;
            }
        } else if (!remove) {
            if (route_input(event, false, msg))
                return true;
            m_input.pop_front();
            continue;
        }
        m_input.pop_front();
        if (route_input(event, true, msg)) {
            spy_message(true, msg->hwnd, msg->message, msg->wParam, msg->lParam);
            return true;
        }
    }
    return false;
}

}

using namespace user;

namespace {

// A message with a spy to tell, or for a window without a procedure of its own.
[[gnu::noinline]] LRESULT send_slowly(
    WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    spy_message(false, hwnd, message, wParam, lParam);
    return proc ? proc(hwnd, message, wParam, lParam)
                : DefWindowProc(hwnd, message, wParam, lParam);
}

}

// The common case goes straight on to the window's procedure, holding nothing of its own.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Window* w = window_from_handle(hwnd);
    if (!w)
        return 0;
    WNDPROC proc = w->proc;
    if (g_spying || !proc) [[unlikely]]
        return send_slowly(proc, hwnd, message, wParam, lParam);
    return proc(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd && !window_from_handle(hwnd))
        return FALSE;
    spy_message(true, hwnd, message, wParam, lParam);
    message_queue().post({ hwnd, message, wParam, lParam, tick_count(), cursor_position() });
    return TRUE;
}

void PostQuitMessage(int exit_code)
{
    spy_message(true, nullptr, WM_QUIT, static_cast<WPARAM>(exit_code), 0);
    message_queue().post_quit(exit_code);
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT flags)
{
    if (!msg || (hwnd && !window_from_handle(hwnd)))
        return FALSE;
    return message_queue().peek(msg, hwnd, first, last, flags);
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last)
{
    if (!msg || (hwnd && !window_from_handle(hwnd)))
        return -1;
    for (;;) {
        if (message_queue().peek(msg, hwnd, first, last, PM_REMOVE))
            return msg->message != WM_QUIT;
        if (!wait_for_host(timers().next_due(hwnd, first, last))) {
            // No input will ever come: answer as for WM_QUIT, so modal loops end.
            *msg = { nullptr, WM_QUIT, 0, 0, tick_count(), cursor_position() };
            return 0;
        }
        if (hwnd && !window_from_handle(hwnd))
            return -1;
        if (message_queue().peek(msg, hwnd, first, last, PM_REMOVE))
            return msg->message != WM_QUIT;
        // The host's step queued nothing (or only time passed) but may have changed what a
        // modal loop waits for (EndDialog called from outside): wake the loop with WM_NULL, which
        // dispatches to nothing, so it looks at its state before waiting again.
        *msg = { nullptr, WM_NULL, 0, 0, tick_count(), cursor_position() };
        return TRUE;
    }
}

BOOL WaitMessage()
{
    MSG msg;
    if (message_queue().peek(&msg, nullptr, 0, 0, PM_NOREMOVE))
        return TRUE;
    return wait_for_host(timers().next_due(nullptr, 0, 0));
}

LRESULT DispatchMessage(const MSG* msg)
{
    if (!msg)
        return 0;
    // A timer's procedure runs instead of the window's, but only a live timer's: a posted
    // WM_TIMER cannot make it call just anything.
    if ((msg->message == WM_TIMER || msg->message == WM_SYSTIMER) && timers().runs(*msg)) {
        reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, msg->message, msg->wParam, msg->time);
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    Window* w = window_from_handle(msg->hwnd);
    if (!w)
        return 0;
    WNDPROC proc = w->proc;
    return proc ? proc(msg->hwnd, msg->message, msg->wParam, msg->lParam)
                : DefWindowProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    UINT vk = static_cast<UINT>(msg->wParam);
    bool alt = msg->lParam & (1 << 29);
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // Printable characters come from the host as typed text (InjectChar), so only the
    // control characters and the Alt combinations are made here.
    unsigned char ch = 0;
    UINT message = WM_CHAR;
    if (msg->message == WM_SYSKEYDOWN && alt) {
        message = WM_SYSCHAR;
        if (vk >= 'A' && vk <= 'Z')
            ch = static_cast<unsigned char>(vk - 'A' + 'a');
        else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE)
            ch = static_cast<unsigned char>(vk);
    } else if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) {
        ch = static_cast<unsigned char>(vk);
    } else if (ctrl && vk >= 'A' && vk <= 'Z') {
        ch = static_cast<unsigned char>(vk - 'A' + 1);
    }
    if (!ch)
        return FALSE;
    PostMessage(msg->hwnd, message, ch, msg->lParam);
    return TRUE;
}

DWORD GetMessagePos() { return message_queue().last_pos(); }

LONG GetMessageTime() { return message_queue().last_time(); }
