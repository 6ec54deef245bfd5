// CDialog: creation through the dialog manager, the modal run, OK and Cancel.
//
// The dialog manager's window procedure calls our dialog procedure; at the first message
// it sees for the window being created, the procedure subclasses the window, so from then
// on the dialog's messages go through AfxWndProc and the message maps, and what they do
// not handle goes back to the dialog manager (DefDlgProc), whose call of the dialog
// procedure then answers FALSE.
#include "afx/Dialog.h"

#include "afx/WinApp.h"
#include "afx/internal/AfxState.h"
#include "user/ModalLoop.h"
#include "user/Resources.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate))
    , m_nIDHelp(nIDTemplate)
    , m_pParentWnd(pParentWnd)
{
}

CDialog::CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName)
    , m_nIDHelp(IS_INTRESOURCE(lpszTemplateName) ? LOWORD(lpszTemplateName) : 0)
    , m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog()
{
    if (m_hWnd)
        DestroyWindow();
}

const user::DialogTemplate* CDialog::find_template() const
{
    if (!m_lpszTemplateName || !IS_INTRESOURCE(m_lpszTemplateName))
        return nullptr;
    HINSTANCE module = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    return user::FindDialogTemplate(module, LOWORD(m_lpszTemplateName));
}

// ---- Creation

INT_PTR CALLBACK CDialog::dialog_proc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    CWnd* wnd = FromHandlePermanent(hWnd);
    if (!wnd) {
        afx::State& st = afx::state();
        CWnd* creating = st.window_being_created;
        if (!creating || !creating->SubclassWindow(hWnd))
            return FALSE;
        st.window_being_created = nullptr;
        wnd = creating;
    }
    auto* dialog = dynamic_cast<CDialog*>(wnd);
    if (message != WM_INITDIALOG || !dialog || dialog->m_bInInitDialog)
        return FALSE;
    // Default() inside OnInitDialog reaches the dialog manager, which calls this procedure
    // again; that call must not run OnInitDialog a second time.
    dialog->m_bInInitDialog = true;
    BOOL focus_first = FALSE;
    {
        afx::CurrentMessageScope scope(hWnd, message, wParam, lParam);
        focus_first = dialog->OnInitDialog();
    }
    dialog->m_bInInitDialog = false;
    return focus_first;
}

BOOL CDialog::create_indirect(const user::DialogTemplate* tmpl, HWND hWndParent)
{
    if (m_hWnd)
        return FALSE;
    afx::State& st = afx::state();
    CWnd* outer = st.window_being_created;
    st.window_being_created = this;
    HWND hWnd = ::CreateDialogIndirectParam(AfxGetResourceHandle(), tmpl, hWndParent,
        &CDialog::dialog_proc, reinterpret_cast<LPARAM>(this));
    if (st.window_being_created == this)
        st.window_being_created = outer;
    if (!hWnd || !::IsWindow(hWnd))
        return FALSE;
    return m_hWnd == hWnd || SubclassWindow(hWnd);
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_lpszTemplateName = MAKEINTRESOURCE(nIDTemplate);
    m_nIDHelp = nIDTemplate;
    return CreateIndirect(find_template(), pParentWnd);
}

BOOL CDialog::CreateIndirect(const user::DialogTemplate* lpDialogTemplate, CWnd* pParentWnd)
{
    if (!lpDialogTemplate)
        return FALSE;
    m_pParentWnd = pParentWnd;
    HWND owner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    if (!owner) {
        CWnd* main = AfxGetMainWnd();
        owner = main && main != this ? main->m_hWnd : nullptr;
    }
    return create_indirect(lpDialogTemplate, owner);
}

// ---- The modal run

HWND CDialog::modal_owner() const
{
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    if (owner == this)
        return nullptr;
    HWND hWnd = owner ? owner->m_hWnd : nullptr;
    // A dialog is owned by a top-level window, never by a control.
    while (hWnd && (::GetWindowLong(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

INT_PTR CDialog::DoModal()
{
    const user::DialogTemplate* tmpl = find_template();
    if (!tmpl || m_hWnd)
        return -1;
    HWND owner = modal_owner();
    bool enable_owner = owner && ::IsWindowEnabled(owner);
    if (enable_owner)
        ::EnableWindow(owner, FALSE);

    m_nModalResult = -1;
    m_bContinueModal = true;
    {
        afx::CountScope depth(afx::state().modal_depth);
        if (create_indirect(tmpl, owner) && m_bContinueModal)
            run_modal_loop();
    }
    m_bContinueModal = false;

    // As Windows does, the owner is enabled and activated before the dialog disappears, so
    // the activation does not pass to some other window on the way.
    HWND hWnd = m_hWnd;
    if (owner && ::IsWindow(owner)) {
        if (enable_owner)
            ::EnableWindow(owner, TRUE);
        HWND active = ::GetActiveWindow();
        if (!active || active == hWnd)
            ::SetActiveWindow(owner);
    }
    if (hWnd)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
            SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    DestroyWindow();
    return m_nModalResult;
}

void CDialog::run_modal_loop()
{
    // As with DialogBox, a template without WS_VISIBLE is shown once the loop is idle.
    bool shown = GetStyle() & WS_VISIBLE;
    bool finished = user::RunModalLoop({
        .running = [this] { return m_bContinueModal && m_hWnd; },
        .take = [](MSG& msg) { return afx::pre_translate(&msg) != FALSE; },
        .idle =
            [this, &shown] {
                if (shown) {
                    afx::idle();
                    return false;
                }
                shown = true;
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                return true;
            },
    });
    // Not by EndDialog: WM_QUIT, or the end of input.
    if (!finished)
        m_nModalResult = -1;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    m_bContinueModal = false;
    if (m_hWnd)
        ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (!m_hWnd || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (nCode != CN_COMMAND)
        return FALSE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Initialisation, OK and Cancel

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// ---- Dialog helpers

void CDialog::MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
