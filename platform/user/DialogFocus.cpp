// Focus inside a dialog and the default push button that follows it.
#include "user/internal/DialogManager.h"

#include "user/internal/DialogState.h"
#include "user/winuser.h"

namespace user {

// Walks the sibling chain, so only direct children are listed, in the order that tab and group
// navigation follow. The list is a snapshot: a message sent while going through it can destroy a
// window still in it.
std::vector<HWND> DialogControls(HWND dialog)
{
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    return controls;
}

// Climbs to the direct child of the dialog that holds hwnd, so the edit inside a combo box yields
// the combo box.
HWND DialogControlOf(HWND dialog, HWND hwnd)
{
    if (!dialog || !hwnd || hwnd == dialog)
        return nullptr;
    while (hwnd) {
        HWND parent = GetParent(hwnd);
        // For a popup GetParent gives the owner, so a popup owned by the dialog gets here too; the
        // WS_CHILD test turns it away.
        if (parent == dialog)
            return (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) ? hwnd : nullptr;
        if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
            return nullptr;
        hwnd = parent;
    }
    return nullptr;
}

UINT DialogCode(HWND control)
{
    return control ? UINT(SendMessage(control, WM_GETDLGCODE, 0, 0)) : 0;
}

void SetDialogFocus(HWND dialog, HWND control)
{
    if (!IsWindow(control))
        return;
    if (DialogCode(control) & DLGC_HASSETSEL)
        SendMessage(control, EM_SETSEL, 0, -1);
    // The messages above run the control's own code, which may have destroyed it.
    if (!IsWindow(control))
        return;
    SetFocus(control);
    // Looked up after SetFocus, whose messages can run code that destroys the dialog.
    if (auto* state = DialogState::find(dialog))
        state->saved_focus = control;
}

namespace {

constexpr UINT push_button_codes = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

void restyle(HWND button, bool as_default)
{
    UINT code = DialogCode(button);
    // BM_SETSTYLE would turn a radio button or check box into a push button, so only push buttons
    // whose look has to change get it.
    if (!(code & push_button_codes) || bool(code & DLGC_DEFPUSHBUTTON) == as_default)
        return;
    SendMessage(button, BM_SETSTYLE, as_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

}

void SyncDefaultButton(HWND dialog)
{
    auto* state = DialogState::find(dialog);
    if (!state)
        return;
    HWND focus = GetFocus();
    HWND control = DialogControlOf(dialog, focus);
    if (!control || control == state->tracked_focus)
        return;
    state->tracked_focus = control;
    // As on Windows, the focused push button takes the default look, so Enter presses it;
    // any other control gives the look back to the dialog's own default button.
    HWND wanted = control;
    if (!(DialogCode(control) & push_button_codes))
        wanted = state->default_id ? GetDlgItem(dialog, state->default_id) : nullptr;
    for (HWND child : DialogControls(dialog)) {
        if (child != wanted)
            restyle(child, false);
    }
    if (wanted)
        restyle(wanted, true);
}

// The nearest ancestor with dialog state is synced; a window without WS_CHILD ends the climb.
void DialogFocusMoved(HWND focus)
{
    for (HWND hwnd = focus; hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD);) {
        hwnd = GetParent(hwnd);
        if (DialogState::find(hwnd)) {
            SyncDefaultButton(hwnd);
            return;
        }
    }
}

}
