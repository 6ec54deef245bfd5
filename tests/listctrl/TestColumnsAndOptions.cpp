// The control's fields after construction, SetColumns with its result codes and widths,
// and the option setters' repaint rule.
#include "ListFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// The header is a child window of the list view with id 0. Asking it directly counts the columns
// that really exist, whatever the control has stored.
int header_count(CListCtrl& list)
{
    return static_cast<int>(::SendMessage(::GetDlgItem(list.m_hWnd, 0), HDM_GETITEMCOUNT, 0, 0));
}

// One call of SetColumns. An absent optional passes a null pointer, while an empty vector passes
// an array with no elements, and the two give different codes.
struct ColumnsCase {
    const char* name;
    int nColumns; // the control is built for
    std::optional<std::vector<const char*>> captions; // nullopt: a null array
    std::optional<std::vector<BYTE>> percents;
    int expected;
};

// The rows also fix the order of the checks. 50 and 50 add up to 100 but are one short for three
// captions, and the answer is 3, so the counts are compared before the sum. With no columns at all
// the counts agree, and the sum of 0 is what gives 4.
const ColumnsCase kColumnsCases[] = {
    { "both arrays null", 3, std::nullopt, std::nullopt, 1 },
    { "captions null", 3, std::nullopt, std::vector<BYTE> { 40, 30, 30 }, 1 },
    { "percentages null", 3, std::vector<const char*> { "a", "b", "c" }, std::nullopt, 1 },
    { "three captions, two columns", 2, std::vector<const char*> { "a", "b", "c" },
        std::vector<BYTE> { 40, 30, 30 }, 2 },
    { "two percentages adding up", 3, std::vector<const char*> { "a", "b", "c" },
        std::vector<BYTE> { 50, 50 }, 3 },
    { "percentages 99", 3, std::vector<const char*> { "a", "b", "c" },
        std::vector<BYTE> { 40, 30, 29 }, 4 },
    { "percentages 101", 3, std::vector<const char*> { "a", "b", "c" },
        std::vector<BYTE> { 40, 30, 31 }, 4 },
    // Bytes are added as unsigned values in an int: 200 + 156 is 356, not 100 modulo 256.
    { "bytes do not wrap", 2, std::vector<const char*> { "a", "b" }, std::vector<BYTE> { 200, 156 },
        4 },
    { "no columns at all", 0, std::vector<const char*> {}, std::vector<BYTE> {}, 4 },
    { "40 30 30", 3, std::vector<const char*> { "Item", "Sub1", "Sub2" },
        std::vector<BYTE> { 40, 30, 30 }, 0 },
    { "100 0 0", 3, std::vector<const char*> { "a", "b", "c" }, std::vector<BYTE> { 100, 0, 0 },
        0 },
};

TEST(SetColumns, ResultCodesInTheOrderTheyAreTested)
{
    for (const ColumnsCase& c : kColumnsCases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, since a successful call leaves its columns behind and would
        // spoil the header count of the next.
        ListWindow window(c.nColumns);
        CStringArray captions;
        CByteArray percents;
        if (c.captions)
            for (const char* caption : *c.captions)
                captions.Add(caption);
        if (c.percents)
            for (BYTE percent : *c.percents)
                percents.Add(percent);
        int result = window.list.SetColumns(
            c.captions ? &captions : nullptr, c.percents ? &percents : nullptr);
        EXPECT_EQ(result, c.expected);
        // A refusal inserts nothing; success inserts one column per caption.
        EXPECT_EQ(
            header_count(window.list), result == 0 ? static_cast<int>(c.captions->size()) : 0);
    }
}

// The outer width of the list window, the percentages passed, and the column widths they should
// give.
struct WidthCase {
    int outerWidth;
    std::vector<BYTE> percents;
    std::vector<int> widths;
};

// W = outer width - 20, each width (W * percentage) / 100 truncated.
const WidthCase kWidthCases[] = {
    { 422, { 40, 30, 30 }, { 160, 120, 120 } },
    { 422, { 100, 0, 0 }, { 402, 0, 0 } },
    { 421, { 33, 33, 34 }, { 132, 132, 136 } },
    { 120, { 40, 30, 30 }, { 40, 30, 30 } },
};

// For 421 the base is 401: 33 percent is 132.33 and gives 132, 34 percent is 136.34 and gives 136.
// The widths then add up to 400, and the pixel lost to truncation is not handed to any column.
TEST(SetColumns, WidthsComeFromTheOuterWidthLessTwentyTruncated)
{
    for (const WidthCase& c : kWidthCases) {
        SCOPED_TRACE(c.outerWidth);
        ListWindow window(3, kListStyle, { c.outerWidth, 150 });
        CStringArray captions;
        captions.Add("Item");
        captions.Add("Sub1");
        captions.Add("Sub2");
        CByteArray percents;
        for (BYTE p : c.percents)
            percents.Add(p);
        // Asserted rather than expected, because without columns the reads below mean nothing.
        ASSERT_EQ(window.list.SetColumns(&captions, &percents), 0);
        for (int i = 0; i < 3; i++) {
            char text[32] = {};
            LVCOLUMN column = {};
            // GetColumn fills in just the fields named by the mask, and it copies the caption into
            // the buffer given here.
            column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
            column.pszText = text;
            column.cchTextMax = sizeof text;
            ASSERT_TRUE(window.list.GetColumn(i, &column));
            EXPECT_EQ(column.cx, c.widths[i]) << "column " << i;
            EXPECT_EQ(column.fmt, LVCFMT_LEFT);
            EXPECT_STREQ(text, static_cast<LPCSTR>(captions[i]));
        }
    }
}

