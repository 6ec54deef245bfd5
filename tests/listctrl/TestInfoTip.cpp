// A cell's info tip names its palette colours where they are not a new cell's, as the
// owner of the list answers LVN_GETINFOTIP.
#include "ListFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The tip the list's parent would get for the cell, through the parent as Windows
// sends it (the class library reflects it to the list).
std::string TipOf(ListWindow& window, int nRow, int nColumn, int nBuffer = 64)
{
    std::string buffer(size_t(nBuffer), 'x');
    buffer.back() = '\0';
    NMLVGETINFOTIP tip {};
    tip.hdr.hwndFrom = window.hwnd();
    tip.hdr.idFrom = 1000;
    tip.hdr.code = LVN_GETINFOTIP;
    tip.dwFlags = LVGIT_UNFOLDED;
    tip.pszText = buffer.data();
    tip.cchTextMax = nBuffer;
    tip.iItem = nRow;
    tip.iSubItem = nColumn;
    window.parent.SendMessage(WM_NOTIFY, 1000, reinterpret_cast<LPARAM>(&tip));
    return buffer.c_str();
}

TEST(InfoTip, NamesTheCellsStoredColoursThatAreNotTheDefaults)
{
    ListWindow window(3);
    window.add_columns({ 100, 100, 100 });
    window.add_rows(2);
    window.list.SetCellBackground(BLUE, 0, 0);
    window.list.SetCellTextColor(RED, 0, 0);
    window.list.SetCellBackground(30, 1, 2); // stored unchecked, no name
    window.list.SetCellTextColor(DEF_SELTEXT, 1, 1);
    window.list.SetCellBackground(DEF_BACKGROUND, 1, 1);
    struct Case {
        int row, column;
        std::string tip;
    } cases[] = {
        { 0, 0, "background BLUE text RED" },
        { 1, 2, "background 30" },
        { 1, 1, "text DEF_SELTEXT" },
        { 0, 1, "" }, // the defaults
        { 0, 3, "xxx" }, // no such column: the buffer is left alone
        { 2, 0, "xxx" }, // no such row
        { -1, 0, "xxx" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            TipOf(window, c.row, c.column).substr(0, std::max<size_t>(c.tip.size(), 3)), c.tip)
            << c.row << "," << c.column;
}

TEST(InfoTip, ACutTipStillEndsInTheBuffer)
{
    ListWindow window(3);
    window.add_columns({ 100, 100, 100 });
    window.add_rows(1);
    window.list.SetCellBackground(DEF_DESELBACKGROUND, 0, 1);
    EXPECT_EQ(TipOf(window, 0, 1, 16), "background DEF_");
}

}
