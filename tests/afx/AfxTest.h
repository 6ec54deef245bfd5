// Test support for the class library: the window classes and a resource module of small
// dialog templates, input steps run by a queued host, and finding windows on the screen.
#pragma once

#include "afx/afxcmn.h"
#include "support/Input.h"
#include "support/QueuedInputHost.h"
#include "support/Windows.h"
#include "user/Host.h"
#include "user/Resources.h"

#include <functional>
#include <string>
#include <vector>

namespace afx_test {

// Template ids of the test module (the application's module in these tests).
enum : UINT {
    // Edits 101 and 102 (unsigned), 103 (text); radios 111..113 then a WS_GROUP static and
    // radio 114; check box 121; no default push button, no control with id 1 or 2.
    IDD_FIELDS = 200,
    // Push button IDOK (default) only, without WS_VISIBLE.
    IDD_SMALL = 201,
    // A control of a class that does not exist: creation fails.
    IDD_BROKEN = 202,
};
enum : int {
    IDC_FIRST_NUMBER = 101,
    IDC_SECOND_NUMBER = 102,
    IDC_TEXT = 103,
    IDC_RADIO_A = 111,
    IDC_RADIO_B = 112,
    IDC_RADIO_C = 113,
    IDC_GROUP_LABEL = 119,
    IDC_RADIO_AFTER = 114,
    IDC_CHECK = 121,
};
inline constexpr const char* kAppName = "AfxTest";

// Registers the control classes and the test module once.
void Prepare();

// A queued host for the test's lifetime; steps run one per wait of a message loop.
class Input : public test::QueuedInput {
public:
    Input() { Prepare(); }

    void then(std::function<void()> step) { add(std::move(step)); }
    void key(UINT vk) { test::press(vk); }
};

// A top-level window of the class library's class, and the visible top-level windows.
HWND MakeTopLevel(const char* caption = "top");
std::vector<HWND> TopLevelWindows();
// The texts of hWnd's children, in z-order.
std::vector<std::string> ChildTexts(HWND hWnd);

}
