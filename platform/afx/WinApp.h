// CWinApp: the application object, and the class library's global functions around it
// (AfxWinMain, AfxGetApp, resources, AfxMessageBox). A program defines one global object
// of a class derived from CWinApp; its constructor registers it.
#pragma once

#include "afx/CmdTarget.h"
#include "base/CString.h"
#include "user/winuser.h"

class CWnd;
class COccManager;

class CWinApp : public CCmdTarget {
public:
    // A null name: the string AFX_IDS_APP_TITLE of the resources, else the module's file
    // name without its extension ("Prismrow.EXE" gives "Prismrow").
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    LPCTSTR m_pszExeName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPTSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    MSG m_msgCur {};

    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    // The message loop; ends on WM_QUIT (or when input ends) and returns ExitInstance().
    virtual int Run();
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Returns the exit code: WM_QUIT's wParam.
    virtual int ExitInstance();
    // Shows a message box owned by the active window, captioned with the application's
    // name; OK and OK/Cancel boxes without an icon get the exclamation icon.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    // The icon group at the standard icon size (SM_CXICON x SM_CYICON); null if absent.
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    // Three-dimensional controls are the only kind here: nothing to switch on.
    BOOL Enable3dControls() { return TRUE; }

    // The help command: no help file exists, so nothing is shown.
    afx_msg void OnHelp();

    DECLARE_MESSAGE_MAP()

private:
    friend int AFXAPI AfxWinMain(HINSTANCE, HINSTANCE, LPSTR, int);
    friend LPCTSTR AFXAPI AfxGetAppName();
    void init_names();

    CString m_strAppName;
    CString m_strExeName;
};

CWinApp* AFXAPI AfxGetApp();
CWnd* AFXAPI AfxGetMainWnd();
HINSTANCE AFXAPI AfxGetInstanceHandle();
HINSTANCE AFXAPI AfxGetResourceHandle();
void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
// The module holding that resource: the application's (there are no extension modules).
HINSTANCE AFXAPI AfxFindResourceHandle(LPCTSTR lpszName, LPCTSTR lpszType);
LPCTSTR AFXAPI AfxGetAppName();

// The platform's entry routine: calls InitInstance; FALSE ends at once with exit code 0,
// TRUE runs the message loop and returns its exit code.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow);

int AFXAPI AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The prompt is string nIDPrompt of the resources.
int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// Hosting of ActiveX controls does not exist here: nothing to switch on.
inline void AFXAPI AfxEnableControlContainer(COccManager* pManager = nullptr) { (void)pManager; }

// Frees the temporary wrappers FromHandle made (windows, menus, DCs and GDI objects).
// Message loops call it when idle; only do it where no such pointer is held.
void AFXAPI AfxDeleteTempMaps();
