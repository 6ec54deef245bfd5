// The message box (MessageBox, declared in user/WinDialog.h): a modal dialog built from a
// template in memory, laid out around its text, with the icons of the classic look.
#pragma once

#include "user/winuser.h"

namespace controls {

// The 32x32 image for MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION or
// MB_ICONASTERISK (the MB_ICONMASK bits of a message box type); null for none. The
// caller destroys it.
HICON CreateMessageBoxIcon(UINT type);

}
