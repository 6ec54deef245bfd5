// What the desktop does to the application: its focus leaving and returning, its close
// request and minimising and restoring the main window. Decided here, so the window host
// only translates the desktop's events and a script reaches the same behaviour.
#include "user/internal/DesktopSession.h"

#include "user/Host.h"
#include "user/internal/Focus.h"
#include "user/internal/State.h"

namespace user {

namespace {

struct NamedEvent {
    DesktopEvent event;
    const char* name;
};

constexpr NamedEvent k_event_names[] = {
    { DesktopEvent::FocusLost, "focus-out" },
    { DesktopEvent::FocusGained, "focus-in" },
    { DesktopEvent::Close, "close" },
    { DesktopEvent::Minimize, "minimize" },
    { DesktopEvent::Restore, "restore" },
};

BOOL CALLBACK tell_activate_app(HWND hwnd, LPARAM active)
{
    SendMessage(hwnd, WM_ACTIVATEAPP, static_cast<WPARAM>(active), 0);
    return TRUE;
}

bool usable(HWND hwnd) { return IsWindow(hwnd) && IsWindowEnabled(hwnd); }

// The topmost window with a caption that can be active: where the keyboard and the
// desktop's requests belong when nothing else is.
HWND topmost_enabled_dialog()
{
    for (HWND hwnd : desktop().top_levels) {
        Window* w = window_from_handle(hwnd);
        if (can_activate(w) && (w->style & WS_CAPTION) == WS_CAPTION)
            return hwnd;
    }
    return nullptr;
}

HWND main_window()
{
    Window* main = primary_window();
    return main ? main->hwnd : nullptr;
}

void cancel_mode()
{
    if (HWND capture = GetCapture())
        SendMessage(capture, WM_CANCELMODE, 0, 0);
}

// As Windows does when another application takes the foreground: what has the mouse
// captured (a menu, a drop-down, a move) is cancelled, the active window is told it is
// inactive (its caption turns grey, a dialog remembers its focused control), every
// window hears that the application is no longer active, and the focus goes.
bool focus_out()
{
    Desktop& d = desktop();
    if (!d.foreground)
        return false;
    cancel_mode();
    HWND active = GetActiveWindow();
    d.foreground = false;
    d.reactivate = active;
    d.refocus = GetFocus();
    deactivate(active, nullptr);
    d.active = nullptr;
    EnumWindows(tell_activate_app, FALSE);
    SetFocus(nullptr);
    return true;
}

// Back in the foreground: the window that was active is again (or the one that asked
// to be meanwhile), with its focus.
bool focus_in()
{
    Desktop& d = desktop();
    if (d.foreground)
        return false;
    HWND target = d.reactivate;
    HWND focus = d.refocus;
    enter_foreground();
    if (!can_activate(window_from_handle(target)))
        target = topmost_enabled_dialog();
    if (!target || !activate_window(target, WA_ACTIVE))
        return true;
    if (!GetFocus() && IsWindow(focus) && GetAncestor(focus, GA_ROOT) == target)
        SetFocus(focus);
    return true;
}

// The desktop's close request goes where a click on the close button would: to the
// active dialog, also while the desktop's focus is elsewhere. A modal box has disabled
// its owner, so the box gets it. A menu or drop-down open meanwhile closes first, as
// for any click outside it.
bool close_request()
{
    Desktop& d = desktop();
    HWND target = d.foreground ? GetActiveWindow() : d.reactivate;
    if (!usable(target))
        target = usable(main_window()) ? main_window() : topmost_enabled_dialog();
    if (!target)
        return false;
    cancel_mode();
    return PostMessage(target, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The desktop minimises and restores the main window as its own minimise box would;
// while a modal box has disabled it, it stays.
bool minimize()
{
    HWND main = main_window();
    return usable(main) && !IsIconic(main) && PostMessage(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

// Restoring a window from the desktop brings its application to the front, as a click
// on its taskbar button does on Windows: the restored dialog is active again.
bool restore()
{
    HWND main = main_window();
    if (!IsIconic(main))
        return false;
    if (!desktop().foreground)
        enter_foreground();
    return PostMessage(main, WM_SYSCOMMAND, SC_RESTORE, 0);
}

bool apply(DesktopEvent event)
{
    switch (event) {
    case DesktopEvent::FocusLost:
        return focus_out();
    case DesktopEvent::FocusGained:
        return focus_in();
    case DesktopEvent::Close:
        return close_request();
    case DesktopEvent::Minimize:
        return minimize();
    case DesktopEvent::Restore:
        return restore();
    }
    return false;
}

}

void enter_foreground()
{
    Desktop& d = desktop();
    d.foreground = true;
    d.reactivate = nullptr;
    d.refocus = nullptr;
    EnumWindows(tell_activate_app, TRUE);
}

bool InjectDesktopEvent(DesktopEvent event)
{
    bool changed = apply(event);
    if (InputRecorder* recorder = GetInputRecorder(); recorder && changed)
        recorder->desktop(event);
    return changed;
}

const char* DesktopEventName(DesktopEvent event)
{
    for (const NamedEvent& named : k_event_names)
        if (named.event == event)
            return named.name;
    return nullptr;
}

std::optional<DesktopEvent> DesktopEventNamed(std::string_view name)
{
    for (const NamedEvent& named : k_event_names)
        if (name == named.name)
            return named.event;
    return std::nullopt;
}

}
