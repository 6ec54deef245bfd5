// The display's connection under SDL, X11's or Wayland's: the host sleeps on it itself,
// with the accessibility bridge's descriptors beside it, and notices when it breaks.
#pragma once

#include <poll.h>
#include <string>
#include <vector>

namespace host {

class DisplayConnection {
public:
    virtual ~DisplayConnection() = default;

    // Sleeps until the display sends something, one of `more` is ready, `timeout_ms`
    // passes (-1: no limit), a signal arrives or the connection breaks. SDL_PollEvent
    // then takes what came.
    virtual void wait_for_events(std::vector<pollfd>& more, int timeout_ms) = 0;
    // The display went away under the program.
    virtual bool lost() const = 0;
    // Whether the key SDL calls right Alt is AltGr (ISO_Level3_Shift) in the layout; read
    // again after the keymap changed.
    virtual bool right_alt_is_altgr() const = 0;
    virtual void keymap_changed() { }
};

// "cannot connect to the X display :99: no such display": why a connection to the
// display `variable` names (else `fallback`) failed, from the socket's error.
std::string ConnectionFailure(
    const char* kind, const char* variable, const char* fallback, int error);

}
