// The list control's palette: 25 colour indices with their names. Cells store indices,
// never RGB values; ResolveColor turns an index into a colour at the moment of painting.
#pragma once

#include "base/windef.h"

typedef int32_t ColorIndex;

// Any other value may be stored too; it resolves to the fallback green.
enum : ColorIndex {
    DEF_BACKGROUND = 0,
    DEF_TEXT = 1,
    DEF_SELBACKGROUND = 2,
    DEF_SELTEXT = 3,
    DEF_DESELBACKGROUND = 4,
    DEF_DESELTEXT = 5,
    BLACK = 6,
    BLUE = 7,
    GREEN = 8,
    CYAN = 9,
    RED = 10,
    MANGENTA = 11,
    YELLOW = 12,
    WHITE = 13,
    DARKBLUE = 14,
    DARKGREEN = 15,
    BLUEGREEN = 16,
    BROWN = 17,
    PURPUR = 18,
    OLIV = 19,
    DARKGRAY = 20,
    LIGHTGRAY = 21,
    LIGHTBLUE = 22,
    DARKWHITE = 23,
    MIDDLEGRAY = 24,
};

struct ColorNameEntry {
    char szName[52];
    int nIndex;
};

// One row per index, in index order: row i names index i. Walk it by its own size.
extern const ColorNameEntry g_colorNames[MIDDLEGRAY + 1];

// The six DEF_ indices ask the system colours afresh on every call, so the list follows
// a change of the desktop's colours from its next repaint on.
COLORREF ResolveColor(ColorIndex index);
