// What the dialog manager's parts share: the keyboard focus as a dialog moves it and the
// default push button that follows it.
#pragma once

#include "base/windef.h"

#include <vector>

namespace user {

struct DialogTemplate;

const DialogTemplate* FindNamedDialogTemplate(HINSTANCE, LPCSTR name);

// The dialog's controls (its direct children) in tab order.
std::vector<HWND> DialogControls(HWND dialog);
// The direct child of `dialog` that holds `hwnd`, or null.
HWND DialogControlOf(HWND dialog, HWND hwnd);
UINT DialogCode(HWND control);

// Focuses a control as Tab and WM_NEXTDLGCTL do: an edit-like control gets all its
// text selected, and the default push button is brought up to date.
void SetDialogFocus(HWND dialog, HWND control);
// A focused push button looks like the default; elsewhere the dialog's own default does.
void SyncDefaultButton(HWND dialog);
// Called whenever the focus has moved: the dialog holding the new focus brings its default
// look up to date, so that it follows a click or the program's SetFocus as it follows Tab.
void DialogFocusMoved(HWND focus);

}
