// What the classic-look, scroll-bar and menu tests share: canvases that start in a colour
// no drawing uses, and distinct system colours so each 3-D colour can be told apart.
#pragma once

#include "support/Canvas.h"
#include "support/SysColors.h"
#include "user/winuser.h"

namespace classic_test {

// Never a system colour: pixels still holding it were not drawn.
constexpr COLORREF kUntouched = RGB(1, 2, 3);

using test::Canvas;
using test::PixelSet;

// Gives every colour the classic look uses a value of its own for the test's lifetime.
class DistinctColors : public test::SysColors {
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
        : SysColors({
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
        })
    {
    }
};

}
