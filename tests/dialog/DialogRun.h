// Runs a dialog modally with queued steps: each step runs when the innermost modal loop
// (the dialog's, or a message box's or About box's inside it) waits for input.
#pragma once

#include "afx/afxwin.h"
#include "user/Host.h"

#include <functional>
#include <string>

class DialogRun {
public:
    DialogRun();
    ~DialogRun();

    void step(std::function<void()> action) { m_host.add(std::move(action)); }
    INT_PTR run(CDialog& dialog);

private:
    user::QueuedInputHost m_host;
};

// The innermost active window and its caption.
HWND ActiveWindow();
std::string Caption(HWND hwnd);
std::string ClassOf(HWND hwnd);

// Clicks a button of the active window as the mouse would (BM_CLICK).
void Click(HWND dialog, int id);
void PressKey(UINT vk);
// Text of a control of the active window.
std::string ItemText(HWND dialog, int id);
