/*
 * Turns end signals into a flag to look at and a byte in a pipe that wakes a sleeping host, or
 * passes a hang-up on as SIGTERM. The handlers keep to what a signal handler may do: set the flag,
 * write, kill.
 */
#include "host/process/EndSignals.h"

#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace host {

namespace {

volatile std::sig_atomic_t s_end_requested = 0;
int s_wake[2] = { -1, -1 };

void on_end_signal(int)
{
    s_end_requested = 1;
    if (s_wake[1] >= 0) {
        char byte = 1;
        [[maybe_unused]] auto written = write(s_wake[1], &byte, 1);
    }
}

void on_hang_up(int) { kill(getpid(), SIGTERM); }

void handle(int number, void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for script input returns, and the host looks.
    sigaction(number, &action, nullptr);
}

}

void InstallEndSignals()
{
    // Made once, before the handlers that write to it; non-blocking, so a full pipe cannot hold up
    // a handler.
    if (s_wake[0] < 0 && pipe2(s_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        s_wake[0] = s_wake[1] = -1;
    for (int number : { SIGINT, SIGTERM, SIGHUP })
        handle(number, on_end_signal);
    std::signal(SIGPIPE, SIG_IGN);
}

void ForwardHangUp()
{
    handle(SIGHUP, on_hang_up);
    std::signal(SIGPIPE, SIG_IGN);
}

bool EndRequested() { return s_end_requested != 0; }

int EndSignalDescriptor() { return s_wake[0]; }

}
