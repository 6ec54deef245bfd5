// CPaintDC: the DC of a WM_PAINT, from BeginPaint; EndPaint when it goes out of scope.
#pragma once

#include "afx/Dc.h"
#include "user/winuser.h"

class CWnd;

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps {};

protected:
    HWND m_hWnd = nullptr;
};
