// CStatic: a wrapper over a STATIC control.
#pragma once

#include "afx/Wnd.h"

// Create fixes the window class to STATIC; the default nID of 0xffff serves labels that are not
// looked up by ID.
class CStatic : public CWnd {
public:
    BOOL Create(
        LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff)
    {
        return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
    }
    HICON SetIcon(HICON hIcon)
    {
        // STM_SETICON answers with the icon shown before, or null.
        return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
    }
};
