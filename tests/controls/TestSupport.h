// What every control test does around its controls: runs the queue, presses keys, maps
// client points to the screen and writes pictures for a person to look at.
#pragma once

#include "gdi/Png.h"
#include "user/Host.h"
#include "user/winuser.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace controls_test {

// Runs everything queued, painting included, as a message loop with nothing to wait for;
// with a dialog, its keys go through IsDialogMessage as a dialog's loop sends them.
inline void pump(HWND dialog = nullptr)
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (dialog && IsDialogMessage(dialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// One key press and release with the modifiers held around it (VK_SHIFT, VK_CONTROL,
// VK_MENU), as a keyboard gives it.
inline void press(UINT vk, const std::vector<UINT>& modifiers = {})
{
    for (UINT m : modifiers)
        user::InjectKey(m, true);
    user::InjectKey(vk, true);
    user::InjectKey(vk, false);
    for (UINT m : modifiers)
        user::InjectKey(m, false);
}

inline POINT on_screen(HWND hwnd, POINT client)
{
    ClientToScreen(hwnd, &client);
    return client;
}

// A file in the tests' output folder (PRISMROW_TEST_OUT, else the working folder).
inline std::string output_path(const std::string& name)
{
    const char* folder = std::getenv("PRISMROW_TEST_OUT");
    std::filesystem::path path = folder ? folder : ".";
    std::filesystem::create_directories(path);
    return (path / name).string();
}

// Writes the composed screen to the tests' output folder.
inline std::string write_screenshot(const std::string& name)
{
    std::string path = output_path(name);
    gdi::WritePng(user::ComposeScreen(), path);
    return path;
}

}
