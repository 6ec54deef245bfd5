// The headless host's frames: the last one shown is kept for the end-of-run screenshot.
#include "host/headless/HeadlessHost.h"

namespace host {

void HeadlessHost::present(const gdi::Bitmap& screen, const gdi::Region&)
{
    // Frames in the middle of a wait are passed over: an hour of blinking stays cheap.
    if (m_clock.running())
        return;
    if (!m_screenshot_at_end.empty() && (m_script || m_escapes == 0))
        m_last_frame = screen;
}

}
