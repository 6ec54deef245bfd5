/*
 * Runs the program in a scratch folder with an X server of its own, feeds it input through
 * xdotool, and judges it by screen captures and by the files that take its output. open() must
 * come first and keeps a strict order: keyboard layout, then on Wayland the compositor and its
 * input, then the program, then the search for its window. It leaves m_xid, m_rect and m_scale
 * behind, and the input and capture calls use them to turn the program's points into X positions.
 * On X11 m_xid is the program's window; on Wayland it is the compositor's, and m_rect is where
 * find() last matched. The free functions supply the headless pictures to compare with and the
 * polling that the waits rest on.
 */
#include "WindowSession.h"

#include "Session.h"
#include "base/Utf8.h"

#include "gdi/Png.h"
#include "support/ReadFile.h"

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

std::string make_scratch_folder()
{
    // mkdtemp writes the name over the X's, so this has to be a writable array. The returned
    // pointer points into it, and the conversion to std::string copies the name before the array
    // goes.
    char pattern[] = "/tmp/prismrow-window-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir)
        throw std::runtime_error("cannot make a scratch folder");
    return dir;
}

}

// The condition is tested before the deadline, so it runs at least once and once more after the
// last sleep. The deadline is looked at only between calls: a slow condition can overrun it.
bool WaitFor(const std::function<bool()>& ready, int seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!ready()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// The X screen is larger than the output's window, as weston needs it.
WindowSession::Options OnWayland(int output_scale)
{
    WindowSession::Options options;
    options.wayland = true;
    options.output_scale = output_scale;
    // Scale 1 gives a 1600 x 1200 window on a 1856 x 1456 screen; scale 2 gives 2048 x 1536 on
    // 2304 x 1792. The 256 spare pixels leave room to put the pointer outside the output.
    options.output = output_scale == 1 ? SIZE { 1600, 1200 } : SIZE { 1024, 768 };
    options.display = { .width = int(options.output.cx) * output_scale + 256,
        .height = int(options.output.cy) * output_scale + 256 };
    return options;
}

// The script must be empty or end in a newline, as the screenshot command is appended straight to
// it. Each call has a new Session, and a failed run throws, so no caller compares with a missing
// picture.
gdi::Bitmap HeadlessPicture(const std::string& script)
{
    Session session;
    Result result = session.run(script + "screenshot " + session.path("picture.png") + "\n");
    if (result.status != 0)
        throw std::runtime_error("the headless run failed: " + result.err);
    return session.png("picture.png");
}

std::string ClickAt(POINT at)
{
    return "click " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
}

POINT Centre(const RECT& r) { return { (r.left + r.right) / 2, (r.top + r.bottom) / 2 }; }

// Division picks the source pixel: with n = 3, columns 0 to 2 come from column 0 and columns 3 to
// 5 from column 1.
gdi::Bitmap Scaled(const gdi::Bitmap& bitmap, int n)
{
    gdi::Bitmap result(bitmap.width * n, bitmap.height * n);
    for (int y = 0; y < result.height; ++y)
        for (int x = 0; x < result.width; ++x)
            result.set_pixel(x, y, bitmap.pixel(x / n, y / n));
    return result;
}

testing::AssertionResult SamePixels(const gdi::Bitmap& actual, const gdi::Bitmap& expected)
{
    // The sizes must agree first, since the loops below index both pictures by the actual one's
    // size.
    if (actual.width != expected.width || actual.height != expected.height)
        return testing::AssertionFailure()
            << "the window is " << actual.width << "x" << actual.height << ", expected "
            << expected.width << "x" << expected.height;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return testing::AssertionFailure()
                    << "first differing pixel (" << x << ", " << y << "): window " << std::hex
                    << actual.pixel(x, y) << ", expected " << expected.pixel(x, y);
    return testing::AssertionSuccess();
}

WindowSession::WindowSession()
    : WindowSession(Options {})
{
}

// The members are set up in the order the class declares them: path() needs m_dir, and the
// display's options are read from m_options because the parameter has been moved from by then. A
// server that did not start leaves m_x null, which open() reports.
WindowSession::WindowSession(Options options)
    : m_dir(make_scratch_folder())
    , m_options(std::move(options))
    , m_display(path("xvfb.log"), m_options.display)
{
    if (m_display.started())
        m_x = std::make_unique<XClient>(m_display.name());
}

WindowSession::~WindowSession()
{
    // Clients go before what they are connected to: the program, then the compositor, then the
    // test's own connection, and the X server last. The folder goes after them, as their logs are
    // in it.
    m_program.reset();
    if (m_compositor)
        m_compositor->stop();
    m_x.reset();
    m_display.stop();
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

testing::AssertionResult WindowSession::open()
{
    if (!m_display.started() || !m_x || !m_x->connected())
        return testing::AssertionFailure()
            << "Xvfb did not start: " << test::read_file(path("xvfb.log"));
    // Before the compositor starts too: it takes the X server's keymap.
    if (!m_options.layout.empty() && !set_layout(m_options.layout))
        return testing::AssertionFailure() << "setxkbmap failed";
    ChildProcess::Setup setup;
    // An inherited WAYLAND_DISPLAY is removed, so the program cannot find a compositor outside the
    // test.
    setup.environment = { { "DISPLAY", m_display.name() }, { "WAYLAND_DISPLAY", std::nullopt } };
    if (m_options.wayland) {
        int scale = m_options.output_scale;
        m_compositor = std::make_unique<NestedWeston>(
            m_display.name(), m_dir, m_options.output.cx, m_options.output.cy, scale);
        if (!m_compositor->started())
            return testing::AssertionFailure() << "weston did not start: " << m_compositor->log();
        if (auto ready = take_compositor_input(); !ready)
            return ready;
        // This replaces the X11 environment whole: without DISPLAY the program has only the
        // compositor to connect to.
        setup.environment
            = { { "DISPLAY", std::nullopt }, { "WAYLAND_DISPLAY", m_compositor->socket() },
                  { "XDG_RUNTIME_DIR", m_compositor->runtime_dir() },
                  // Dead keys compose by the locale's table, as in a desktop session.
                  { "LANG", "C.UTF-8" } };
#ifdef PRISMROW_KEEP_LOADED
        setup.environment.push_back({ "LD_PRELOAD", PRISMROW_KEEP_LOADED });
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Options already set are kept: "a=1" becomes "a=1:verify_asan_link_order=0".
        // AddressSanitizer otherwise refuses to start when a preloaded library comes before its
        // runtime.
        setup.environment.push_back({ "ASAN_OPTIONS",
            std::string(asan ? asan : "") + (asan ? ":" : "") + "verify_asan_link_order=0" });
        setup.environment.push_back(
            { "LSAN_OPTIONS", "suppressions=" PRISMROW_SOURCE_DIR "/tests/lsan-wayland.supp" });
#endif
        m_scale = scale;
    }
    std::vector<std::string> argv = { m_options.binary, "--announce", "--spy" };
    argv.insert(argv.end(), m_options.arguments.begin(), m_options.arguments.end());
    setup.out = path("out");
    setup.err = path("err");
    // The desktop's scale comes from the X server unless a test says otherwise.
    for (const char* variable : { "SDL_VIDEODRIVER", "GDK_SCALE", "QT_SCALE_FACTOR" })
        setup.environment.push_back({ variable, std::nullopt });
    setup.environment.insert(
        setup.environment.end(), m_options.environment.begin(), m_options.environment.end());
    // An explicit --scale overrides the output's scale, and the last one wins. Comparing i + 1
    // with the size copes with an empty list and passes over a --scale with no value after it.
    // Only the two-word form is recognised.
    for (size_t i = 0; i + 1 < m_options.arguments.size(); ++i)
        if (m_options.arguments[i] == "--scale")
            m_scale = std::stoi(m_options.arguments[i + 1]);
    m_program = std::make_unique<ChildProcess>(argv, setup);
    // The wait also ends when the program exits, so a crash at startup fails at once and not after
    // the full timeout. The second check makes an exit a failure even if a frame was announced
    // before it.
    if (!WaitFor([&] { return announced("frame") || !m_program->running(); })
        || !m_program->running())
        return testing::AssertionFailure()
            << "no first frame; output: " << out()
            << "\nlog tail: " << err().substr(err().size() > 2000 ? err().size() - 2000 : 0);
    return m_options.wayland ? find_on_compositor() : find_on_x_server();
}

bool WindowSession::announced(const std::string& line) const
{
    // Matches whole lines only. The newline put in front lets the first line match, and the one
    // required behind keeps a half-written line from counting.
    return ("\n" + out()).find("\n" + line + "\n") != std::string::npos;
}

testing::AssertionResult WindowSession::find_on_x_server()
{
    std::string announced = out();
    size_t at = announced.find("window ");
    // stoul stops at the end of the number, so "window 4194307\nframe\n" gives 4194307. An id of 0
    // means there is no X11 window.
    if (at == std::string::npos || (m_xid = std::stoul(announced.substr(at + 7))) == 0)
        return testing::AssertionFailure() << "no window id: " << announced;
    m_rect = m_x->geometry(m_xid);
    // xdotool's keys go to whichever window has the focus, so keys sent earlier could be lost.
    if (!WaitFor([&] { return m_x->focus() == m_xid; }))
        return testing::AssertionFailure() << "the window did not get the desktop's focus";
    return testing::AssertionSuccess();
}

// The compositor's output is one X window: keys go to it, and from there to the
// surface that has the compositor's focus; so does the pointer. Both are settled before
// the program starts, since weston does not always give a client its focus back after
// the X focus moved.
testing::AssertionResult WindowSession::take_compositor_input()
{
    if (!WaitFor([&] { return (m_xid = m_x->find_window("Weston Compositor")) != 0; }))
        return testing::AssertionFailure() << "no window of weston's: " << m_compositor->log();
    m_x->set_focus(m_xid);
    // Weston's x11 backend takes the pointer on its entering the window: one that was
    // inside when weston started must leave first. Hence an X screen larger than it.
    RECT output = m_x->geometry(m_xid);
    xdotool({ "mousemove", std::to_string(output.right + 1), std::to_string(output.bottom + 1) });
    park_pointer();
    return testing::AssertionSuccess();
}

// The compositor places the window where it likes: it is found by its pixels.
testing::AssertionResult WindowSession::find_on_compositor()
{
    // Made once per test process and shared by later sessions. It is unscaled, as find() does the
    // scaling.
    static const gdi::Bitmap opening = HeadlessPicture("");
    if (!WaitFor([&] { return find(opening); })) {
        std::filesystem::create_directories(PRISMROW_E2E_OUT);
        std::string shot = std::string(PRISMROW_E2E_OUT) + "/wayland-"
            + testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
        gdi::WritePng(m_x->capture(m_x->geometry(m_xid)), shot);
        return testing::AssertionFailure()
            << "the opening screen is nowhere in weston's output; it is in " << shot;
    }
    // The X focus is on the compositor's window and says nothing about the program's, so the
    // program's own announcement is awaited.
    if (!WaitFor([&] { return announced("focus"); }))
        return testing::AssertionFailure() << "the window did not get the compositor's focus";
    return testing::AssertionSuccess();
}

// On weston's panel, where no window goes: the pointer that weston draws stays off the
// window's pixels.
void WindowSession::park_pointer()
{
    RECT output = m_x->geometry(m_xid);
    // The position is relative to the window, hence its width and not its right edge: an output
    // from x = 100 to 1700 gives 1598.
    xdotool({ "mousemove", "--window", std::to_string(m_xid),
        std::to_string(output.right - output.left - 2), "2" });
}

// Tries every position from the top left, and the first exact match wins. A picture larger than
// the output never enters the loops and is not found. m_rect changes only on a match, so a failed
// search keeps the last known place.
bool WindowSession::find(const gdi::Bitmap& picture)
{
    gdi::Bitmap wanted = m_scale == 1 ? picture : Scaled(picture, m_scale);
    RECT output = m_x->geometry(m_xid);
    gdi::Bitmap shown = m_x->capture(output);
    for (int y = 0; y + wanted.height <= shown.height; ++y)
        for (int x = 0; x + wanted.width <= shown.width; ++x) {
            bool same = true;
            for (int row = 0; row < wanted.height && same; ++row)
                same = std::equal(
                    wanted.row(row), wanted.row(row) + wanted.width, shown.row(y + row) + x);
            if (same) {
                // Capture positions become screen positions: a match at x = 50 in an output whose
                // left is 100 gives left = 150.
                m_rect = { output.left + x, output.top + y, output.left + x + wanted.width,
                    output.top + y + wanted.height };
                return true;
            }
        }
    return false;
}

// Waits for the tool, so successive inputs stay in order. Its exit status is not looked at: input
// that failed shows only as a missing effect.
void WindowSession::xdotool(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = { "xdotool" };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildProcess::Setup setup;
    setup.environment = { { "DISPLAY", m_display.name() } };
    ChildProcess tool(argv, setup);
    tool.wait_for_exit(30);
}

bool WindowSession::set_layout(const std::string& layout)
{
    ChildProcess::Setup setup;
    setup.environment = { { "DISPLAY", m_display.name() } };
    ChildProcess tool({ "setxkbmap", "-layout", layout }, setup);
    return tool.wait_for_exit(10) && tool.status() == 0;
}

// A screen pixel's centre, relative to the window that takes the input.
std::vector<std::string> WindowSession::pointer_at(POINT at)
{
    // For example, at scale 3 with the window 50 pixels into the output, x = 10 gives 50 + 30 + 1
    // = 81. On X11 both rectangles are the same and the offset is 0. On Wayland m_rect is only as
    // fresh as the last find(): during a drag, points still count from where the window was.
    RECT input = m_x->geometry(m_xid);
    RECT shown = m_options.wayland ? m_rect : input;
    return { "mousemove", "--window", std::to_string(m_xid),
        std::to_string(shown.left - input.left + at.x * m_scale + m_scale / 2),
        std::to_string(shown.top - input.top + at.y * m_scale + m_scale / 2) };
}

void WindowSession::move_to(POINT at) { xdotool(pointer_at(at)); }

void WindowSession::click(POINT at, int button)
{
    std::vector<std::string> arguments = pointer_at(at);
    // Move and click go in one xdotool run, so the click follows the move directly.
    arguments.insert(arguments.end(), { "click", std::to_string(button) });
    xdotool(arguments);
}

// Blanks separate chords pressed one after another: "ctrl+a ctrl+c" becomes two arguments.
void WindowSession::key(const std::string& keys)
{
    std::vector<std::string> arguments = { "key" };
    std::istringstream words(keys);
    for (std::string word; words >> word;)
        arguments.push_back(word);
    xdotool(arguments);
}

void WindowSession::type(const std::string& utf8)
{
    if (!m_options.wayland)
        m_x->bind_keys_for(utf8);
    xdotool({ "type", "--delay", "30", utf8 });
}

gdi::Bitmap WindowSession::pixels()
{
    return m_x->capture(m_options.wayland ? m_rect : m_x->geometry(m_xid));
}

// On Wayland this moves the pointer away and searches the whole output, so it also brings m_rect
// up to date after a move. If that times out, a second wait looks at the last known place to get a
// capture for the message, so a failure can take twice the given seconds.
testing::AssertionResult WindowSession::shows(const gdi::Bitmap& expected, int seconds)
{
    gdi::Bitmap wanted = m_scale == 1 ? expected : Scaled(expected, m_scale);
    gdi::Bitmap shown;
    if (m_options.wayland) {
        park_pointer();
        if (WaitFor([&] { return find(expected); }, seconds))
            return testing::AssertionSuccess();
    }
    if (WaitFor([&] { return (shown = pixels()) == wanted; }, seconds))
        return testing::AssertionSuccess();
    return SamePixels(shown, wanted);
}

// Counted in bytes, and 0 while there is no log yet. Take the mark before the input whose messages
// are wanted.
size_t WindowSession::log_mark() const
{
    return std::filesystem::exists(path("err")) ? std::filesystem::file_size(path("err")) : 0;
}

std::string WindowSession::log_since(size_t mark) const
{
    std::string log = test::read_file(path("err"));
    // A mark past the end gives an empty string, where substr would throw.
    return mark < log.size() ? log.substr(mark) : std::string();
}

// Each poll searches again from the mark, so text that was only partly written is found once it is
// complete.
bool WindowSession::wait_for_log(const std::string& text, size_t mark, int seconds) const
{
    return WaitFor([&] { return log_since(mark).find(text) != std::string::npos; }, seconds);
}

std::string WindowSession::out() const { return test::read_file(path("out")); }

// -1 also stands for a program that was never started.
int WindowSession::wait_for_exit(int seconds)
{
    if (!m_program || !m_program->wait_for_exit(seconds))
        return -1;
    return m_program->status();
}

std::string TypedCharacters(const std::string& log)
{
    const std::string message = " WM_CHAR wParam=";
    std::string typed;
    // stoul in base 16 accepts the 0x prefix and stops at the blank after the number:
    // "wParam=0x15B lParam=..." gives U+015B, ś.
    for (size_t at = log.find(message); at != std::string::npos; at = log.find(message, at + 1))
        base::append_utf8(
            typed, char32_t(std::stoul(log.substr(at + message.size()), nullptr, 16)));
    return typed;
}

}
