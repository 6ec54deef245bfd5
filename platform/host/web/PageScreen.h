// The screen on the page's canvas: each frame hands over only what changed, the first
// names the page after the main dialog and gives it the desktop's colour.
#pragma once

#include "gdi/Bitmap.h"
#include "gdi/Region.h"

#include <cstdint>
#include <vector>

namespace host {

class PageScreen {
public:
    void present(const gdi::Bitmap& screen, const gdi::Region& dirty);
    // The window the first frame showed as active: the main dialog.
    HWND main_window() const { return m_main_window; }

private:
    void show_first_frame();

    // The screen as the canvas takes it: R, G, B, A bytes.
    std::vector<uint32_t> m_rgba;
    int m_width = 0;
    int m_height = 0;
    HWND m_main_window = nullptr;
};

}
