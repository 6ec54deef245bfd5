// Resources as C++ data, laid out the way a resource script reads: dialog templates
// with their controls in template order, strings, icon groups (whole .ico files) and
// the version resource. A module is named by its HINSTANCE.
#pragma once

#include "base/windef.h"
#include "user/winuser.h"

#include <cstdint>
#include <span>

namespace user {

struct DialogItemTemplate {
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    short x, y, cx, cy;
    int id; // -1 for a control without an id
    const char* className; // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "SysListView32", ...
    const char* text; // caption (UTF-8); unused when textOrdinal is set
    WORD textOrdinal; // a resource number in place of a caption (SS_ICON), 0 for none
};

struct DialogTemplate {
    bool extended; // DIALOGEX: help ids and weights are meaningful
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
    short x, y, cx, cy; // dialog units; cx and cy give the client area
    const char* menu; // nullptr: none
    const char* windowClass; // nullptr: the dialog class "#32770"
    const char* caption;
    WORD pointSize; // with DS_SETFONT
    WORD weight;
    BYTE italic;
    BYTE charset;
    const char* typeface;
    std::span<const DialogItemTemplate> items;
};

struct DialogResource {
    WORD id;
    const DialogTemplate* dialog;
};

struct StringResource {
    UINT id;
    const char* text; // UTF-8
};

struct IconGroupResource {
    WORD id;
    std::span<const uint8_t> icoFile;
};

struct VersionString {
    const char* key;
    const char* value;
};

struct VersionResource {
    DWORD fileVersionMS, fileVersionLS;
    DWORD productVersionMS, productVersionLS;
    DWORD fileFlagsMask, fileFlags, fileOS, fileType, fileSubtype;
    DWORD fileDateMS, fileDateLS;
    const char* stringBlock; // "040704B0"
    std::span<const VersionString> strings;
    WORD translationLanguage, translationCodePage;
};

struct ResourceModule {
    const char* name; // the module's file name, "Prismrow.EXE"
    WORD language; // 0x0407
    std::span<const DialogResource> dialogs;
    std::span<const StringResource> strings;
    std::span<const IconGroupResource> iconGroups;
    const VersionResource* version;
};

// The first module registered is the application's.
HINSTANCE RegisterResourceModule(const ResourceModule&);
HINSTANCE ApplicationInstance();
const ResourceModule* ModuleFromInstance(HINSTANCE);

// The resource of that number in the module; a null instance means the application's.
const DialogTemplate* FindDialogTemplate(HINSTANCE, int id);
const char* FindString(HINSTANCE, UINT id);
const IconGroupResource* FindIconGroup(HINSTANCE, int id);
const VersionResource* FindVersion(HINSTANCE);

}

// The Win32 loaders over these modules, LoadString, LoadIcon and FindResource, are public
// in winuser.h.
