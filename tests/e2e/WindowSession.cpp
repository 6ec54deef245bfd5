#include "WindowSession.h"

#include "Session.h"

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
    char pattern[] = "/tmp/prismrow-window-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir)
        throw std::runtime_error("cannot make a scratch folder");
    return dir;
}

}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    m_program.reset();
    m_x.reset();
    m_display.stop();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

testing::AssertionResult WindowSession::open()
{
    if (!m_display.started() || !m_x || !m_x->connected())
        return testing::AssertionFailure() << "Xvfb did not start: " << ReadFile(path("xvfb.log"));
    ChildProcess::Setup setup;
    setup.environment = { { "DISPLAY", m_display.name() }, { "WAYLAND_DISPLAY", std::nullopt } };
    if (!m_options.layout.empty()) {
        ChildProcess layout({ "setxkbmap", "-layout", m_options.layout }, setup);
        if (!layout.wait_for_exit(10) || layout.status() != 0)
            return testing::AssertionFailure() << "setxkbmap failed";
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
    m_program = std::make_unique<ChildProcess>(argv, setup);
    if (!WaitFor([&] {
            return ("\n" + out()).find("\nframe\n") != std::string::npos || !m_program->running();
        })
        || !m_program->running())
        return testing::AssertionFailure()
            << "no first frame; output: " << out()
            << "\nlog tail: " << err().substr(err().size() > 2000 ? err().size() - 2000 : 0);
    std::string announced = out();
    size_t at = announced.find("window ");
    if (at == std::string::npos || (m_xid = std::stoul(announced.substr(at + 7))) == 0)
        return testing::AssertionFailure() << "no window id: " << announced;
    m_rect = m_x->geometry(m_xid);
    for (size_t i = 0; i + 1 < m_options.arguments.size(); ++i)
        if (m_options.arguments[i] == "--scale")
            m_scale = std::stoi(m_options.arguments[i + 1]);
    if (!WaitFor([&] { return m_x->focus() == m_xid; }))
        return testing::AssertionFailure() << "the window did not get the desktop's focus";
    return testing::AssertionSuccess();
}

void WindowSession::xdotool(const std::vector<std::string>& arguments)
{
    std::vector<std::string> argv = { "xdotool" };
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    ChildProcess::Setup setup;
    setup.environment = { { "DISPLAY", m_display.name() } };
    ChildProcess tool(argv, setup);
    tool.wait_for_exit(30);
}

void WindowSession::move_to(POINT at)
{
    xdotool({ "mousemove", "--window", std::to_string(m_xid),
        std::to_string(at.x * m_scale + m_scale / 2),
        std::to_string(at.y * m_scale + m_scale / 2) });
}

void WindowSession::click(POINT at, int button)
{
    xdotool({ "mousemove", "--window", std::to_string(m_xid),
        std::to_string(at.x * m_scale + m_scale / 2), std::to_string(at.y * m_scale + m_scale / 2),
        "click", std::to_string(button) });
}

void WindowSession::key(const std::string& keys)
{
    std::vector<std::string> arguments = { "key" };
    std::istringstream words(keys);
    for (std::string word; words >> word;)
        arguments.push_back(word);
    xdotool(arguments);
}

void WindowSession::type(const std::string& utf8) { xdotool({ "type", "--delay", "30", utf8 }); }

gdi::Bitmap WindowSession::pixels() { return m_x->capture(m_x->geometry(m_xid)); }

testing::AssertionResult WindowSession::shows(const gdi::Bitmap& expected, int seconds)
{
    gdi::Bitmap wanted = m_scale == 1 ? expected : Scaled(expected, m_scale);
    gdi::Bitmap shown;
    if (WaitFor([&] { return (shown = pixels()) == wanted; }, seconds))
        return testing::AssertionSuccess();
    return SamePixels(shown, wanted);
}

size_t WindowSession::log_mark() const
{
    return std::filesystem::exists(path("err")) ? std::filesystem::file_size(path("err")) : 0;
}

std::string WindowSession::log_since(size_t mark) const
{
    std::string log = ReadFile(path("err"));
    return mark < log.size() ? log.substr(mark) : std::string();
}

bool WindowSession::wait_for_log(const std::string& text, size_t mark, int seconds) const
{
    return WaitFor([&] { return log_since(mark).find(text) != std::string::npos; }, seconds);
}

std::string WindowSession::out() const { return ReadFile(path("out")); }

int WindowSession::wait_for_exit(int seconds)
{
    if (!m_program || !m_program->wait_for_exit(seconds))
        return -1;
    return m_program->status();
}

}
