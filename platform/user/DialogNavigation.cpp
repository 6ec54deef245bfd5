// The dialog keyboard interface: Tab and the arrow keys walk the controls, Enter and Esc
// command the dialog, mnemonics reach labelled controls. A control keeps the keys it asks
// for through WM_GETDLGCODE.
#include "user/internal/DialogManager.h"
#include "user/internal/DialogState.h"
#include "user/internal/Mnemonic.h"
#include "user/winuser.h"

#include <algorithm>
#include <string>
#include <strings.h>

namespace {

DWORD style_of(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)); }

// The style bits, not IsWindowVisible: a dialog walks its controls before it is shown.
bool can_take_focus(HWND control)
{
    DWORD style = style_of(control);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

bool starts_group(const std::vector<HWND>& controls, size_t index)
{
    return index == 0 || (style_of(controls[index]) & WS_GROUP);
}

// Index of `control` in `controls`, or `controls.size()` when it is not there.
size_t index_of(const std::vector<HWND>& controls, HWND control)
{
    size_t i = 0;
    while (i < controls.size() && controls[i] != control)
        ++i;
    return i;
}

bool shift_down() { return GetKeyState(VK_SHIFT) < 0; }

// The checked radio button of the group that `radio` belongs to, or `radio`.
HWND checked_in_group(HWND dialog, HWND radio)
{
    HWND candidate = radio;
    do {
        if ((user::DialogCode(candidate) & DLGC_RADIOBUTTON)
            && SendMessage(candidate, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return candidate;
        candidate = GetNextDlgGroupItem(dialog, candidate, FALSE);
    } while (candidate && candidate != radio);
    return radio;
}

void on_tab(HWND dialog, HWND focus)
{
    HWND next = GetNextDlgTabItem(dialog, user::DialogControlOf(dialog, focus), shift_down());
    if (!next)
        return;
    // Tab into a radio group lands on its checked button.
    if (user::DialogCode(next) & DLGC_RADIOBUTTON)
        next = checked_in_group(dialog, next);
    user::SetDialogFocus(dialog, next);
}

void on_arrow(HWND dialog, HWND focus, WPARAM key)
{
    HWND control = user::DialogControlOf(dialog, focus);
    HWND next = GetNextDlgGroupItem(dialog, control, key == VK_LEFT || key == VK_UP);
    if (!next || next == control)
        return;
    user::SetDialogFocus(dialog, next);
    // A radio button reached by the arrows is chosen, as a click would.
    if (IsWindow(next) && GetFocus() == next && (user::DialogCode(next) & DLGC_RADIOBUTTON))
        SendMessage(next, BM_CLICK, 0, 0);
}

void send_command(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    // Windows only beeps at a key whose button is disabled.
    if (control && !IsWindowEnabled(control))
        return;
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(control));
}

void on_enter(HWND dialog, HWND focus)
{
    HWND control = user::DialogControlOf(dialog, focus);
    if (control && (user::DialogCode(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        send_command(dialog, GetDlgCtrlID(control));
        return;
    }
    LRESULT defId = SendMessage(dialog, DM_GETDEFID, 0, 0);
    if (!IsWindow(dialog))
        return;
    send_command(dialog, HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK);
}

std::string text_of(HWND hwnd)
{
    int length = GetWindowTextLength(hwnd);
    std::string text(size_t(length > 0 ? length : 0) + 1, '\0');
    text.resize(size_t(GetWindowText(hwnd, text.data(), int(text.size()))));
    return text;
}

bool is_button_class(HWND control)
{
    char name[8] = {};
    GetClassName(control, name, sizeof name);
    return strcasecmp(name, "BUTTON") == 0;
}

bool is_label(HWND control, UINT code)
{
    if (!(code & DLGC_STATIC))
        return false;
    // A group box answers DLGC_STATIC too and labels what follows it.
    if (is_button_class(control))
        return true;
    DWORD style = style_of(control);
    DWORD type = style & SS_TYPEMASK;
    bool textual = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE
        || type == SS_LEFTNOWORDWRAP;
    return textual && !(style & SS_NOPREFIX);
}

void activate(HWND dialog, HWND control, UINT code)
{
    if (is_label(control, code)) {
        // A label hands its mnemonic to the next tab stop after it.
        if (HWND next = GetNextDlgTabItem(dialog, control, FALSE))
            user::SetDialogFocus(dialog, next);
        return;
    }
    if (!(code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        user::SetDialogFocus(dialog, control);
    if (IsWindow(control))
        SendMessage(control, BM_CLICK, 0, 0);
}

// Looks for the mnemonic from the control after the focus on, wrapping, as Windows does,
// so repeating a mnemonic that several controls share visits each in turn.
bool on_mnemonic(HWND dialog, HWND focus, char32_t typed)
{
    char32_t wanted = user::MnemonicKey(typed);
    if (!wanted)
        return false;
    auto controls = user::DialogControls(dialog);
    if (controls.empty())
        return false;
    // Without a focused control the search starts at the first one.
    size_t start
        = std::min(index_of(controls, user::DialogControlOf(dialog, focus)), controls.size() - 1);
    for (size_t step = 1; step <= controls.size(); ++step) {
        HWND control = controls[(start + step) % controls.size()];
        if (!(style_of(control) & WS_VISIBLE))
            continue;
        UINT code = user::DialogCode(control);
        bool label = is_label(control, code);
        if (!label && (!(code & DLGC_BUTTON) || (style_of(control) & WS_DISABLED)))
            continue;
        if (user::MnemonicOf(text_of(control)) != wanted)
            continue;
        activate(dialog, control, code);
        return true;
    }
    return false;
}

// Keyboard messages that the dialog takes for itself; false hands them to the control.
bool dialog_key(HWND dialog, const MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR:
        break;
    default:
        return false;
    }
    HWND focus = msg.hwnd;
    UINT code
        = focus == dialog ? 0 : UINT(SendMessage(focus, WM_GETDLGCODE, msg.wParam, LPARAM(&msg)));
    if (!IsWindow(dialog))
        return true;
    if (code & DLGC_WANTMESSAGE)
        return false;
    if (msg.message == WM_SYSCHAR)
        return on_mnemonic(dialog, focus, static_cast<char32_t>(msg.wParam));
    if (msg.message == WM_CHAR)
        return !(code & DLGC_WANTCHARS) && msg.wParam > ' '
            && on_mnemonic(dialog, focus, static_cast<char32_t>(msg.wParam));
    switch (msg.wParam) {
    case VK_TAB:
        if (code & DLGC_WANTTAB)
            return false;
        on_tab(dialog, focus);
        return true;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        if (code & DLGC_WANTARROWS)
            return false;
        on_arrow(dialog, focus, msg.wParam);
        return true;
    case VK_RETURN:
        on_enter(dialog, focus);
        return true;
    case VK_ESCAPE:
        send_command(dialog, IDCANCEL);
        return true;
    default:
        return false;
    }
}

}

BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg)
{
    if (!lpMsg || !IsWindow(hDlg) || !lpMsg->hwnd)
        return FALSE;
    if (lpMsg->hwnd != hDlg && !IsChild(hDlg, lpMsg->hwnd))
        return FALSE;
    // As on Windows, a message for the dialog is translated and dispatched here.
    if (!dialog_key(hDlg, *lpMsg)) {
        TranslateMessage(lpMsg);
        DispatchMessage(lpMsg);
    }
    return TRUE;
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    if (!IsWindow(hDlg))
        return nullptr;
    auto controls = user::DialogControls(hDlg);
    size_t count = controls.size();
    size_t start = index_of(controls, user::DialogControlOf(hDlg, hCtl));
    bool from_control = start < count;
    // Wrapping around; the starting control itself comes last, so a lone tab stop finds itself.
    for (size_t step = 1; step <= count; ++step) {
        size_t i;
        if (from_control)
            i = bPrevious ? (start + count - step) % count : (start + step) % count;
        else
            i = bPrevious ? count - step : step - 1;
        if ((style_of(controls[i]) & WS_TABSTOP) && can_take_focus(controls[i]))
            return controls[i];
    }
    return hCtl;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    if (!IsWindow(hDlg))
        return nullptr;
    auto controls = user::DialogControls(hDlg);
    if (controls.empty())
        return nullptr;
    size_t at = index_of(controls, user::DialogControlOf(hDlg, hCtl));
    if (at == controls.size())
        at = bPrevious ? controls.size() - 1 : 0;
    // The group runs from the nearest WS_GROUP control at or before this one up to the
    // next WS_GROUP control; the first control always starts one.
    size_t first = at;
    while (!starts_group(controls, first))
        --first;
    size_t end = at + 1;
    while (end < controls.size() && !starts_group(controls, end))
        ++end;
    size_t size = end - first;
    for (size_t step = 1; step < size; ++step) {
        size_t offset = bPrevious ? (at - first + size - step) % size : (at - first + step) % size;
        HWND control = controls[first + offset];
        if (can_take_focus(control))
            return control;
    }
    return controls[at];
}
