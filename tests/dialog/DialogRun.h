// Runs a dialog modally with queued steps: each step runs when the innermost modal loop
// (the dialog's, or a message box's or About box's inside it) waits for input.
#pragma once

#include "afx/afxwin.h"
#include "support/Input.h"
#include "support/QueuedInputHost.h"
#include "support/Windows.h"
#include "user/Host.h"

#include <functional>
#include <string>

class DialogRun {
public:
    DialogRun();
    ~DialogRun();

    void step(std::function<void()> action) { m_input.add(std::move(action)); }
    INT_PTR run(CDialog& dialog);

private:
    test::QueuedInput m_input;
};

// The innermost active window.
HWND ActiveWindow();

// Clicks a button of the active window as the mouse would (BM_CLICK).
void Click(HWND dialog, int id);
// Text of a control of the active window.
std::string ItemText(HWND dialog, int id);
