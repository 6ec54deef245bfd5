#include "afx/WindowDc.h"

#include "afx/Wnd.h"

namespace {

HWND window_of(CWnd* pWnd)
{
    return pWnd ? pWnd->m_hWnd : nullptr;
}

}

CPaintDC::CPaintDC(CWnd* pWnd)
    : m_hWnd(window_of(pWnd))
{
    if (m_hWnd)
        Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hDC) {
        ::EndPaint(m_hWnd, &m_ps);
        Detach();
    }
}

// A window is required: GetDC(NULL) would give the whole screen.
CClientDC::CClientDC(CWnd* pWnd)
    : m_hWnd(window_of(pWnd))
{
    if (m_hWnd)
        Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd)
    : m_hWnd(window_of(pWnd))
{
    if (m_hWnd)
        Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    if (m_hDC)
        ::ReleaseDC(m_hWnd, Detach());
}
