#include "afx/ClientDc.h"

#include "afx/Wnd.h"

// A window is required: GetDC(NULL) would give the whole screen.
CClientDC::CClientDC(CWnd* pWnd)
    : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr)
{
    if (m_hWnd)
        Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}
