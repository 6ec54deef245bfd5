#include "host/sdl/internal/X11Desktop.h"

#include "base/Utf8.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>

namespace host {

namespace {

bool s_lost = false;

int ignore_error(Display*, XErrorEvent*) { return 0; }

// Xlib calls this first on a broken connection, then the connection's exit handler.
int note_lost_connection(Display*)
{
    s_lost = true;
    return 0;
}

// Returning from the exit handler leaves the process running; from then on Xlib's
// calls on that connection fail at once.
void keep_running(Display*, void*) { s_lost = true; }

// The keysym of the key named RALT in the keyboard description (the scancode SDL maps
// to right Alt), at its first level.
KeySym right_alt_keysym(Display* display)
{
    XkbDescPtr keyboard = XkbGetMap(display, 0, XkbUseCoreKbd);
    if (!keyboard)
        return NoSymbol;
    KeySym keysym = NoSymbol;
    if (XkbGetNames(display, XkbKeyNamesMask, keyboard) == Success && keyboard->names
        && keyboard->names->keys) {
        for (int code = keyboard->min_key_code; code <= keyboard->max_key_code; ++code) {
            if (std::strncmp(keyboard->names->keys[code].name, "RALT", XkbKeyNameLength) == 0) {
                keysym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, 0);
                break;
            }
        }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return keysym;
}

}

void X11Desktop::InstallErrorHandlers()
{
    XSetErrorHandler(ignore_error);
    XSetIOErrorHandler(note_lost_connection);
}

bool X11Desktop::CanConnect(std::string* why_not)
{
    errno = 0;
    if (Display* display = XOpenDisplay(nullptr)) {
        XCloseDisplay(display);
        return true;
    }
    *why_not = ConnectionFailure("X", "DISPLAY", "", errno);
    return false;
}

std::unique_ptr<X11Desktop> X11Desktop::Of(SDL_Window* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11
        || !info.info.x11.display)
        return nullptr;
    return std::unique_ptr<X11Desktop>(new X11Desktop(info.info.x11.display, info.info.x11.window));
}

X11Desktop::X11Desktop(Display* display, unsigned long window)
    : m_display(display)
    , m_window(window)
{
    XSetIOErrorExitHandler(display, keep_running, nullptr);
    keymap_changed();
}

void X11Desktop::ask_for_no_decorations()
{
    if (s_lost)
        return;
    // flags: the decorations field is set; decorations: none.
    constexpr long kDecorationsFlag = 1L << 1;
    long hints[5] = { kDecorationsFlag, 0, 0, 0, 0 };
    Atom atom = XInternAtom(m_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(m_display, m_window, atom, atom, 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(hints), 5);
    XFlush(m_display);
}

bool X11Desktop::Lost() { return s_lost; }

void X11Desktop::wait_for_events(std::vector<pollfd>& more, int timeout_ms)
{
    if (s_lost)
        return;
    // XPending sends what is buffered and reads what has arrived; both can find the
    // connection broken.
    if (XPending(m_display) > 0 || s_lost)
        return;
    more.push_back({ ConnectionNumber(m_display), POLLIN, 0 });
    poll(more.data(), more.size(), timeout_ms);
    more.pop_back();
}

std::optional<atk::KeyEvent> X11Desktop::KeyOf(const SDL_SysWMmsg& message)
{
    if (message.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    XEvent event = message.msg.x11.event;
    if (event.type != KeyPress && event.type != KeyRelease)
        return std::nullopt;
    XKeyEvent& x = event.xkey;
    char latin1[16];
    KeySym keysym = NoSymbol;
    int length = XLookupString(&x, latin1, sizeof latin1, &keysym, nullptr);
    // Xlib's text is Latin-1; a symbol beyond it is its character plus 0x1000000.
    std::string typed;
    if (keysym >= 0x1000000 && keysym <= 0x110ffff)
        typed = base::utf8_of(char32_t(keysym - 0x1000000));
    else
        for (int i = 0; i < length; ++i)
            base::append_utf8(typed, static_cast<unsigned char>(latin1[i]));
    atk::KeyEvent key;
    key.press = event.type == KeyPress;
    key.keysym = static_cast<unsigned>(keysym);
    key.state = x.state;
    key.keycode = x.keycode;
    // Xlib makes up the name of a character's symbol in memory it never frees.
    char unicode_name[16];
    const char* name = unicode_name;
    if (keysym >= 0x1000000)
        std::snprintf(unicode_name, sizeof unicode_name, "U%04lX", keysym - 0x1000000);
    else
        name = XKeysymToString(keysym);
    key.text = atk::KeyText(typed, name, x.state);
    key.time = static_cast<uint32_t>(x.time);
    return key;
}

void X11Desktop::keymap_changed()
{
    if (!s_lost)
        m_right_alt_is_altgr = right_alt_keysym(m_display) == XK_ISO_Level3_Shift;
}

}
