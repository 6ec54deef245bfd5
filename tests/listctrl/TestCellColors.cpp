// The colours the list tells a question through NM_CUSTOMDRAW: the cell's own without a
// state, else those its row is drawn in for that state, as DrawItem paints them; and no
// memory kept from one question to the next.
#include "ListFixture.h"

#include "support/LiveHeap.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using C = DistinctSysColors;

struct Answer {
    // The background comes first in every initializer below, while NMLVCUSTOMDRAW names the text
    // colour clrText and the background clrTextBk.
    COLORREF background, text;
    bool operator==(const Answer&) const = default;
};

void PrintTo(const Answer& answer, std::ostream* out)
{
    *out << Hex(answer.background) << " on " << Hex(answer.text);
}

// Through the parent, as a client of the window system asks.
std::optional<Answer> Ask(ListWindow& window, int row, int column, UINT state,
    DWORD stage = CDDS_ITEMPREPAINT | CDDS_SUBITEM)
{
    NMLVCUSTOMDRAW draw {};
    draw.nmcd.hdr.hwndFrom = window.hwnd();
    draw.nmcd.hdr.idFrom = 1000;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.dwDrawStage = stage;
    draw.nmcd.dwItemSpec = DWORD_PTR(row);
    draw.nmcd.uItemState = state;
    draw.iSubItem = column;
    // Marker colours that none of the expected answers use, so a structure that was not filled in
    // can be recognised.
    draw.clrText = draw.clrTextBk = RGB(1, 2, 3);
    LRESULT result = window.parent.SendMessage(WM_NOTIFY, 1000, reinterpret_cast<LPARAM>(&draw));
    // CDRF_NEWFONT is what tells the asker that the colours were changed; with any other result
    // they are not read as an answer.
    if (result != CDRF_NEWFONT) {
        EXPECT_EQ(result, CDRF_DODEFAULT);
        EXPECT_EQ(draw.clrTextBk, RGB(1, 2, 3)) << "an unanswered question is left alone";
        return std::nullopt;
    }
    return Answer { draw.clrTextBk, draw.clrText };
}

// Three rows by three columns, where only cell (1, 1) has colours of its own; the other cells show
// the defaults.
class CellColors : public ::testing::Test {
protected:
    CellColors()
        : window(3)
    {
        window.add_columns({ 90, 70, 50 });
        window.add_rows(3);
        window.list.SetCellBackground(RED, 1, 1);
        window.list.SetCellTextColor(WHITE, 1, 1);
        window.paint();
    }

    // Declared before the window, so the distinct colours are in force when the list is created
    // and painted, and are restored only after it is gone.
    C colors;
    ListWindow window;
};

TEST_F(CellColors, AreTheCellsOwnWithoutAStateAndTheRowsFormWithOne)
{
    const Answer own { RGB(255, 0, 0), RGB(255, 255, 255) };
    const Answer plain { C::kWindow, C::kWindowText };
    const Answer selected { C::kSelBackground, C::kSelText };
    const Answer deselected { C::kDeselBackground, C::kDeselText };
    // Column 1 of row 1 has its own colours and column 2 has none, so a state that overrides both
    // is told apart from one that leaves them.
    struct Case {
        bool list_focused;
        UINT state;
        int column;
        Answer answer;
    } cases[] = {
        { true, 0, 1, own },
        { false, 0, 1, own },
        { true, 0, 2, plain },
        { true, CDIS_SELECTED, 1, selected },
        { true, CDIS_FOCUS, 1, selected },
        { true, CDIS_FOCUS | CDIS_SELECTED, 2, selected },
        // Without the focus a selection shows in the quiet colours (LVS_SHOWSELALWAYS),
        // and a focused row unselected in its own.
        { false, CDIS_SELECTED, 1, deselected },
        { false, CDIS_FOCUS, 1, own },
    };
    // The test never selects row 1 in the list itself: the selected answers follow from the state
    // bits in the question and from where the focus is.
    for (const Case& c : cases) {
        (c.list_focused ? window.list : window.other).SetFocus();
        EXPECT_EQ(Ask(window, 1, c.column, c.state), c.answer)
            << "focused " << c.list_focused << ", state " << c.state << ", column " << c.column;
    }
}

TEST_F(CellColors, AreTheOnesDrawItemPaints)
{
    window.list.SetFocus();
    // Here the rows really carry the states that the questions name later, so that painting and
    // answering start from the same facts.
    window.list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    window.list.SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
    struct Case {
        int row;
        UINT state;
    } cases[] = { { 1, CDIS_SELECTED }, { 0, CDIS_FOCUS }, { 2, 0 } };
    const gdi::Bitmap& screen = window.paint();
    POINT origin = window.client_origin();
    for (const Case& c : cases)
        for (int column = 0; column < 3; ++column) {
            CRect cell = window.list.GetCellRect(c.row, column, TRUE);
            // Cell rectangles are in client coordinates, hence the added origin. The point lies
            // near the right edge, clear of the short text, and two pixels down, clear of a
            // one-pixel focus border.
            COLORREF fill = screen.pixel(origin.x + cell.right - 3, origin.y + cell.top + 2);
            auto answer = Ask(window, c.row, column, c.state);
            ASSERT_TRUE(answer);
            EXPECT_EQ(Hex(answer->background), Hex(fill)) << c.row << "," << column;
        }
}

TEST_F(CellColors, AnswerOnlyForACellOfARow)
{
    // Valid rows and columns run from 0 to 2, so 3 is the first index past the end and -1 the last
    // before the start.
    EXPECT_FALSE(Ask(window, 3, 0, 0)) << "no such row";
    EXPECT_FALSE(Ask(window, -1, 0, 0));
    EXPECT_FALSE(Ask(window, 0, 3, 0)) << "no such column";
    EXPECT_FALSE(Ask(window, 0, -1, 0));
    // Cell (0, 0) exists, so in these two cases the stage alone is the reason for no answer.
    EXPECT_FALSE(Ask(window, 0, 0, 0, CDDS_PREPAINT)) << "only the cells' stage";
    EXPECT_FALSE(Ask(window, 0, 0, 0, CDDS_ITEMPREPAINT));
}

// A question answered outside any message loop's idle step leaves nothing behind.
TEST_F(CellColors, KeepNoMemoryFromOneQuestionToTheNext)
{
    window.list.SetFocus();
    // One question before the baseline, so that anything allocated once on first use is not taken
    // for growth.
    Ask(window, 1, 1, CDIS_SELECTED);
    auto before = test::live_heap_bytes();
    if (!before)
        GTEST_SKIP() << "this build cannot count the heap";
    // Row and column are both i % 3, which visits the cells (0, 0), (1, 1) and (2, 2). The state
    // alternates with i, so six questions in a row ask each of them both with and without the
    // selection.
    for (int i = 0; i < 1000; ++i)
        Ask(window, i % 3, i % 3, i % 2 ? CDIS_SELECTED : 0);
    EXPECT_EQ(*test::live_heap_bytes(), *before);
}

}
