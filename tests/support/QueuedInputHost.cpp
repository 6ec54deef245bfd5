/*
 * Feeds the window system's waits: the deadline goes to the virtual clock first, then one queued
 * step runs, and false ends the loop.
 */
#include "support/QueuedInputHost.h"

#include "user/winuser.h"

namespace test {

bool QueuedInputHost::wait_for_input(std::optional<uint64_t> deadline)
{
    if (m_clock.advance(deadline))
        return true;
    if (m_steps.empty())
        return false;
    // The step leaves the queue before it runs, since it may start a nested wait that takes the
    // next one.
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    step();
    return true;
}

void QueuedInputHost::present(const gdi::Bitmap&, const gdi::Region&) { ++m_presents; }

QueuedInput::QueuedInput()
    : m_previous(user::GetHost())
{
    user::SetHost(this);
}

QueuedInput::~QueuedInput() { user::SetHost(m_previous); }

void run_input(std::vector<std::function<void()>> steps)
{
    static uint64_t s_later = 0;
    QueuedInput host;
    // The static total gives successive hosts 10,000, 20,000 and so on.
    host.jump_clock(s_later += 10'000);
    for (auto& step : steps)
        host.add(std::move(step));
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

std::function<void()> wait_step(uint64_t ms)
{
    // The cast needs a QueuedInputHost as the current host, as during run_input.
    return [ms] { static_cast<QueuedInputHost*>(user::GetHost())->run_clock(ms); };
}

}
