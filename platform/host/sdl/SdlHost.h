// The window host: the screen in a borderless SDL2 window on the desktop (X11 or
// Wayland), showing the classic frame the platform draws, with the desktop's mouse,
// keyboard, clipboard and focus as the window system's input.
#pragma once

#include "host/atk/Keys.h"
#include "user/Host.h"

#include <SDL.h>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace host {

class DisplayConnection;
class WindowCanvas;
class X11Desktop;
namespace atk {
class Bridge;
}

class SdlHost : public user::Host {
public:
    // The X11 WM_CLASS and Wayland app id: the desktop entry's StartupWMClass.
    static constexpr const char* kWindowClass = "prismrow";

    struct Settings {
        int scale = 0; // 0: follow the desktop's scale
        // Print "window XID", "frame" and "focus" (the desktop's focus came) for test
        // drivers.
        bool announce = false;
    };

    // Opens SDL on the display DISPLAY or WAYLAND_DISPLAY names (SDL_VIDEODRIVER may
    // choose). Nothing, with the reason in our words, when none of them can be opened.
    static std::unique_ptr<SdlHost> Open(const Settings&, std::string* why_not);
    ~SdlHost() override;

    bool wait_for_input(std::optional<uint64_t> deadline) override;
    void present(const gdi::Bitmap& screen, const gdi::Region& dirty) override;
    void set_clipboard_text(const std::string& text) override;
    std::string clipboard_text() override;
    void set_primary_selection(const std::string& text) override;
    std::string primary_selection() override;
    void iconic_changed(HWND, bool iconic) override;
    std::optional<POINT> desktop_window_origin() override;
    void move_desktop_window(POINT origin) override;
    bool desktop_window_movable() override;

    // The accessibility bridge joins the host's wait; only where the host sleeps on the
    // display's connection itself (X11 and Wayland).
    bool can_serve_accessibility() const;
    void serve_accessibility(atk::Bridge* bridge) { m_accessibility = bridge; }

    // The display went away under the program: input ended for good and nothing more
    // is shown. The program's exit status should say so.
    bool display_lost();
    // No window could be shown on the display (SDL gave it no surface); said on standard
    // error, and input ended.
    bool window_failed() const { return m_window_failed; }

private:
    // SdlHost.cpp: the host's life.
    explicit SdlHost(const Settings&);
    void choose_scale(const gdi::Bitmap& screen, int output_scale);
    bool input_ended();

    // SdlWindow.cpp: the window and presenting frames.
    bool create_window(const gdi::Bitmap& screen);
    bool fail_window(const std::string& why);
    // Output pixels per window coordinate: 1 on X11, the output's scale on Wayland.
    static int pixels_per_point(SDL_Window*);
    void announce_window();
    // A line for test drivers, with --announce.
    void announce(const char* line);
    void set_window_icon();
    void copy_to_window(const gdi::Bitmap& screen, const RECT* rects, size_t count);
    void report_frame_time(bool uploaded);
    void tell_screen_origin();
    POINT screen_point(int x, int y) const;
    static SDL_HitTestResult hit_test(SDL_Window*, const SDL_Point*, void* self);

    // SdlEvents.cpp: the desktop's events as input.
    bool wait_for_desktop(std::optional<uint64_t> deadline);
    bool handle(const SDL_Event&);
    bool consumed_by_assistive_technology(const SDL_KeyboardEvent&);
    bool handle_key(const SDL_KeyboardEvent&);
    bool handle_text(const SDL_TextInputEvent&);
    void note_input(const SDL_Event&, std::chrono::steady_clock::time_point taken);

    // SdlDesktop.cpp: the desktop's requests and its clipboard.
    bool handle_window_event(const SDL_WindowEvent&);
    bool desktop_focus(bool gained);
    static std::string taken_from_desktop(char* utf8);

    SDL_Window* m_window = nullptr;
    std::unique_ptr<WindowCanvas> m_canvas;
    std::unique_ptr<DisplayConnection> m_connection;
    X11Desktop* m_x11 = nullptr; // m_connection, on X11
    int m_asked_scale = 0;
    int m_scale = 1;
    int m_pixels_per_point = 1;
    bool m_announce = false;
    bool m_first_frame_shown = false;
    bool m_quit = false;
    bool m_display_lost = false;
    bool m_window_failed = false;
    HWND m_main_window = nullptr;
    atk::Bridge* m_accessibility = nullptr;
    // Ctrl and Alt as the window system was told (AltGr is neither).
    bool m_ctrl_down = false;
    bool m_alt_down = false;
    // While a client listens to keys on X11: the server's own account of the key SDL
    // reports next (SDL_SYSWMEVENT comes first), and whether the text a consumed key
    // typed is still to come.
    bool m_x_key_details = false;
    std::optional<atk::KeyEvent> m_x_key;
    bool m_drop_text = false;
    // The key held down, whose repeats SDL makes itself on Wayland.
    SDL_Scancode m_held_key = SDL_SCANCODE_UNKNOWN;

    // PRISMROW_FRAME_TIMES: after each frame that followed input, standard output gets
    // "input-to-frame KIND MICROSECONDS", timed from taking the event from SDL.
    bool m_frame_times = false;
    const char* m_input_kind = nullptr;
    std::chrono::steady_clock::time_point m_input_taken;
};

}
