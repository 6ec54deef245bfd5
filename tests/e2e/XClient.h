// The test's own connection to the X server: what a window manager and a desktop do
// to a window (focus, close requests, mapping, reading its properties and pixels),
// and the requests a window manager would get from the program.
#pragma once

#include "base/windef.h"
#include "gdi/Bitmap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

typedef struct _XDisplay Display;

namespace e2e {

class XClient {
public:
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    bool connected() const { return m_display != nullptr; }
    unsigned long root() const;

    // A top-level window of that class (WM_CLASS; weston's output), or 0.
    unsigned long find_window(const std::string& window_class);

    unsigned long focus();
    void set_focus(unsigned long window);
    // The window's rectangle on the screen.
    RECT geometry(unsigned long window);
    // Pixels of the screen as 0x00BBGGRR.
    gdi::Bitmap capture(const RECT& area);

    // Paints a window's area in one colour (0x00BBGGRR) behind its owner's back.
    void fill(unsigned long window, const RECT& area, uint32_t color);
    // Lays a window of the test over a screen area and takes it away again: what was
    // under it is exposed.
    void cover(const RECT& area);

    // The close button of a window manager: WM_PROTOCOLS / WM_DELETE_WINDOW.
    void request_close(unsigned long window);
    void map(unsigned long window);
    void unmap(unsigned long window);
    // Whether some client has made the atom already (asking for a property makes it).
    bool atom_exists(const char* name);
    // A 32-bit property as numbers (for _NET_WM_ICON: width, height, ARGB pixels).
    std::vector<unsigned long> cardinals(unsigned long window, const char* property);
    // WM_CLASS: instance name and class, by which desktops match a window to its entry.
    std::pair<std::string, std::string> window_class(unsigned long window);
    // The root window's resource string (RESOURCE_MANAGER), as xrdb sets it.
    void set_resources(const std::string& text);
    // Becomes the screen's XSETTINGS manager with these bytes as its settings, as a
    // desktop's settings daemon is.
    void set_xsettings(const std::vector<uint8_t>& property);
    // Gives each character of the text that no key types a key of its own (on keycodes
    // with no symbols), as a desktop's input method makes it typeable: xdotool otherwise
    // lends a key for the moment and gives it back before a loaded client has read it.
    void bind_keys_for(const std::string& utf8);
    // A RandR monitor over the whole screen with this physical size, as an EDID gives it.
    void set_monitor_size(int mm_wide, int mm_high);

    // Client messages sent to the root window for the window manager.
    struct Request {
        unsigned long window;
        std::string type;
        long data[5];
    };
    void watch_window_manager_requests();
    std::optional<Request> wait_for_request(const std::string& type, int seconds);

    // The clipboard's text as UTF-8, asked of its owner.
    std::optional<std::string> clipboard(int seconds);

private:
    unsigned long atom(const char* name);

    Display* m_display = nullptr;
    unsigned long m_window = 0; // for selections
};

}
