// Dialog data exchange: CDataExchange carries the direction and the control being
// exchanged; the DDX_ functions move one member to or from one control. A field that
// fails shows the platform's message, gets the focus (an edit with its text selected) and
// stops the exchange, so later members keep their values and UpdateData returns FALSE.
#pragma once

#include "afx/Wnd.h"
#include "base/CString.h"

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate; // TRUE: controls to members
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;

    // The control with that id, remembered for Fail. A missing control stops the
    // exchange (Fail without a message), where the class library would assert.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus back into the last prepared control and stops the exchange.
    [[noreturn]] void Fail();
};

// Attaches rControl to the control (SubclassWindow) on the first exchange, either direction.
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// Unsigned decimal 0..4294967295, spaces around allowed.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
// Signed decimal in the int range, spaces around allowed.
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// nIDC is the first radio button of a group that runs to the next WS_GROUP control;
// value is the position of the checked one, -1 when none is.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// 0 unchecked, 1 checked, 2 indeterminate.
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// A combo box's selected position, CB_ERR for none.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
