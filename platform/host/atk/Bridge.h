// The accessibility bridge: the window system's objects as ATK objects, published on
// the desktop's accessibility bus through the at-spi2-atk bridge. It runs on the host's
// own thread; the host's wait watches GLib's file descriptors along with its own.
#pragma once

#include "base/windef.h"
#include "host/atk/Keys.h"

#include <glib.h>
#include <memory>
#include <poll.h>
#include <string>
#include <vector>

namespace host::atk {

class Bridge {
public:
    // Nothing when the desktop has no accessibility bus (no session bus to ask, or no
    // answer): the window system then runs without a hook, as before.
    static std::unique_ptr<Bridge> Start(const std::string& application_name);
    ~Bridge();
    Bridge(const Bridge&) = delete;
    Bridge& operator=(const Bridge&) = delete;

    // Before the host sleeps: GLib's descriptors join `fds` and `timeout_ms` (-1: none)
    // shrinks to GLib's next timeout.
    void prepare_wait(std::vector<pollfd>& fds, int& timeout_ms);
    // After it woke: GLib dispatches what is ready. True when a client's request posted
    // input for the window system (a press, a focus move).
    bool finish_wait(const std::vector<pollfd>& fds);
    // Serves what is ready without sleeping; for hosts that never block.
    bool serve_pending();

    // Whether a client listens to keys: only then are keys offered.
    bool hears_keys() const;
    // Offers a key to the clients that listen to keys, before the window system sees it;
    // true when one consumed it, and the key must go no further.
    bool offer_key(const KeyEvent& key);

    // The desktop's focus left the program's window or came to it (also the first time).
    void desktop_focus(bool gained);

    // Where the host shows the screen's origin on the desktop, for clients' coordinates.
    void set_screen_origin(POINT origin);

private:
    Bridge() = default;

    GMainContext* m_context = nullptr;
    int m_priority = 0;
    size_t m_first_fd = 0;
    std::vector<GPollFD> m_glib_fds;
};

// For the objects: a request posted input that the host's wait should hand on.
void InputPosted();
POINT ScreenOrigin();

}
