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
// While on, the DC's first fill is held back rather than stored: BeginPaint turns it on
// while the window erases its background, so that what the paint then fills over the
// erase is stored once, not twice. The pixels come out as if it had been stored at once:
// what is left of it is stored as soon as any drawing meets it, and when the DC ends.
BOOL HoldEraseFill(HDC hdc, bool hold);
// Stores whatever a DC holds back: before the window system reads, replaces or frees a
// window's bitmap outside its DCs.
void StoreHeldFills();
bool IsDC(HDC hdc);

}
