// Window and thread timers. A timer is never queued: GetMessage and PeekMessage make its
// WM_TIMER when it is due and nothing else waits (sent, posted and input messages and
// WM_PAINT go first), so a timer has at most one message pending and never a backlog.
#pragma once

#include "user/winuser.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace user {

class Timers {
public:
    // The timer's id, or 0 for a window that does not exist. System timers (the
    // caret's) come as WM_SYSTIMER and have ids of their own.
    UINT_PTR set(HWND, UINT_PTR id, UINT elapse, TIMERPROC, bool system);
    bool kill(HWND, UINT_PTR id, bool system);
    // The message of the timer due first at `now` that passes the filter; with `remove`
    // that timer starts its next period.
    bool peek(MSG*, HWND filter, UINT first, UINT last, bool remove, uint64_t now);
    // When the first timer that passes the filter falls due.
    std::optional<uint64_t> next_due(HWND filter, UINT first, UINT last);
    // Whether `proc` belongs to the timer a message names: DispatchMessage calls no other.
    bool runs(const MSG&) const;
    // The timers of a window that goes away.
    void purge(HWND);

private:
    struct Timer {
        HWND hwnd;
        UINT_PTR id;
        UINT elapse;
        TIMERPROC proc;
        bool system;
        uint64_t due;
        uint64_t order; // among timers due at once, the one set or fired longest ago first
    };
    Timer* find(HWND, UINT_PTR id, bool system);
    Timer* first_due(HWND filter, UINT first, UINT last);
    UINT_PTR free_thread_id() const;

    std::vector<Timer> m_timers;
    uint64_t m_order = 0;
};

Timers& timers();

}
