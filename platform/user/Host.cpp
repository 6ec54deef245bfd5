#include "user/Host.h"

#include <algorithm>
#include <chrono>

namespace user {

namespace {

Host* g_host = nullptr;
InputRecorder* g_recorder = nullptr;

uint64_t monotonic_now()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}

void SetHost(Host* host) { g_host = host; }

Host* GetHost() { return g_host; }

void SetInputRecorder(InputRecorder* recorder) { g_recorder = recorder; }

InputRecorder* GetInputRecorder() { return g_recorder; }

uint64_t Host::now() { return monotonic_now(); }

uint64_t ClockNow() { return g_host ? g_host->now() : monotonic_now(); }

bool VirtualClock::advance(std::optional<uint64_t> deadline)
{
    if (!running())
        return false;
    uint64_t to = m_until;
    if (deadline && *deadline > m_now)
        to = std::min(to, *deadline);
    m_now = to;
    return true;
}

}
