/*
 * Makes GDI pens and passes each new handle to Attach, whose result CreatePen and
 * CreatePenIndirect return; the constructor drops that result.
 */
#include "afx/Pen.h"

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

CPen* PASCAL CPen::FromHandle(HPEN hPen)
{
    // The cast gives null when the wrapper found is not a CPen.
    return dynamic_cast<CPen*>(CGdiObject::FromHandle(hPen));
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }

int CPen::GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
