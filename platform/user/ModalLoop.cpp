#include "user/ModalLoop.h"

namespace user {

// A WM_QUIT that was queued is posted again for the loops outside. GetMessage answers 0
// with a WM_QUIT too when input has ended for good; that one is not posted again, since
// every loop sees the end anyway, and a leftover quit would end the next modal run before
// it starts.
bool RunModalLoop(const ModalLoop& loop)
{
    MSG msg {};
    while (loop.running()) {
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
        } else {
            if (loop.idle && loop.idle())
                continue;
            if (GetMessage(&msg, nullptr, 0, 0) <= 0)
                return false;
        }
        if (!loop.take(msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return true;
}

}
