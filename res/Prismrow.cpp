// The application's resources, in the order a resource script lists them:
//   [1] the About box, dialog 100
//   [2] the main dialog, dialog 102
//   [3] the string table
//   [4] the icon group 128
//   [5] the version resource
//   [6] the module and its registration
// Language German (Germany), 0x0407; texts are UTF-8, the platform's code page.
#include "res/resource.h"

#include "controls/commctrl.h"
#include "user/Resources.h"
#include "user/winuser.h"

#include <cstddef>

#ifndef VS_FFI_FILEFLAGSMASK
#define VS_FFI_FILEFLAGSMASK 0x0000003FL
#endif
#ifndef VOS__WINDOWS32
#define VOS__WINDOWS32 0x00000004L
#endif
#ifndef VFT_APP
#define VFT_APP 0x00000001L
#endif
#ifndef VFT2_UNKNOWN
#define VFT2_UNKNOWN 0x00000000L
#endif

namespace res {

extern const uint8_t g_prismrowIco[];
extern const std::size_t g_prismrowIcoSize;

}

namespace {

using user::DialogItemTemplate;
using user::DialogTemplate;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kLabel = kChild | WS_GROUP | SS_LEFT;
constexpr DWORD kPushButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheckBox = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kLine = kChild | SS_BLACKFRAME;
constexpr DWORD kCombo = kChild | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;

// ---- [1] The About box

const DialogItemTemplate kAboutItems[] = {
    // helpId, exStyle, style, x, y, cx, cy, id, class, text, ordinal
    { 0, 0, kChild | SS_ICON, 11, 17, 20, 20, IDC_STATIC, "STATIC", "", IDR_MAINFRAME },
    { 0, 0, kChild | WS_GROUP | SS_LEFT | SS_NOPREFIX, 40, 10, 119, 8, IDC_STATIC, "STATIC",
        "Prismrow, Version 1.0", 0 },
    { 0, 0, kChild | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 178, 7, 32, 14, IDOK, "BUTTON", "OK",
        0 },
};

const DialogTemplate kAboutBox = { false, 0, 0,
    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 217, 55, nullptr,
    nullptr, "Info über Prismrow", 8, 0, 0, DEFAULT_CHARSET, "MS Sans Serif", kAboutItems };

// ---- [2] The main dialog. Template order is creation and tab order, and the radio
// group runs from "normal" to the next WS_GROUP control, the label "Item" after "focus".

const DialogItemTemplate kMainItems[] = {
    { 0, 0, kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED,
        5, 5, 280, 90, IDC_LIST, WC_LISTVIEW, "List1", 0 },
    { 0, 0, kPushButton, 215, 165, 70, 14, IDC_SET_STATE, "BUTTON", "set", 0 },
    { 0, 0, kEdit, 25, 135, 40, 14, IDC_CELL_COLUMN, "EDIT", "", 0 },
    { 0, 0, kEdit, 25, 120, 40, 14, IDC_CELL_ROW, "EDIT", "", 0 },
    { 0, 0, kCombo, 110, 135, 100, 60, IDC_TEXT_COLOR, "COMBOBOX", "", 0 },
    { 0, 0, kCombo, 110, 120, 100, 60, IDC_BACKGROUND, "COMBOBOX", "", 0 },
    { 0, 0, kLabel, 5, 123, 14, 8, IDC_STATIC, "STATIC", "Item", 0 },
    { 0, 0, kLabel, 5, 138, 14, 8, IDC_STATIC, "STATIC", "Sub", 0 },
    { 0, 0, kLabel, 75, 123, 34, 8, IDC_STATIC, "STATIC", "BackGND", 0 },
    { 0, 0, kLabel, 75, 137, 25, 8, IDC_STATIC, "STATIC", "TextCol", 0 },
    { 0, 0, kEdit, 40, 200, 40, 14, IDC_DELETE_ROW, "EDIT", "", 0 },
    { 0, 0, kLabel, 20, 201, 14, 8, IDC_STATIC, "STATIC", "Item", 0 },
    { 0, 0, kEdit, 135, 200, 50, 14, IDC_NEW_ITEM, "EDIT", "", 0 },
    { 0, 0, kEdit, 185, 200, 50, 14, IDC_NEW_SUB1, "EDIT", "", 0 },
    { 0, 0, kEdit, 235, 200, 50, 14, IDC_NEW_SUB2, "EDIT", "", 0 },
    { 0, 0, kLabel, 115, 202, 17, 8, IDC_STATIC, "STATIC", "Text:", 0 },
    { 0, 0, kPushButton, 115, 219, 170, 14, IDC_INSERT, "BUTTON", "insert", 0 },
    { 0, 0, kPushButton, 20, 219, 60, 14, IDC_DELETE, "BUTTON", "delete", 0 },
    { 0, 0, kLine, 5, 190, 280, 1, IDC_STATIC, "STATIC", "", 0 },
    { 0, 0, kChild | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, 25, 170, 37, 10, IDC_STATE_NORMAL,
        "BUTTON", "normal", 0 },
    { 0, 0, kChild | BS_AUTORADIOBUTTON, 65, 170, 35, 10, IDC_STATE_SELECT, "BUTTON", "select", 0 },
    { 0, 0, kChild | BS_AUTORADIOBUTTON, 102, 170, 33, 10, IDC_STATE_FOCUS, "BUTTON", "focus", 0 },
    { 0, 0, kEdit, 165, 165, 40, 14, IDC_STATE_ROW, "EDIT", "", 0 },
    { 0, 0, kLabel, 148, 168, 14, 8, IDC_STATIC, "STATIC", "Item", 0 },
    { 0, 0, kLine, 5, 155, 280, 1, IDC_STATIC, "STATIC", "", 0 },
    { 0, 0, kPushButton, 215, 137, 70, 10, IDC_SET_CELL, "BUTTON", "color + text", 0 },
    { 0, 0, kLine, 100, 190, 1, 45, IDC_STATIC, "STATIC", "", 0 },
    { 0, 0, kLine, 5, 110, 280, 1, IDC_STATIC, "STATIC", "", 0 },
    { 0, 0, kEdit, 235, 120, 50, 14, IDC_CELL_TEXT, "EDIT", "", 0 },
    { 0, 0, kLabel, 215, 123, 17, 8, IDC_STATIC, "STATIC", "Text:", 0 },
    { 0, 0, kCheckBox, 5, 95, 69, 10, IDC_BIG_FOCUS, "BUTTON", "big dotted Focus", 0 },
    { 0, 0, kCheckBox, 115, 95, 43, 10, IDC_CELL_RECTS, "BUTTON", "with rect", 0 },
    { 0, 0, kCheckBox, 200, 95, 46, 10, IDC_VERT_LINES, "BUTTON", "vert. lines", 0 },
};

const DialogTemplate kMainDialog = { true, 0, WS_EX_APPWINDOW,
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, 0, 292, 250,
    nullptr, nullptr, "Prismrow", 8, FW_DONTCARE, FALSE, DEFAULT_CHARSET, "MS Sans Serif",
    kMainItems };

const user::DialogResource kDialogs[] = {
    { IDD_ABOUTBOX, &kAboutBox },
    { IDD_PRISMROW_DIALOG, &kMainDialog },
};

// ---- [3] The string table

const user::StringResource kStrings[] = {
    { IDS_ABOUTBOX, "Inf&o über Prismrow..." },
};

// ---- [4] The icon group: a 32x32 and a 16x16 image, 16 colours, with masks.

const user::IconGroupResource kIconGroups[] = {
    { IDR_MAINFRAME, { res::g_prismrowIco, res::g_prismrowIcoSize } },
};

// ---- [5] The version resource

const user::VersionString kVersionStrings[] = {
    { "CompanyName", "" },
    { "FileDescription", "Prismrow MFC Application" },
    { "FileVersion", "1, 0, 0, 1" },
    { "InternalName", "Prismrow" },
    { "LegalTrademarks", "" },
    { "OriginalFilename", "Prismrow.EXE" },
    { "ProductName", "Prismrow Application" },
    { "ProductVersion", "1, 0, 0, 1" },
};

const user::VersionResource kVersion = {
    0x00010000, 0x00000001, // file version 1.0.0.1
    0x00010000, 0x00000001, // product version 1.0.0.1
    VS_FFI_FILEFLAGSMASK, 0, VOS__WINDOWS32, VFT_APP, VFT2_UNKNOWN, 0, 0, // no file date
    "040704B0", kVersionStrings, 0x0407, 0x04B0 // German, Unicode
};

// ---- [6] The module

const user::ResourceModule kModule
    = { "Prismrow.EXE", 0x0407, kDialogs, kStrings, kIconGroups, &kVersion };

// Registered before main() runs, so the application's module is the first one.
struct Registrar {
    Registrar() { user::RegisterResourceModule(kModule); }
} const registrar;

}
