#include "host/Startup.h"

#include "afx/afxwin.h"
#include "controls/Controls.h"
#include "host/desktop/Desktop.h"
#include "host/headless/HeadlessHost.h"
#include "host/internal/CommandLine.h"
#include "host/internal/MessageLog.h"
#include "host/process/EndSignals.h"
#include "host/process/LineFile.h"
#include "host/process/Printable.h"
#include "host/script/Reader.h"
#include "host/script/Recorder.h"
#include "user/Resources.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iostream>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace host {

namespace {

const char* version_string(const char* key)
{
    // A missing resource or key gives an empty string, so callers can print or pass on the result
    // without a null test.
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
        // A variable that is set but empty counts as unset. With both set the result reads
        // "DISPLAY=:0 and WAYLAND_DISPLAY=wayland-0".
        if (value && *value)
            names += (names.empty() ? "" : " and ") + std::string(variable) + "=" + value;
    }
    return names;
}

std::string joined(const std::vector<std::string>& arguments)
{
    // The arguments are joined with single spaces and no quoting, so one that contains a space
    // can't be told from two.
    std::string line;
    for (const auto& argument : arguments)
        line += (line.empty() ? "" : " ") + argument;
    return line;
}

// The program's entry routine, as the C runtime would call it.
int run_program(const std::vector<std::string>& arguments)
{
    // A named local, because the entry routine takes a writable char pointer that must stay valid
    // for the whole run.
    std::string command_line = joined(arguments);
    return AfxWinMain(user::ApplicationInstance(), nullptr, command_line.data(), SW_SHOWNORMAL);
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

// A recording opened over the script it records would empty the script before a line of
// it ran. "-" is standard output.
bool records_over_script(const script::Reader& script, const std::string& record)
{
    struct stat target { };
    int found = record == "-" ? fstat(STDOUT_FILENO, &target) : stat(record.c_str(), &target);
    return found == 0 && script.reads_from(target);
}

// The program's run with the input recorded, once the host is in place.
desktop::Program recorded_program(
    const std::vector<std::string>& arguments, script::Recorder* recorder)
{
    return [&arguments, recorder] {
        start_recording(recorder);
        int status = run_program(arguments);
        stop_recording(recorder);
        return status;
    };
}

// Served on the accessibility bus, the headless run needs the desktop module; without
// it, it runs unserved.
int run_on(HeadlessHost& host, bool accessible, const desktop::Program& program)
{
    std::string why_not;
    const desktop::Entry* module = accessible ? desktop::Load(&why_not) : nullptr;
    if (module)
        return module->run_served(host, version_string("InternalName"), program);
    if (accessible)
        std::cerr << Printable("prismrow: cannot serve the accessibility bus (" + why_not + ")")
                  << "\n";
    user::SetHost(&host);
    int status = program();
    user::SetHost(nullptr);
    return status;
}

int run_headless(const Options& options, std::unique_ptr<script::Reader> reader,
    Links screenshot_links, const std::vector<std::string>& arguments, script::Recorder* recorder)
{
    HeadlessHost host(std::move(reader), options.screenshot, screenshot_links);
    host.record_to(recorder);
    int status = run_on(host, options.accessible, recorded_program(arguments, recorder));
    bool written = host.finish();
    if (host.error())
        return 2;
    return written ? status : 1;
}

// No display is named (or the build has no window host): say so, and leave the opening
// screen as a picture. The file nobody asked for is never written through a symbolic
// link.
int run_without_display(
    Options options, const std::string& why, const std::vector<std::string>& arguments)
{
    InstallEndSignals();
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

// The program in the host the options ask for, once its script and recording are open.
int run_in_host(const Options& options, std::unique_ptr<script::Reader> reader,
    const std::vector<std::string>& arguments, script::Recorder* recorder)
{
    RegisterControlClasses();
    if (options.spy)
        user::SetMessageSpy(LogMessageEvent);
    if (options.headless)
        return run_headless(options, std::move(reader), Links::Follow, arguments, recorder);
    if (display_names().empty())
        return run_without_display(
            options, "neither DISPLAY nor WAYLAND_DISPLAY is set", arguments);
    std::string why_not;
    const desktop::Entry* module = desktop::Load(&why_not);
    if (module && !module->run_in_window)
        return run_without_display(options, "this build has no window host", arguments);
    if (module)
        if (std::optional<int> status = module->run_in_window({ options.scale, options.announce },
                version_string("InternalName"), recorded_program(arguments, recorder), &why_not))
            return *status;
    // A display that is named but cannot be opened is an error: a picture left behind
    // would be a silent failure for someone who launched the program from a menu.
    std::cerr << Printable("prismrow: " + (module ? why_not : "cannot open a window: " + why_not))
              << "\n";
    return 1;
}

// A recording that could not be written whole fails the run as an end-of-run screenshot
// does; what it holds is whole lines, the session up to there.
int close_recording(LineFile& file, const std::string& name, int status)
{
    std::string why;
    if (file.close(&why))
        return status;
    std::cerr << Printable("prismrow: cannot write the recording " + name + ": " + why
        + "; it holds the session's first " + std::to_string(file.lines())
        + (file.lines() == 1 ? " line" : " lines"))
              << "\n";
    return status != 0 ? status : 1;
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
    // A signal while a long script is checked ends the run as cleanly as one later on.
    if (options->headless)
        InstallEndSignals();
    std::unique_ptr<script::Reader> reader;
    if (!options->script.empty()) {
        script::Error script_error;
        reader = script::Reader::Open(options->script, &script_error);
        if (!reader) {
            std::cerr << script_error.to_string() << "\n";
            return 2;
        }
    }
    if (options->record.empty())
        return run_in_host(*options, std::move(reader), arguments, nullptr);
    if (reader && records_over_script(*reader, options->record)) {
        std::cerr << Printable("prismrow: the recording " + options->record
            + " would be written over the script " + options->script)
                  << "\n";
        return 2;
    }
    LineFile record_file;
    std::string why;
    if (!record_file.open(options->record, &why)) {
        std::cerr << Printable("prismrow: cannot write the recording " + options->record + ": "
            + why) << "\n";
        return 2;
    }
    std::ostream record_stream(&record_file);
    script::Recorder recorder(record_stream);
    int status = run_in_host(*options, std::move(reader), arguments, &recorder);
    return close_recording(record_file, options->record, status);
}

}
