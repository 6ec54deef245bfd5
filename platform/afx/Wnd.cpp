// CWnd's members over the window functions. Each fails as the function does when the
// object has no window (null handle: FALSE, 0, nothing).
//
// [Sections] creation; styles and relatives; messages and text; state; geometry; painting.
#include "afx/Wnd.h"

#include "afx/Menu.h"
#include "afx/WinApp.h"
#include "afx/internal/AfxState.h"

#include <algorithm>

// ---- Creation

namespace {

void register_afx_class()
{
    static bool s_registered = false;
    if (s_registered)
        return;
    WNDCLASS wc {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = AFX_WND_CLASS;
    // The flag is set only on success, so a failed registration is tried again at the next
    // creation.
    s_registered = ::RegisterClass(&wc) != 0;
}

}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // One object holds one window: a second creation fails and leaves the first untouched.
    if (m_hWnd)
        return FALSE;
    register_afx_class();
    if (!lpszClassName)
        lpszClassName = AFX_WND_CLASS;
    afx::State& st = afx::state();
    // The slot names the object waiting for its window. Creations can nest, for example when a
    // parent makes its children while handling WM_CREATE, so the outer value is kept and put back
    // afterwards.
    CWnd* outer = st.window_being_created;
    st.window_being_created = this;
    HWND hWnd = ::CreateWindowEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth,
        nHeight, hWndParent, nIDorHMenu, AfxGetInstanceHandle(), lpParam);
    // A slot that no longer holds this object means it was picked up during the creation messages.
    bool reached_us = st.window_being_created != this;
    st.window_being_created = outer;
    // A handler may destroy the window during its own creation, so a non-null handle is not proof
    // enough.
    if (!hWnd || !::IsWindow(hWnd))
        return FALSE;
    // Another class's procedure saw the creation messages; take over from here on.
    if (!reached_us)
        return SubclassWindow(hWnd);
    // FALSE if the object was detached or attached to another handle in the meantime.
    return m_hWnd == hWnd;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // The rectangle's edges become a position and a size: left 10 and right 110 give x 10 and
    // width 100. WS_CHILD is forced, which is why nID can travel in the menu parameter: for a
    // child window that is its ID.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::DestroyWindow()
{
    // Copied first, because destruction can clear m_hWnd while the handle is still needed for the
    // checks below.
    HWND hWnd = m_hWnd;
    if (!hWnd)
        return FALSE;
    // Looked up before the destroy, while the handle is still valid. A temporary wrapper gives
    // false and is not detached here.
    bool permanent = FromHandlePermanent(hWnd) == this;
    BOOL destroyed = ::DestroyWindow(hWnd);
    // Attached without subclassing, the object never saw WM_NCDESTROY.
    if (permanent && m_hWnd == hWnd && !::IsWindow(hWnd))
        Detach();
    return destroyed;
}

// ---- Styles and relatives

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE)); }

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

// The results here come from FromHandle and may be temporary wrappers, freed at the next idle
// point; store the HWND if it is needed for longer.
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
// Gives the raw handle without making a wrapper; phWnd must not be null.
void CWnd::GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    // A null pWndCtl passes a null handle, so the search has no starting control.
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const
{
    return FromHandle(
        ::GetNextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

// A null pWnd gives FALSE without asking the system.
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }

// ---- Messages and text

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // A null handle would post to the thread; a CWnd without a window posts nothing.
    return m_hWnd && ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessage(m_hWnd, nID, message, wParam, lParam);
}

void CWnd::SetWindowText(LPCTSTR lpszString) { ::SetWindowText(m_hWnd, lpszString); }

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    int length = ::GetWindowTextLength(m_hWnd);
    // GetBuffer is asked for the characters alone, while the count passed to the system includes
    // the terminator: "Open" has length 4 and a limit of 5. The buffer must therefore have room
    // for length + 1.
    int copied = ::GetWindowText(m_hWnd, rString.GetBuffer(length), length + 1);
    // Sets the string's length from what was really copied, which can be less than the length
    // reported beforehand.
    rString.ReleaseBuffer(copied);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLength(m_hWnd); }
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    ::SetDlgItemText(m_hWnd, nID, lpszString);
}

int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    return static_cast<int>(::GetDlgItemText(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control yields an empty string and 0 instead of the caller's old
    // text.
    rString.Empty();
    if (HWND item = ::GetDlgItem(m_hWnd, nID))
        FromHandle(item)->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    // A result of 0 can be a real zero or a failed conversion; only lpTrans tells them apart.
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck)
{
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}
UINT CWnd::IsDlgButtonChecked(int nIDButton) const
{
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    // A null caption becomes the application's name, where the system function would show its own
    // default title.
    return ::MessageBox(m_hWnd, lpszText, lpszCaption ? lpszCaption : AfxGetAppName(), nType);
}

// ---- State

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
// The result is the earlier state, not success: nonzero means the window was disabled before the
// call.
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
// Returns the window that had the focus before, not this one; SetActiveWindow and SetCapture
// likewise report the previous holder.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* PASCAL CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* PASCAL CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* PASCAL CWnd::GetCapture() { return FromHandle(::GetCapture()); }

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    // The big and small icons are separate slots, chosen by wParam. The result is the icon the
    // slot held before, or null.
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const
{
    // With bRevert TRUE the system restores the default menu and returns no handle, so pass FALSE
    // to get a menu to change.
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

// ---- Geometry

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
// The result is in screen coordinates, whereas GetClientRect measures from the window's own client
// origin, so its left and top are 0.
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

// A RECT is laid out as two POINTs, top left and bottom right, hence the cast and the count of 2.
// The null target window stands for the screen.
void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// The same mapping in the other direction, from the screen to this window's client area; the
// rectangle is changed in place.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    // Turns edges into sizes: top 20 and bottom 50 give a height of 30.
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
        lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null pWndInsertAfter gives a null handle, which equals HWND_TOP: the window goes to the
    // top of the Z order unless nFlags holds SWP_NOZORDER.
    return ::SetWindowPos(
        m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

int CWnd::GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    // Returns the previous position, not the one just set.
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    // The system needs the size and mask on input, so both are filled in here and the caller's
    // values are overwritten. Only the fields that nMask selects are retrieved.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

// ---- Painting

// A null handle would mean every window (InvalidateRect) or the screen (GetDC) to
// Windows; a CWnd without a window touches nothing.
void CWnd::Invalidate(BOOL bErase) { InvalidateRect(nullptr, bErase); }

// A null lpRect marks the whole client area, which is how Invalidate uses it. Painting comes
// later, with WM_PAINT.
void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) { ::ValidateRect(m_hWnd, lpRect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, HRGN hrgnUpdate, UINT flags)
{
    // The system takes a null handle as the desktop window, so the call is made only when a window
    // exists.
    return m_hWnd && ::RedrawWindow(m_hWnd, lpRectUpdate, hrgnUpdate, flags);
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase)
{
    // Nonzero means there is an area waiting to be painted.
    return ::GetUpdateRect(m_hWnd, lpRect, bErase);
}
// Without a window the result is null, so check it before drawing.
CDC* CWnd::GetDC() { return m_hWnd ? CDC::FromHandle(::GetDC(m_hWnd)) : nullptr; }
// This DC covers the frame as well, so its origin is the window's corner and not the client
// area's.
CDC* CWnd::GetWindowDC() { return m_hWnd ? CDC::FromHandle(::GetWindowDC(m_hWnd)) : nullptr; }
// The DC handle is read from the wrapper, so release it before the next idle point frees that
// wrapper. A null pDC gives 0.
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }
