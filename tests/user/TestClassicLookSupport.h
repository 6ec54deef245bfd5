// Test helpers shared by the classic-look, scroll-bar and menu tests: a small bitmap with
// a DC on it, distinct system colours so each 3-D colour can be told apart, and a message
// loop fed with queued input.
#pragma once

#include "gdi/Bitmap.h"
#include "gdi/Png.h"
#include "gdi/Region.h"
#include "gdi/Surface.h"
#include "gdi/wingdi.h"
#include "user/Host.h"
#include "user/winuser.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace classic_test {

// Never a system colour: pixels still holding it were not drawn.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

struct Canvas {
    gdi::Bitmap bitmap;
    HDC dc;

    Canvas(int width, int height, POINT origin = { 0, 0 })
        : bitmap(width, height, kUntouched)
        , dc(gdi::CreateSurfaceDC(&bitmap, origin, gdi::Region(bitmap.bounds())))
    {
    }
    ~Canvas() { DeleteDC(dc); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    COLORREF at(int x, int y) const { return bitmap.pixel(x, y); }

    // Every pixel holding `color`.
    std::set<std::pair<int, int>> pixels_of(COLORREF color) const
    {
        std::set<std::pair<int, int>> found;
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
                if (bitmap.pixel(x, y) == color)
                    found.insert({ x, y });
        return found;
    }

    // Writes the picture for a person to look at when PRISMROW_TEST_OUT is set.
    void save(const std::string& name) const
    {
        if (const char* dir = std::getenv("PRISMROW_TEST_OUT")) {
            std::string cmd = std::string("mkdir -p '") + dir + "'";
            if (std::system(cmd.c_str()) == 0)
                gdi::WritePng(bitmap, std::string(dir) + "/" + name + ".png");
        }
    }
};

// Gives every colour the classic look uses a value of its own for the test's lifetime.
class DistinctColors {
public:
    static constexpr COLORREF kFace = RGB(192, 192, 192);
    static constexpr COLORREF kShadow = RGB(128, 128, 128);
    static constexpr COLORREF kHilight = RGB(255, 255, 255);
    static constexpr COLORREF kDkShadow = RGB(0, 0, 0);
    static constexpr COLORREF kLight = RGB(224, 224, 224);
    static constexpr COLORREF kWindow = RGB(250, 250, 240);
    static constexpr COLORREF kFrame = RGB(10, 10, 40);
    static constexpr COLORREF kWindowText = RGB(20, 60, 20);
    static constexpr COLORREF kBtnText = RGB(60, 20, 20);
    static constexpr COLORREF kMenu = RGB(200, 190, 180);
    static constexpr COLORREF kMenuText = RGB(30, 0, 60);
    static constexpr COLORREF kHighlight = RGB(0, 0, 140);
    static constexpr COLORREF kHighlightText = RGB(255, 250, 0);
    static constexpr COLORREF kGrayText = RGB(120, 110, 100);

    DistinctColors()
    {
        const std::pair<int, COLORREF> table[] = {
            { COLOR_3DFACE, kFace },
            { COLOR_3DSHADOW, kShadow },
            { COLOR_3DHILIGHT, kHilight },
            { COLOR_3DDKSHADOW, kDkShadow },
            { COLOR_3DLIGHT, kLight },
            { COLOR_WINDOW, kWindow },
            { COLOR_WINDOWFRAME, kFrame },
            { COLOR_WINDOWTEXT, kWindowText },
            { COLOR_BTNTEXT, kBtnText },
            { COLOR_MENU, kMenu },
            { COLOR_MENUTEXT, kMenuText },
            { COLOR_HIGHLIGHT, kHighlight },
            { COLOR_HIGHLIGHTTEXT, kHighlightText },
            { COLOR_GRAYTEXT, kGrayText },
            // The face colour, so the scroll track keeps its checkered look.
            { COLOR_SCROLLBAR, kFace },
        };
        for (auto [index, color] : table) {
            m_saved[index] = GetSysColor(index);
            set(index, color);
        }
    }
    ~DistinctColors()
    {
        for (auto [index, color] : m_saved)
            set(index, color);
    }
    DistinctColors(const DistinctColors&) = delete;
    DistinctColors& operator=(const DistinctColors&) = delete;

    static void set(int index, COLORREF color)
    {
        INT element = index;
        SetSysColors(1, &element, &color);
    }

private:
    std::map<int, COLORREF> m_saved;
};

// A step of input in which `ms` milliseconds pass on run_with_input's clock.
inline std::function<void()> wait_step(uint64_t ms)
{
    return [ms] { static_cast<user::QueuedInputHost*>(user::GetHost())->run_clock(ms); };
}

// Runs a message loop, as a dialog's modal loop would, with one step of input for each
// time the queue runs dry; it ends when the steps are used up.
inline void run_with_input(const std::vector<std::function<void()>>& steps)
{
    user::QueuedInputHost host;
    for (const auto& step : steps)
        host.add(step);
    user::SetHost(&host);
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    user::SetHost(nullptr);
}

}
