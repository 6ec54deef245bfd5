/*
 * Implements a string class over one std::string, m_data, with int lengths and positions. Null
 * pointers, negative counts and out-of-range indexes are absorbed: they give an empty or unchanged
 * string, a zero character, or -1 from a search. Left and Right reduce to Mid, Format to FormatV,
 * the ordering operators to Compare, and the + operators to the matching +=. GetBuffer and
 * GetBufferSetLength hand out m_data's own storage, so after writing through that pointer a caller
 * uses ReleaseBuffer to make the length agree with the text.
 */
#include "base/CString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

int clamp_count(long long count, size_t limit)
{
    return static_cast<int>(std::clamp<long long>(count, 0, static_cast<long long>(limit)));
}

// tolower is defined only for unsigned char values and EOF, so a char that may be negative is cast
// first.
unsigned char lower(char c)
{
    return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
}

}

CString::CString(LPCTSTR psz)
{
    // A pointer value that fits in 16 bits is a string resource id, not an address, and must be
    // tested before anything reads through it.
    if (psz && IS_INTRESOURCE(psz))
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(psz)));
    else if (psz)
        m_data = psz;
}

CString::CString(LPCTSTR pch, int nLength)
{
    // strnlen stops at a terminator or at nLength, so pch needs no terminator when nLength
    // characters are readable; "ab" with nLength 5 gives two characters.
    if (pch && nLength > 0)
        m_data.assign(pch, strnlen(pch, static_cast<size_t>(nLength)));
}

CString::CString(TCHAR ch, int nRepeat)
{
    if (nRepeat > 0)
        m_data.assign(static_cast<size_t>(nRepeat), ch);
}

// Going through the constructor gives assignment the same handling of null and resource ids, and
// finishes the copy before m_data changes, so psz may point into this very string.
CString& CString::operator=(LPCTSTR psz)
{
    *this = CString(psz);
    return *this;
}

CString& CString::operator=(TCHAR ch)
{
    m_data.assign(1, ch);
    return *this;
}

TCHAR CString::GetAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetLength() ? m_data[nIndex] : 0;
}

void CString::SetAt(int nIndex, TCHAR ch)
{
    if (nIndex >= 0 && nIndex < GetLength())
        m_data[nIndex] = ch;
}

CString& CString::operator+=(const CString& s)
{
    m_data += s.m_data;
    return *this;
}

CString& CString::operator+=(LPCTSTR psz)
{
    if (psz)
        m_data += psz;
    return *this;
}

CString& CString::operator+=(TCHAR ch)
{
    m_data += ch;
    return *this;
}

int CString::Compare(LPCTSTR psz) const
{
    // strcmp promises only a sign, which is reduced to -1, 0 or 1; null compares as empty text.
    int result = std::strcmp(m_data.c_str(), psz ? psz : "");
    return (result > 0) - (result < 0);
}

int CString::CompareNoCase(LPCTSTR psz) const
{
    const char* a = m_data.c_str();
    const char* b = psz ? psz : "";
    for (;; ++a, ++b) {
        int diff = lower(*a) - lower(*b);
        // A zero difference at a's terminator means b ended too. If only one string ends, its zero
        // byte makes the difference nonzero, so neither pointer runs past its end.
        if (diff || !*a)
            return (diff > 0) - (diff < 0);
    }
}

CString CString::Left(int nCount) const { return Mid(0, nCount); }

CString CString::Mid(int nFirst) const { return Mid(nFirst, std::numeric_limits<int>::max()); }

CString CString::Mid(int nFirst, int nCount) const
{
    // Clamping the start first keeps substr from throwing and the remaining length from going
    // below zero. For "hello", Mid(3, 10) gets first 3 and count 2, giving "lo"; Mid(9, 1) gives
    // an empty string.
    int first = clamp_count(nFirst, m_data.size());
    int count = clamp_count(nCount, m_data.size() - first);
    CString result;
    result.m_data = m_data.substr(first, count);
    return result;
}

CString CString::Right(int nCount) const
{
    int count = clamp_count(nCount, m_data.size());
    return Mid(GetLength() - count);
}

