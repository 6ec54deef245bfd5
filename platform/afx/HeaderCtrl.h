// CHeaderCtrl: a wrapper over a SysHeader32 control (the list view's column header).
#pragma once

#include "afx/Wnd.h"
#include "controls/commctrl.h"

class CHeaderCtrl : public CWnd {
public:
    int GetItemCount() const;
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
    BOOL SetItem(int nPos, HDITEM* pHeaderItem);
};
