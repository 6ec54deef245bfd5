// Text is never cut where Windows shows it whole: in every kind of control, at the sizes the
// program's templates give them, a label shows exactly the pixels DrawText gives it on its
// own, the lowest row of descenders and the prefix underline included; and the fields keep
// the classic margin before their text.
#include "TestButtonSupport.h"

#include "controls/Controls.h"
#include "controls/commctrl.h"
#include "gdi/Surface.h"
#include "support/QueuedInputHost.h"
#include "support/SysColors.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace button_test;
using Ink = std::set<std::pair<int, int>>;

// Labels are drawn in a colour nothing else uses, so their pixels can be picked out.
constexpr COLORREF kInk = RGB(20, 90, 30);
const std::vector<test::SysColors::Entry> kInkColors = { { COLOR_WINDOWTEXT, kInk },
    { COLOR_BTNTEXT, kInk }, { COLOR_MENUTEXT, kInk }, { COLOR_HIGHLIGHTTEXT, kInk } };

// A label that prefixes: "H" underlined, descenders on every other letter.
constexpr const char* kPrefixed = "&Hgjpqy";
// Where "&" is shown as it is.
constexpr const char* kLiteral = "H&gjpqy";

// The ink pixels in `area` of the screen where they are.
Ink ink_at(const gdi::Bitmap& screen, RECT area)
{
    Ink found;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (screen.pixel(x, y) == kInk)
                found.emplace(x, y);
    return found;
}

int leftmost(const Ink& ink)
{
    int left = 1 << 20;
    for (auto [x, y] : ink)
        left = std::min(left, x);
    return left;
}

// The ink pixels in `area` of the screen, moved so that the topmost and leftmost is at 0.
Ink ink_in(const gdi::Bitmap& screen, RECT area)
{
    Ink found = ink_at(screen, area);
    int left = 1 << 20, top = 1 << 20;
    for (auto [x, y] : found) {
        left = std::min(left, x);
        top = std::min(top, y);
    }
    Ink moved;
    for (auto [x, y] : found)
        moved.emplace(x - left, y - top);
    return moved;
}

// What DrawText shows for the text with nothing around it to cut it, the text starting at
// `origin`; the ink is moved to 0 unless `where` is set.
Ink drawn_alone(const char* text, UINT format, int origin = 5, bool where = false)
{
    gdi::Bitmap bitmap(200, 40, RGB(255, 255, 255));
    HDC dc = gdi::CreateSurfaceDC(&bitmap, { 0, 0 }, gdi::Region(bitmap.bounds()));
    HFONT font = CreateFont(
        -11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, kInk);
    RECT rect { origin, 10, 200, 40 };
    DrawText(dc, text, -1, &rect, DT_SINGLELINE | DT_NOCLIP | format);
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return where ? ink_at(bitmap, bitmap.bounds()) : ink_in(bitmap, bitmap.bounds());
}

int lowest_row(const Ink& ink)
{
    int lowest = -1;
    for (auto [x, y] : ink)
        lowest = std::max(lowest, y);
    return lowest;
}

enum Id { kPush = 10, kCheck, kRadio, kGroup, kLabel, kEdit, kCombo, kList };

class TextWhole : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterControlClasses();
        // The heights the program's own template gives each kind, in dialog units.
        Template t(WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 280, 200);
        t.add("BUTTON", kPush, BS_PUSHBUTTON, kPrefixed, 5, 5, 70, 10)
            .add("BUTTON", kCheck, BS_AUTOCHECKBOX, kPrefixed, 5, 20, 70, 10)
            .add("BUTTON", kRadio, BS_AUTORADIOBUTTON, kPrefixed, 5, 35, 70, 10)
            .add("BUTTON", kGroup, BS_GROUPBOX, kPrefixed, 5, 50, 70, 30)
            .add("STATIC", kLabel, SS_LEFT, kPrefixed, 5, 85, 70, 8)
            .add("EDIT", kEdit, WS_BORDER | ES_AUTOHSCROLL, kLiteral, 5, 100, 70, 14)
            .add("COMBOBOX", kCombo, CBS_DROPDOWNLIST | WS_VSCROLL, "", 5, 120, 100, 60)
            .add(WC_LISTVIEW, kList, WS_BORDER | LVS_REPORT, "", 120, 5, 150, 60);
        m_dialog = CreateDialogIndirectParam(nullptr, &t.dialog, m_owner.hwnd(), dialog_proc, 0);
        ASSERT_TRUE(m_dialog);
        HWND combo = GetDlgItem(m_dialog, kCombo);
        SendMessage(combo, CB_ADDSTRING, 0, LPARAM(kLiteral));
        SendMessage(combo, CB_SETCURSEL, 0, 0);
        LVCOLUMN column {};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 100;
        column.pszText = const_cast<char*>(kLiteral);
        SendMessage(GetDlgItem(m_dialog, kList), LVM_INSERTCOLUMN, 0, LPARAM(&column));
        // The focus on the list, where no label is drawn highlighted.
        SetFocus(GetDlgItem(m_dialog, kList));
    }
    void TearDown() override
    {
        DestroyWindow(m_dialog);
        pump();
    }
    static INT_PTR CALLBACK dialog_proc(HWND, UINT message, WPARAM, LPARAM)
    {
        return message == WM_INITDIALOG;
    }
    HWND item(int id) const { return GetDlgItem(m_dialog, id); }

    // The label's ink in a window, less `right` pixels at its right (the combo's button).
    static Ink shown_in(HWND hwnd, int right = 0)
    {
        RECT rect = screen_rect(hwnd);
        rect.right -= right;
        return ink_in(screen(), rect);
    }

    test::QueuedInput m_host;
    Parent m_owner { 640, 480 };
    HWND m_dialog = nullptr;
    test::SysColors m_ink { kInkColors };
};

