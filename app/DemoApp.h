// CDemoApp: the application object. Its whole active life is one modal run of the main
// dialog inside InitInstance; there is no message loop of its own.
#pragma once

#include "afx/afxwin.h"

class CDemoApp : public CWinApp {
public:
    CDemoApp();

    BOOL InitInstance() override;

protected:
    DECLARE_MESSAGE_MAP()
};

extern CDemoApp g_app;
