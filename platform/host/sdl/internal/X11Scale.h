// What the X server tells of the desktop's scale, asked on a connection of its own
// before there is a window.
#pragma once

#include "host/sdl/internal/DesktopScale.h"

namespace host {

// The XSETTINGS manager's settings, the Xft.dpi resource and the physical size of the
// monitor holding the screen point (x, y): RandR's monitor there, or the core screen's
// size where the server has a single monitor (Xvfb -dpi). Sources it cannot read stay
// empty.
void ReadX11Scale(ScaleSources& sources, int x, int y);

}
