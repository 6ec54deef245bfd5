#include "afx/AfxState.h"

#include "afx/Dc.h"
#include "afx/WinApp.h"
#include "afx/Wnd.h"

namespace afx {

BOOL pre_translate(MSG* msg)
{
    for (HWND hWnd = msg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(hWnd); wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        if (!(::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

void idle()
{
    AfxDeleteTempMaps();
}

}

void AFXAPI AfxDeleteTempMaps()
{
    afx::State& st = afx::state();
    afx::delete_temporary_windows(st.modal_depth);
    afx::delete_temporary_menus(st.modal_depth);
    // DCs and GDI objects have one map without depths: free it only where no outer loop
    // has a handler waiting that may hold one of its wrappers.
    if (st.running_loops <= 1)
        CDC::DeleteTempMap();
}
