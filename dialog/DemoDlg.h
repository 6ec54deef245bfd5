// CDemoDlg: the application's main dialog. It hosts the palette list control and a
// panel with which a user appends and deletes rows, sets a row's state, one cell's text
// and colours, and switches the list's display options.
#pragma once

#include "afx/afxwin.h"
#include "listctrl/PaletteListCtrl.h"
#include "res/resource.h"

class CDemoDlg : public CDialog {
public:
    explicit CDemoDlg(CWnd* pParent = nullptr);
    ~CDemoDlg() override;

    enum { IDD = IDD_PRISMROW_DIALOG };

    // Bound to the controls by DoDataExchange, in its order.
    CComboBox m_comboTextColor;
    CComboBox m_comboBackground;
    CPaletteListCtrl m_list;
    UINT m_nDeleteRow;
    UINT m_nCellRow;
    UINT m_nCellColumn;
    CString m_strNewItem;
    CString m_strNewSub1;
    CString m_strNewSub2;
    int m_nRowState; // the checked radio button: 0 normal, 1 select, 2 focus, -1 none
    CString m_strCellText;
    UINT m_nStateRow;
    BOOL m_bCheckBigFocus;
    BOOL m_bCheckVertLines;
    BOOL m_bCheckCellRects;

protected:
    HICON m_hIcon;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnDeleteRow();
    afx_msg void OnInsertRow();
    afx_msg void OnSetState();
    afx_msg void OnSetCell();
    afx_msg void OnCheckBigFocus();
    afx_msg void OnCheckCellRects();
    afx_msg void OnCheckVertLines();
    DECLARE_MESSAGE_MAP()

    // Where the icon goes in a minimised dialog's client area: centred, the halves
    // truncated toward zero.
    static CPoint IconOrigin(const CRect& rcClient, int cxIcon, int cyIcon);

private:
    void SetStateOfRow(UINT nState, UINT nStateMask);
};
