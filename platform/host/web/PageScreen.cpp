/*
 * Keeps an RGBA copy of the screen and passes the page the rectangles that changed. present()
 * brings the copy up to date first, then has show_first_frame() announce the program, and then
 * hands over the pixels, so the page knows title and colour before the first picture.
 */
#include "host/web/PageScreen.h"

#include "base/Utf8.h"
#include "host/web/PageBridge.h"
#include "user/winuser.h"

namespace host {

void PageScreen::present(const gdi::Bitmap& screen, const gdi::Region& dirty)
{
    if (screen.width <= 0 || screen.height <= 0)
        return;
    // A new size makes the old copy useless: it is allocated again and the whole screen is sent,
    // whatever `dirty` says.
    bool whole = screen.width != m_width || screen.height != m_height;
    if (whole) {
        m_width = screen.width;
        m_height = screen.height;
        m_rgba.assign(screen.pixels.size(), 0);
    }
    std::span<const RECT> parts = dirty.rects();
    std::vector<RECT> rects = whole ? std::vector<RECT> { screen.bounds() }
                                    : std::vector<RECT>(parts.begin(), parts.end());
    std::vector<int32_t> boxes;
    const RECT bounds = screen.bounds();
    for (const RECT& changed : rects) {
        RECT r;
        // Clipping to the screen keeps the copy loop inside both pixel buffers.
        if (!IntersectRect(&r, &changed, &bounds))
            continue;
        // 0x00BBGGRR is R, G, B, 0 in memory: only the alpha byte is the canvas's own.
        for (LONG y = r.top; y < r.bottom; ++y) {
            const uint32_t* from = screen.row(y);
            uint32_t* to = m_rgba.data() + size_t(y) * screen.width;
            for (LONG x = r.left; x < r.right; ++x)
                to[x] = from[x] | 0xFF000000;
        }
        // Edges become position and size: 10, 20, 30, 50 is sent as 10, 20, 20, 30.
        boxes.insert(boxes.end(), { r.left, r.top, r.right - r.left, r.bottom - r.top });
    }
    if (boxes.empty())
        return;
    if (!m_main_window)
        show_first_frame();
    prismrow_page_present(
        m_rgba.data(), m_width, m_height, boxes.data(), static_cast<int32_t>(boxes.size() / 4));
}

void PageScreen::show_first_frame()
{
    m_main_window = GetActiveWindow();
    // Stays the title when no window is active.
    char title[256] = "Prismrow";
    if (m_main_window)
        GetWindowText(m_main_window, title, sizeof title);
    COLORREF desktop = GetSysColor(COLOR_DESKTOP);
    prismrow_page_started(base::valid_utf8(title).c_str(), static_cast<int32_t>(desktop));
}

}
