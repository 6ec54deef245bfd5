#include "listctrl/RowColors.h"

CRowColors::CRowColors(int nCount)
    : m_dwUserData(0)
    , m_pBackground(new ColorIndex[nCount])
    , m_pText(nullptr)
    , m_nCount(nCount)
{
    try {
        m_pText = new ColorIndex[nCount];
    } catch (...) {
        delete[] m_pBackground;
        throw;
    }
    for (int c = 0; c < nCount; c++) {
        m_pBackground[c] = DEF_BACKGROUND;
        m_pText[c] = DEF_TEXT;
    }
}

CRowColors::~CRowColors()
{
    delete[] m_pBackground;
    delete[] m_pText;
}
