// CWinApp, the entry routine and the global functions around the application object.
#include "afx/WinApp.h"

#include "afx/Wnd.h"
#include "afx/afxres.h"
#include "afx/internal/AfxState.h"
#include "user/Resources.h"

namespace {

CWinApp* g_app = nullptr;
// Null until AfxSetResourceHandle is called; AfxGetResourceHandle then falls back to the
// application's instance.
HINSTANCE g_resourceHandle = nullptr;

// "Prismrow.EXE" gives "Prismrow".
CString module_stem()
{
    const user::ResourceModule* module = user::ModuleFromInstance(AfxGetInstanceHandle());
    CString name = module && module->name ? module->name : "";
    int dot = name.ReverseFind('.');
    // A dot at index 0 does not count, so ".exe" stays whole, as does a name without a dot
    // (ReverseFind gives -1).
    return dot > 0 ? name.Left(dot) : name;
}

}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName) {
        // m_pszAppName points into the member copy, so the caller's string need not outlive this
        // call.
        m_strAppName = lpszAppName;
        m_pszAppName = m_strAppName;
    }
    g_app = this;
}

CWinApp::~CWinApp()
{
    // A later CWinApp replaces g_app when it is constructed; only the object still registered may
    // clear it.
    if (g_app == this)
        g_app = nullptr;
}

// Resources are registered by static objects too, so names are settled at start-up, not
// in the constructor.
void CWinApp::init_names()
{
    m_strExeName = module_stem();
    m_pszExeName = m_strExeName;
    // A name given to the constructor, or settled by an earlier call, wins over the resources.
    if (m_pszAppName)
        return;
    if (!m_strAppName.LoadString(AFX_IDS_APP_TITLE))
        m_strAppName = m_strExeName;
    m_pszAppName = m_strAppName;
}

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run()
{
    afx::State& st = afx::state();
    st.app_running = true;
    for (;;) {
        // Waiting messages are taken first; only an empty queue leads to idle work and then to the
        // blocking GetMessage.
        if (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_REMOVE)) {
            // PeekMessage hands over WM_QUIT like other messages, so it needs this test;
            // GetMessage reports it by returning 0.
            if (m_msgCur.message == WM_QUIT)
                break;
        } else {
            // OnIdle gets 0, 1, 2 and so on until it returns FALSE or a message arrives.
            // PM_NOREMOVE leaves that message queued for GetMessage below.
            for (LONG count = 0; OnIdle(count); ++count) {
                if (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
                    break;
            }
            if (::GetMessage(&m_msgCur, nullptr, 0, 0) <= 0)
                break;
        }
        // TRUE means the message was consumed, so it is neither translated nor dispatched.
        if (!PreTranslateMessage(&m_msgCur)) {
            ::TranslateMessage(&m_msgCur);
            ::DispatchMessage(&m_msgCur);
        }
    }
    st.app_running = false;
    return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    (void)lCount;
    // Pointers from FromHandle end here, so none may be kept across a turn of the message loop.
    // Returning FALSE ends the idle round after one call.
    AfxDeleteTempMaps();
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) { return afx::pre_translate(pMsg); }

int CWinApp::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt)
{
    (void)nIDPrompt;
    UINT type = nType & MB_TYPEMASK;
    // Only these two types are changed: MB_YESNO without an icon stays without one.
    if ((nType & MB_ICONMASK) == 0 && (type == MB_OK || type == MB_OKCANCEL))
        nType |= MB_ICONEXCLAMATION;
    HWND owner = ::GetActiveWindow();
    if (!owner && m_pMainWnd)
        owner = m_pMainWnd->m_hWnd;
    return ::MessageBox(owner, lpszPrompt, AfxGetAppName(), nType);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const { return LoadIcon(MAKEINTRESOURCE(nIDResource)); }

HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return ::LoadIcon(AfxFindResourceHandle(lpszResourceName, RT_GROUP_ICON), lpszResourceName);
}

void CWinApp::OnHelp() { }

// ---- Global functions

CWinApp* AFXAPI AfxGetApp() { return g_app; }

CWnd* AFXAPI AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

HINSTANCE AFXAPI AfxGetInstanceHandle()
{
    // m_hInstance is null until AfxWinMain fills it, so static constructors that run earlier get
    // the platform's instance.
    if (g_app && g_app->m_hInstance)
        return g_app->m_hInstance;
    return user::ApplicationInstance();
}

HINSTANCE AFXAPI AfxGetResourceHandle()
{
    return g_resourceHandle ? g_resourceHandle : AfxGetInstanceHandle();
}

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource) { g_resourceHandle = hInstResource; }

HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType)
{
    (void)lpszName;
    (void)lpszType;
    return AfxGetResourceHandle();
}

LPCTSTR AFXAPI AfxGetAppName()
{
    if (!g_app) {
        // Static, so the returned pointer outlives the call; the next call without an application
        // object assigns it again.
        static CString s_name;
        s_name = module_stem();
        return s_name;
    }
    // A caller may ask before AfxWinMain has settled the names.
    if (!g_app->m_pszAppName)
        g_app->init_names();
    return g_app->m_pszAppName;
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    (void)hPrevInstance;
    CWinApp* app = AfxGetApp();
    if (!app)
        return -1;
    // The instance is stored before init_names, which reads it through AfxGetInstanceHandle to
    // find the module name.
    app->m_hInstance = hInstance ? hInstance : user::ApplicationInstance();
    app->m_lpCmdLine = lpCmdLine;
    app->m_nCmdShow = nCmdShow;
    app->init_names();
    // A FALSE from InitApplication skips InitInstance; either failure returns without reaching Run
    // or ExitInstance.
    if (!app->InitApplication() || !app->InitInstance())
        return 0;
    return app->Run();
}

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* app = AfxGetApp())
        return app->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBox(::GetActiveWindow(), lpszText, AfxGetAppName(), nType);
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString prompt;
    prompt.LoadString(nIDPrompt);
    // The default help ID of -1 is replaced by the prompt's own ID; 0 or another explicit value
    // goes through unchanged.
    return AfxMessageBox(prompt, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}
