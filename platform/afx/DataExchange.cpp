// Dialog data exchange. UpdateData runs DoDataExchange; a field that fails throws a
// CUserException after telling the user, which UpdateData catches to answer FALSE.
#include "afx/DataExchange.h"

#include "afx/Exception.h"
#include "afx/WinApp.h"
#include "afx/afxres.h"
#include "afx/internal/AfxState.h"

#include <cstdint>
#include <limits>
#include <string>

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

// A decimal number in [minimum, maximum] with optional spaces around it; a minus sign
// only where negative numbers are allowed.
bool parse_integer(const char* text, int64_t minimum, int64_t maximum, int64_t& value)
{
    const char* p = text;
    while (is_space(*p))
        ++p;
    bool negative = false;
    if (*p == '+') {
        ++p;
    } else if (*p == '-' && minimum < 0) {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9')
        return false;
    uint64_t limit = negative ? static_cast<uint64_t>(-minimum) : static_cast<uint64_t>(maximum);
    uint64_t magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(*p - '0');
        if (magnitude > limit)
            return false;
    }
    while (is_space(*p))
        ++p;
    value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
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

template <typename Integer>
void exchange_integer(CDataExchange* pDX, int nIDC, Integer& value, UINT nIDPrompt, LPCTSTR prompt)
{
    HWND hWndCtrl = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        set_window_text(hWndCtrl, std::to_string(value).c_str());
        return;
    }
    int64_t parsed = 0;
    if (!parse_integer(window_text(hWndCtrl), std::numeric_limits<Integer>::min(),
            std::numeric_limits<Integer>::max(), parsed))
        report_bad_field(pDX, nIDPrompt, prompt);
    value = static_cast<Integer>(parsed);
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
    exchange_integer(pDX, nIDC, value, AFX_IDP_PARSE_UINT, "Please enter a positive integer.");
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    exchange_integer(pDX, nIDC, value, AFX_IDP_PARSE_INT, "Please enter an integer.");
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
                ::SendMessage(
                    hWnd, BM_SETCHECK, position == value ? BST_CHECKED : BST_UNCHECKED, 0);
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
