// The palette's name table and the index-to-colour dispatch.
#include "listctrl/Palette.h"

#include "gdi/wingdi.h"

const ColorNameEntry g_colorNames[MIDDLEGRAY + 1] = {
    { "DEF_BACKGROUND", DEF_BACKGROUND },
    { "DEF_TEXT", DEF_TEXT },
    { "DEF_SELBACKGROUND", DEF_SELBACKGROUND },
    { "DEF_SELTEXT", DEF_SELTEXT },
    { "DEF_DESELBACKGROUND", DEF_DESELBACKGROUND },
    { "DEF_DESELTEXT", DEF_DESELTEXT },
    { "BLACK", BLACK },
    { "BLUE", BLUE },
    { "GREEN", GREEN },
    { "CYAN", CYAN },
    { "RED", RED },
    { "MANGENTA", MANGENTA },
    { "YELLOW", YELLOW },
    { "WHITE", WHITE },
    { "DARKBLUE", DARKBLUE },
    { "DARKGREEN", DARKGREEN },
    { "BLUEGREEN", BLUEGREEN },
    { "BROWN", BROWN },
    { "PURPUR", PURPUR },
    { "OLIV", OLIV },
    { "DARKGRAY", DARKGRAY },
    { "LIGHTGRAY", LIGHTGRAY },
    { "LIGHTBLUE", LIGHTBLUE },
    { "DARKWHITE", DARKWHITE },
    { "MIDDLEGRAY", MIDDLEGRAY },
};

COLORREF ResolveColor(ColorIndex index)
{
    // Switching on the unsigned value makes one bound test catch negative indices as
    // well as those above MIDDLEGRAY, ahead of a 25-entry jump table.
    switch (static_cast<UINT>(index)) {
    case DEF_BACKGROUND:
        return GetSysColor(COLOR_WINDOW);
    case DEF_TEXT:
        return GetSysColor(COLOR_WINDOWTEXT);
    case DEF_SELBACKGROUND:
        // The active caption's colour rather than the highlight's: selected rows take
        // the title bar's look.
        return GetSysColor(COLOR_ACTIVECAPTION);
    case DEF_SELTEXT:
        return GetSysColor(COLOR_HIGHLIGHTTEXT);
    case DEF_DESELBACKGROUND:
        return GetSysColor(COLOR_INACTIVECAPTION);
    case DEF_DESELTEXT:
        return GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    case BLACK:
        return RGB(0, 0, 0);
    case BLUE:
        return RGB(0, 0, 255);
    case GREEN:
        return RGB(0, 255, 0);
    case CYAN:
        return RGB(0, 255, 255);
    case RED:
        return RGB(255, 0, 0);
    case MANGENTA:
        return RGB(255, 0, 255);
    case YELLOW:
        return RGB(255, 255, 0);
    case WHITE:
        return RGB(255, 255, 255);
    case DARKBLUE:
        return RGB(0, 0, 128);
    case BLUEGREEN:
        return RGB(0, 128, 128);
    case BROWN:
        return RGB(128, 0, 0);
    case PURPUR:
        return RGB(128, 0, 128);
    case OLIV:
        return RGB(128, 128, 0);
    case DARKGRAY:
        return RGB(128, 128, 128);
    case LIGHTGRAY:
        return RGB(192, 192, 192);
    case LIGHTBLUE:
        return RGB(166, 202, 240);
    case DARKWHITE:
        return RGB(255, 251, 240);
    case MIDDLEGRAY:
        return RGB(160, 160, 164);
    case DARKGREEN: // has no entry of its own: its green is the fallback's
    default:
        return RGB(0, 128, 0);
    }
}
