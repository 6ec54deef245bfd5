// Everything the window system holds, in one place. What the program registered and the
// handle tables live as long as the process; the session (windows' order and focus, the
// queue, timers, the screen, input state, the caret, the clipboard, the hosts' hooks) is
// made anew by ResetWindowSystem, which first destroys every window and menu the way
// DestroyWindow and DestroyMenu do, and puts the system colours (kept by GDI) back.
// Internal to the window system.
#pragma once

#include "base/HandleTable.h"
#include "base/winbase.h"
#include "user/Host.h"
#include "user/Resources.h"
#include "user/internal/Caret.h"
#include "user/internal/DialogState.h"
#include "user/internal/Input.h"
#include "user/internal/Menu.h"
#include "user/internal/MessageQueue.h"
#include "user/internal/Paint.h"
#include "user/internal/Screen.h"
#include "user/internal/Timers.h"
#include "user/internal/Window.h"
#include "user/internal/WindowClass.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace user {

// A SetWinEventHook registration.
struct WinEventHook {
    uintptr_t id;
    DWORD first;
    DWORD last;
    WINEVENTPROC proc;
};

// The clipboard between OpenClipboard and CloseClipboard.
struct Clipboard {
    bool open = false;
    // Emptied or given new text since it was opened: the desktop gets it on closing.
    bool changed = false;
    // What it holds while open: the text given, or the desktop's once asked for.
    HGLOBAL text = nullptr;

    void drop_text();
};

// What a reset makes anew.
struct Session {
    Desktop desktop;
    MessageQueue queue;
    Timers timers;
    ScreenState screen;
    KeyState keys;
    LastPress last_press; // what a second press must match to be a double click
    HCURSOR cursor = nullptr;
    std::optional<Caret> caret;
    UINT caret_blink_time = 530;
    // Handles carry a generation, so a destroyed dialog's entry never answers for a new window.
    std::unordered_map<HWND, std::unique_ptr<DialogState>> dialogs;
    std::unordered_map<HWND, HMENU> system_menus; // each window's own copy
    std::vector<DcRecord> dcs; // the DCs handed out and not yet released
    bool menu_tracking = false; // one menu loop at a time
    Clipboard clipboard;
    std::vector<WinEventHook> win_event_hooks;
    uintptr_t next_win_event_hook = 1;
    // The hosts' hooks: the screen and input, the recorder of input, the --spy log.
    Host* host = nullptr;
    InputRecorder* input_recorder = nullptr;
    std::function<void(const MessageEvent&)> message_spy;
};

struct State {
    // What the program registers, kept by a reset as a program's start-up made it.
    std::vector<const ResourceModule*> resource_modules;
    std::vector<std::unique_ptr<WindowClass>> window_classes;
    ATOM next_atom = 0xC000;
    // A reset empties them but keeps their generations, so a handle from before it never
    // names what is made after.
    base::HandleTable<Window> windows { 1 };
    base::HandleTable<Menu> menus { 8 };
    // Made on first use and shared, as Windows shares them.
    HFONT caption_font = nullptr;
    HFONT bold_menu_font = nullptr;
    std::map<const IconGroupResource*, HICON> icons;

    Session session;
};

// Made on first use, by static constructors too, and never destroyed, so windows may still
// be looked up while static objects go away. The pointer is tested inline and the state
// made out of line, so every lookup stays small.
inline State* g_state = nullptr;
State& first_use_state();
inline State& state() { return g_state ? *g_state : first_use_state(); }

inline Session& session() { return state().session; }

inline Desktop& desktop() { return session().desktop; }

// Null for a destroyed or invented handle. Never keep the pointer across a message that
// may run application code: look the handle up again afterwards.
inline Window* window_from_handle(HWND hwnd)
{
    return state().windows.get(reinterpret_cast<uintptr_t>(hwnd));
}

}
