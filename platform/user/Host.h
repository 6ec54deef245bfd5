// What the window system needs from the screen it runs on (the headless host for tests
// and scripts, the SDL2 window for people), and how input reaches it. The same code
// path serves both: modal loops ask the host for input only when the queue is empty.
#pragma once

#include "base/windef.h"
#include "gdi/Bitmap.h"
#include "gdi/Region.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace user {

class Host {
public:
    virtual ~Host() = default;

    // Called by GetMessage when nothing is queued, nothing needs painting, no timer is due
    // and the screen has been presented. Injects input (the functions below) and returns
    // true, or returns true without input once `deadline` (on now()'s clock; nothing when
    // no timer runs) has come; returns false when no input will ever come again, and
    // GetMessage then answers as for WM_QUIT.
    virtual bool wait_for_input(std::optional<uint64_t> deadline) = 0;

    // Milliseconds on the host's clock: GetTickCount, message times and timers. The
    // monotonic clock unless the host keeps a clock of its own.
    virtual uint64_t now();

    // The composed screen and what changed in it since the last call.
    virtual void present(const gdi::Bitmap& screen, const gdi::Region& dirty) = 0;

    // The desktop's clipboard, in UTF-8: what the window system's clipboard (OpenClipboard
    // ... CloseClipboard, user/Clipboard.cpp) reads and, on closing, sets. Both ways it is
    // valid UTF-8: the window system replaces each malformed sequence with U+FFFD.
    virtual void set_clipboard_text(const std::string& text) = 0;
    virtual std::string clipboard_text() = 0;
    // The desktop's primary selection (user/Selection.h); none by default.
    virtual void set_primary_selection(const std::string& /*text*/) { }
    virtual std::string primary_selection() { return {}; }

    // Assistive technology hears each key a host that never sleeps gives (pressed or
    // released, with the character it types, 0 for none) before the window system does:
    // true when it consumed the key, which then goes no further. Hosts that serve an
    // accessibility bridge answer; none consumes by default.
    virtual bool key_consumed(UINT /*vk*/, bool /*down*/, char32_t /*typed*/) { return false; }

    // A top-level window was minimised or restored (SC_MINIMIZE / SC_RESTORE).
    virtual void iconic_changed(HWND, bool /*iconic*/) { }

    // The desktop window that shows the screen, which the system menu's Move moves from
    // the keyboard: where it is on the desktop (nothing where there is no such window,
    // and the primary window does not move), and moving it there. Not movable where the
    // desktop alone moves windows (Wayland): Move is then greyed.
    virtual std::optional<POINT> desktop_window_origin() { return std::nullopt; }
    virtual void move_desktop_window(POINT /*origin*/) { }
    virtual bool desktop_window_movable() { return true; }
};

void SetHost(Host*);
Host* GetHost();

// Ends the window system's session and starts a new one, as a fresh start of the program
// finds it: every window and menu destroyed as DestroyWindow and DestroyMenu do, no host,
// recorder or spy, the clipboard closed, nothing queued, no timers, no caret, no key held,
// nothing focused or captured, the screen as before its first window, the system colours
// of the Windows Standard scheme. Window classes and resource modules stay registered. The
// unit tests start every test so.
void ResetWindowSystem();

// The host's clock, or the monotonic clock without a host.
uint64_t ClockNow();

// A clock that stands still until it is told to run for a while; a run stops at every
// deadline on its way, so each timer falling due fires at its own time.
class VirtualClock {
public:
    uint64_t now() const { return m_now; }
    void run_for(uint64_t ms) { m_until = m_now + ms; }
    // Moves on at once, as time passes while the loop is busy: timers due on the way
    // then fire once each.
    void jump(uint64_t ms)
    {
        m_now += ms;
        m_until = std::max(m_until, m_now);
    }
    bool running() const { return m_until > m_now; }
    // While it runs, moves on to the deadline, or to the end of the run when that comes
    // first, and returns true; false when it stands still.
    bool advance(std::optional<uint64_t> deadline);

private:
    uint64_t m_now = 0;
    uint64_t m_until = 0;
};

enum class MouseButton { Left, Right, Middle };

// Input as the hardware gives it, in screen pixels. Each posts the message Windows would
// to the window under the cursor (or with the capture) or to the focus window.
void InjectMouseMove(POINT screen);
// The window system tells a double click from two presses by their time and distance.
void InjectMouseButton(MouseButton, bool down, POINT screen);
void InjectMouseWheel(POINT screen, int delta);
void InjectKey(UINT vk, bool down, bool repeat = false);
// A typed character, by its code point: one WM_CHAR carries it whole.
void InjectChar(char32_t code_point);

// One piece of hardware input as it enters the queue.
struct InputEvent {
    enum class Kind { MouseMove, MouseButton, MouseWheel, Key, Char };
    Kind kind = Kind::MouseMove;
    POINT pt {}; // screen
    MouseButton button = MouseButton::Left;
    bool down = false;
    int wheel_delta = 0;
    UINT vk = 0;
    bool repeat = false;
    char32_t ch = 0;
    DWORD time = 0;
};

// What the desktop does to the application as a whole: its focus leaving and coming
// back, its close request (for the active dialog), minimising and restoring the main
// window. False when it changed nothing (the focus already away, nothing to close).
enum class DesktopEvent { FocusLost, FocusGained, Close, Minimize, Restore };
bool InjectDesktopEvent(DesktopEvent);
// The script's words for them: "focus-out", "focus-in", "close", "minimize", "restore".
const char* DesktopEventName(DesktopEvent);
std::optional<DesktopEvent> DesktopEventNamed(std::string_view name);

// Sees every input that reaches the window system, in order, from a real window or a
// script: the hardware input above and the desktop events that changed something.
class InputRecorder {
public:
    virtual ~InputRecorder() = default;
    virtual void input(const InputEvent&) = 0;
    virtual void desktop(DesktopEvent) = 0;
};
void SetInputRecorder(InputRecorder*);
InputRecorder* GetInputRecorder();

// Composes the visible top-level windows in z-order into the screen bitmap; `dirty`
// receives what changed since the last composition.
const gdi::Bitmap& ComposeScreen(gdi::Region* dirty = nullptr);
SIZE ScreenSize();

// Every message sent or posted passes here first (the --spy log).
struct MessageEvent {
    bool posted;
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};
void SetMessageSpy(std::function<void(const MessageEvent&)> spy);
// "WM_PAINT", "LVM_GETITEM", ... or nullptr for a number without a name.
const char* MessageName(UINT message);

}
