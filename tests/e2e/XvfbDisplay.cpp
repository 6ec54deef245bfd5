#include "XvfbDisplay.h"

#include <cstdlib>
#include <poll.h>
#include <unistd.h>

namespace e2e {

XvfbDisplay::XvfbDisplay(const std::string& log, Options options)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    std::vector<std::string> argv = { "Xvfb", "-displayfd", "3", "-screen", "0",
        std::to_string(options.width) + "x" + std::to_string(options.height) + "x24", "-dpi",
        std::to_string(options.dpi), "-nolisten", "tcp", "-noreset" };
    if (!options.autorepeat)
        argv.push_back("-r");
    ChildProcess::Setup setup;
    setup.out = setup.err = log;
    setup.fd3 = fds[1];
    m_server = std::make_unique<ChildProcess>(argv, setup);
    close(fds[1]);
    // The server writes its number and then a newline once it accepts clients; it
    // fails if the pipe closes between the two.
    std::string number;
    char chunk[16];
    pollfd ready { fds[0], POLLIN, 0 };
    while (number.find('\n') == std::string::npos && poll(&ready, 1, 10000) == 1) {
        ssize_t n = read(fds[0], chunk, sizeof chunk);
        if (n <= 0)
            break;
        number.append(chunk, size_t(n));
    }
    if (number.find('\n') != std::string::npos)
        m_name = ":" + std::to_string(std::strtol(number.c_str(), nullptr, 10));
    close(fds[0]);
}

void XvfbDisplay::stop()
{
    if (!m_server)
        return;
    // Asked to end, the server removes its lock file and socket for the next one.
    m_server->stop(10);
}

}
