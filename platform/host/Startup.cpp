#include "host/Startup.h"

#include "afx/afxwin.h"
#include "controls/Controls.h"
#include "host/atk/Bridge.h"
#include "host/atk/ServedHost.h"
#include "host/headless/HeadlessHost.h"
#include "host/internal/CommandLine.h"
#include "host/internal/MessageLog.h"
#include "host/process/EndSignals.h"
#include "host/process/Printable.h"
#include "host/script/Reader.h"
#include "host/script/Recorder.h"
#include "user/Resources.h"

#ifdef PRISMROW_WITH_SDL
#include "host/sdl/SdlHost.h"
#endif

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

namespace host {

namespace {

const char* version_string(const char* key)
{
    const user::VersionResource* version = user::FindVersion(nullptr);
    if (!version)
        return "";
    for (const auto& entry : version->strings)
        if (std::strcmp(entry.key, key) == 0)
            return entry.value;
    return "";
}

// "DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0", both, or empty for none.
std::string display_names()
{
    std::string names;
    for (const char* variable : { "DISPLAY", "WAYLAND_DISPLAY" }) {
        const char* value = std::getenv(variable);
        if (value && *value)
            names += (names.empty() ? "" : " and ") + std::string(variable) + "=" + value;
    }
    return names;
}

std::string joined(const std::vector<std::string>& arguments)
{
    std::string line;
    for (const auto& argument : arguments)
        line += (line.empty() ? "" : " ") + argument;
    return line;
}

// The program's entry routine, as the C runtime would call it.
int run_program(const std::vector<std::string>& arguments)
{
    std::string command_line = joined(arguments);
    return AfxWinMain(user::ApplicationInstance(), nullptr, command_line.data(), SW_SHOWNORMAL);
}

std::unique_ptr<atk::Bridge> start_accessibility()
{
    return atk::Bridge::Start(version_string("InternalName"));
}

// A recording keeps the host's time, so it runs while the host is in place.
void start_recording(script::Recorder* recorder)
{
    if (!recorder)
        return;
    recorder->start();
    user::SetInputRecorder(recorder);
}

void stop_recording(script::Recorder* recorder)
{
    if (!recorder)
        return;
    user::SetInputRecorder(nullptr);
    recorder->finish();
}

int run_headless(const Options& options, std::unique_ptr<script::Reader> reader,
    Links screenshot_links, const std::vector<std::string>& arguments, script::Recorder* recorder)
{
    InstallEndSignals();
    HeadlessHost host(std::move(reader), options.screenshot, screenshot_links);
    host.record_to(recorder);
    auto bridge = options.accessible ? start_accessibility() : nullptr;
    std::optional<atk::ServedHost> served;
    if (bridge)
        served.emplace(host, *bridge);
    user::SetHost(served ? static_cast<user::Host*>(&*served) : &host);
    start_recording(recorder);
    int status = run_program(arguments);
    stop_recording(recorder);
    user::SetHost(nullptr);
    bridge.reset();
    bool written = host.finish();
    if (host.error())
        return 2;
    return written ? status : 1;
}

#ifdef PRISMROW_WITH_SDL
// A display that went away ended the program's loops; its status says so.
int run_in_window(
    SdlHost& host, const std::vector<std::string>& arguments, script::Recorder* recorder)
{
    ForwardHangUp();
    auto bridge = host.can_serve_accessibility() ? start_accessibility() : nullptr;
    host.serve_accessibility(bridge.get());
    user::SetHost(&host);
    start_recording(recorder);
    int status = run_program(arguments);
    stop_recording(recorder);
    user::SetHost(nullptr);
    host.serve_accessibility(nullptr);
    bridge.reset();
    return host.display_lost() ? 1 : status;
}
#endif

// No window can be opened: say so, and leave the opening screen as a picture. The
// file nobody asked for is never written through a symbolic link.
int run_without_display(
    Options options, const std::string& why, const std::vector<std::string>& arguments)
{
    bool asked = !options.screenshot.empty();
    if (!asked)
        options.screenshot = "prismrow.png";
    std::string display = display_names();
    std::cerr << Printable("prismrow: cannot open a window"
        + (display.empty() ? "" : " on " + display) + " (" + why + "); the opening screen goes to "
        + options.screenshot)
              << "\n";
    return run_headless(
        options, nullptr, asked ? Links::Follow : Links::Refuse, arguments, nullptr);
}

}

int Run(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string error;
    auto options = ParseCommandLine(arguments, &error);
    if (!options) {
        std::cerr << Printable("prismrow: " + error) << "\nTry 'prismrow --help'.\n";
        return 2;
    }
    if (options->help) {
        std::cout << Usage();
        return 0;
    }
    if (options->version) {
        // The first line is the version resource's; the second the package's version.
        std::cout << version_string("ProductName") << " " << version_string("ProductVersion")
                  << "\n"
                  << "Linux build " << PRISMROW_BUILD_VERSION << "\n";
        return 0;
    }
    std::unique_ptr<script::Reader> reader;
    if (!options->script.empty()) {
        script::Error script_error;
        reader = script::Reader::Open(options->script, &script_error);
        if (!reader) {
            std::cerr << script_error.to_string() << "\n";
            return 2;
        }
    }
    std::ofstream record_file;
    std::optional<script::Recorder> recording;
    if (!options->record.empty()) {
        record_file.open(options->record, std::ios::binary | std::ios::trunc);
        if (!record_file) {
            std::cerr << Printable("prismrow: cannot write the recording " + options->record)
                      << "\n";
            return 2;
        }
        recording.emplace(record_file);
    }
    script::Recorder* recorder = recording ? &*recording : nullptr;
    RegisterControlClasses();
    if (options->spy)
        user::SetMessageSpy(LogMessageEvent);
    if (options->headless)
        return run_headless(*options, std::move(reader), Links::Follow, arguments, recorder);
    if (display_names().empty())
        return run_without_display(
            *options, "neither DISPLAY nor WAYLAND_DISPLAY is set", arguments);
#ifdef PRISMROW_WITH_SDL
    std::string why_not;
    if (auto window = SdlHost::Open({ options->scale, options->announce }, &why_not))
        return run_in_window(*window, arguments, recorder);
    return run_without_display(*options, why_not, arguments);
#else
    return run_without_display(*options, "this build has no window host", arguments);
#endif
}

}
