// CWindowDC: the DC of a whole window, frame included (GetWindowDC), released when it
// goes out of scope.
#pragma once

#include "afx/Dc.h"
#include "user/winuser.h"

class CWnd;

class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd = nullptr;
};
