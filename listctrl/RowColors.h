// CRowColors: one row's colours, a background and a text index per cell. The list
// control attaches it to its row as the row's item data and frees it with the row.
#pragma once

#include "listctrl/Palette.h"

class CRowColors {
public:
    // Every cell starts as DEF_BACKGROUND on DEF_TEXT.
    explicit CRowColors(int nCount);
    CRowColors(const CRowColors&) = delete;
    CRowColors& operator=(const CRowColors&) = delete;
    virtual ~CRowColors();

    DWORD_PTR m_dwUserData; // the row's item data from before the record took its place
    ColorIndex* m_pBackground; // m_nCount entries, entry c for column c
    ColorIndex* m_pText; // m_nCount entries, in the block that m_pBackground starts
    int m_nCount;
};
