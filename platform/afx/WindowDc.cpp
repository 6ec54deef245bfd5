/*
 * Holds a window's DC from GetWindowDC and releases it on destruction.
 */
#include "afx/WindowDc.h"

#include "afx/Wnd.h"

CWindowDC::CWindowDC(CWnd* pWnd)
    : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr)
{
    if (m_hWnd)
        Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}
