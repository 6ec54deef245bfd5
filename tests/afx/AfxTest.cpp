/*
 * Gives tests a resource module of three dialog templates, a plain top-level window class, and
 * helpers that list visible windows and child texts. Prepare must run before a template or the
 * window class is used; MakeTopLevel calls it itself, so a test can start there. The two listing
 * helpers register nothing and only read the current window tree.
 */
#include "AfxTest.h"

#include "controls/Controls.h"

namespace afx_test {

namespace {

using user::DialogItemTemplate;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;

// Order matters: a, b and c form one radio group, which ends at the label because that carries
// WS_GROUP. The last radio button follows the label and so stays outside the group; moving it
// above the label would make it a fourth choice.
const DialogItemTemplate kFieldItems[] = {
    { 0, 0, kEdit, 10, 10, 40, 14, IDC_FIRST_NUMBER, "EDIT", "", 0 },
    { 0, 0, kEdit, 10, 30, 40, 14, IDC_SECOND_NUMBER, "EDIT", "", 0 },
    { 0, 0, kEdit, 10, 50, 80, 14, IDC_TEXT, "EDIT", "", 0 },
    { 0, 0, kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 100, 10, 40, 10, IDC_RADIO_A,
        "BUTTON", "a", 0 },
    { 0, 0, kChild | BS_AUTORADIOBUTTON, 100, 22, 40, 10, IDC_RADIO_B, "BUTTON", "b", 0 },
    { 0, 0, kChild | BS_AUTORADIOBUTTON, 100, 34, 40, 10, IDC_RADIO_C, "BUTTON", "c", 0 },
    { 0, 0, kChild | WS_GROUP | SS_LEFT, 100, 46, 40, 8, IDC_GROUP_LABEL, "STATIC", "label", 0 },
    { 0, 0, kChild | BS_AUTORADIOBUTTON, 100, 58, 40, 10, IDC_RADIO_AFTER, "BUTTON", "after", 0 },
    { 0, 0, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, 10, 70, 60, 10, IDC_CHECK, "BUTTON", "check",
        0 },
};

const DialogItemTemplate kSmallItems[] = {
    { 0, 0, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 10, 10, 40, 14, IDOK, "BUTTON", "OK", 0 },
};

const DialogItemTemplate kBrokenItems[] = {
    { 0, 0, kChild, 10, 10, 40, 14, 300, "NoSuchClass", "", 0 },
};

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

const user::DialogTemplate kFields { false, 0, 0, kDialogStyle | WS_VISIBLE, 0, 0, 200, 100,
    nullptr, nullptr, "Fields", 8, 0, 0, 1, "MS Sans Serif", kFieldItems };
const user::DialogTemplate kSmall { false, 0, 0, kDialogStyle, 0, 0, 80, 40, nullptr, nullptr,
    "Small", 8, 0, 0, 1, "MS Sans Serif", kSmallItems };
const user::DialogTemplate kBroken { false, 0, 0, kDialogStyle | WS_VISIBLE, 0, 0, 80, 40, nullptr,
    nullptr, "Broken", 8, 0, 0, 1, "MS Sans Serif", kBrokenItems };

const user::DialogResource kDialogs[] = {
    { IDD_FIELDS, &kFields },
    { IDD_SMALL, &kSmall },
    { IDD_BROKEN, &kBroken },
};

const user::ResourceModule kModule { "AfxTest.EXE", 0x0409, kDialogs, {}, {}, nullptr };

}

void Prepare()
{
    static bool s_done = false;
    if (s_done)
        return;
    // Set before the registrations, so they run once per process however many tests call in.
    s_done = true;
    RegisterControlClasses();
    user::RegisterResourceModule(kModule);
    WNDCLASS wc {};
    wc.lpfnWndProc = &::DefWindowProc;
    // A class brush may be a system colour index plus one; the added one keeps index 0 distinct
    // from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "AfxTestTop";
    ::RegisterClass(&wc);
}

HWND MakeTopLevel(const char* caption)
{
    Prepare();
    // 300 by 200 is the whole window, so the caption leaves a smaller client area.
    return ::CreateWindowEx(0, "AfxTestTop", caption, WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0, 300,
        200, nullptr, nullptr, nullptr, nullptr);
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> windows;
    ::EnumWindows(
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            if (::IsWindowVisible(hWnd))
                reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
            // Returning FALSE would end the enumeration, so hidden windows are skipped and the
            // walk goes on.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::vector<std::string> ChildTexts(HWND hWnd)
{
    std::vector<std::string> texts;
    for (HWND child = ::GetWindow(hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        texts.push_back(test::window_text(child));
    return texts;
}

}
