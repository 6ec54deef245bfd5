// Modal dialogs: the owner is disabled, a nested message loop runs the dialog until
// EndDialog, and the owner gets the activation back before the dialog goes.
#include "user/ModalLoop.h"
#include "user/Resources.h"
#include "user/internal/DialogManager.h"
#include "user/internal/DialogState.h"
#include "user/winuser.h"

namespace {

HWND modal_owner(HWND parent) { return parent ? GetAncestor(parent, GA_ROOT) : nullptr; }

void give_back_owner(user::DialogState& state)
{
    HWND owner = state.disabled_owner;
    state.disabled_owner = nullptr;
    if (owner && IsWindow(owner))
        EnableWindow(owner, TRUE);
}

// Runs until EndDialog, until the dialog is destroyed, or until the queue ends.
void run_modal_loop(HWND dialog)
{
    user::RunModalLoop({
        .running = [dialog] { return IsWindow(dialog) && !user::DialogState::find(dialog)->ended; },
        .take = [dialog](MSG& msg) { return IsDialogMessage(dialog, &msg) != FALSE; },
    });
}

}

INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
    DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    if (hWndParent && !IsWindow(hWndParent))
        return 0;
    HWND owner = modal_owner(hWndParent);
    HWND dialog
        = CreateDialogIndirectParam(hInstance, hDialogTemplate, owner, lpDialogFunc, dwInitParam);
    auto* state = user::DialogState::find(dialog);
    if (!state)
        return -1;
    state->modal = true;
    if (!state->ended) {
        if (owner && IsWindowEnabled(owner)) {
            EnableWindow(owner, FALSE);
            state->disabled_owner = owner;
        }
        if (!IsWindowVisible(dialog))
            ShowWindow(dialog, SW_SHOWNORMAL);
        run_modal_loop(dialog);
    }
    // EndDialog may not have been called (the queue ended, or WM_QUIT): give back the
    // owner here as well.
    INT_PTR result = 0;
    if ((state = user::DialogState::find(dialog))) {
        result = state->result;
        give_back_owner(*state);
    }
    if (IsWindow(dialog)) {
        bool wasActive = GetActiveWindow() == dialog;
        if (wasActive && owner && IsWindow(owner))
            SetActiveWindow(owner);
        DestroyWindow(dialog);
    }
    return result;
}

INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
    DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    const auto* dialogTemplate = user::FindNamedDialogTemplate(hInstance, lpTemplateName);
    if (!dialogTemplate)
        return -1;
    return DialogBoxIndirectParam(hInstance, dialogTemplate, hWndParent, lpDialogFunc, dwInitParam);
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult)
{
    auto* state = user::DialogState::find(hDlg);
    if (!state || !IsWindow(hDlg))
        return FALSE;
    // A second call only changes the result; the run ends once either way.
    state->ended = true;
    state->result = nResult;
    if (!state->modal)
        return TRUE;
    // As on Windows, the owner is enabled and activated before the dialog disappears, so
    // the activation does not pass to some other window on the way.
    HWND owner = state->disabled_owner;
    give_back_owner(*state);
    if (owner && GetActiveWindow() == hDlg)
        SetActiveWindow(owner);
    ShowWindow(hDlg, SW_HIDE);
    return TRUE;
}
