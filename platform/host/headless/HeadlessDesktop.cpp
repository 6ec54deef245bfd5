// The headless host's task bar: the minimised windows, the latest last.
#include "host/headless/HeadlessHost.h"

#include "user/winuser.h"

#include <algorithm>

namespace host {

void HeadlessHost::iconic_changed(HWND hwnd, bool iconic)
{
    // Erasing first keeps a window listed once and moves one minimised again to the end.
    std::erase(m_iconic, hwnd);
    if (iconic)
        m_iconic.push_back(hwnd);
}

HWND HeadlessHost::last_iconic()
{
    // Drops entries that are no longer minimised.
    std::erase_if(m_iconic, [](HWND hwnd) { return !IsIconic(hwnd); });
    return m_iconic.empty() ? nullptr : m_iconic.back();
}

HWND HeadlessHost::iconic_at(POINT point)
{
    // Called only for its pruning.
    last_iconic();
    // Latest first, so where rectangles overlap the most recently minimised window wins.
    for (auto it = m_iconic.rbegin(); it != m_iconic.rend(); ++it) {
        RECT rect;
        if (GetWindowRect(*it, &rect) && PtInRect(&rect, point))
            return *it;
    }
    return nullptr;
}

}
