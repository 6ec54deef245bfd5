/*
 * Wraps GDI brushes: each Create method hands its handle to Attach and returns that result.
 */
#include "afx/Brush.h"

CBrush::CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush)
{
    // Null also when the handle's wrapper is not a CBrush.
    return dynamic_cast<CBrush*>(CGdiObject::FromHandle(hBrush));
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lpLogBrush)
{
    return Attach(::CreateBrushIndirect(lpLogBrush));
}

BOOL CBrush::CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }
