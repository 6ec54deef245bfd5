/*
 * Brackets painting with BeginPaint and EndPaint; without a window, neither is called.
 */
#include "afx/PaintDc.h"

#include "afx/Wnd.h"

CPaintDC::CPaintDC(CWnd* pWnd)
    : m_hWnd(pWnd ? pWnd->GetSafeHwnd() : nullptr)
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
