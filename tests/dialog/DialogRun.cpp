#include "DialogRun.h"

#include "controls/Controls.h"

DialogRun::DialogRun()
{
    RegisterControlClasses();
    user::SetHost(&m_host);
}

DialogRun::~DialogRun()
{
    user::SetHost(nullptr);
    AfxDeleteTempMaps();
}

INT_PTR DialogRun::run(CDialog& dialog) { return dialog.DoModal(); }

HWND ActiveWindow() { return ::GetActiveWindow(); }

std::string Caption(HWND hwnd)
{
    char text[256] = {};
    ::GetWindowText(hwnd, text, sizeof text);
    return text;
}

std::string ClassOf(HWND hwnd)
{
    char name[64] = {};
    ::GetClassName(hwnd, name, sizeof name);
    return name;
}

// A click with the mouse gives the button the focus before it is pressed.
void Click(HWND dialog, int id)
{
    HWND button = ::GetDlgItem(dialog, id);
    ::SetFocus(button);
    ::SendMessage(button, BM_CLICK, 0, 0);
}

void PressKey(UINT vk)
{
    user::InjectKey(vk, true);
    user::InjectKey(vk, false);
}

std::string ItemText(HWND dialog, int id) { return Caption(::GetDlgItem(dialog, id)); }
