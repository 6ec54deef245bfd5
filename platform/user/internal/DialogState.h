// The dialog manager's record of one dialog window: its font and base units, the default
// push button, the focus to restore on activation and how a modal run ends.
#pragma once

#include "base/windef.h"

namespace user {

class DialogState {
public:
    // The record of a dialog-class window, made on first use; null for other windows.
    static DialogState* of(HWND);
    static DialogState* find(HWND);
    // Called at WM_NCDESTROY: deletes the font the dialog made for itself.
    static void release(HWND);

    HFONT font = nullptr; // what WM_GETFONT answers
    HFONT owned_font = nullptr; // made from the template, deleted with the dialog
    SIZE base_units {};
    int default_id = 0; // the template's default push button, or DM_SETDEFID's
    HWND saved_focus = nullptr; // the control to refocus when the dialog is activated again
    HWND tracked_focus = nullptr; // the focus the default-button look was last set for
    HWND disabled_owner = nullptr; // the owner a modal run disabled and must re-enable
    bool modal = false; // run by DialogBox: EndDialog gives back the owner and hides it
    bool ended = false;
    INT_PTR result = 0;
};

}
