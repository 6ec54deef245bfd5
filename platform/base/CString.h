// CString: the class library's single-byte string. It holds code-page-1252 bytes;
// conversion to Unicode happens only where text leaves the program (base/CodePage1252.h).
#pragma once

#include "base/windef.h"

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>

namespace base {
// Set by the window system once resources exist, so the string class stays in the
// bottom layer. Returns false when the module has no string with that id.
using LoadStringHook = bool (*)(UINT id, std::string& text);
extern LoadStringHook g_loadStringHook;
}

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    // As in the class library, MAKEINTRESOURCE(id) loads string id; null gives "".
    CString(LPCTSTR psz);
    CString(LPCTSTR pch, int nLength);
    CString(TCHAR ch, int nRepeat = 1);

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCTSTR psz);
    CString& operator=(TCHAR ch);

    int GetLength() const { return static_cast<int>(m_data.size()); }
    BOOL IsEmpty() const { return m_data.empty(); }
    void Empty() { m_data.clear(); }

    // Out-of-range positions read as 0 and writes to them are ignored (the class
    // library asserts there; a release build would read past the end).
    TCHAR GetAt(int nIndex) const;
    TCHAR operator[](int nIndex) const { return GetAt(nIndex); }
    void SetAt(int nIndex, TCHAR ch);

    operator LPCTSTR() const { return m_data.c_str(); }

    CString& operator+=(const CString& s);
    CString& operator+=(LPCTSTR psz);
    CString& operator+=(TCHAR ch);

    int Compare(LPCTSTR psz) const;
    int CompareNoCase(LPCTSTR psz) const;

    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Right(int nCount) const;

    // Byte position of the first match at or after nStart, or -1.
    int Find(TCHAR ch, int nStart = 0) const;
    int Find(LPCTSTR pszSub, int nStart = 0) const;
    int ReverseFind(TCHAR ch) const;

    void MakeUpper();
    void MakeLower();
    void TrimLeft();
    void TrimRight();
    void TrimLeft(TCHAR chTarget);
    void TrimRight(TCHAR chTarget);
    void TrimLeft(LPCTSTR pszTargets);
    void TrimRight(LPCTSTR pszTargets);
    int Replace(TCHAR chOld, TCHAR chNew);
    int Replace(LPCTSTR pszOld, LPCTSTR pszNew);
    int Remove(TCHAR ch);

    // printf-style formatting (vsnprintf). Pass a CString argument as (LPCTSTR)s:
    // unlike the class library's, this object cannot travel through "...".
    void Format(LPCTSTR pszFormat, ...);
    void FormatV(LPCTSTR pszFormat, va_list args);

    // The buffer holds at least nMinBufLength bytes plus a terminating zero;
    // ReleaseBuffer(-1) takes the length up to the first zero.
    LPTSTR GetBuffer(int nMinBufLength);
    LPTSTR GetBufferSetLength(int nNewLength);
    void ReleaseBuffer(int nNewLength = -1);

    // Loads string nID of the application's resources; FALSE (and unchanged) if absent.
    BOOL LoadString(UINT nID);

    const std::string& str() const { return m_data; }
    std::string_view view() const { return m_data; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_data == b.m_data; }
    friend bool operator==(const CString& a, LPCTSTR b);
    friend std::strong_ordering operator<=>(const CString& a, const CString& b);
    friend std::strong_ordering operator<=>(const CString& a, LPCTSTR b);

private:
    std::string m_data;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCTSTR b);
CString operator+(LPCTSTR a, const CString& b);
CString operator+(const CString& a, TCHAR b);
CString operator+(TCHAR a, const CString& b);
