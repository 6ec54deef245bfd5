// Dialog data exchange. UpdateData runs DoDataExchange; a field that fails throws a
// CUserException after telling the user, which UpdateData catches to answer FALSE.
#include "afx/DataExchange.h"

#include "afx/AfxState.h"
#include "afx/Exception.h"
#include "afx/WinApp.h"
#include "afx/afxres.h"

#include <cstdint>
#include <cstdio>

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    if (!m_hWnd)
        return FALSE;
    CDataExchange dx(this, bSaveAndValidate);
    // The controls' notifications while their contents are set (EN_CHANGE ...) are the
    // exchange's own doing, not the user's: hold them back, as the class library does.
    afx::State& st = afx::state();
    HWND outer = st.lockout_notify_window;
    st.lockout_notify_window = m_hWnd;
    BOOL ok = TRUE;
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        ok = FALSE;
    } catch (...) {
        st.lockout_notify_window = outer;
        throw;
    }
    st.lockout_notify_window = outer;
    return ok;
}

void CWnd::DoDataExchange(CDataExchange*) { }

// ---- CDataExchange

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate)
    , m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWndCtrl = ::GetDlgItem(m_pDlgWnd ? m_pDlgWnd->m_hWnd : nullptr, nIDC);
    m_hWndLastControl = hWndCtrl;
    m_bEditLastControl = FALSE;
    if (!hWndCtrl)
        AfxThrowUserException();
    return hWndCtrl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWndCtrl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWndCtrl;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl && ::IsWindow(m_hWndLastControl)) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

// ---- Helpers

namespace {

CString window_text(HWND hWnd)
{
    CString text;
    int length = ::GetWindowTextLength(hWnd);
    int copied = ::GetWindowText(hWnd, text.GetBuffer(length), length + 1);
    text.ReleaseBuffer(copied);
    return text;
}

// Sets the text only when it differs, so an unchanged field neither flickers nor loses
// its selection.
void set_window_text(HWND hWnd, LPCTSTR text)
{
    if (window_text(hWnd) != text)
        ::SetWindowText(hWnd, text);
}

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal number with optional spaces around it and, if allowed, a minus sign; false
// for anything else or for a magnitude above `limit`.
bool parse_decimal(const char* text, bool allow_minus, uint64_t limit, bool& negative, uint64_t& magnitude)
{
    const char* p = text;
    while (is_space(*p))
        ++p;
    negative = false;
    if (*p == '+') {
        ++p;
    } else if (*p == '-' && allow_minus) {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9')
        return false;
    magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(*p - '0');
        if (magnitude > limit)
            return false;
    }
    while (is_space(*p))
        ++p;
    return *p == '\0';
}

[[noreturn]] void report_bad_field(CDataExchange* pDX, UINT nIDPrompt, LPCTSTR fallback)
{
    CString prompt;
    if (!prompt.LoadString(nIDPrompt))
        prompt = fallback;
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

}

// ---- The exchange kinds

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.m_hWnd)
        return;
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    // A control already attached to another object cannot be taken over.
    if (!rControl.SubclassWindow(hWndCtrl))
        AfxThrowUserException();
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format("%u", value);
        set_window_text(hWndCtrl, text);
        return;
    }
    bool negative = false;
    uint64_t magnitude = 0;
    if (!parse_decimal(window_text(hWndCtrl), false, UINT32_MAX, negative, magnitude))
        report_bad_field(pDX, AFX_IDP_PARSE_UINT, "Please enter a positive integer.");
    value = static_cast<UINT>(magnitude);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString text;
        text.Format("%d", value);
        set_window_text(hWndCtrl, text);
        return;
    }
    bool negative = false;
    uint64_t magnitude = 0;
    uint64_t limit = uint64_t(INT32_MAX) + 1;
    if (!parse_decimal(window_text(hWndCtrl), true, limit, negative, magnitude)
        || (!negative && magnitude == limit))
        report_bad_field(pDX, AFX_IDP_PARSE_INT, "Please enter an integer.");
    value = static_cast<int>(negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude));
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = window_text(hWndCtrl);
    else
        set_window_text(hWndCtrl, value);
}

void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int position = 0;
    // The group runs from the first button up to, not including, the next WS_GROUP control.
    for (HWND hWnd = hWndCtrl; hWnd;) {
        if (::SendMessage(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (!pDX->m_bSaveAndValidate)
                ::SendMessage(hWnd, BM_SETCHECK, position == value ? BST_CHECKED : BST_UNCHECKED, 0);
            else if (value == -1 && ::SendMessage(hWnd, BM_GETCHECK, 0, 0) != BST_UNCHECKED)
                value = position;
            ++position;
        }
        hWnd = ::GetWindow(hWnd, GW_HWNDNEXT);
        if (hWnd && (::GetWindowLong(hWnd, GWL_STYLE) & WS_GROUP))
            break;
    }
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = static_cast<int>(::SendMessage(hWndCtrl, BM_GETCHECK, 0, 0));
        return;
    }
    // As the class library does, a value that is no check state loads as unchecked.
    if (value < BST_UNCHECKED || value > BST_INDETERMINATE)
        value = BST_UNCHECKED;
    ::SendMessage(hWndCtrl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWndCtrl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessage(hWndCtrl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(hWndCtrl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
