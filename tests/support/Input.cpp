/*
 * Drives the window system from test code: keys and mouse events are injected, and the queue is
 * drained without blocking so that their effects can be checked.
 */
#include "support/Input.h"

#include "user/Host.h"

namespace test {

void pump(HWND dialog)
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message the dialog has consumed must not be dispatched a second time.
        if (dialog && IsDialogMessage(dialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void press(UINT vk, const std::vector<UINT>& modifiers)
{
    for (UINT m : modifiers)
        user::InjectKey(m, true);
    user::InjectKey(vk, true);
    user::InjectKey(vk, false);
    for (UINT m : modifiers)
        user::InjectKey(m, false);
}

void click_at(POINT screen)
{
    user::InjectMouseMove(screen);
    user::InjectMouseButton(user::MouseButton::Left, true, screen);
    user::InjectMouseButton(user::MouseButton::Left, false, screen);
}

POINT on_screen(HWND hwnd, POINT client)
{
    ClientToScreen(hwnd, &client);
    return client;
}

}
