// What the desktop does to the application: its window events (focus, close request,
// minimising) go to the window system's desktop session, which decides; minimising done
// by the program is shown on the desktop; the clipboard is the desktop's.
#include "host/sdl/SdlHost.h"

#include "host/atk/Bridge.h"
#include "host/sdl/internal/WindowCanvas.h"

namespace host {

// Clients of the accessibility bridge hear the focus come back before the window system
// moves it: what it then does is told on top (from the background), or nothing is (at
// start, when the window system is in front already).
bool SdlHost::desktop_focus(bool gained)
{
    if (m_accessibility && gained)
        m_accessibility->desktop_focus(true);
    bool changed = user::InjectDesktopEvent(
        gained ? user::DesktopEvent::FocusGained : user::DesktopEvent::FocusLost);
    if (m_accessibility && !gained)
        m_accessibility->desktop_focus(false);
    return changed;
}

bool SdlHost::handle_window_event(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED:
        if (m_first_frame_shown)
            m_canvas->show_again();
        return false;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // On Wayland, moved to an output of another scale: the next frame sizes the
        // window to keep its pixels.
        m_pixels_per_point = pixels_per_point(m_window);
        return false;
    case SDL_WINDOWEVENT_MOVED:
        tell_screen_origin();
        return false;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return desktop_focus(false);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        announce("focus");
        return desktop_focus(true);
    case SDL_WINDOWEVENT_MINIMIZED:
        return user::InjectDesktopEvent(user::DesktopEvent::Minimize);
    case SDL_WINDOWEVENT_RESTORED:
        return user::InjectDesktopEvent(user::DesktopEvent::Restore);
    case SDL_WINDOWEVENT_CLOSE:
        return user::InjectDesktopEvent(user::DesktopEvent::Close);
    default:
        return false;
    }
}

void SdlHost::iconic_changed(HWND hwnd, bool iconic)
{
    if (display_lost() || !m_window || hwnd != m_main_window)
        return;
    // When the desktop did it, it is done already.
    bool minimized = SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED;
    if (iconic && !minimized)
        SDL_MinimizeWindow(m_window);
    else if (!iconic && minimized)
        SDL_RestoreWindow(m_window);
}

// On X11 the program moves its window as the desktop's windows are moved; on Wayland
// only the compositor moves windows, and a keyboard's move cannot be asked of it.
bool SdlHost::desktop_window_movable() { return !m_connection || m_x11; }

std::optional<POINT> SdlHost::desktop_window_origin()
{
    if (display_lost() || !m_window || !desktop_window_movable())
        return std::nullopt;
    int x = 0, y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    return POINT { x, y };
}

void SdlHost::move_desktop_window(POINT origin)
{
    if (!display_lost() && m_window && desktop_window_movable())
        SDL_SetWindowPosition(m_window, int(origin.x), int(origin.y));
}

void SdlHost::set_clipboard_text(const std::string& text)
{
    if (!display_lost())
        SDL_SetClipboardText(text.c_str());
}

// SDL's copy of the desktop's text, freed once it is taken.
std::string SdlHost::taken_from_desktop(char* utf8)
{
    std::string text = utf8 ? utf8 : "";
    SDL_free(utf8);
    return text;
}

std::string SdlHost::clipboard_text()
{
    return display_lost() ? std::string() : taken_from_desktop(SDL_GetClipboardText());
}

// SDL has the primary selection from 2.26 on (Debian 12); Ubuntu 22.04's 2.0.20 has none.
void SdlHost::set_primary_selection(const std::string& text)
{
#if SDL_VERSION_ATLEAST(2, 26, 0)
    if (!display_lost())
        SDL_SetPrimarySelectionText(text.c_str());
#else
    (void)text;
#endif
}

std::string SdlHost::primary_selection()
{
#if SDL_VERSION_ATLEAST(2, 26, 0)
    return display_lost() ? std::string() : taken_from_desktop(SDL_GetPrimarySelectionText());
#else
    return {};
#endif
}

}
