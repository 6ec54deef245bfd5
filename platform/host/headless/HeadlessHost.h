// The headless host: the screen lives in memory and input comes from a script, one
// input event each time the window system waits. Its clock is virtual: it stands still
// except while a `wait` command runs it, so a script always gives the same pixels. When
// the script runs out, open dialogs are ended innermost first by Esc, as a user would.
#pragma once

#include "gdi/Bitmap.h"
#include "host/headless/Script.h"
#include "user/Host.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace host {

class HeadlessHost : public user::Host {
public:
    // `screenshot_at_end`: written with the last frame shown when the program ends
    // (empty: none). Without a script the screenshot is taken at the first wait.
    HeadlessHost(std::optional<Script> script, std::string screenshot_at_end);

    bool wait_for_input(std::optional<uint64_t> deadline) override;
    uint64_t now() override { return m_clock.now(); }
    void present(const gdi::Bitmap& screen, const gdi::Region& dirty) override;
    void set_clipboard_text(const std::string& text) override { m_clipboard = text; }
    std::string clipboard_text() override { return m_clipboard; }

    // Writes the end-of-run screenshot; false (and a message on standard error) when
    // the file cannot be written.
    bool finish();
    // The error that stopped the script, if any: the run then exits with status 2.
    const std::optional<ScriptError>& error() const { return m_error; }

private:
    void run_command(const ScriptCommand&);
    void queue_click(POINT, bool right, bool ctrl, bool shift);
    void queue_key(const KeyCombo&);
    void queue_escape();
    void fail(const ScriptCommand&, const std::string& message);

    std::optional<Script> m_script;
    user::VirtualClock m_clock;
    size_t m_next_command = 0;
    std::deque<std::function<void()>> m_steps;
    std::string m_screenshot_at_end;
    gdi::Bitmap m_last_frame;
    std::string m_clipboard;
    std::optional<ScriptError> m_error;
    int m_escapes = 0;
};

}
