// The class library: windows with message maps, dialogs and data exchange, the standard
// controls' wrappers, menus, DCs, the application object and its entry routine.
#pragma once

#include "base/Arrays.h"
#include "base/CString.h"
#include "base/Rect.h"
#include "user/winuser.h"

#include "afx/Button.h"
#include "afx/ClientDc.h"
#include "afx/CmdTarget.h"
#include "afx/ComboBox.h"
#include "afx/DataExchange.h"
#include "afx/Dc.h"
#include "afx/Dialog.h"
#include "afx/Edit.h"
#include "afx/Exception.h"
#include "afx/Menu.h"
#include "afx/MessageMap.h"
#include "afx/Object.h"
#include "afx/PaintDc.h"
#include "afx/Static.h"
#include "afx/WinApp.h"
#include "afx/WindowDc.h"
#include "afx/Wnd.h"
#include "afx/afxres.h"
