// What the window host does with X11 underneath SDL: Xlib's error handlers, so that an
// error report or a server that goes away does not end the process; waiting on the
// server's connection; and what SDL does not do or tell (the window manager's
// decorations, AltGr).
#pragma once

#include "host/atk/Keys.h"
#include "host/sdl/internal/DisplayConnection.h"

#include <SDL.h>
#include <memory>
#include <optional>
#include <string>

typedef struct _XDisplay Display;

namespace host {

class X11Desktop : public DisplayConnection {
public:
    // Before SDL opens its connections. Errors about windows already gone are ignored
    // (SDL 2.26 can read one for its wake-up messages after the window is destroyed);
    // a broken connection is recorded for Lost() instead of ending the process.
    static void InstallErrorHandlers();
    // Whether the server DISPLAY names accepts a client; if not, why, in our words.
    static bool CanConnect(std::string* why_not);
    // The connection under an SDL window; nothing when SDL does not run on X11.
    static std::unique_ptr<X11Desktop> Of(SDL_Window*);
    // The server went away: Xlib reported an I/O error.
    static bool Lost();

    // SDL's own wait would send itself wake-up messages on a second connection for
    // every event it queues, which is what makes SDL 2.26 die at exit.
    void wait_for_events(std::vector<pollfd>& more, int timeout_ms) override;
    bool lost() const override { return Lost(); }
    bool right_alt_is_altgr() const override { return m_right_alt_is_altgr; }
    void keymap_changed() override;
    // The key an X event SDL passes on (SDL_SYSWMEVENT) presses or releases, as the
    // server tells it: its code, state, symbol and text. Nothing for other events.
    static std::optional<atk::KeyEvent> KeyOf(const SDL_SysWMmsg&);

    // Asks window managers for no frame of theirs, as Motif's hints say it. SDL writes
    // the hint only when the atom already exists, which it does not before the first
    // manager or toolkit has made it: a manager started later would frame the window.
    void ask_for_no_decorations();

private:
    X11Desktop(Display*, unsigned long window);

    Display* m_display;
    unsigned long m_window;
    bool m_right_alt_is_altgr = false;
};

}
