// Dialog units: a horizontal unit is a quarter of the dialog font's average character
// width, a vertical unit an eighth of its height, both measured as Windows measures them.
#pragma once

#include "base/windef.h"

namespace user {

struct DialogTemplate;

// Width: the extent of the 52 letters A-Z a-z over 52, rounded; height: tmHeight.
// Zero for a bad font.
SIZE FontBaseUnits(HFONT);
// The DS_SETFONT font of a template, or null when it names none.
HFONT CreateTemplateFont(const DialogTemplate&);
// Dialog units to pixels, one field at a time as a template's rectangles are converted.
int DialogUnitsToPixelsX(int units, SIZE base);
int DialogUnitsToPixelsY(int units, SIZE base);

}