TEST_F(TextWhole, EveryKindShowsDescendersAndTheUnderline)
{
    // Each case opens what it shows if need be, and gives the label's ink.
    struct Case {
        const char* kind;
        Ink expected;
        std::function<Ink()> shown;
    };
    Ink prefixed = drawn_alone(kPrefixed, 0);
    Ink literal = drawn_alone(kLiteral, DT_NOPREFIX);
    // What every label must keep: the underline, and descenders below the baseline.
    ASSERT_GT(prefixed.size(), drawn_alone("Hgjpqy", 0).size());
    ASSERT_GE(lowest_row(literal), lowest_row(drawn_alone("H", 0)) + 2);
    HWND combo = item(kCombo);
    int combo_button = GetSystemMetrics(SM_CXVSCROLL) + 2;
    const Case cases[] = {
        { "push button", prefixed, [&] { return shown_in(item(kPush)); } },
        { "check box", prefixed, [&] { return shown_in(item(kCheck)); } },
        { "radio button", prefixed, [&] { return shown_in(item(kRadio)); } },
        { "group box", prefixed, [&] { return shown_in(item(kGroup)); } },
        { "static", prefixed, [&] { return shown_in(item(kLabel)); } },
        { "edit", literal, [&] { return shown_in(item(kEdit)); } },
        { "closed combo box", literal, [&] { return shown_in(combo, combo_button); } },
        { "header", literal,
            [&] { return shown_in(HWND(SendMessage(item(kList), LVM_GETHEADER, 0, 0))); } },
        { "combo box list", literal,
            [&] {
                // The label on a plain row: the chosen row, an empty one, carries the focus
                // rectangle, whose dots cross the lowest row of descenders above it.
                SendMessage(combo, CB_ADDSTRING, 0, LPARAM(""));
                SendMessage(combo, CB_SETCURSEL, 1, 0);
                SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
                HWND list = GetCapture();
                Ink ink = shown_in(list);
                SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
                return ink;
            } },
        { "menu", prefixed,
            [&] {
                HMENU menu = CreatePopupMenu();
                AppendMenu(menu, MF_STRING, 1, kPrefixed);
                Ink ink;
                m_host.add([&] {
                    ink = shown_in(GetCapture());
                    press(VK_ESCAPE);
                });
                TrackPopupMenu(menu, TPM_RETURNCMD, 300, 300, 0, m_owner.hwnd(), nullptr);
                DestroyMenu(menu);
                return ink;
            } },
        { "message box text", literal,
            [&] {
                Ink ink;
                m_host.add([&] {
                    HWND box = GetActiveWindow();
                    for (HWND child = GetWindow(box, GW_CHILD); child;
                         child = GetWindow(child, GW_HWNDNEXT))
                        if (GetDlgCtrlID(child) != IDOK)
                            ink = shown_in(child);
                    press(VK_RETURN);
                });
                MessageBox(m_owner.hwnd(), kLiteral, "Caption", MB_OK);
                return ink;
            } },
        { "message box button", drawn_alone("&Yes", 0),
            [&] {
                Ink ink;
                m_host.add([&] {
                    ink = shown_in(GetDlgItem(GetActiveWindow(), IDYES));
                    press(VK_RETURN);
                });
                MessageBox(m_owner.hwnd(), "", "Caption", MB_YESNO);
                return ink;
            } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown(), c.expected) << c.kind;
}

// An edit field's text starts two pixels inside its client area, which its two-pixel sunken
// edge surrounds; a closed combo box's a pixel further, past the highlight's own inset.
TEST_F(TextWhole, FieldsKeepTheClassicMarginBeforeTheirText)
{
    struct Case {
        const char* kind;
        HWND hwnd;
        int text_origin; // from the window's outer left edge
    } cases[] = { { "edit", item(kEdit), 4 }, { "closed combo box", item(kCombo), 5 } };
    // Where the first letter's ink starts, from where its text starts.
    int bearing = leftmost(drawn_alone(kLiteral, DT_NOPREFIX, 0, true));
    for (const Case& c : cases) {
        RECT rect = screen_rect(c.hwnd);
        EXPECT_EQ(leftmost(ink_at(screen(), rect)) - rect.left, c.text_origin + bearing) << c.kind;
    }
}

}
