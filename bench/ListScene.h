// The palette list as the benchmarks measure it, natively and in the page: the scene, its
// rows, and the time a full repaint takes.
#pragma once

#include "controls/Controls.h"
#include "listctrl/PaletteListCtrl.h"

#include <chrono>
#include <vector>

namespace bench {

// A top-level window with the list as its child, sized as in the dialog: a client
// area of 420 x 146 inside a one-pixel border. The list is the program's control, or
// with `bare` the list view alone, without the class library between.
class Scene {
public:
    explicit Scene(bool bare = false)
    {
        RegisterControlClasses();
        m_parent.CreateEx(
            0, AFX_WND_CLASS, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 460, 200, nullptr, nullptr);
        HWND hwnd = CreateWindowEx(0, WC_LISTVIEW, "",
            WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED,
            10, 10, 422, 148, m_parent.m_hWnd, reinterpret_cast<HMENU>(1000), nullptr, nullptr);
        if (bare) {
            m_bare = hwnd;
            for (int width : { 160, 120, 120 }) {
                LVCOLUMN column {};
                column.mask = LVCF_WIDTH | LVCF_TEXT;
                column.cx = width;
                column.pszText = const_cast<char*>("Column");
                ::SendMessage(hwnd, LVM_INSERTCOLUMN, 3, reinterpret_cast<LPARAM>(&column));
            }
            return;
        }
        list.SubclassWindow(hwnd);
        CStringArray captions;
        captions.Add("Item");
        captions.Add("Sub1");
        captions.Add("Sub2");
        CByteArray percents;
        percents.Add(40);
        percents.Add(30);
        percents.Add(30);
        list.SetColumns(&captions, &percents);
        list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    }
    ~Scene()
    {
        destroy();
        AfxDeleteTempMaps();
    }
    void destroy() { m_parent.DestroyWindow(); }

    // As the bare list view's own benchmark appends a row: an empty row, three texts, the
    // item data, straight to the list view.
    void append_bare(const CStringArray& texts, int row)
    {
        LVITEM item {};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<char*>("");
        ::SendMessage(m_bare, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
        for (item.iSubItem = 0; item.iSubItem < 3; ++item.iSubItem) {
            item.pszText = const_cast<char*>(static_cast<LPCSTR>(texts.GetAt(item.iSubItem)));
            ::SendMessage(m_bare, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
        }
        item.mask = LVIF_PARAM;
        item.iSubItem = 0;
        item.lParam = row + 1;
        ::SendMessage(m_bare, LVM_SETITEM, 0, reinterpret_cast<LPARAM>(&item));
    }

    CPaletteListCtrl list { 3 };

private:
    CWnd m_parent;
    HWND m_bare = nullptr;
};

// The dialog's texts for row i.
inline void MakeRowTexts(CStringArray& row, int i)
{
    CString text;
    row.RemoveAll();
    text.Format("Line %d", i);
    row.Add(text);
    text.Format("SubLine %d-1", i);
    row.Add(text);
    text.Format("SubLine %d-2", i);
    row.Add(text);
}

// The dialog's row texts, made once so that only the insertion is measured.
inline const std::vector<CStringArray>& RowTexts(int count)
{
    static std::vector<CStringArray> texts;
    while (static_cast<int>(texts.size()) < count)
        MakeRowTexts(texts.emplace_back(), static_cast<int>(texts.size()));
    return texts;
}

inline void AddRows(CPaletteListCtrl& list, int count)
{
    const std::vector<CStringArray>& texts = RowTexts(count);
    for (int i = 0; i < count; i++)
        list.InsertRow(&texts[i], -1);
}

// A full repaint of the list, as the seconds one takes over `rounds` of them.
inline double SecondsPerRepaint(CPaletteListCtrl& list, int rounds)
{
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; i++)
        list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / rounds;
}

}
