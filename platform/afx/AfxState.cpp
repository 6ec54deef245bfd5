/*
 * Runs the per-message filter walk and the idle-time cleanup of temporary wrappers.
 */
#include "afx/internal/AfxState.h"

#include "afx/WinApp.h"
#include "afx/Wnd.h"
#include "afx/internal/HandleMaps.h"

namespace afx {

BOOL pre_translate(MSG* msg)
{
    for (HWND hWnd = msg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(hWnd); wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        // Stop at a non-child window: for a popup, GetParent returns the owner, not a parent.
        if (!(::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

void idle() { AfxDeleteTempMaps(); }

}

void AFXAPI AfxDeleteTempMaps() { afx::delete_temporaries(afx::state().modal_depth); }
