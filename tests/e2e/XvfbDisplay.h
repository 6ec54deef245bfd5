// A private X server for one test: Xvfb on a display number it picks itself, depth 24,
// 96 dpi unless told otherwise, keeping its state (keyboard layout) between clients.
#pragma once

#include "ChildProcess.h"

#include <memory>
#include <string>

namespace e2e {

class XvfbDisplay {
public:
    struct Options {
        int width = 1024;
        int height = 768;
        bool autorepeat = false;
        int dpi = 96; // gives the core screen its size in millimetres
    };

    XvfbDisplay(const std::string& log, Options);
    bool started() const { return !m_name.empty(); }
    // ":N"
    const std::string& name() const { return m_name; }
    // Ends the server, as when a desktop session goes away.
    void stop();

private:
    std::unique_ptr<ChildProcess> m_server;
    std::string m_name;
};

}
