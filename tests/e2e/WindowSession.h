// prismrow in its real window on a private X server, or natively on a Wayland compositor
// nested in it: started with --announce (and --spy), driven with xdotool, watched
// through its pixels, its message log and the test's own X connection. Dropping it ends
// the program, then the compositor and the server, by their ids.
#pragma once

#include "ChildProcess.h"
#include "NestedWeston.h"
#include "XClient.h"
#include "XvfbDisplay.h"

#include "base/windef.h"
#include "gdi/Bitmap.h"
#include "support/ReadFile.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

class WindowSession {
public:
    struct Options {
        XvfbDisplay::Options display;
        std::vector<std::string> arguments; // more options for prismrow
        std::string binary = PRISMROW_BINARY;
        std::string layout = "de"; // typed non-ASCII text needs its keys in the layout
        // More of prismrow's environment: a value sets a variable, none removes it.
        std::vector<std::pair<std::string, std::optional<std::string>>> environment {};
        // Native Wayland: prismrow on weston nested in the X server, with an output of
        // this size (the compositor's coordinates) and scale; the X screen must be
        // larger than the output's window.
        bool wayland = false;
        SIZE output { 1024, 768 };
        int output_scale = 1;
    };

    WindowSession();
    explicit WindowSession(Options);
    ~WindowSession();

    // Starts prismrow and waits for its first frame and for the desktop's focus.
    testing::AssertionResult open();

    const std::string& display_name() const { return m_display.name(); }
    XvfbDisplay& display() { return m_display; }
    NestedWeston* compositor() { return m_compositor.get(); }
    XClient& x() { return *m_x; }
    ChildProcess& program() { return *m_program; }
    unsigned long xid() const { return m_xid; }
    // The window on the screen, in screen pixels: where it was made on X11; on Wayland
    // where its pixels were last found.
    RECT rect() const { return m_rect; }
    std::string path(const std::string& name) const { return m_dir + "/" + name; }

    // Input through the X server's test extension; points are the program's screen
    // pixels, multiplied here by the window's scale.
    void xdotool(const std::vector<std::string>& arguments);
    void move_to(POINT at);
    void click(POINT at, int button = 1);
    void key(const std::string& keys);
    void type(const std::string& utf8);
    // The server's keyboard layout from now on.
    bool set_layout(const std::string& layout);

    // The window's pixels where it is now.
    gdi::Bitmap pixels();
    // Waits until the window shows `expected` (each pixel as scale x scale); on a
    // timeout says where it differs.
    testing::AssertionResult shows(const gdi::Bitmap& expected, int seconds = 10);

    // On Wayland: looks for the picture (each pixel as scale x scale) in the
    // compositor's output, and takes its place as the window's.
    bool find(const gdi::Bitmap& picture);

    // The program's --spy log: a mark is a position in it.
    size_t log_mark() const;
    std::string log_since(size_t mark) const;
    bool wait_for_log(const std::string& text, size_t mark, int seconds = 10) const;
    std::string out() const;
    std::string err() const { return log_since(0); }

    // Waits for the program to end; its exit status, -1 if it did not.
    int wait_for_exit(int seconds = 10);

private:
    bool announced(const std::string& line) const;
    testing::AssertionResult find_on_x_server();
    testing::AssertionResult take_compositor_input();
    testing::AssertionResult find_on_compositor();
    void park_pointer();
    std::vector<std::string> pointer_at(POINT at);

    std::string m_dir;
    Options m_options;
    XvfbDisplay m_display;
    std::unique_ptr<NestedWeston> m_compositor;
    std::unique_ptr<XClient> m_x;
    std::unique_ptr<ChildProcess> m_program;
    unsigned long m_xid = 0;
    RECT m_rect {};
    int m_scale = 1;
};

// A session on native Wayland, with room for the window at scale 2 on the output.
WindowSession::Options OnWayland(int output_scale = 1);

// The same steps run headless: the screen when they are done (the same code draws both).
gdi::Bitmap HeadlessPicture(const std::string& script);
std::string ClickAt(POINT at);
POINT Centre(const RECT& r);

// Each pixel as n x n, as a window at that scale shows it without filtering.
gdi::Bitmap Scaled(const gdi::Bitmap&, int n);
// Where two pictures first differ, or success.
testing::AssertionResult SamePixels(const gdi::Bitmap& actual, const gdi::Bitmap& expected);
// The characters of the WM_CHAR messages in a --spy log, in order, as UTF-8.
std::string TypedCharacters(const std::string& log);
// Polls every 10 ms.
bool WaitFor(const std::function<bool()>& ready, int seconds = 10);

}
