// The class library's own state (one thread): the message being handled, the window being
// created, the dialog whose notifications are held back during a data exchange, and the
// modal depth that decides which temporary wrappers an idle point may free.
#pragma once

#include "user/winuser.h"

class CWnd;

namespace afx {

inline constexpr MSG kNoMessage {};

struct State {
    // The message being dispatched, on the stack of its dispatch (CurrentMessageScope).
    const MSG* current_message = &kNoMessage;
    CWnd* window_being_created = nullptr;
    HWND lockout_notify_window = nullptr;
    // DoModal runs nest; a temporary wrapper remembers the depth it was made at, and a
    // loop's idle point frees only those of its own depth and deeper.
    int modal_depth = 0;
    bool app_running = false;
};

// Constant-initialized: usable from static constructors, and no guard on the hot path.
inline State g_state;
inline State& state() { return g_state; }

// Makes a message the current one for the length of its dispatch, so Default() and
// GetCurrentMessage() see the innermost message while handlers nest.
class CurrentMessageScope {
public:
    CurrentMessageScope(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
        : m_message { hWnd, message, wParam, lParam, 0, {} }
        , m_outer(g_state.current_message)
    {
        g_state.current_message = &m_message;
    }
    ~CurrentMessageScope() { g_state.current_message = m_outer; }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    MSG m_message;
    const MSG* m_outer;
};

// Walks from the message's window up to its top-level window, offering the message to each
// object's PreTranslateMessage; TRUE when one took it.
BOOL pre_translate(MSG* msg);

// A message loop's idle point: free what this loop's handlers left behind.
void idle();

// Keeps a count for the duration of a scope.
class CountScope {
public:
    explicit CountScope(int& counter)
        : m_counter(counter)
    {
        ++m_counter;
    }
    ~CountScope() { --m_counter; }
    CountScope(const CountScope&) = delete;
    CountScope& operator=(const CountScope&) = delete;

private:
    int& m_counter;
};

}
