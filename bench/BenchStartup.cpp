// Start-up and repaint speed of the whole program.
// - Startup: `prismrow --headless --screenshot out.png` from process start to exit, in
//   wall-clock time (the run is another process), against starting an empty program the
//   same way (target: within 13x), the ratio reported as the counter `x_empty`.
// - AnHourOfBlinking: the same for a script that focuses a field and waits an hour on
//   the virtual clock, its caret blinking 6792 times (target: well under a second).
// - FullRepaint: RedrawWindow over the main dialog and every control, against a plain
//   fill of as many pixels as the screen has (target: within 20x); the ratio is reported
//   as the counter `times_plain_fill`.
#include "controls/Controls.h"
#include "dialog/DemoDlg.h"
#include "gdi/Bitmap.h"
#include "support/QueuedInputHost.h"
#include "user/Host.h"
#include "user/winuser.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr double kTargetRatio = 20;

// The program sits beside the benchmarks' folder in the build tree.
std::string ProgramPath()
{
    if (const char* given = std::getenv("PRISMROW_BINARY"))
        return given;
    return (
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "prismrow")
        .string();
}

int RunProgram(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs prismrow headless with these arguments after the program's path, in a scratch
// folder, once per iteration.
void RunEachIteration(benchmark::State& state,
    const std::function<std::vector<std::string>(const std::filesystem::path& folder)>& arguments)
{
    auto folder
        = std::filesystem::temp_directory_path() / ("prismrow-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<std::string> command = { ProgramPath() };
    for (auto& argument : arguments(folder))
        command.push_back(argument);
    for (auto _ : state) {
        if (RunProgram(command) != 0) {
            state.SkipWithError(("cannot run " + command[0]).c_str());
            break;
        }
    }
    std::filesystem::remove_all(folder);
}

// Seconds to start and end a program that does nothing, over many runs.
double EmptyProcessSeconds()
{
    constexpr int kRuns = 200;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i)
        RunProgram({ PRISMROW_EMPTY_PROCESS });
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

void Startup(benchmark::State& state)
{
    double empty = EmptyProcessSeconds();
    RunEachIteration(state, [](const std::filesystem::path& folder) {
        return std::vector<std::string> { "--headless", "--screenshot",
            (folder / "out.png").string() };
    });
    state.counters["empty_ms"] = empty * 1e3;
    state.counters["x_empty"] = benchmark::Counter(
        empty, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Startup)->Unit(benchmark::kMillisecond)->UseRealTime();

void AnHourOfBlinking(benchmark::State& state)
{
    RunEachIteration(state, [](const std::filesystem::path& folder) {
        std::ofstream(folder / "hour.script") << "click-id 1010\nwait 3600000\n";
        return std::vector<std::string> { "--script", (folder / "hour.script").string(),
            "--screenshot", (folder / "out.png").string() };
    });
}
BENCHMARK(AnHourOfBlinking)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs `body` while the main dialog is open and waits for input, then lets it end.
void InsideTheDialog(const std::function<void(HWND dialog)>& body)
{
    RegisterControlClasses();
    test::QueuedInputHost host;
    user::SetHost(&host);
    host.add([&] { body(GetActiveWindow()); });
    {
        CDemoDlg dialog;
        dialog.DoModal();
    }
    user::SetHost(nullptr);
    AfxDeleteTempMaps();
}

// Seconds per plain fill of `pixels` 32-bit pixels, measured over many fills.
double PlainFillSeconds(gdi::Bitmap& bitmap)
{
    constexpr int kFills = 2000;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFills; ++i) {
        uint32_t value = static_cast<uint32_t>(i) & 0xFFFFFF;
        for (uint32_t& pixel : bitmap.pixels)
            pixel = value;
        benchmark::ClobberMemory();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFills;
}

void FullRepaint(benchmark::State& state)
{
    InsideTheDialog([&](HWND dialog) {
        SIZE screen = user::ScreenSize();
        auto start = std::chrono::steady_clock::now();
        for (auto _ : state)
            RedrawWindow(dialog, nullptr, nullptr,
                RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        double repaint
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
            / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        gdi::Bitmap plain(screen.cx, screen.cy);
        double ratio = repaint / PlainFillSeconds(plain);
        state.counters["pixels"] = static_cast<double>(screen.cx) * screen.cy;
        state.counters["times_plain_fill"] = ratio;
        if (ratio > kTargetRatio)
            state.SkipWithError("the repaint takes more than 20 plain fills of the screen");
    });
}
BENCHMARK(FullRepaint)->Unit(benchmark::kMicrosecond);

void PlainFillOfTheScreen(benchmark::State& state)
{
    InsideTheDialog([&](HWND) {
        SIZE screen = user::ScreenSize();
        gdi::Bitmap plain(screen.cx, screen.cy);
        uint32_t value = 0;
        for (auto _ : state) {
            ++value;
            for (uint32_t& pixel : plain.pixels)
                pixel = value & 0xFFFFFF;
            benchmark::ClobberMemory();
        }
        state.counters["pixels"] = static_cast<double>(screen.cx) * screen.cy;
    });
}
BENCHMARK(PlainFillOfTheScreen)->Unit(benchmark::kMicrosecond);

}
