#include "afx/Exception.h"

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

void AFXAPI AfxThrowMemoryException()
{
    // Shared, so that running out of memory needs no allocation to report.
    static CMemoryException s_exception(FALSE);
    throw static_cast<CMemoryException*>(&s_exception);
}

void AFXAPI AfxThrowUserException() { throw new CUserException; }
