// Making a dialog from its template: the window, sized from dialog units and placed
// relative to its owner, then the controls in template order, then WM_INITDIALOG.
#include "user/Host.h"
#include "user/Resources.h"
#include "user/internal/DialogManager.h"
#include "user/internal/DialogState.h"
#include "user/internal/DialogUnits.h"
#include "user/winuser.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

struct Placement {
    int x, y, cx, cy;
};

// Keeps a popup on the screen, as Windows keeps dialogs inside the work area. Before the
// first window there is no screen yet; it will start at (0, 0).
void keep_on_screen(Placement& frame)
{
    SIZE screen = user::ScreenSize();
    if (screen.cx > 0 && screen.cy > 0) {
        frame.x = std::min(frame.x, int(screen.cx) - frame.cx);
        frame.y = std::min(frame.y, int(screen.cy) - frame.cy);
    }
    frame.x = std::max(frame.x, 0);
    frame.y = std::max(frame.y, 0);
}

// The template's x, y place the client area's corner, relative to the owner's client
// area (the parent's for a child dialog, the screen without an owner); cx, cy give the
// client size, and the frame grows around it.
Placement place_dialog(
    const user::DialogTemplate& dialog, DWORD style, DWORD exStyle, SIZE units, HWND owner)
{
    RECT frame { 0, 0, user::DialogUnitsToPixelsX(dialog.cx, units),
        user::DialogUnitsToPixelsY(dialog.cy, units) };
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    POINT origin { user::DialogUnitsToPixelsX(dialog.x, units),
        user::DialogUnitsToPixelsY(dialog.y, units) };
    Placement placed { origin.x + frame.left, origin.y + frame.top, frame.right - frame.left,
        frame.bottom - frame.top };
    if (style & WS_CHILD)
        return placed;
    if (owner && !(style & DS_ABSALIGN)) {
        POINT corner { 0, 0 };
        ClientToScreen(owner, &corner);
        placed.x += corner.x;
        placed.y += corner.y;
    }
    if (style & DS_CENTER) {
        SIZE screen = user::ScreenSize();
        placed.x = (screen.cx - placed.cx) / 2;
        placed.y = (screen.cy - placed.cy) / 2;
    }
    keep_on_screen(placed);
    return placed;
}

// A control that names a resource by number gets the name "#n", the form in which
// resource functions take a number as text (an SS_ICON static's icon).
std::string item_text(const user::DialogItemTemplate& item)
{
    if (item.textOrdinal) {
        std::string name = "#";
        name += std::to_string(item.textOrdinal);
        return name;
    }
    return item.text ? item.text : "";
}

bool create_controls(HWND dialog, HINSTANCE instance, const user::DialogTemplate& dialogTemplate,
    SIZE units, HFONT font)
{
    for (const auto& item : dialogTemplate.items) {
        std::string text = item_text(item);
        DWORD style = item.style | WS_CHILD;
        DWORD exStyle = item.exStyle | WS_EX_NOPARENTNOTIFY;
        // The 3-D look of every dialog since Windows 95: a bordered control gets the
        // sunken client edge in place of its flat black border.
        if (style & WS_BORDER) {
            style &= ~WS_BORDER;
            exStyle |= WS_EX_CLIENTEDGE;
        }
        HWND control = CreateWindowEx(exStyle, item.className, text.c_str(), style,
            user::DialogUnitsToPixelsX(item.x, units), user::DialogUnitsToPixelsY(item.y, units),
            user::DialogUnitsToPixelsX(item.cx, units), user::DialogUnitsToPixelsY(item.cy, units),
            dialog, reinterpret_cast<HMENU>(INT_PTR(item.id)), instance, nullptr);
        if (!IsWindow(dialog))
            return false;
        if (!control) {
            // Windows gives up on the dialog unless it says DS_NOFAILCREATE.
            if (dialogTemplate.style & DS_NOFAILCREATE)
                continue;
            return false;
        }
        if (font)
            SendMessage(control, WM_SETFONT, WPARAM(font), FALSE);
        if (!IsWindow(dialog))
            return false;
    }
    return true;
}

