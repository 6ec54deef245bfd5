// The window handle map: permanent objects, temporary wrappers, attaching and subclassing.
#include "afx/Button.h"
#include "afx/ComboBox.h"
#include "afx/Edit.h"
#include "afx/ListCtrl.h"
#include "afx/Static.h"
#include "afx/WinApp.h"
#include "afx/Wnd.h"
#include "afx/internal/AfxState.h"
#include "afx/internal/HandleMaps.h"

#include <strings.h>

// A temporary wrapper of a standard control is an object of its wrapper class, so a
// program may cast GetDlgItem's result to CButton*, CListCtrl* ... as it always has.
std::unique_ptr<CWnd> afx::WindowKind::make(HWND hWnd)
{
    char name[64] = {};
    ::GetClassName(hWnd, name, sizeof name);
    auto is = [&name](const char* className) { return strcasecmp(name, className) == 0; };
    if (is("BUTTON"))
        return std::make_unique<CButton>();
    if (is("EDIT"))
        return std::make_unique<CEdit>();
    if (is("STATIC"))
        return std::make_unique<CStatic>();
    if (is("COMBOBOX"))
        return std::make_unique<CComboBox>();
    if (is(WC_LISTVIEW))
        return std::make_unique<CListCtrl>();
    if (is(WC_HEADER))
        return std::make_unique<CHeaderCtrl>();
    return std::make_unique<CWnd>();
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd ? afx::window_map().permanent(hWnd) : nullptr;
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd) { return afx::window_map().from_handle(hWnd); }

BOOL CWnd::Attach(HWND hWndNew) { return afx::window_map().attach(*this, hWndNew); }

HWND CWnd::Detach()
{
    m_pfnSuper = nullptr;
    return afx::window_map().detach(*this);
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    auto previous = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window of the class library's own class already runs AfxWndProc.
    if (previous != &AfxWndProc)
        m_pfnSuper = previous;
    return TRUE;
}

HWND CWnd::UnsubclassWindow()
{
    if (!m_hWnd)
        return nullptr;
    if (m_pfnSuper)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    return Detach();
}

CWnd::~CWnd()
{
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    if (m_hWnd)
        Detach();
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
}
