// The classic 3-D look in one place: DrawEdge and DrawFrameControl (declared in
// user/WinMenu.h) and the pieces that controls, menus and scroll bars share. Every
// colour is read from the system colours at the moment of drawing.
#pragma once

#include "base/windef.h"
#include "user/WinMenu.h"

namespace user {

// Fills with system colour `color_index`; nothing for an empty rectangle.
void FillSysColor(HDC hdc, const RECT& rect, int color_index);

// A checkerboard of two colours whose phase follows the device pixel, so pieces painted
// apart join up (the classic scroll track and indeterminate check box).
void FillCheckered(HDC hdc, const RECT& rect, COLORREF even, COLORREF odd);

// The scroll-bar track: checkered 3DHILIGHT/3DFACE while COLOR_SCROLLBAR is the face
// colour, as the Windows Standard scheme shows it, else solid COLOR_SCROLLBAR. A pressed
// page area shows inverted.
void FillScrollTrack(HDC hdc, const RECT& rect, bool pressed);

// Text as Windows draws disabled labels: a COLOR_3DHILIGHT copy one pixel right and
// down, then the text in `color` on top. Leaves the DC's colours and mode as they were.
// Returns DrawText's height.
int DrawEmbossedText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format, COLORREF color);

// A DFC_MENU glyph (DFCS_MENUCHECK, DFCS_MENUBULLET, DFCS_MENUARROW) in one colour,
// centred in `rect`, without touching the background.
void DrawMenuGlyph(HDC hdc, const RECT& rect, UINT glyph, COLORREF color);

}
