// The class library's exceptions, thrown by pointer as the class library throws them.
// A catcher releases one with Delete(); the shared memory exception is never freed.
#pragma once

#include "afx/Object.h"
#include "base/windef.h"

class CException : public CObject {
public:
    explicit CException(BOOL bAutoDelete = TRUE)
        : m_bAutoDelete(bAutoDelete)
    {
    }
    void Delete();

    BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
public:
    using CException::CException;
};

// Ends an operation quietly, after the user has been told why (a failed data exchange).
class CUserException : public CException {
public:
    using CException::CException;
};

[[noreturn]] void AFXAPI AfxThrowMemoryException();
[[noreturn]] void AFXAPI AfxThrowUserException();
