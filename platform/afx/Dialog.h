// CDialog: a dialog built from a template. DoModal creates it modelessly through the
// dialog manager, disables its owner and runs the class library's own modal loop until
// EndDialog; the object receives the dialog's messages from its first ones on.
#pragma once

#include "afx/Wnd.h"

namespace user {
struct DialogTemplate;
}

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless creation; the window stays until DestroyWindow.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const user::DialogTemplate* lpDialogTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog and returns the EndDialog result; -1 when the dialog could not be
    // created, or the loop ended on WM_QUIT (posted again for the loops outside) or because
    // input has ended.
    virtual INT_PTR DoModal();
    // Ends the modal run with nResult (the last call's result counts); harmless twice.
    void EndDialog(int nResult);

    void MapDialogRect(LPRECT lpRect) const;

    // Loads the data exchange (UpdateData(FALSE)) and returns TRUE, so the dialog manager
    // puts the focus on the first tab stop.
    virtual BOOL OnInitDialog();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Commands the dialog does not handle go on to the application object.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    // Saves the exchange and ends with IDOK only when it succeeds.
    virtual void OnOK();
    // Ends with IDCANCEL, without an exchange.
    virtual void OnCancel();

    LPCTSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    const user::DialogTemplate* find_template() const;
    HWND modal_owner() const;
    BOOL create_indirect(const user::DialogTemplate* tmpl, HWND hWndParent);
    void run_modal_loop();
    static INT_PTR CALLBACK dialog_proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

    INT_PTR m_nModalResult = -1;
    bool m_bContinueModal = false;
    bool m_bInInitDialog = false;
};
