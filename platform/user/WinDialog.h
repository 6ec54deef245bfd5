// Dialog boxes with Win32 signatures: creation from templates, modal runs, the dialog
// keyboard interface, dialog units, the item helpers and the message box.
#pragma once

#include "base/windef.h"
#include "user/WinMessages.h"

namespace user {
struct DialogTemplate;
}

// A template is the window system's C++ data (user/Resources.h), not packed bytes.
typedef const user::DialogTemplate* LPCDLGTEMPLATE;

#define WC_DIALOG "#32770"

// Registers WC_DIALOG; the creation functions below call it themselves, so only code that
// makes a dialog-class window with CreateWindowEx needs it. Registering twice is harmless.
void RegisterDialogClass();

HWND CreateDialogIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE lpTemplate, HWND hWndParent,
    DLGPROC lpDialogFunc, LPARAM dwInitParam);
HWND CreateDialogParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
    DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBoxIndirectParam(HINSTANCE hInstance, LPCDLGTEMPLATE hDialogTemplate, HWND hWndParent,
    DLGPROC lpDialogFunc, LPARAM dwInitParam);
INT_PTR DialogBoxParam(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
    DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define CreateDialog(hInstance, name, parent, proc)                                                \
    CreateDialogParam(hInstance, name, parent, proc, 0)
#define CreateDialogIndirect(hInstance, tmpl, parent, proc)                                        \
    CreateDialogIndirectParam(hInstance, tmpl, parent, proc, 0)
#define DialogBox(hInstance, name, parent, proc) DialogBoxParam(hInstance, name, parent, proc, 0)
#define DialogBoxIndirect(hInstance, tmpl, parent, proc)                                           \
    DialogBoxIndirectParam(hInstance, tmpl, parent, proc, 0)

BOOL EndDialog(HWND hDlg, INT_PTR nResult);
BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);
LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);

LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
LONG GetDialogBaseUnits();

// Defined with the standard controls (controls/MessageBox.cpp).
int MessageBox(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
