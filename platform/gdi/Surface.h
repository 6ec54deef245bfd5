// Device contexts over a gdi::Bitmap, as the window system hands them to windows:
// logical (0,0) sits at `origin` in the target and drawing is clipped to `clip`
// (target coordinates, ancestors' clipping already applied).
#pragma once

#include "base/windef.h"
#include "gdi/Bitmap.h"
#include "gdi/Region.h"

namespace gdi {

// A fresh DC: white background, OPAQUE, black text, BLACK_PEN, WHITE_BRUSH, SYSTEM_FONT,
// no clip region of its own. DeleteDC ends it; the bitmap must outlive it.
HDC CreateSurfaceDC(Bitmap* target, POINT origin, const Region& clip);
// The window system's clip and origin; the DC's own clip region (IntersectClipRect,
// SelectClipRgn) stays and is applied on top.
BOOL SetSurfaceClip(HDC hdc, const Region& clip);
BOOL SetSurfaceOrigin(HDC hdc, POINT origin);
// (0,0) for a bad handle.
POINT SurfaceOrigin(HDC hdc);
// Null for a bad handle.
Bitmap* SurfaceBitmap(HDC hdc);
bool IsDC(HDC hdc);

}
