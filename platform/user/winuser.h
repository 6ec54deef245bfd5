// The window system's public interface: windows, messages, painting, focus, input,
// menus, scroll bars, dialogs, with Win32 signatures.
#pragma once

#include "base/windef.h"
#include "gdi/wingdi.h"
#include "user/WinControls.h"
#include "user/WinMessages.h"
