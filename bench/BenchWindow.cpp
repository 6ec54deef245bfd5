// The real window's speed, prismrow on a private X server (Xvfb, input by xdotool):
// - IdleCpu: prismrow's CPU time over 2 s with the window open and nothing happening,
//   as a share of one core (target: under 1 %), reported as the counter `cpu_percent`.
// - IdleCpuWithBlinkingCaret: the same with the focus in a field, whose caret blinks on
//   a timer (the host sleeps until the next one is due).
// - ClickOnInsert, TypedCharacter: from taking the input event from SDL to handing the
//   updated frame to SDL, as prismrow times it itself (PRISMROW_FRAME_TIMES): the
//   release of a click on "insert" (the new row drawn) and one typed character in a
//   field. The iteration time is that span; the medians are the figures.
#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The program sits beside the benchmarks' folder in the build tree.
std::string ProgramPath()
{
    if (const char* given = std::getenv("PRISMROW_BINARY"))
        return given;
    return (
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "prismrow")
        .string();
}

// Starts a program found in PATH with extra environment, its standard output into
// `out` (or nowhere) and `fd3` as descriptor 3.
pid_t Spawn(const std::vector<std::string>& arguments,
    const std::vector<std::string>& extra_environment, int out, int fd3 = -1)
{
    std::vector<char*> argv, envp;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    for (char** entry = environ; *entry; ++entry)
        envp.push_back(*entry);
    for (const auto& entry : extra_environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (out >= 0)
        posix_spawn_file_actions_adddup2(&actions, out, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (fd3 >= 0)
        posix_spawn_file_actions_adddup2(&actions, fd3, 3);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void Stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Reads lines from a descriptor, waiting at most until a deadline for each.
class LineReader {
public:
    explicit LineReader(int fd)
        : m_fd(fd)
    {
    }
    std::optional<std::string> next(Clock::time_point deadline)
    {
        for (;;) {
            if (size_t end = m_buffer.find('\n'); end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            auto left
                = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                      .count();
            pollfd ready { m_fd, POLLIN, 0 };
            if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) != 1)
                return std::nullopt;
            char chunk[512];
            ssize_t n = read(m_fd, chunk, sizeof chunk);
            if (n <= 0)
                return std::nullopt;
            m_buffer.append(chunk, size_t(n));
        }
    }

private:
    int m_fd;
    std::string m_buffer;
};

// Xvfb with prismrow in its window, announcing its window and timing its frames.
class WindowOnXvfb {
public:
    WindowOnXvfb()
    {
        int display_pipe[2], out_pipe[2];
        if (pipe2(display_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0) {
            m_error = "no pipes";
            return;
        }
        m_xvfb = Spawn({ "Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-dpi", "96",
                           "-nolisten", "tcp", "-noreset", "-r" },
            {}, -1, display_pipe[1]);
        close(display_pipe[1]);
        LineReader display(display_pipe[0]);
        auto number
            = m_xvfb > 0 ? display.next(Clock::now() + std::chrono::seconds(10)) : std::nullopt;
        close(display_pipe[0]);
        if (!number) {
            close(out_pipe[0]);
            close(out_pipe[1]);
            m_error = "Xvfb did not start (is the xvfb package installed?)";
            return;
        }
        m_display = ":" + *number;
        m_program = Spawn({ ProgramPath(), "--announce", "--scale", "1" },
            { "DISPLAY=" + m_display, "PRISMROW_FRAME_TIMES=1" }, out_pipe[1]);
        close(out_pipe[1]);
        m_out = out_pipe[0];
        m_lines = std::make_unique<LineReader>(m_out);
        auto window = line("window ");
        if (!window || !line("frame")) {
            m_error = "prismrow showed no window";
            return;
        }
        m_xid = window->substr(7);
        // Typing needs the desktop's focus, which the window takes when it appears.
        auto deadline = Clock::now() + std::chrono::seconds(10);
        while (xdotool_output({ "getwindowfocus" }) != m_xid) {
            if (Clock::now() > deadline) {
                m_error = "no focus (is xdotool installed?)";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~WindowOnXvfb()
    {
        Stop(m_program);
        Stop(m_xvfb);
        if (m_out >= 0)
            close(m_out);
    }

    const std::string& error() const { return m_error; }
    pid_t program() const { return m_program; }

    // The next line of prismrow's output that starts with `prefix`.
    std::optional<std::string> line(const std::string& prefix)
    {
        auto deadline = Clock::now() + std::chrono::seconds(10);
        while (auto next = m_lines->next(deadline))
            if (next->rfind(prefix, 0) == 0)
                return next;
        return std::nullopt;
    }

    void click(const std::pair<int, int>& at)
    {
        xdotool({ "mousemove", "--window", m_xid, std::to_string(at.first),
            std::to_string(at.second), "click", "1" });
    }
    void xdotool(const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv = { "xdotool" };
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        pid_t pid = Spawn(argv, { "DISPLAY=" + m_display }, -1);
        if (pid > 0)
            waitpid(pid, nullptr, 0);
    }

private:
    std::string xdotool_output(const std::vector<std::string>& arguments)
    {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0)
            return {};
        std::vector<std::string> argv = { "xdotool" };
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        pid_t pid = Spawn(argv, { "DISPLAY=" + m_display }, out[1]);
        close(out[1]);
        LineReader reader(out[0]);
        auto line = pid > 0 ? reader.next(Clock::now() + std::chrono::seconds(5)) : std::nullopt;
        close(out[0]);
        if (pid > 0)
            waitpid(pid, nullptr, 0);
        return line.value_or("");
    }

    pid_t m_xvfb = -1;
    pid_t m_program = -1;
    int m_out = -1;
    std::unique_ptr<LineReader> m_lines;
    std::string m_display;
    std::string m_xid;
    std::string m_error;
};

// The centre of a control of the main dialog, from a dump of the opening screen.
std::optional<std::pair<int, int>> ControlCentre(int id)
{
    auto folder = std::filesystem::temp_directory_path()
        / ("prismrow-bench-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "dump.script") << "dump " << (folder / "dump.json").string() << "\n";
    pid_t pid = Spawn({ ProgramPath(), "--script", (folder / "dump.script").string() }, {}, -1);
    if (pid > 0)
        waitpid(pid, nullptr, 0);
    std::optional<std::pair<int, int>> centre;
    std::ifstream in(folder / "dump.json");
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (!dump.is_discarded())
        for (const auto& child : dump["windows"][0]["children"])
            if (child["id"] == id) {
                const auto& r = child["rect"];
                centre = { (r[0].get<int>() + r[2].get<int>()) / 2,
                    (r[1].get<int>() + r[3].get<int>()) / 2 };
            }
    std::filesystem::remove_all(folder);
    return centre;
}

// CPU time the process has used: the scheduler's nanoseconds where the kernel keeps
// them, else the clock ticks of /proc/PID/stat.
double CpuSeconds(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    unsigned long long nanoseconds = 0;
    if (schedstat >> nanoseconds)
        return nanoseconds / 1e9;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::stoull(field);
        if (i == 15)
            system = std::stoull(field);
    }
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// prismrow's share of one core while the benchmark sleeps.
void MeasureIdle(benchmark::State& state, WindowOnXvfb& window)
{
    double used = 0, seconds = 0;
    for (auto _ : state) {
        double before = CpuSeconds(window.program());
        auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        used += CpuSeconds(window.program()) - before;
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["cpu_percent"] = 100 * used / seconds;
}

void IdleCpu(benchmark::State& state)
{
    WindowOnXvfb window;
    if (!window.error().empty()) {
        state.SkipWithError(window.error().c_str());
        return;
    }
    MeasureIdle(state, window);
}
BENCHMARK(IdleCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frame time prismrow reported for the next event of that kind.
bool TimeNextFrame(benchmark::State& state, WindowOnXvfb& window, const std::string& kind)
{
    auto line = window.line("input-to-frame " + kind + " ");
    if (!line) {
        state.SkipWithError(("no frame after " + kind).c_str());
        return false;
    }
    state.SetIterationTime(std::stod(line->substr(line->rfind(' ') + 1)) / 1e6);
    return true;
}

// The window, and the centre of the control the input goes to; nothing (the benchmark
// skipped) when either is missing.
std::unique_ptr<WindowOnXvfb> OpenWindowAt(
    benchmark::State& state, int id, std::pair<int, int>* centre)
{
    auto found = ControlCentre(id);
    if (!found) {
        state.SkipWithError("no dump of the opening screen");
        return nullptr;
    }
    *centre = *found;
    auto window = std::make_unique<WindowOnXvfb>();
    if (!window->error().empty()) {
        state.SkipWithError(window->error().c_str());
        return nullptr;
    }
    return window;
}

void ClickOnInsert(benchmark::State& state)
{
    std::pair<int, int> insert;
    auto window = OpenWindowAt(state, 1013, &insert);
    if (!window)
        return;
    for (auto _ : state) {
        window->click(insert);
        if (!TimeNextFrame(state, *window, "mouseup"))
            break;
    }
}
BENCHMARK(ClickOnInsert)->Iterations(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The window with the focus in the "Text:" field, its click's frame shown.
std::unique_ptr<WindowOnXvfb> OpenWithFieldFocused(benchmark::State& state)
{
    std::pair<int, int> field;
    auto window = OpenWindowAt(state, 1010, &field);
    if (window) {
        window->click(field);
        window->line("input-to-frame mouseup ");
    }
    return window;
}

void TypedCharacter(benchmark::State& state)
{
    auto window = OpenWithFieldFocused(state);
    if (!window)
        return;
    for (auto _ : state) {
        window->xdotool({ "key", "a" });
        if (!TimeNextFrame(state, *window, "text"))
            break;
    }
}
BENCHMARK(TypedCharacter)->Iterations(40)->UseManualTime()->Unit(benchmark::kMicrosecond);

void IdleCpuWithBlinkingCaret(benchmark::State& state)
{
    auto window = OpenWithFieldFocused(state);
    if (!window)
        return;
    MeasureIdle(state, *window);
}
BENCHMARK(IdleCpuWithBlinkingCaret)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}
