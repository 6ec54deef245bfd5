// CPen: a GDI pen owned by its wrapper.
#pragma once

#include "afx/GdiObject.h"

class CPen : public CGdiObject {
public:
    CPen() = default;
    // CreatePen's result is dropped; use the default constructor and CreatePen where failure must
    // be noticed.
    CPen(int nPenStyle, int nWidth, COLORREF crColor);

    // Lends the handle without giving it up.
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    static CPen* PASCAL FromHandle(HPEN hPen);

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen);
    int GetLogPen(LOGPEN* pLogPen) const;
};
