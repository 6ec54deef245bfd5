// The headless host's input: each command of the script becomes steps, one per wait, so
// the window system processes what each step caused before the next one runs. A running
// clock stops at each deadline, so the timer due then fires before time goes on.
#include "host/headless/HeadlessHost.h"

#include "host/process/EndSignals.h"
#include "host/script/Input.h"
#include "user/winuser.h"

#include <iostream>

namespace host {

namespace {

// After this many Esc presses (and restores) without the program ending, input is
// declared over and the modal loops end as on WM_QUIT.
constexpr int k_max_escapes = 64;

}

bool HeadlessHost::wait_for_input(std::optional<uint64_t> deadline)
{
    if (EndRequested())
        return false;
    if (m_clock.advance(deadline))
        return true;
    while (m_steps.empty()) {
        if (EndRequested())
            return false;
        if (next_command())
            continue;
        if (!m_script && !m_screenshot_at_end.empty() && m_escapes == 0) {
            // Without a script the opening screen is the picture.
            m_last_frame = user::ComposeScreen();
        }
        // The Esc presses that end the run are the host's, not the session's: a
        // recording ends before them.
        user::SetInputRecorder(nullptr);
        m_recorder = nullptr;
        if (m_escapes++ >= k_max_escapes)
            return false;
        queue_end_of_input();
    }
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    step();
    return true;
}

bool HeadlessHost::next_command()
{
    if (!m_script || m_script_done)
        return false;
    auto command = m_script->next();
    if (!command) {
        m_script_done = true;
        if (m_script->error())
            fail(*m_script->error());
        return false;
    }
    script::Queue(*command, *this);
    return true;
}

// The script is over: the desktop's focus and minimised windows come back first (keys
// reach nothing otherwise), so that Esc then ends the dialogs innermost first.
void HeadlessHost::queue_end_of_input()
{
    script::Desktop { user::DesktopEvent::FocusGained }.queue(*this);
    if (HWND iconic = last_iconic())
        script::QueueRestore(*this, iconic);
    else
        script::Key { { VK_ESCAPE } }.queue(*this);
}

void HeadlessHost::record(const std::string& line)
{
    if (m_recorder)
        m_recorder->line(line);
}

void HeadlessHost::fail(const std::string& message)
{
    fail(script::Error { m_script->file(), m_script->line(), message });
}

void HeadlessHost::fail(const script::Error& error)
{
    m_error = error;
    std::cerr << m_error->to_string() << "\n";
    m_script_done = true;
    m_steps.clear();
}

}
