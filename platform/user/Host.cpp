/*
 * Stores the session's host and input recorder, and tells the time from the host when there is
 * one, else from the steady clock.
 */
#include "user/Host.h"

#include "user/internal/State.h"

#include <algorithm>
#include <chrono>

namespace user {

namespace {

uint64_t monotonic_now()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}

void SetHost(Host* host) { session().host = host; }

Host* GetHost() { return session().host; }

void SetInputRecorder(InputRecorder* recorder) { session().input_recorder = recorder; }

InputRecorder* GetInputRecorder() { return session().input_recorder; }

uint64_t Host::now() { return monotonic_now(); }

uint64_t ClockNow()
{
    Host* host = session().host;
    return host ? host->now() : monotonic_now();
}

bool VirtualClock::advance(std::optional<uint64_t> deadline)
{
    if (!running())
        return false;
    uint64_t to = m_until;
    // A deadline not after m_now is ignored: at 100 running until 500, 250 stops the clock at 250,
    // but 90 lets it reach 500.
    if (deadline && *deadline > m_now)
        to = std::min(to, *deadline);
    m_now = to;
    return true;
}

}
