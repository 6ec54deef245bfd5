#include "listctrl/RowColors.h"

// Both arrays share one block, background entries first: a row costs one allocation
// fewer, which counts with a million rows.
CRowColors::CRowColors(int nCount)
    : m_dwUserData(0)
    , m_pBackground(new ColorIndex[2 * static_cast<size_t>(nCount)])
    , m_pText(m_pBackground + nCount)
    , m_nCount(nCount)
{
    for (int c = 0; c < nCount; c++) {
        m_pBackground[c] = DEF_BACKGROUND;
        m_pText[c] = DEF_TEXT;
    }
}

CRowColors::~CRowColors() { delete[] m_pBackground; }
