// CClientDC: the DC of a window's whole client area (GetDC), released when it goes out
// of scope.
#pragma once

#include "afx/Dc.h"
#include "user/winuser.h"

class CWnd;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};
