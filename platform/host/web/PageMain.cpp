// The page's program: the window classes, the page's host, then the program's own entry
// routine, as the desktop's start-up does without options.
#include "afx/afxwin.h"
#include "controls/Controls.h"
#include "host/web/PageBridge.h"
#include "host/web/PageHost.h"
#include "user/Resources.h"

int main()
{
    RegisterControlClasses();
    host::PageHost host;
    user::SetHost(&host);
    char command_line[] = "";
    int status = AfxWinMain(user::ApplicationInstance(), nullptr, command_line, SW_SHOWNORMAL);
    user::SetHost(nullptr);
    prismrow_page_ended(status);
    return status;
}