// Each call inserts from index 0 upwards, so C and D push A and B to the right while keeping their
// own order. The percentages are checked against the captions of the same call, so 50 and 50 pass
// twice, and the header ends with four columns although the control was built for two.
TEST(SetColumns, ASecondCallInsertsAheadOfTheExistingColumns)
{
    ListWindow window(2);
    CStringArray first, second;
    first.Add("A");
    first.Add("B");
    second.Add("C");
    second.Add("D");
    CByteArray percents;
    percents.Add(50);
    percents.Add(50);
    ASSERT_EQ(window.list.SetColumns(&first, &percents), 0);
    ASSERT_EQ(window.list.SetColumns(&second, &percents), 0);
    ASSERT_EQ(header_count(window.list), 4);
    const char* expected[] = { "C", "D", "A", "B" };
    for (int i = 0; i < 4; i++) {
        char text[8] = {};
        LVCOLUMN column = {};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = sizeof text;
        window.list.GetColumn(i, &column);
        EXPECT_STREQ(text, expected[i]) << "column " << i;
    }
}

// No window is created here: these are the values the constructor alone leaves.
TEST(PaletteListCtrl, StartsWithGridLinesOnlyAndNothingDrawn)
{
    TestList list(3);
    EXPECT_EQ(list.m_nColumns, 3);
    EXPECT_EQ(list.m_bVertLines, TRUE);
    EXPECT_EQ(list.m_bCellRects, FALSE);
    EXPECT_EQ(list.m_bBigFocus, FALSE);
    EXPECT_EQ(list.m_bDrawn, FALSE);
    EXPECT_EQ(list.m_hWnd, nullptr);
}

// Pairs a setter with the public flag it stores into, as member pointers, so that one loop can
// test all of them.
struct Setter {
    const char* name;
    void (CPaletteListCtrl::*set)(BOOL);
    BOOL CPaletteListCtrl::*flag;
};

const Setter kSetters[] = {
    { "SetVertLines", &CPaletteListCtrl::SetVertLines, &CPaletteListCtrl::m_bVertLines },
    { "SetCellRects", &CPaletteListCtrl::SetCellRects, &CPaletteListCtrl::m_bCellRects },
    { "SetBigFocus", &CPaletteListCtrl::SetBigFocus, &CPaletteListCtrl::m_bBigFocus },
};

TEST(OptionSetters, StoreTheValueAndRepaintOnlyOnceARowWasDrawn)
{
    for (const Setter& setter : kSetters) {
        SCOPED_TRACE(setter.name);
        ListWindow window(3);
        window.add_columns({ 100, 100, 100 });
        window.add_rows(4);
        // Clears the update region that inserting columns and rows left, so that an update
        // rectangle found later can come only from the setter.
        window.list.ValidateRect(nullptr);

        // Before any row was drawn the setter only stores, whatever the value.
        (window.list.*setter.set)(7);
        // 7 is neither TRUE nor FALSE, so this shows that the value is stored as given and not
        // reduced to 0 or 1.
        EXPECT_EQ(window.list.*setter.flag, 7);
        EXPECT_EQ(window.list.m_nDrawItems, 0);
        RECT update;
        EXPECT_FALSE(::GetUpdateRect(window.hwnd(), &update, FALSE));

        // The first real paint. It sets m_bDrawn and draws each of the four rows once, which gives
        // the base for the counts below.
        window.list.Invalidate();
        window.list.UpdateWindow();
        ASSERT_TRUE(window.list.m_bDrawn);
        int drawn = window.list.m_nDrawItems;
        EXPECT_EQ(drawn, 4);

        // Afterwards every call repaints all rows before it returns, even with the same value.
        (window.list.*setter.set)(7);
        // Counted straight after the call with no UpdateWindow in between, so an Invalidate alone
        // inside the setter would fail here.
        EXPECT_EQ(window.list.m_nDrawItems, drawn + 4);
        (window.list.*setter.set)(FALSE);
        EXPECT_EQ(window.list.*setter.flag, FALSE);
        EXPECT_EQ(window.list.m_nDrawItems, drawn + 8);
        // The repaint also has to leave nothing invalid, or the rows would be drawn a second time
        // at the next paint.
        EXPECT_FALSE(::GetUpdateRect(window.hwnd(), &update, FALSE));
    }
}

// The same rule as for the setters, reached through a change of size.
TEST(OnSize, RepaintsTheWholeControlOnlyOnceARowWasDrawn)
{
    ListWindow window(3);
    window.add_columns({ 100, 100, 100 });
    window.add_rows(3);
    window.list.ValidateRect(nullptr);

    // SWP_NOREDRAW stops the window system from repainting by itself, so the draws counted are
    // those the control asks for.
    window.list.SetWindowPos(nullptr, 0, 0, 400, 140, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
    EXPECT_EQ(window.list.m_nDrawItems, 0);

    window.list.Invalidate();
    window.list.UpdateWindow();
    int drawn = window.list.m_nDrawItems;
    ASSERT_EQ(drawn, 3);
    // The size has to differ from the one before, since an unchanged size brings no size message.
    window.list.SetWindowPos(nullptr, 0, 0, 410, 145, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW);
    EXPECT_EQ(window.list.m_nDrawItems, drawn + 3);
    RECT update;
    EXPECT_FALSE(::GetUpdateRect(window.hwnd(), &update, FALSE));
}

}
