/*
 * Keeps the session's timers in one list and turns due ones into messages when asked; nothing here
 * fires by itself. set stores a due time on ClockNow's clock, next_due reports the earliest one,
 * and peek builds the message and rearms the timer if the message is removed. Window, id and the
 * system flag together name a timer, so a system timer and a program's timer may share an id. The
 * rising m_order settles which of two equally due timers goes first.
 */
#include "user/internal/Timers.h"

#include "user/Host.h"
#include "user/internal/Input.h"
#include "user/internal/MessageQueue.h"
#include "user/internal/State.h"

#include <algorithm>

namespace user {

namespace {

UINT message_of(bool system) { return system ? WM_SYSTIMER : WM_TIMER; }

}

Timers& timers() { return session().timers; }

// The pointer leads into the vector, so adding or erasing a timer invalidates it.
Timers::Timer* Timers::find(HWND hwnd, UINT_PTR id, bool system)
{
    auto it = std::find_if(m_timers.begin(), m_timers.end(),
        [&](const Timer& t) { return t.hwnd == hwnd && t.id == id && t.system == system; });
    return it == m_timers.end() ? nullptr : &*it;
}

// The smallest id from 1 that no thread timer of either kind uses: with 1, 2 and 4 taken it gives
// 3.
UINT_PTR Timers::free_thread_id() const
{
    for (UINT_PTR id = 1;; ++id)
        if (std::none_of(m_timers.begin(), m_timers.end(),
                [id](const Timer& t) { return !t.hwnd && t.id == id; }))
            return id;
}

UINT_PTR Timers::set(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc, bool system)
{
    if (hwnd && !window_from_handle(hwnd))
        return 0;
    // As on Windows: a thread timer gets an id of its own unless it names one it has.
    if (!hwnd && !find(nullptr, id, system))
        id = free_thread_id();
    elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    uint64_t due = ClockNow() + elapse;
    // Setting an existing timer replaces its interval and callback and starts its wait afresh.
    if (Timer* timer = find(hwnd, id, system))
        *timer = { hwnd, id, elapse, proc, system, due, ++m_order };
    else
        m_timers.push_back({ hwnd, id, elapse, proc, system, due, ++m_order });
    // A window's timer 0 still reports success.
    return hwnd && id == 0 ? 1 : id;
}

bool Timers::kill(HWND hwnd, UINT_PTR id, bool system)
{
    return std::erase_if(m_timers, [&](const Timer& t) {
        return t.hwnd == hwnd && t.id == id && t.system == system;
    }) > 0;
}

// Picks the earliest timer whose message would pass the filter, due or not; peek compares it with
// the clock.
Timers::Timer* Timers::first_due(HWND filter, UINT first, UINT last)
{
    Timer* best = nullptr;
    for (Timer& t : m_timers) {
        if (!message_passes({ t.hwnd, message_of(t.system), 0, 0, 0, {} }, filter, first, last))
            continue;
        if (!best || t.due < best->due || (t.due == best->due && t.order < best->order))
            best = &t;
    }
    return best;
}

bool Timers::peek(MSG* msg, HWND filter, UINT first, UINT last, bool remove, uint64_t now)
{
    Timer* timer = first_due(filter, first, last);
    if (!timer || timer->due > now)
        return false;
    *msg = { timer->hwnd, message_of(timer->system), timer->id,
        reinterpret_cast<LPARAM>(timer->proc), static_cast<DWORD>(now), cursor_position() };
    if (remove) {
        // Counted from now, not from the old due time, so missed periods are not made up: a 50 ms
        // timer due at 1000 and fetched at 1180 gives one message and is next due at 1230.
        timer->due = now + timer->elapse;
        // A new order number puts it behind others due at the same time, so they take turns.
        timer->order = ++m_order;
    }
    return true;
}

std::optional<uint64_t> Timers::next_due(HWND filter, UINT first, UINT last)
{
    Timer* timer = first_due(filter, first, last);
    return timer ? std::optional(timer->due) : std::nullopt;
}

// True only while a timer with this window, id, kind and callback is still set; a message left
// over from a killed timer fails here, before its lParam is taken for a function.
bool Timers::runs(const MSG& msg) const
{
    bool system = msg.message == WM_SYSTIMER;
    return msg.lParam && std::any_of(m_timers.begin(), m_timers.end(), [&](const Timer& t) {
        return t.hwnd == msg.hwnd && t.id == msg.wParam && t.system == system
            && reinterpret_cast<LPARAM>(t.proc) == msg.lParam;
    });
}

// Drops program and system timers of the window alike.
void Timers::purge(HWND hwnd)
{
    std::erase_if(m_timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

}

using namespace user;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    return timers().set(hwnd, id, elapse, proc, false);
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) { return timers().kill(hwnd, id, false); }

// The cast keeps the low 32 bits, so the count wraps after about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(ClockNow()); }
