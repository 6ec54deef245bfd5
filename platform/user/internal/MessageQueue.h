// The one message queue: posted messages, WM_QUIT, hardware input, WM_PAINT for windows
// with an update region and WM_TIMER for due timers, retrieved in that order as Windows
// does.
#pragma once

#include "user/internal/Input.h"
#include "user/winuser.h"

#include <deque>

namespace user {

class MessageQueue {
public:
    void post(const MSG& msg) { m_posted.push_back(msg); }
    void post_quit(int exit_code);
    void add_input(const InputEvent& event) { m_input.push_back(event); }
    // Posted messages and timers of a destroyed window go with it.
    void purge(HWND hwnd);

    // Retrieves the next message that passes the filter; false when there is none.
    bool peek(MSG* msg, HWND filter, UINT first, UINT last, UINT flags);

    DWORD last_pos() const { return m_last_pos; }
    LONG last_time() const { return m_last_time; }

private:
    bool peek_input(MSG* msg, HWND filter, UINT first, UINT last, bool remove);
    void note_retrieved(const MSG& msg);

    std::deque<MSG> m_posted;
    std::deque<InputEvent> m_input;
    bool m_quit = false;
    int m_quit_code = 0;
    DWORD m_last_pos = 0;
    LONG m_last_time = 0;
};

MessageQueue& message_queue();

// The spy sees every message sent, posted or taken from the input queue.
void spy_message(bool posted, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Milliseconds for message times.
DWORD tick_count();

// Whether a message passes GetMessage's and PeekMessage's window and range filter.
bool message_passes(const MSG& msg, HWND filter, UINT first, UINT last);

}
