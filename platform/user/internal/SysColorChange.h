// Repainting after a change of the system colours.
#pragma once

namespace user {

// Makes SetSysColors tell every top-level window (WM_SYSCOLORCHANGE) and repaint
// everything, frames included, as Windows does. Installing it again changes nothing.
void InstallSysColorRepaint();

}
