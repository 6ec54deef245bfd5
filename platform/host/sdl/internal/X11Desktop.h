// What the window host does with X11 underneath SDL: Xlib's error handlers, so that an
// error report or a server that goes away does not end the process; waiting on the
// server's connection; and what SDL does not tell (AltGr, the desktop's font DPI).
#pragma once

#include <SDL.h>
#include <memory>
#include <poll.h>
#include <vector>

typedef struct _XDisplay Display;

namespace host {

class X11Desktop {
public:
    // Before SDL opens its connections. Errors about windows already gone are ignored
    // (SDL 2.26 can read one for its wake-up messages after the window is destroyed);
    // a broken connection is recorded for Lost() instead of ending the process.
    static void InstallErrorHandlers();
    // The connection under an SDL window; nothing when SDL does not run on X11.
    static std::unique_ptr<X11Desktop> Of(SDL_Window*);
    // The desktop's resolution for fonts (the Xft.dpi resource) or 0; asked before
    // there is a window, on a connection of its own.
    static int ResourceDpi();
    // The server went away: Xlib reported an I/O error.
    static bool Lost();

    // Sleeps until the server sends something, one of `more` is ready, `timeout_ms`
    // passes (-1: no limit), a signal arrives or the connection breaks. SDL's own wait
    // would send itself wake-up messages on a second connection for every event it
    // queues, which is what makes SDL 2.26 die at exit.
    void wait_for_events(std::vector<pollfd>& more, int timeout_ms);
    // Whether the layout puts AltGr (ISO_Level3_Shift) on the key SDL calls right Alt;
    // read again after the keymap changed.
    bool right_alt_is_altgr() const { return m_right_alt_is_altgr; }
    void keymap_changed();

private:
    explicit X11Desktop(Display*);

    Display* m_display;
    bool m_right_alt_is_altgr = false;
};

}
