// What a script's commands need of the host that runs them. A command becomes steps,
// one for each time the window system waits for input, so that it processes what a
// step caused before the next one comes.
#pragma once

#include "base/windef.h"

#include <cstdint>
#include <functional>
#include <string>

namespace host::script {

class Runner {
public:
    virtual ~Runner() = default;

    // Runs `step` at a wait, after the steps queued before it.
    virtual void queue(std::function<void()> step) = 0;
    // The command cannot be carried out: the script stops here, with this message.
    virtual void fail(const std::string& message) = 0;
    // The clock runs on for `ms` milliseconds, stopping at each timer due on the way.
    virtual void run_clock(uint64_t ms) = 0;
    // The desktop's task bar: the minimised window whose place (as it was before) holds
    // the point, the latest first; the one minimised last.
    virtual HWND iconic_at(POINT) = 0;
    virtual HWND last_iconic() = 0;
    // A command that is no input as the session's recording (if any) writes it.
    virtual void record(const std::string& line) = 0;
};

}
