// The DCs of a window: CPaintDC (BeginPaint/EndPaint), CClientDC (GetDC, the whole
// client area) and CWindowDC (GetWindowDC, frame included). Each releases its DC when
// it goes out of scope.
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

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd = nullptr;
};

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
