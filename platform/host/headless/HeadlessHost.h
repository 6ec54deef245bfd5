// The headless host: the screen lives in memory and input comes from a script, one
// step each time the window system waits. Its clock is virtual: it stands still except
// while a `wait` command runs it, so a script always gives the same pixels. When the
// script runs out, open dialogs are ended innermost first by Esc, as a user would. The
// host also stands in for the desktop's task bar: a minimised window is restored by the
// system command or by a click where it would be.
#pragma once

#include "gdi/Bitmap.h"
#include "host/process/OutputFile.h"
#include "host/script/Reader.h"
#include "host/script/Recorder.h"
#include "host/script/Runner.h"
#include "user/Host.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class HeadlessHost : public user::Host, private script::Runner {
public:
    // `screenshot_at_end`: written with the last frame shown when the program ends
    // (empty: none). Without a script the screenshot is taken at the first wait.
    HeadlessHost(std::unique_ptr<script::Reader> script, std::string screenshot_at_end,
        Links = Links::Follow);

    bool wait_for_input(std::optional<uint64_t> deadline) override;
    uint64_t now() override { return m_clock.now(); }
    void present(const gdi::Bitmap& screen, const gdi::Region& dirty) override;
    void set_clipboard_text(const std::string& text) override { m_clipboard = text; }
    std::string clipboard_text() override { return m_clipboard; }
    void iconic_changed(HWND, bool iconic) override;

    // After the program ended: says on standard error what of the script was not run,
    // and writes the end-of-run screenshot; false (with a message) when it cannot be
    // written.
    bool finish();
    // A recording also gets the script's commands that are no input (system commands
    // and colours), so that its replay does them too.
    void record_to(script::Recorder* recorder) { m_recorder = recorder; }
    // The error that stopped the script, if any: the run then exits with status 2.
    const std::optional<script::Error>& error() const { return m_error; }

private:
    // HeadlessEvents.cpp: the script's commands as steps, and the end of input.
    void queue(std::function<void()> step) override { m_steps.push_back(std::move(step)); }
    void fail(const std::string& message) override;
    void run_clock(uint64_t ms) override { m_clock.run_for(ms); }
    void record(const std::string& line) override;
    bool next_command();
    void queue_end_of_input();
    void fail(const script::Error&);

    // HeadlessHost.cpp: the end of the run.
    void report_unrun();

    // HeadlessDesktop.cpp: the task bar.
    HWND iconic_at(POINT) override;
    HWND last_iconic() override;

    std::unique_ptr<script::Reader> m_script;
    user::VirtualClock m_clock;
    bool m_script_done = false;
    std::deque<std::function<void()>> m_steps;
    std::string m_screenshot_at_end;
    Links m_screenshot_links;
    gdi::Bitmap m_last_frame;
    std::string m_clipboard;
    std::optional<script::Error> m_error;
    script::Recorder* m_recorder = nullptr;
    int m_escapes = 0;
    std::vector<HWND> m_iconic; // minimised top-level windows, the latest last
};

}
