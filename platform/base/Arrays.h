// CStringArray and CByteArray: the class library's growable arrays, indexed by INT_PTR.
#pragma once

#include "base/CString.h"
#include "base/windef.h"

#include <algorithm>
#include <vector>

namespace base {

// The shared body of the typed arrays. A bad index never touches memory outside the
// array: reads give a default element, writes go to a scratch element or are ignored
// (the class library asserts in a debug build and corrupts memory in a release build).
template <typename T, typename ArgT> class TypedArray {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_items.empty(); }

    // A negative size is ignored; nGrowBy only tunes allocation in the class library.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        (void)nGrowBy;
        if (nNewSize >= 0)
            m_items.resize(static_cast<size_t>(nNewSize));
    }
    void RemoveAll() { m_items.clear(); }

    // The element itself, as the class library gives it: reading a text costs no copy.
    const T& GetAt(INT_PTR nIndex) const { return valid(nIndex) ? m_items[nIndex] : empty(); }
    void SetAt(INT_PTR nIndex, ArgT newElement)
    {
        if (valid(nIndex))
            m_items[nIndex] = newElement;
    }
    T& ElementAt(INT_PTR nIndex)
    {
        if (valid(nIndex))
            return m_items[nIndex];
        m_scratch = T();
        return m_scratch;
    }
    T& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
    const T& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }

    // Sets the element, growing the array first when the index lies beyond its end.
    void SetAtGrow(INT_PTR nIndex, ArgT newElement)
    {
        if (nIndex < 0)
            return;
        if (nIndex >= GetSize())
            SetSize(nIndex + 1);
        m_items[nIndex] = newElement;
    }
    INT_PTR Add(ArgT newElement)
    {
        m_items.push_back(newElement);
        return GetUpperBound();
    }
    INT_PTR Append(const TypedArray& src)
    {
        INT_PTR first = GetSize();
        m_items.insert(m_items.end(), src.m_items.begin(), src.m_items.end());
        return first;
    }
    void Copy(const TypedArray& src) { m_items = src.m_items; }

    // As in the class library, inserting beyond the end grows the array to reach it.
    void InsertAt(INT_PTR nIndex, ArgT newElement, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount <= 0)
            return;
        if (nIndex > GetSize())
            SetSize(nIndex);
        m_items.insert(m_items.begin() + nIndex, static_cast<size_t>(nCount), newElement);
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        if (nIndex < 0 || nCount <= 0 || nIndex >= GetSize())
            return;
        INT_PTR last = std::min(GetSize(), nIndex + nCount);
        m_items.erase(m_items.begin() + nIndex, m_items.begin() + last);
    }

private:
    bool valid(INT_PTR nIndex) const { return nIndex >= 0 && nIndex < GetSize(); }
    // What a bad index reads; apart from the scratch element, so a write through a bad
    // reference never shows in a read.
    static const T& empty()
    {
        static const T value {};
        return value;
    }

    std::vector<T> m_items;
    T m_scratch {};
};

}

class CStringArray : public base::TypedArray<CString, const CString&> { };

class CByteArray : public base::TypedArray<BYTE, BYTE> { };
