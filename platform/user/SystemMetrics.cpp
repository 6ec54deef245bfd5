// GetSystemMetrics with the classic values at 96 DPI (a version-4.0 program, the
// Windows Standard scheme).
#include "user/Host.h"
#include "user/winuser.h"

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    // Only the height of a full-screen client area differs from the screen's; the width is the
    // same.
    case SM_CXFULLSCREEN:
        return user::ScreenSize().cx;
    case SM_CYSCREEN:
        return user::ScreenSize().cy;
    case SM_CYFULLSCREEN:
        // The caption stays visible above a full-screen client area: a screen 600 high leaves 600
        // - 19 = 581.
        return user::ScreenSize().cy - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
        return 16;
    case SM_CYCAPTION:
    // One more than SM_CYSIZE (18), just as SM_CYSMCAPTION (15) is one more than SM_CYSMSIZE (14);
    // change each pair together.
    case SM_CYMENU:
        return 19;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER:
        return 1;
    case SM_CXDLGFRAME:
    // Equals the 2-pixel edge plus the 1-pixel border.
    case SM_CYDLGFRAME:
        return 3;
    case SM_CXFRAME:
    case SM_CYFRAME:
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
        return 4;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
        return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
        return 16;
    case SM_CXSIZE:
    case SM_CYSIZE:
    case SM_CXMENUSIZE:
    case SM_CYMENUSIZE:
        return 18;
    case SM_CYSMCAPTION:
        return 15;
    case SM_CXSMSIZE:
        return 12;
    case SM_CYSMSIZE:
        return 14;
    case SM_CXMIN:
    case SM_CXMINTRACK:
        return 112;
    case SM_CYMIN:
    // Equals the caption's 19 plus a 4-pixel sizing frame above and below, so it depends on both.
    case SM_CYMINTRACK:
        return 27;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING:
        return 75;
    case SM_CXMINIMIZED:
        return 160;
    case SM_CYMINIMIZED:
        return 24;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK:
        return 13;
    default:
        // An index with no case gives 0, and no error is set.
        return 0;
    }
}
