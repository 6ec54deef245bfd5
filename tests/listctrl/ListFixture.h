// Test support for the palette list: a top-level window hosting one owner-drawn list
// view attached to a CPaletteListCtrl, distinct system colours, and drawing one row.
#pragma once

#include "listctrl/PaletteListCtrl.h"

#include "gdi/Bitmap.h"
#include "support/Canvas.h"
#include "support/SysColors.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Sees what the control does from outside: DrawItem calls, the messages that reach the
// list view's own procedure, and a list view that refuses to insert rows.
class TestList : public CPaletteListCtrl {
public:
    explicit TestList(int nColumns)
        : CPaletteListCtrl(nColumns)
    {
    }

    using CPaletteListCtrl::m_bDrawn;
    using CPaletteListCtrl::m_nColumns;

    int m_nDrawItems = 0;
    bool m_bRefuseInsert = false;
    bool m_bRefuseState = false; // LVM_SETITEM with LVIF_STATE alone
    // Called for every message handed to the list view's default processing.
    std::function<void(UINT, WPARAM, LPARAM)> m_onDefault;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A record that counts the live ones, to see that every record is freed through the
// virtual destructor.
class CountedRowColors : public CRowColors {
public:
    explicit CountedRowColors(int nCount);
    ~CountedRowColors() override;
    static int s_nLive;
};

// Replaces the record of every row by a counted copy of it.
void CountRecords(CListCtrl& list);

constexpr DWORD kListStyle
    = WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED;

// The parent is a top-level window at the screen's origin, the list a child at (10, 10)
// whose outer rectangle is 422 x 150, as in the dialog.
class ListWindow {
public:
    explicit ListWindow(int nColumns, DWORD style = kListStyle, SIZE outer = { 422, 150 });
    ~ListWindow();

    HWND hwnd() const { return list.m_hWnd; }
    // Three columns of these widths, "Item", "Sub1", "Sub2".
    void add_columns(std::initializer_list<int> widths);
    // Rows through InsertRow, each cell reading "r<row>c<column>".
    void add_rows(int count);
    // Paints whatever is invalid and composes the screen.
    const gdi::Bitmap& paint();
    // The list's client origin on the screen.
    POINT client_origin() const;

    CWnd parent;
    TestList list;
    CWnd other; // a sibling that can take the focus
};

// Gives the six system colours behind the palette values that no other colour has,
// and restores them afterwards.
class DistinctSysColors : public test::SysColors {
public:
    DistinctSysColors();

    static constexpr COLORREF kWindow = RGB(250, 250, 240);
    static constexpr COLORREF kWindowText = RGB(20, 20, 30);
    static constexpr COLORREF kSelBackground = RGB(10, 40, 140);
    static constexpr COLORREF kSelText = RGB(240, 230, 90);
    static constexpr COLORREF kDeselBackground = RGB(110, 120, 100);
    static constexpr COLORREF kDeselText = RGB(200, 190, 210);
};

using test::Canvas;

// Draws row nRow with that action as the list view would ask for it.
void DrawRow(CPaletteListCtrl& list, HDC hdc, int nRow, UINT itemAction);

std::string Hex(COLORREF color);

// Rectangles print as (left, top, right, bottom).
std::ostream& operator<<(std::ostream& out, const RECT& rc);
void PrintTo(const CRect& rc, std::ostream* out);
