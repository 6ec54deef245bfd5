// The application's session on the desktop as the window system keeps it.
#pragma once

namespace user {

// The application takes the desktop's focus back itself (a click on one of its windows
// while the desktop was elsewhere): every top-level window hears WM_ACTIVATEAPP.
void enter_foreground();

}
