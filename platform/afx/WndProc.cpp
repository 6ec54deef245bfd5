// How a message reaches a CWnd: AfxWndProc finds the object, WindowProc tries the message
// maps (commands and notifications first offered back to the child that sent them) and
// hands the rest to DefWindowProc, which is the window's original procedure.
//
// [Sections] the window procedure; dispatch; commands and notifications; reflection;
// CWnd's own message map and default handlers.
#include "afx/Exception.h"
#include "afx/WinApp.h"
#include "afx/Wnd.h"
#include "afx/internal/AfxState.h"
#include "afx/internal/HandleMaps.h"

#include <new>

// ---- The window procedure

namespace {

// The window's last message: give back its original procedure and detach the object.
// Done here rather than in a handler, so a map entry for WM_NCDESTROY that does not chain
// to the base cannot leave a dangling entry in the handle map.
CWnd* window_destroyed(HWND hWnd)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
    if (!wnd)
        return nullptr;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == wnd) {
        app->m_pMainWnd = nullptr;
        // The main window closing ends the application's message loop.
        if (afx::state().app_running)
            ::PostQuitMessage(0);
    }
    wnd->UnsubclassWindow();
    return wnd;
}

// As the class library does, an exception leaving a handler is reported, not passed
// through the window system. A paint that failed is validated so it does not repeat.
LRESULT handler_failed(HWND hWnd, UINT message, bool out_of_memory)
{
    if (out_of_memory)
        AfxMessageBox("Out of memory.", MB_ICONEXCLAMATION);
    if (message == WM_PAINT)
        ::ValidateRect(hWnd, nullptr);
    return message == WM_CREATE ? -1 : 0;
}

}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The map inline: every message of every window comes this way.
    CWnd* wnd = afx::window_map().permanent(hWnd);
    if (!wnd) {
        // The first message of a window CWnd::CreateEx is making with the class library's
        // own class: attach it now, so the object sees WM_NCCREATE and WM_CREATE.
        afx::State& st = afx::state();
        if (!st.window_being_created || !st.window_being_created->Attach(hWnd))
            return ::DefWindowProc(hWnd, nMsg, wParam, lParam);
        wnd = st.window_being_created;
        st.window_being_created = nullptr;
    }
    LRESULT result = 0;
    {
        afx::CurrentMessageScope scope(hWnd, nMsg, wParam, lParam);
        try {
            result = wnd->WindowProc(nMsg, wParam, lParam);
        } catch (CException* e) {
            bool out_of_memory = dynamic_cast<CMemoryException*>(e) != nullptr;
            e->Delete();
            result = handler_failed(hWnd, nMsg, out_of_memory);
        } catch (const std::bad_alloc&) {
            result = handler_failed(hWnd, nMsg, true);
        }
    }
    if (nMsg == WM_NCDESTROY) {
        if (CWnd* destroyed = window_destroyed(hWnd))
            destroyed->PostNcDestroy();
    }
    return result;
}

// ---- Dispatch

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Most messages are neither commands nor notifications, and most find no entry: that path
// holds nothing across a call, the rest goes out of line.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND || message == WM_NOTIFY)
        return on_command_or_notify(message, wParam, lParam, pResult);
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (!entry)
        return FALSE;
    LRESULT result = entry->pfnCall(this, wParam, lParam);
    if (pResult)
        *pResult = result;
    return TRUE;
}

BOOL CWnd::on_command_or_notify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    BOOL handled = FALSE;
    if (message == WM_COMMAND) {
        handled = OnCommand(wParam, lParam);
        result = handled;
    } else {
        handled = lParam && OnNotify(wParam, lParam, &result);
    }
    if (handled && pResult)
        *pResult = result;
    return handled;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return m_pfnSuper(m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& current = *afx::state().current_message;
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

const MSG* PASCAL CWnd::GetCurrentMessage() { return afx::state().current_message; }

BOOL CWnd::PreTranslateMessage(MSG* pMsg)
{
    (void)pMsg;
    return FALSE;
}

// ---- Commands and notifications

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    auto hWndCtrl = reinterpret_cast<HWND>(lParam);
    if (!hWndCtrl) {
        // Menus send code 0 and accelerators 1; both are commands.
        if (nCode != 0 && nCode != 1)
            return FALSE;
        nCode = CN_COMMAND;
    } else {
        // While UpdateData runs, the controls' own notifications are not for the program.
        if (afx::state().lockout_notify_window == m_hWnd)
            return TRUE;
        if (reflect_to_child(hWndCtrl, WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (afx::state().lockout_notify_window == m_hWnd)
        return TRUE;
    if (reflect_to_child(header->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    const AFX_MSGMAP_ENTRY* entry
        = FindMessageEntry(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
    if (!entry)
        return FALSE;
    *pResult = entry->pfnCall(this, wParam, lParam);
    return TRUE;
}

// ---- Reflection

BOOL CWnd::reflect_to_child(HWND child, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    CWnd* wnd = CWnd::FromHandlePermanent(child);
    return wnd && wnd->OnChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    UINT code = 0;
    if (message == WM_COMMAND)
        code = HIWORD(wParam);
    else if (message == WM_NOTIFY && lParam)
        code = reinterpret_cast<NMHDR*>(lParam)->code;
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_REFLECT_BASE + message, code, 0);
    if (!entry)
        return FALSE;
    LRESULT result = entry->pfnCall(this, wParam, lParam);
    if (pResult)
        *pResult = result;
    return TRUE;
}

void CWnd::PreSubclassWindow() { }

void CWnd::PostNcDestroy() { }

// ---- CWnd's own message map and default handlers

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (lpDrawItemStruct && lpDrawItemStruct->CtlType != ODT_MENU) {
        // Early list views left hwndItem empty; the id names the control as well.
        HWND child = lpDrawItemStruct->hwndItem ? lpDrawItemStruct->hwndItem
                                                : ::GetDlgItem(m_hWnd, nIDCtl);
        if (reflect_to_child(child, WM_DRAWITEM, static_cast<WPARAM>(nIDCtl),
                reinterpret_cast<LPARAM>(lpDrawItemStruct), nullptr))
            return;
    }
    Default();
}

void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (lpMeasureItemStruct && lpMeasureItemStruct->CtlType != ODT_MENU) {
        HWND child = ::GetDlgItem(m_hWnd, nIDCtl);
        if (reflect_to_child(child, WM_MEASUREITEM, static_cast<WPARAM>(nIDCtl),
                reinterpret_cast<LPARAM>(lpMeasureItemStruct), nullptr))
            return;
    }
    Default();
}