int CString::Find(TCHAR ch, int nStart) const
{
    if (nStart < 0 || nStart > GetLength())
        return -1;
    size_t at = m_data.find(ch, nStart);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCTSTR pszSub, int nStart) const
{
    // A start equal to the length is allowed: an empty pszSub is then found at that position,
    // other text is not found.
    if (!pszSub || nStart < 0 || nStart > GetLength())
        return -1;
    size_t at = m_data.find(pszSub, nStart);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(TCHAR ch) const
{
    size_t at = m_data.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Case mapping covers ASCII only, as the C locale does for single-byte strings.
void CString::MakeUpper()
{
    for (char& c : m_data)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void CString::MakeLower()
{
    for (char& c : m_data)
        c = static_cast<char>(lower(c));
}

void CString::TrimLeft() { TrimLeft(" \t\r\n\v\f"); }
void CString::TrimRight() { TrimRight(" \t\r\n\v\f"); }
void CString::TrimLeft(TCHAR chTarget) { m_data.erase(0, m_data.find_first_not_of(chTarget)); }

void CString::TrimRight(TCHAR chTarget)
{
    size_t last = m_data.find_last_not_of(chTarget);
    // With nothing but targets there is no last character to keep, so everything is erased; for
    // "ab" plus two trailing targets, last is 1 and erasing starts at 2.
    m_data.erase(last == std::string::npos ? 0 : last + 1);
}

void CString::TrimLeft(LPCTSTR pszTargets)
{
    if (pszTargets)
        m_data.erase(0, m_data.find_first_not_of(pszTargets));
}

void CString::TrimRight(LPCTSTR pszTargets)
{
    if (!pszTargets)
        return;
    size_t last = m_data.find_last_not_of(pszTargets);
    m_data.erase(last == std::string::npos ? 0 : last + 1);
}

int CString::Replace(TCHAR chOld, TCHAR chNew)
{
    int count = 0;
    for (char& c : m_data) {
        if (c == chOld) {
            c = chNew;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCTSTR pszOld, LPCTSTR pszNew)
{
    // Empty search text would match at every position and the loop would not end.
    if (!pszOld || !*pszOld)
        return 0;
    std::string_view old_text(pszOld);
    std::string_view new_text(pszNew ? pszNew : "");
    int count = 0;
    // The search resumes after the inserted text, so replacing "a" with "aa" does not match its
    // own output.
    for (size_t at = m_data.find(old_text); at != std::string::npos;
         at = m_data.find(old_text, at + new_text.size())) {
        m_data.replace(at, old_text.size(), new_text);
        ++count;
    }
    return count;
}

int CString::Remove(TCHAR ch)
{
    size_t before = m_data.size();
    std::erase(m_data, ch);
    return static_cast<int>(before - m_data.size());
}

void CString::Format(LPCTSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR pszFormat, va_list args)
{
    if (!pszFormat) {
        m_data.clear();
        return;
    }
    // The measuring pass consumes its argument list, so it works on a copy and leaves args for the
    // writing pass.
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, pszFormat, measure);
    va_end(measure);
    if (length < 0) {
        m_data.clear();
        return;
    }
    // Formatting into a separate string keeps m_data intact while arguments that point into it are
    // still being read.
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, pszFormat, args);
    m_data = std::move(text);
}

LPTSTR CString::GetBuffer(int nMinBufLength)
{
    // Growing makes the added characters part of the string until ReleaseBuffer trims them; a
    // smaller request never shortens it.
    if (nMinBufLength > GetLength())
        m_data.resize(static_cast<size_t>(nMinBufLength));
    return m_data.data();
}

LPTSTR CString::GetBufferSetLength(int nNewLength)
{
    m_data.resize(static_cast<size_t>(std::max(nNewLength, 0)));
    return m_data.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    // A negative length cuts at the first terminator: after GetBuffer(100) and writing "hello",
    // the length goes from 100 to 5. A length beyond the current one changes nothing.
    if (nNewLength < 0)
        m_data.resize(std::strlen(m_data.c_str()));
    else if (nNewLength < GetLength())
        m_data.resize(static_cast<size_t>(nNewLength));
}

bool operator==(const CString& a, LPCTSTR b) { return a.m_data == (b ? b : ""); }

std::strong_ordering operator<=>(const CString& a, const CString& b)
{
    return a.Compare(b.m_data.c_str()) <=> 0;
}

std::strong_ordering operator<=>(const CString& a, LPCTSTR b) { return a.Compare(b) <=> 0; }

namespace {

template <typename A, typename B> CString concatenate(const A& a, const B& b)
{
    // The left operand is converted by a CString constructor, the right one appended by its +=
    // overload, so a null pointer on either side adds nothing.
    CString result(a);
    result += b;
    return result;
}

}

CString operator+(const CString& a, const CString& b) { return concatenate(a, b); }
CString operator+(const CString& a, LPCTSTR b) { return concatenate(a, b); }
CString operator+(LPCTSTR a, const CString& b) { return concatenate(a, b); }
CString operator+(const CString& a, TCHAR b) { return concatenate(a, b); }
CString operator+(TCHAR a, const CString& b) { return concatenate(a, b); }
