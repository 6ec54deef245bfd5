// Dialog item helpers: each finds the control by id and fails as Windows does when
// there is none.
#include "user/winuser.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <string>

// Reads and writes a dialog's controls by id: each call looks the control up with GetDlgItem, then
// sends it a message or uses its window text. Integers travel as decimal text, formatted by
// SetDlgItemInt and parsed strictly by GetDlgItemInt. Nothing is kept between calls. A missing
// control yields zero or FALSE, except in CheckRadioButton, which skips gaps in its id range.
LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    return control ? SendMessage(control, Msg, wParam, lParam) : 0;
}

BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString)
{
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    return control ? SetWindowText(control, lpString ? lpString : "") : FALSE;
}

UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax)
{
    if (!lpString || cchMax <= 0)
        return 0;
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    // The buffer is emptied so that a caller who ignores the result does not read old contents.
    if (!control) {
        lpString[0] = '\0';
        return 0;
    }
    int copied = GetWindowText(control, lpString, cchMax);
    return copied > 0 ? UINT(copied) : 0;
}

BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned)
{
    // The longest text, "-2147483648", takes 12 bytes with its terminator.
    char text[16];
    if (bSigned)
        std::snprintf(text, sizeof text, "%d", int(uValue));
    else
        std::snprintf(text, sizeof text, "%u", uValue);
    return SetDlgItemText(hDlg, nIDDlgItem, text);
}

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Blanks around a decimal number, a minus sign only when signed; anything else, or a
// number out of range, does not translate.
bool parse_item_int(const std::string& text, bool isSigned, long long& value)
{
    size_t i = 0;
    while (i < text.size() && is_blank(text[i]))
        ++i;
    bool negative = false;
    if (isSigned && i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    size_t digits = i;
    long long magnitude = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Checked after each digit, so the next multiplication starts from at most UINT_MAX and
        // cannot overflow a long long. "4294967296" fails at its last digit.
        if (magnitude > UINT_MAX)
            return false;
        ++i;
    }
    // Empty text, blanks alone or a lone "-" end here.
    if (i == digits)
        return false;
    while (i < text.size() && is_blank(text[i]))
        ++i;
    if (i != text.size())
        return false;
    value = negative ? -magnitude : magnitude;
    // The loop has already bounded the unsigned case. Signed, "-2147483648" passes and
    // "2147483648" does not.
    return isSigned ? value >= INT_MIN && value <= INT_MAX : true;
}

}

UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned)
{
    // Set first so that each early return reports failure; the returned 0 alone could also be a
    // real value.
    if (lpTranslated)
        *lpTranslated = FALSE;
    HWND control = GetDlgItem(hDlg, nIDDlgItem);
    if (!control)
        return 0;
    int length = GetWindowTextLength(control);
    // One byte more than the length, for the terminator; the resize then cuts the string to what
    // was copied.
    std::string text(size_t(length > 0 ? length : 0) + 1, '\0');
    text.resize(size_t(GetWindowText(control, text.data(), int(text.size()))));
    long long value = 0;
    if (!parse_item_int(text, bSigned, value))
        return 0;
    if (lpTranslated)
        *lpTranslated = TRUE;
    // A negative value wraps: -1 comes back as 0xFFFFFFFF, and the caller converts it to int.
    return UINT(value);
}

BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck)
{
    HWND control = GetDlgItem(hDlg, nIDButton);
    if (!control)
        return FALSE;
    SendMessage(control, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nIDButton)
{
    HWND control = GetDlgItem(hDlg, nIDButton);
    return control ? UINT(SendMessage(control, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    if (!IsWindow(hDlg))
        return FALSE;
    // Every control with an id in the range gets the message, so a group needs consecutive ids. A
    // check id outside the range clears them all.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        if (HWND control = GetDlgItem(hDlg, id))
            SendMessage(
                control, BM_SETCHECK, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}
