// The headless host's life: the script and the end-of-run screenshot it is given, and
// what it says when the program has ended. Its input, its frames and its task bar each
// have a file of their own, as SDL's offscreen video driver splits them.
#include "host/headless/HeadlessHost.h"

#include "host/process/EndSignals.h"
#include "host/process/Printable.h"
#include "host/snapshot/Screenshot.h"

#include <iostream>

namespace host {

HeadlessHost::HeadlessHost(
    std::unique_ptr<script::Reader> script, std::string screenshot_at_end, Links links)
    : m_script(std::move(script))
    , m_screenshot_at_end(std::move(screenshot_at_end))
    , m_screenshot_links(links)
{
}

bool HeadlessHost::finish()
{
    report_unrun();
    if (m_screenshot_at_end.empty())
        return true;
    std::string why;
    if (WriteScreenshot(m_last_frame, m_screenshot_at_end, &why, m_screenshot_links))
        return true;
    std::cerr << Printable("prismrow: cannot write the screenshot " + m_screenshot_at_end + ": "
        + why) << "\n";
    return false;
}

// The program ended before the script did: its status stands, but the lines it left
// are named. A signal asked for the end at once, so they are not counted then.
void HeadlessHost::report_unrun()
{
    if (!m_script || m_script_done || m_error || EndRequested())
        return;
    std::string where = m_script->file() + ":" + std::to_string(m_script->line());
    int left = m_script->commands_left();
    if (left == 0)
        return;
    std::cerr << Printable(where + ": the program ended here; " + std::to_string(left)
        + (left == 1 ? " more command was" : " more commands were") + " not run")
              << "\n";
}

}
