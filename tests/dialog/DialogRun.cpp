#include "DialogRun.h"

#include "controls/Controls.h"

DialogRun::DialogRun() { RegisterControlClasses(); }

DialogRun::~DialogRun() { AfxDeleteTempMaps(); }

INT_PTR DialogRun::run(CDialog& dialog) { return dialog.DoModal(); }

HWND ActiveWindow() { return ::GetActiveWindow(); }

// A click with the mouse gives the button the focus before it is pressed.
void Click(HWND dialog, int id)
{
    HWND button = ::GetDlgItem(dialog, id);
    ::SetFocus(button);
    ::SendMessage(button, BM_CLICK, 0, 0);
}

std::string ItemText(HWND dialog, int id) { return test::window_text(::GetDlgItem(dialog, id)); }
