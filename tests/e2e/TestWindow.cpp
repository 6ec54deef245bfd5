// The real window under Xvfb: the same pixels as the headless screen, the mouse and
// keyboard through xdotool, the system menu and About box, the close button. The test
// starts and ends only its own processes, by their ids, and waits by polling.
#include "Session.h"

#include "gdi/Png.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using nlohmann::json;

bool wait_for(const std::function<bool()>& ready, int seconds = 10)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ready())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Output of a shell command (tools of the test: xdotool, xwd, convert).
std::string shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        pclose(pipe);
    }
    return output;
}

// A child process with its output in a file; killed (by its id) when it is dropped.
class Process {
public:
    Process(std::vector<std::string> argv, const std::string& log, int display_fd = -1)
    {
        m_pid = fork();
        if (m_pid == 0) {
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(out, 2);
            if (display_fd >= 0)
                dup2(display_fd, 3);
            std::vector<char*> args;
            for (auto& arg : argv)
                args.push_back(arg.data());
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
    }
    ~Process()
    {
        if (m_pid > 0 && running()) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool running()
    {
        if (m_pid <= 0 || m_exited)
            return false;
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_exited = true;
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return !m_exited;
    }
    int status() const { return m_status; }

private:
    pid_t m_pid = -1;
    bool m_exited = false;
    int m_status = -1;
};

const json* find_id(const json& dump, int id)
{
    return e2e::FindId(dump, id);
}

POINT centre_of(const json& window)
{
    auto r = window["rect"];
    return { (r[0].get<int>() + r[2].get<int>()) / 2, (r[1].get<int>() + r[3].get<int>()) / 2 };
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : { "Xvfb", "xdotool", "xwd", "setxkbmap" })
            ASSERT_FALSE(shell(std::string("command -v ") + tool).empty()) << tool << " is missing";
        ASSERT_EQ(access("/usr/bin/convert", X_OK), 0) << "ImageMagick is missing";
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        m_xvfb = std::make_unique<Process>(std::vector<std::string> { "Xvfb", "-displayfd", "3", "-screen", "0",
                                               "1024x768x24", "-dpi", "96", "-nolisten", "tcp", "-noreset", "-r" },
            m_session.path("xvfb.log"), fds[1]);
        close(fds[1]);
        char number[16] = {};
        ssize_t n = read(fds[0], number, sizeof number - 1);
        close(fds[0]);
        ASSERT_GT(n, 0) << "Xvfb did not start: " << read_file(m_session.path("xvfb.log"));
        m_display = ":" + std::to_string(std::strtol(number, nullptr, 10));
        setenv("DISPLAY", m_display.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        shell("setxkbmap -layout de");
    }

    // Starts prismrow in a window and waits for its first frame and the focus.
    void open_window()
    {
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        m_app = std::make_unique<Process>(std::vector<std::string> { PRISMROW_BINARY, "--announce" }, m_session.path("app.log"));
        ASSERT_TRUE(wait_for([&] { return ("\n" + read_file(m_session.path("app.log"))).find("\nframe\n") != std::string::npos; }))
            << "no first frame: " << read_file(m_session.path("app.log"));
        std::string log = read_file(m_session.path("app.log"));
        size_t at = log.find("window ");
        ASSERT_NE(at, std::string::npos) << log;
        m_xid = std::stoul(log.substr(at + 7));
        ASSERT_NE(m_xid, 0u);
        std::istringstream geometry(shell("xdotool getwindowgeometry --shell " + std::to_string(m_xid)));
        for (std::string line; std::getline(geometry, line);) {
            auto eq = line.find('=');
            if (eq == std::string::npos)
                continue;
            int value = std::stoi(line.substr(eq + 1));
            std::string key = line.substr(0, eq);
            if (key == "X")
                m_origin.x = value;
            else if (key == "Y")
                m_origin.y = value;
            else if (key == "WIDTH")
                m_size.cx = value;
            else if (key == "HEIGHT")
                m_size.cy = value;
        }
        std::string xid = std::to_string(m_xid);
        ASSERT_TRUE(wait_for([&] { return shell("xdotool getwindowfocus 2>/dev/null").find(xid) == 0; }))
            << "the window did not get the desktop's focus";
    }

    void xdotool(const std::string& arguments)
    {
        shell("xdotool " + arguments);
    }
    void click(POINT at, int button = 1)
    {
        xdotool("mousemove --window " + std::to_string(m_xid) + " " + std::to_string(at.x) + " " + std::to_string(at.y)
            + " click " + std::to_string(button));
    }

    // The window's pixels, once they stop changing.
    gdi::Bitmap window_pixels(const std::string& name)
    {
        std::string file = m_session.path(name);
        std::string command = "xwd -root -silent | /usr/bin/convert xwd:- -crop " + std::to_string(m_size.cx) + "x"
            + std::to_string(m_size.cy) + "+" + std::to_string(m_origin.x) + "+" + std::to_string(m_origin.y)
            + " +repage " + file;
        gdi::Bitmap previous;
        for (int attempt = 0; attempt < 50; ++attempt) {
            shell(command);
            auto shot = gdi::ReadPng(file);
            if (shot && *shot == previous)
                return *shot;
            if (shot)
                previous = *shot;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return previous;
    }

    // The same steps run headless give the reference picture and dump.
    e2e::Result headless(const std::string& script)
    {
        return m_headless.run(script);
    }

    static void expect_same(const gdi::Bitmap& window, const gdi::Bitmap& reference, const char* what)
    {
        ASSERT_EQ(window.width, reference.width) << what;
        ASSERT_EQ(window.height, reference.height) << what;
        for (int y = 0; y < window.height; ++y)
            for (int x = 0; x < window.width; ++x)
                if (window.pixel(x, y) != reference.pixel(x, y)) {
                    ADD_FAILURE() << what << ": first differing pixel (" << x << ", " << y << "): window " << std::hex
                                  << window.pixel(x, y) << ", headless " << reference.pixel(x, y);
                    return;
                }
    }

    e2e::Session m_session;
    e2e::Session m_headless;
    std::unique_ptr<Process> m_xvfb;
    std::unique_ptr<Process> m_app;
    std::string m_display;
    unsigned long m_xid = 0;
    POINT m_origin {};
    SIZE m_size {};
};

TEST_F(RealWindow, ShowsTheHeadlessPixelsAndTakesMouseAndKeyboard)
{
    ASSERT_EQ(headless("dump " + m_headless.path("open.json") + "\nscreenshot " + m_headless.path("open.png") + "\n").status, 0);
    json open = m_headless.json("open.json");
    ASSERT_NO_FATAL_FAILURE(open_window());
    expect_same(window_pixels("open.png"), m_headless.png("open.png"), "the opening screen");

    // Type into the first new-row text, append the row and scroll the list to its end.
    POINT item = centre_of(*find_id(open, 1010));
    POINT insert = centre_of(*find_id(open, 1013));
    POINT list = centre_of(*find_id(open, 1000));
    click(item);
    xdotool("key End");
    xdotool("type --delay 30 'gr\xC3\xBCn'");
    click(insert);
    // The wheel turns the window with the focus, as on classic Windows.
    click(list);
    for (int i = 0; i < 4; ++i)
        click(list, 5);
    auto steps = "click " + std::to_string(item.x) + " " + std::to_string(item.y) + "\nkey End\ntype gr\xC3\xBCn\nclick "
        + std::to_string(insert.x) + " " + std::to_string(insert.y) + "\nclick " + std::to_string(list.x) + " "
        + std::to_string(list.y) + "\nwheel " + std::to_string(list.x) + " "
        + std::to_string(list.y) + " -4\n";
    ASSERT_EQ(headless(steps + "dump " + m_headless.path("insert.json") + "\nscreenshot " + m_headless.path("insert.png") + "\n").status, 0);
    gdi::Bitmap inserted = window_pixels("insert.png");
    expect_same(inserted, m_headless.png("insert.png"), "after insert");
    json after = m_headless.json("insert.json");
    const json& rows = (*e2e::FindClass(after, "SysListView32"))["rows"];
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows.back()["texts"], json::array({ "Itemgr\xC3\xBCn", "Sub1", "Sub2" }));
    const json& columns = (*e2e::FindClass(after, "SysListView32"))["columns"];
    auto rect = rows.back()["rect"];
    // Right of the cell's text "Sub2" and left of the grid line on its last pixel column.
    int x = rect[0].get<int>() + columns[0]["width"].get<int>() + columns[1]["width"].get<int>()
        + columns[2]["width"].get<int>() - 4;
    int y = (rect[1].get<int>() + rect[3].get<int>()) / 2;
    EXPECT_EQ(inserted.pixel(x, y), 0x000000u) << "row 10's third cell has the background DEF_TEXT, black";

    // Alt+Space opens the system menu; its last item opens the About box; Esc closes it.
    xdotool("key alt+space");
    xdotool("key Up Return");
    ASSERT_EQ(headless(steps + "key alt+space\nkey Up\nkey Return\nscreenshot " + m_headless.path("about.png") + "\n").status, 0);
    expect_same(window_pixels("about.png"), m_headless.png("about.png"), "the About box");
    xdotool("key Escape");
    expect_same(window_pixels("back.png"), inserted, "back from the About box");

    // The close button in the caption ends the program with status 0.
    const json& dialog = e2e::TopLevel(open, 0);
    int right = dialog["rect"][2].get<int>() - dialog["rect"][0].get<int>();
    int caption_middle = (dialog["client"][1].get<int>() - dialog["rect"][1].get<int>()) / 2;
    click({ right - 4 - 8, caption_middle });
    ASSERT_TRUE(wait_for([&] { return !m_app->running(); })) << "the close button did not end the program";
    EXPECT_EQ(m_app->status(), 0);
}

}
