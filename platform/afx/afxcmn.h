// The class library's wrappers of the common controls: CListCtrl and its CHeaderCtrl.
#pragma once

#include "afx/afxwin.h"
#include "controls/commctrl.h"

#include "afx/HeaderCtrl.h"
#include "afx/ListCtrl.h"
