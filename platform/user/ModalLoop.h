// The message loop of a modal run, shared by the dialog manager's DialogBox and the class
// library's DoModal: both end on WM_QUIT and at the end of input the same way.
#pragma once

#include "user/winuser.h"

#include <functional>

namespace user {

struct ModalLoop {
    // Asked before each message: false ends the run (EndDialog, the dialog gone).
    std::function<bool()> running;
    // Offered each message first: true when it took it (IsDialogMessage and the like);
    // the rest is translated and dispatched.
    std::function<bool(MSG&)> take;
    // Called when the queue is empty, before the loop waits: true when it did something
    // that may have queued messages, so the loop looks again first.
    std::function<bool()> idle;
};

// Runs until `running` says no, then answers true; false when the run ended on WM_QUIT
// (posted again for the loops outside) or because no input will ever come.
bool RunModalLoop(const ModalLoop& loop);

}
