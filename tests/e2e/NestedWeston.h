// A Wayland compositor for one test: weston with its x11 backend, nested in the test's X
// server as one X window, so that xdotool's input reaches it and its output can be read
// back from the X server. weston's headless backend has no seat (no input).
#pragma once

#include "ChildProcess.h"

#include <memory>
#include <string>

namespace e2e {

class NestedWeston {
public:
    // `dir` holds the runtime folder with the socket and the log.
    NestedWeston(
        const std::string& display, const std::string& dir, int width, int height, int scale);
    bool started() const { return m_started; }
    // What a client needs: WAYLAND_DISPLAY and XDG_RUNTIME_DIR.
    const std::string& socket() const { return m_socket; }
    const std::string& runtime_dir() const { return m_runtime_dir; }
    std::string log() const;
    // Ends the compositor, as when a desktop session's compositor goes away.
    void stop();

private:
    std::string m_dir;
    std::string m_runtime_dir;
    std::string m_socket = "prismrow-test";
    std::unique_ptr<ChildProcess> m_server;
    bool m_started = false;
};

}
