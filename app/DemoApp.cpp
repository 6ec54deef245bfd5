#include "app/DemoApp.h"

#include "dialog/DemoDlg.h"

BEGIN_MESSAGE_MAP(CDemoApp, CWinApp)
    ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

// No name: the class library derives it from the resources.
CDemoApp::CDemoApp()
    : CWinApp(nullptr)
{
}

// The one application object, built during static initialisation.
CDemoApp g_app;

// Returns FALSE so that the application ends with the dialog, however it ended.
BOOL CDemoApp::InitInstance()
{
    AfxEnableControlContainer(nullptr);
    Enable3dControls();

    CDemoDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    return FALSE;
}
