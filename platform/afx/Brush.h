// CBrush: a GDI brush owned by its wrapper.
#pragma once

#include "afx/GdiObject.h"

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);

    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* PASCAL FromHandle(HBRUSH hBrush);

    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    // Attaches the system-colour brush, which stays owned by the system.
    BOOL CreateSysColorBrush(int nIndex);
};
