/*
 * Runs weston as a child process with a runtime folder of its own and waits for its socket to
 * appear there. The constructor reports a failed start only by leaving m_started false, so
 * started() must be asked before a client is pointed at the socket.
 */
#include "NestedWeston.h"

#include "WindowSession.h"

#include <filesystem>
#include <sys/stat.h>

namespace e2e {

NestedWeston::NestedWeston(
    const std::string& display, const std::string& dir, int width, int height, int scale)
    : m_dir(dir)
    , m_runtime_dir(dir + "/runtime")
{
    // Clients and the compositor want the runtime folder private.
    if (mkdir(m_runtime_dir.c_str(), 0700) != 0)
        return;
    ChildProcess::Setup setup;
    setup.out = setup.err = dir + "/weston.log";
    setup.environment = { { "DISPLAY", display }, { "XDG_RUNTIME_DIR", m_runtime_dir },
        { "WAYLAND_DISPLAY", std::nullopt } };
    m_server = std::make_unique<ChildProcess>(
        std::vector<std::string> { "weston", "--backend=x11-backend.so", "--use-pixman",
            "--no-config", "--idle-time=0", "--socket=" + m_socket,
            "--width=" + std::to_string(width), "--height=" + std::to_string(height),
            "--scale=" + std::to_string(scale) },
        setup);
    // The socket is there once the compositor takes clients.
    std::string socket = m_runtime_dir + "/" + m_socket;
    // The wait also ends when weston exits, so the second running() tells a dead compositor from
    // one whose socket appeared.
    m_started = WaitFor([&] { return std::filesystem::exists(socket) || !m_server->running(); })
        && m_server->running();
}

std::string NestedWeston::log() const { return test::read_file(m_dir + "/weston.log"); }

void NestedWeston::stop()
{
    // Null when mkdir failed, which includes a runtime folder that already existed.
    if (!m_server)
        return;
    m_server->stop(10);
}

}
