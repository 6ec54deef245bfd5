// A program the test starts, with its output in files; stopped by its process id when
// dropped, so a failing test leaves nothing running.
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace e2e {

class ChildProcess {
public:
    struct Setup {
        std::string out = "/dev/null";
        std::string err = "/dev/null";
        int fd3 = -1; // passed on as descriptor 3
        // Changes to the test's environment: a value sets a variable, none removes it.
        std::vector<std::pair<std::string, std::optional<std::string>>> environment;
        std::string directory; // empty: the test's
    };

    ChildProcess(const std::vector<std::string>& argv, const Setup&);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    bool running();
    // Waits (polling) until the process has ended; false if it still runs.
    bool wait_for_exit(int seconds);
    // The exit status, or 128 + the signal that ended it; -1 while it runs.
    int status() const { return m_status; }
    void signal(int number);
    // Asks it to end (SIGTERM) and ends it (SIGKILL) if it does not within `seconds`.
    void stop(int seconds);

private:
    pid_t m_pid = -1;
    bool m_exited = false;
    int m_status = -1;
};

}
