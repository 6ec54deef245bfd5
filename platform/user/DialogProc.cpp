// The dialog class "#32770" and DefDlgProc: the dialog procedure first, then the
// dialog manager's own handling of what it leaves.
#include "user/internal/DialogManager.h"
#include "user/internal/DialogState.h"
#include "user/winuser.h"

namespace {

// Messages whose answer is the dialog procedure's return value itself, not DWLP_MSGRESULT.
bool answers_directly(UINT message)
{
    switch (message) {
    case WM_INITDIALOG:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_QUERYDRAGICON:
        return true;
    default:
        return false;
    }
}

// The brush is asked for by a message to the dialog itself, so its dialog procedure can choose the
// colour before the default is used.
LRESULT erase_background(HWND dialog, HDC hdc)
{
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessage(dialog, WM_CTLCOLORDLG, WPARAM(hdc), LPARAM(dialog)));
    if (!IsWindow(dialog))
        return TRUE;
    if (!brush)
        brush = GetSysColorBrush(COLOR_3DFACE);
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(hdc, &client, brush);
    return TRUE;
}

// The focus goes back where it was when the dialog lost the activation; a focus already
// inside the dialog stays.
void restore_focus(HWND dialog, user::DialogState& state)
{
    if (user::DialogControlOf(dialog, GetFocus())) {
        user::SyncDefaultButton(dialog);
        return;
    }
    HWND target = state.saved_focus;
    // A saved control that has left the dialog or been disabled gives way to the first tab stop.
    if (!user::DialogControlOf(dialog, target) || !IsWindowEnabled(target))
        target = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (target)
        SetFocus(target);
    user::SyncDefaultButton(dialog);
}

void on_activate(HWND dialog, WPARAM wParam)
{
    auto* state = user::DialogState::of(dialog);
    if (!state)
        return;
    if (LOWORD(wParam) == WA_INACTIVE) {
        // A focus outside the dialog leaves the earlier saved control in place.
        if (user::DialogControlOf(dialog, GetFocus()))
            state->saved_focus = GetFocus();
        return;
    }
    restore_focus(dialog, *state);
}

void on_close(HWND dialog)
{
    // As on Windows, closing is Cancel, unless a Cancel button exists and is disabled.
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel))
        return;
    // Posted, not sent, so WM_CLOSE has returned before the dialog procedure handles the command
    // and perhaps ends the dialog.
    PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(cancel));
}

LRESULT set_default_id(HWND dialog, WPARAM id)
{
    auto* state = user::DialogState::of(dialog);
    if (!state)
        return FALSE;
    state->default_id = int(LOWORD(id));
    // SyncDefaultButton returns early while the focused control is the tracked one. Forgetting it
    // makes the new default show although the focus has not moved.
    state->tracked_focus = nullptr;
    user::SyncDefaultButton(dialog);
    return TRUE;
}

LRESULT default_id(HWND dialog)
{
    auto* state = user::DialogState::of(dialog);
    // An id of 0 means no default button; the Enter key then falls back to IDOK.
    if (!state || !state->default_id)
        return 0;
    return MAKELRESULT(state->default_id, DC_HASDEFID);
}

void next_control(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    // A nonzero low word in lParam makes wParam the control's handle. Otherwise wParam is a
    // direction: zero for the next tab stop, nonzero for the previous one.
    HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                 : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
    // Only a direct control of the dialog is its own DialogControlOf, so a window nested inside a
    // control is refused. A null target passes the test, but SetDialogFocus ignores it.
    if (user::DialogControlOf(dialog, target) == target)
        user::SetDialogFocus(dialog, target);
}

LRESULT dialog_default(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return erase_background(dialog, reinterpret_cast<HDC>(wParam));
    case WM_ACTIVATE:
        on_activate(dialog, wParam);
        return 0;
    case WM_SETFOCUS:
        if (auto* state = user::DialogState::of(dialog))
            restore_focus(dialog, *state);
        return 0;
    case WM_CLOSE:
        on_close(dialog);
        return 0;
    case WM_SETFONT:
        if (auto* state = user::DialogState::of(dialog))
            state->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT: {
        auto* state = user::DialogState::of(dialog);
        return state ? LRESULT(state->font) : 0;
    }
    case DM_GETDEFID:
        return default_id(dialog);
    case DM_SETDEFID:
        return set_default_id(dialog, wParam);
    case WM_NEXTDLGCTL:
        next_control(dialog, wParam, lParam);
        return 0;
    case WM_NCDESTROY:
        user::DialogState::release(dialog);
        break;
    }
    return DefWindowProc(dialog, message, wParam, lParam);
}

}

void RegisterDialogClass()
{
    WNDCLASS existing {};
    // CreateDialogIndirectParam calls this for each dialog, so a class already registered is left
    // as it is.
    if (GetClassInfo(nullptr, WC_DIALOG, &existing))
        return;
    WNDCLASS wc {};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProc;
    // Makes room for the DWLP_ slots, which hold the dialog procedure and its message result.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = WC_DIALOG;
    RegisterClass(&wc);
}

LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    if (!IsWindow(hDlg))
        return 0;
    if (auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(hDlg, DWLP_DLGPROC))) {
        // Cleared so that an earlier message's result is not returned for this one. A message sent
        // to the same dialog from inside the procedure clears it again, so the procedure should
        // set its result last.
        SetWindowLongPtr(hDlg, DWLP_MSGRESULT, 0);
        INT_PTR handled = proc(hDlg, Msg, wParam, lParam);
        // The window's slots went with the window, so only a direct answer can still be returned.
        if (!IsWindow(hDlg))
            return answers_directly(Msg) ? handled : 0;
        // WM_INITDIALOG returns even zero, which tells CreateDialogIndirectParam to leave the
        // focus alone. For the other direct answers zero means unhandled: a WM_CTLCOLORDLG without
        // a brush goes on to the default handling.
        if (Msg == WM_INITDIALOG || (handled && answers_directly(Msg)))
            return handled;
        if (handled)
            return GetWindowLongPtr(hDlg, DWLP_MSGRESULT);
    }
    return dialog_default(hDlg, Msg, wParam, lParam);
}