// The template's default push button is the first control that says it is one.
int template_default_id(HWND dialog)
{
    for (HWND control : user::DialogControls(dialog)) {
        if (user::DialogCode(control) & DLGC_DEFPUSHBUTTON)
            return GetDlgCtrlID(control);
    }
    return 0;
}

void give_initial_focus(HWND dialog, HWND first)
{
    if (!user::DialogControlOf(dialog, first))
        first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    if (first)
        user::SetDialogFocus(dialog, first);
}

}

HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
    DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    if (!lpTemplate || (hWndParent && !IsWindow(hWndParent)))
        return nullptr;
    RegisterDialogClass();
    const user::DialogTemplate& dialogTemplate = *lpTemplate;
    DWORD style = dialogTemplate.style;
    DWORD exStyle = dialogTemplate.exStyle;
    if (style & DS_MODALFRAME)
        exStyle |= WS_EX_DLGMODALFRAME;
    // A popup is owned by the top-level window of whatever it was given.
    HWND owner = hWndParent;
    if (owner && !(style & WS_CHILD))
        owner = GetAncestor(owner, GA_ROOT);

    HFONT font = user::CreateTemplateFont(dialogTemplate);
    SIZE units = user::FontBaseUnits(font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    Placement frame = place_dialog(dialogTemplate, style, exStyle, units, owner);
    const char* windowClass = dialogTemplate.windowClass ? dialogTemplate.windowClass : WC_DIALOG;
    HWND dialog = CreateWindowEx(exStyle, windowClass,
        dialogTemplate.caption ? dialogTemplate.caption : "", style & ~WS_VISIBLE, frame.x, frame.y,
        frame.cx, frame.cy, owner, nullptr, hInstance, nullptr);
    auto* state = user::DialogState::of(dialog);
    if (!state) {
        if (font)
            DeleteObject(font);
        return nullptr;
    }
    state->owned_font = font;
    state->base_units = units;
    if (font)
        state->font = font;
    SetWindowLongPtr(dialog, DWLP_DLGPROC, LONG_PTR(lpDialogFunc));

    if (font)
        SendMessage(dialog, WM_SETFONT, WPARAM(font), FALSE);
    if (!IsWindow(dialog) || !create_controls(dialog, hInstance, dialogTemplate, units, font)) {
        if (IsWindow(dialog))
            DestroyWindow(dialog);
        return nullptr;
    }
    state->default_id = template_default_id(dialog);

    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT setFocus = SendMessage(dialog, WM_INITDIALOG, WPARAM(first), dwInitParam);
    if (!IsWindow(dialog))
        return nullptr;
    if (setFocus)
        give_initial_focus(dialog, first);
    if (user::DialogControlOf(dialog, GetFocus()))
        state->saved_focus = GetFocus();
    if ((style & WS_VISIBLE) && !state->ended)
        ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
    DLGPROC lpDialogFunc, LPARAM dwInitParam)
{
    return CreateDialogIndirectParam(hInstance,
        user::FindNamedDialogTemplate(hInstance, lpTemplateName), hWndParent, lpDialogFunc,
        dwInitParam);
}

namespace user {

// Templates are numbered: MAKEINTRESOURCE(n), or "#n" as resource names may be written.
const DialogTemplate* FindNamedDialogTemplate(HINSTANCE instance, LPCSTR name)
{
    if (IS_INTRESOURCE(name))
        return FindDialogTemplate(instance, int(reinterpret_cast<ULONG_PTR>(name)));
    if (name[0] != '#')
        return nullptr;
    char* end = nullptr;
    long number = std::strtol(name + 1, &end, 10);
    if (*end || number < 0 || number > 0xFFFF)
        return nullptr;
    return FindDialogTemplate(instance, int(number));
}

}
