// The window host: the screen in a borderless SDL2 window on the desktop (X11 or
// Wayland), showing the classic frame the platform draws, with the desktop's mouse,
// keyboard, clipboard and focus as the window system's input.
#pragma once

#include "user/Host.h"

#include <SDL.h>
#include <memory>
#include <string>

namespace host {

class SdlHost : public user::Host {
public:
    struct Settings {
        int scale = 0; // 0: follow the display's scale where it is above 1.5
        bool announce = false; // print "window XID" and "frame" for test drivers
    };

    // Nothing, with the reason, when there is no display to open a window on.
    static std::unique_ptr<SdlHost> Open(const Settings&, std::string* why_not);
    ~SdlHost() override;

    bool wait_for_input() override;
    void present(const gdi::Bitmap& screen, const gdi::Region& dirty) override;
    void set_clipboard_text(const std::string& text) override;
    std::string clipboard_text() override;
    void iconic_changed(HWND, bool iconic) override;

private:
    explicit SdlHost(const Settings&);
    bool create_window(const gdi::Bitmap& screen);
    void copy_to_window(const gdi::Bitmap& screen, const RECT* rects, size_t count);
    bool handle(const SDL_Event&);
    bool handle_window_event(const SDL_WindowEvent&);
    void set_desktop_focus(bool focused);
    void set_window_icon();
    POINT screen_point(int x, int y) const;
    static SDL_HitTestResult hit_test(SDL_Window*, const SDL_Point*, void* self);

    SDL_Window* m_window = nullptr;
    int m_scale = 1;
    bool m_announce = false;
    bool m_first_frame_shown = false;
    HWND m_main_window = nullptr;
    HWND m_active_before_leaving = nullptr;
    HWND m_focus_before_leaving = nullptr;
};

}
