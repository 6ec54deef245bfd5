// DrawItem: which of the four forms a row takes, and the pixels of each form.
#include "ListFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using C = DistinctSysColors;
// Background of every fresh canvas. No form paints in it, so a pixel that still has it was not
// touched.
constexpr COLORREF kSentinel = RGB(1, 2, 3);
// Colour of the pen a new DC starts with, which the cell frames are drawn in.
constexpr COLORREF kBlack = RGB(0, 0, 0);

enum class Form { Focused, Selected, Normal, Deselected, Nothing };

// Used for failure messages, where a bare enumerator would print as a number.
const char* Name(Form form)
{
    switch (form) {
    case Form::Focused:
        return "focused";
    case Form::Selected:
        return "selected";
    case Form::Normal:
        return "normal";
    case Form::Deselected:
        return "deselected";
    case Form::Nothing:
        return "nothing";
    }
    return "?";
}

// A row's pixels on the canvas, read as one of the forms.
Form Classify(const gdi::Bitmap& bitmap, const CRect& row, const CRect& cell0)
{
    // Sampled near the right edge of the first cell at mid height, where the short cell text does
    // not reach. This one pixel decides everything except selected against focused.
    COLORREF fill = bitmap.pixel(cell0.right - 3, (row.top + row.bottom) / 2);
    if (fill == kSentinel)
        return Form::Nothing;
    if (fill == C::kDeselBackground)
        return Form::Deselected;
    // A normal row may have any cell colour, red in row 1 for instance, so Normal is whatever is
    // left once the sentinel and the two row fills are ruled out.
    if (fill != C::kSelBackground)
        return Form::Normal;
    // The platform's focus rectangle changes every other pixel of the border.
    RECT top = { row.left, row.top, row.right, row.top + 1 };
    // A plain fill leaves the whole top line in the selection colour. In a row 210 pixels wide,
    // 210 matches mean Selected, and fewer mean that a focus rectangle crossed the line.
    return test::count(bitmap, C::kSelBackground, top) == row.Width() ? Form::Selected
                                                                      : Form::Focused;
}

std::string ActionName(UINT action)
{
    // The flags are joined in a fixed order, so ODA_FOCUS | ODA_SELECT reads "SELECT FOCUS ", and
    // an action of 0 gives an empty name.
    std::string name;
    if (action & ODA_DRAWENTIRE)
        name += "DRAWENTIRE ";
    if (action & ODA_SELECT)
        name += "SELECT ";
    if (action & ODA_FOCUS)
        name += "FOCUS ";
    return name;
}

// Draws single rows by calling DrawItem directly on an off-screen canvas, so the action is the
// test's choice and not the list view's. A test sets the focus and the row's state first, then
// draws, then reads the canvas at the list's own client coordinates.
class Drawing : public ::testing::Test {
protected:
    explicit Drawing(DWORD style = kListStyle)
        : window(3, style)
    {
        window.add_columns({ 90, 70, 50 });
        window.add_rows(3);
        // Row 1's first cell in colours of its own, away from every system colour.
        window.list.SetCellBackground(RED, 1, 0);
        window.list.SetCellTextColor(YELLOW, 1, 0);
        window.paint();
    }

    // Draws the row on a fresh canvas.
    const gdi::Bitmap& draw(int row, UINT action)
    {
        // Replaces the previous canvas, so a bitmap reference returned by an earlier draw is no
        // longer valid after this. The size exceeds the list's 422 x 150, so row rectangles can be
        // used on the canvas unshifted.
        canvas = std::make_unique<Canvas>(460, 170, kSentinel);
        DrawRow(window.list, canvas->dc(), row, action);
        return canvas->bitmap();
    }

    Form form_of(int row, UINT action)
    {
        // The returned reference is not needed: the canvas member holds the same bitmap until the
        // next draw.
        draw(row, action);
        return Classify(canvas->bitmap(), window.list.GetRowRect(row, TRUE),
            window.list.GetCellRect(row, 0, TRUE));
    }

    void set_focus(bool list)
    {
        if (list)
            window.list.SetFocus();
        else
            window.other.SetFocus();
        // The forms depend on the focus, so a focus that did not move would make the later pixel
        // checks mean something else.
        ASSERT_EQ(::GetFocus() == window.hwnd(), list);
    }

    // The mask 0xFF covers the focused, selected, cut and drop-highlighted bits, so each call
    // replaces the row's whole state: bits left out of state are cleared, and 0 clears them all.
    void set_state(int row, UINT state) { window.list.SetItemState(row, state, 0xFF); }

    // Must come before the window, which is created and painted in these colours and destroyed
    // before they are restored.
    C colors;
    ListWindow window;
    std::unique_ptr<Canvas> canvas;
};

// The decision table, "any" spelt out: F the list has the focus, R the row is focused,
// S the row shows as selected (here: selected, with LVS_SHOWSELALWAYS).
struct DecisionCase {
    // Passed on as itemAction; the other inputs are set up in the window, because DrawItem is
    // given a misleading itemState.
    UINT action;
    bool F, R, S;
    Form form;
};

// Without F, ODA_FOCUS gives Deselected whatever R and S are; with F, R outranks S. ODA_SELECT
// ignores R, so a focused but unselected row is Normal. ODA_DRAWENTIRE gives Deselected only for S
// without F, and Focused only for F and R together.
const DecisionCase kDecisions[] = {
    { ODA_FOCUS, false, false, false, Form::Deselected },
    { ODA_FOCUS, false, false, true, Form::Deselected },
    { ODA_FOCUS, false, true, false, Form::Deselected },
    { ODA_FOCUS, false, true, true, Form::Deselected },
    { ODA_FOCUS, true, true, false, Form::Focused },
    { ODA_FOCUS, true, true, true, Form::Focused },
    { ODA_FOCUS, true, false, true, Form::Selected },
    { ODA_FOCUS, true, false, false, Form::Normal },
    // ODA_FOCUS is looked at first.
    { ODA_FOCUS | ODA_SELECT, false, false, false, Form::Deselected },
    { ODA_FOCUS | ODA_SELECT, true, true, false, Form::Focused },
    { ODA_SELECT, true, false, true, Form::Selected },
    { ODA_SELECT, true, true, true, Form::Selected },
    { ODA_SELECT, false, false, true, Form::Deselected },
    { ODA_SELECT, false, true, true, Form::Deselected },
    { ODA_SELECT, true, true, false, Form::Normal },
    { ODA_SELECT, false, true, false, Form::Normal },
    { ODA_SELECT, true, false, false, Form::Normal },
    { ODA_DRAWENTIRE, false, false, true, Form::Deselected },
    { ODA_DRAWENTIRE, false, true, true, Form::Deselected },
    { ODA_DRAWENTIRE, false, false, false, Form::Normal },
    { ODA_DRAWENTIRE, false, true, false, Form::Normal },
    { ODA_DRAWENTIRE, true, true, false, Form::Focused },
    { ODA_DRAWENTIRE, true, true, true, Form::Focused },
    { ODA_DRAWENTIRE, true, false, true, Form::Selected },
    { ODA_DRAWENTIRE, true, false, false, Form::Normal },
    { 0, true, false, true, Form::Selected },
};

TEST_F(Drawing, DecisionTable)
{
    // All cases share one window. Each sets the focus first and then row 1's full state, so
    // neither the case before nor the change of focus leaves a bit behind.
    for (const DecisionCase& c : kDecisions) {
        SCOPED_TRACE(
            ActionName(c.action) + (c.F ? "F " : "") + (c.R ? "R " : "") + (c.S ? "S" : ""));
        set_focus(c.F);
        set_state(1, (c.R ? LVIS_FOCUSED : 0) | (c.S ? LVIS_SELECTED : 0));
        Form form = form_of(1, c.action);
        EXPECT_EQ(form, c.form) << Name(form) << " instead of " << Name(c.form);
    }
}

// S: drop-highlighted, or selected while the list has the focus or shows selections
// always.
struct SelectionCase {
    // Given when the window is created; only the presence of LVS_SHOWSELALWAYS varies.
    DWORD style;
    bool F;
    UINT state;
    Form form; // drawn with ODA_DRAWENTIRE
};

// The fourth entry is the one that hides a selection: selected, no focus and no LVS_SHOWSELALWAYS,
// so S is false and the row is Normal. With a drop highlight in place of the selection, the second
// entry, S holds and the row is Deselected.
const SelectionCase kSelections[] = {
    { kListStyle, false, LVIS_DROPHILITED, Form::Deselected },
    { kListStyle & ~LVS_SHOWSELALWAYS, false, LVIS_DROPHILITED, Form::Deselected },
    { kListStyle & ~LVS_SHOWSELALWAYS, true, LVIS_DROPHILITED, Form::Selected },
    { kListStyle & ~LVS_SHOWSELALWAYS, false, LVIS_SELECTED, Form::Normal },
    { kListStyle & ~LVS_SHOWSELALWAYS, true, LVIS_SELECTED, Form::Selected },
    { kListStyle, false, LVIS_SELECTED, Form::Deselected },
    { kListStyle, true, LVIS_SELECTED, Form::Selected },
    // Bits that are neither focus, selection nor drop highlight change nothing.
    { kListStyle, true, LVIS_CUT, Form::Normal },
};

TEST(DrawItemSelection, ShownSelectedFollowsDropHighlightFocusAndStyle)
{
    // Outlives every window of the loop, so each one is created in the distinct colours.
    C colors;
    for (const SelectionCase& c : kSelections) {
        SCOPED_TRACE(std::string((c.style & LVS_SHOWSELALWAYS) ? "SHOWSELALWAYS " : "")
            + (c.F ? "F " : "") + std::to_string(c.state));
        // A new window for each case, because the style is fixed at creation here. Its destructor
        // frees the rows' records before the next case starts.
        ListWindow window(3, c.style);
        window.add_columns({ 90, 70, 50 });
        window.add_rows(2);
        window.list.SetCellBackground(RED, 1, 0);
        if (c.F)
            window.list.SetFocus();
        else
            window.other.SetFocus();
        // Set after the focus has moved, so that the row's state is exactly the case's when it is
        // drawn.
        window.list.SetItemState(1, c.state, 0xFF);
        Canvas canvas(460, 170, kSentinel);
        DrawRow(window.list, canvas.dc(), 1, ODA_DRAWENTIRE);
        Form form = Classify(
            canvas.bitmap(), window.list.GetRowRect(1, TRUE), window.list.GetCellRect(1, 0, TRUE));
        EXPECT_EQ(form, c.form) << Name(form) << " instead of " << Name(c.form);
    }
}

// Every pixel of a rectangle: which colours, and where the text colour lies.
void ExpectCell(const gdi::Bitmap& bitmap, const CRect& cell, const CRect& text, COLORREF fill,
    COLORREF textColor, bool hasText)
{
    // Only the two exact colours may occur, so text with blended edges would fail here as surely
    // as a stray frame.
    std::vector<COLORREF> colors = test::colors_in(bitmap, cell);
    for (COLORREF color : colors)
        EXPECT_TRUE(color == fill || color == textColor) << "unexpected " << Hex(color);
    if (!hasText)
        return;
    EXPECT_GT(test::count(bitmap, textColor, cell), 0) << "no text in " << Hex(textColor);
    // The ink may touch the edges of the text rectangle but not pass them; the cell searched is
    // the larger one, so that ink outside the text rectangle is found.
    RECT inked = test::bounds_of(bitmap, textColor, cell);
    EXPECT_TRUE(inked.left >= text.left && inked.top >= text.top && inked.right <= text.right
        && inked.bottom <= text.bottom)
        << "text outside its rectangle";
}

// Lists the pixels of a rectangle's one-pixel border in a fixed order, so two lists taken from the
// same rectangle can be compared position by position.
std::vector<COLORREF> BorderColors(const gdi::Bitmap& bitmap, const CRect& r)
{
    std::vector<COLORREF> colors;
    for (int x = r.left; x < r.right; x++) {
        colors.push_back(bitmap.pixel(x, r.top));
        colors.push_back(bitmap.pixel(x, r.bottom - 1));
    }
    // The sides leave out the first and last line, whose corners are already in the list. A 10 x 4
    // rectangle gives 2 * 10 + 2 * 2 = 24 entries.
    for (int y = r.top + 1; y < r.bottom - 1; y++) {
        colors.push_back(bitmap.pixel(r.left, y));
        colors.push_back(bitmap.pixel(r.right - 1, y));
    }
    return colors;
}

int Count(const std::vector<COLORREF>& colors, COLORREF color)
{
    // Converted to int so that the result compares with int sizes without mixing signed and
    // unsigned.
    return static_cast<int>(std::count(colors.begin(), colors.end(), color));
}

TEST_F(Drawing, NormalFillsEachCellInItsOwnColours)
{
    set_focus(false);
    const gdi::Bitmap& bitmap = draw(1, ODA_DRAWENTIRE);
    // Cell 0 has the red and yellow set by the fixture; the other two fall back to the system
    // colours for window and text.
    const COLORREF fills[] = { RGB(255, 0, 0), C::kWindow, C::kWindow };
    const COLORREF texts[] = { RGB(255, 255, 0), C::kWindowText, C::kWindowText };
    for (int c = 0; c < 3; c++) {
        SCOPED_TRACE("cell " + std::to_string(c));
        // GetCellRect gives the whole cell with TRUE and the narrower text area with FALSE: the
        // fill has to cover the first, the text has to stay in the second.
        ExpectCell(bitmap, window.list.GetCellRect(1, c, TRUE),
            window.list.GetCellRect(1, c, FALSE), fills[c], texts[c], true);
    }
    // Nothing outside the row.
    CRect row = window.list.GetRowRect(1, TRUE);
    // An exact count checks both sides at once: nothing outside the row is painted and nothing
    // inside is missed. For a row of 210 x 17 on the 460 x 170 canvas, 78200 - 3570 = 74630
    // sentinel pixels must remain.
    EXPECT_EQ(test::count(bitmap, kSentinel, bitmap.bounds()),
        bitmap.width * bitmap.height - row.Width() * row.Height());
    // The surface keeps the DC's pen and brush.
    EXPECT_EQ(GetCurrentObject(canvas->dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(canvas->dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    if (HasFailure())
        test::save(bitmap, "normal");
}

TEST_F(Drawing, NormalWithCellRectsFramesEveryCellInTheSurfacesPen)
{
    window.list.SetCellRects(TRUE);
    set_focus(false);
    const gdi::Bitmap& bitmap = draw(1, ODA_DRAWENTIRE);
    for (int c = 0; c < 3; c++) {
        std::vector<COLORREF> border = BorderColors(bitmap, window.list.GetCellRect(1, c, TRUE));
        // Every border pixel has to be black, so one gap in a frame fails the test, as does a
        // neighbour's fill that overlaps it.
        EXPECT_EQ(Count(border, kBlack), static_cast<int>(border.size())) << "cell " << c;
    }
    // The fill stays inside the frame, the text inside the shrunk rectangle.
    EXPECT_EQ(bitmap.pixel(window.list.GetCellRect(1, 0, TRUE).right - 3,
                  window.list.GetRowRect(1, TRUE).top + 1),
        RGB(255, 0, 0));
    EXPECT_EQ(GetCurrentObject(canvas->dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
}

TEST_F(Drawing, FocusedShowsThePlatformsFocusRectangle)
{
    set_focus(true);
    set_state(1, LVIS_FOCUSED);
    const gdi::Bitmap& bitmap = draw(1, ODA_DRAWENTIRE);
    CRect row = window.list.GetRowRect(1, TRUE);

    // Same size and same coordinates as the tested canvas, so the alternating pixels of both focus
    // rectangles fall in the same places.
    Canvas reference(460, 170, kSentinel);
    CRect rc = row;
    // A temporary wrapper: the canvas still owns the DC, and the pointer must not be deleted.
    CDC* dc = CDC::FromHandle(reference.dc());
    // The focus rectangle takes its colours from the DC: the fill's background and
    // the form's text colour, set before it is drawn.
    dc->FillSolidRect(&rc, C::kSelBackground);
    dc->SetTextColor(C::kSelText);
    dc->DrawFocusRect(&rc);
    std::vector<COLORREF> border = BorderColors(bitmap, row);
    // Compares the border pixel by pixel, not just by how often each colour occurs.
    EXPECT_EQ(border, BorderColors(reference.bitmap(), row));
    // Two plain fills would be equal too, so at least one border pixel must differ from the fill.
    EXPECT_GT(static_cast<int>(border.size()) - Count(border, C::kSelBackground), 0);

    for (int c = 0; c < 3; c++) {
        // Only the inner rectangles are checked for two colours, because the focus rectangle adds
        // others along the row's edge.
        CRect inner = window.list.GetCellRect(1, c, FALSE);
        ExpectCell(bitmap, inner, inner, C::kSelBackground, C::kSelText, true);
    }
    if (HasFailure())
        test::save(bitmap, "focused");
}

TEST_F(Drawing, FocusedWithBigFocusDrawsADottedFrameInTheSelectedText)
{
    window.list.SetBigFocus(TRUE);
    set_focus(true);
    // Focused and selected together: with ODA_FOCUS and the list focused, the focused form wins.
    set_state(1, LVIS_FOCUSED | LVIS_SELECTED);
    const gdi::Bitmap& bitmap = draw(1, ODA_FOCUS);
    CRect row = window.list.GetRowRect(1, TRUE);
    std::vector<COLORREF> border = BorderColors(bitmap, row);
    // Dots in the text colour, gaps in the fill that the fill left as background.
    EXPECT_EQ(Count(border, C::kSelText) + Count(border, C::kSelBackground),
        static_cast<int>(border.size()));
    // Dots and gaps alternate, so about half the border is text colour. The tolerance allows for
    // the pattern's phase at the edges and corners: on a border of 400 pixels, 194 to 206 dots
    // pass.
    EXPECT_NEAR(Count(border, C::kSelText), static_cast<int>(border.size()) / 2, 6);
    EXPECT_EQ(GetCurrentObject(canvas->dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(canvas->dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    if (HasFailure())
        test::save(bitmap, "big-focus");
}

TEST_F(Drawing, SelectedFillsTheRowWithoutAFrame)
{
    set_focus(true);
    set_state(1, LVIS_SELECTED);
    const gdi::Bitmap& bitmap = draw(1, ODA_SELECT);
    CRect row = window.list.GetRowRect(1, TRUE);
    std::vector<COLORREF> border = BorderColors(bitmap, row);
    // The border has nothing but the fill, which is what separates this form from the focused one.
    EXPECT_EQ(Count(border, C::kSelBackground), static_cast<int>(border.size()));
    for (int c = 0; c < 3; c++)
        ExpectCell(bitmap, window.list.GetCellRect(1, c, TRUE),
            window.list.GetCellRect(1, c, FALSE), C::kSelBackground, C::kSelText, true);
}

TEST_F(Drawing, DeselectedFillsTheRowAndItsFrameMergesWithTheFill)
{
    // Both settings must give the same pixels: cell frames belong to the normal form, and a black
    // line here would fail the colour checks.
    for (BOOL cellRects : { FALSE, TRUE }) {
        SCOPED_TRACE(cellRects ? "with cell rects" : "without");
        window.list.SetCellRects(cellRects);
        set_focus(false);
        set_state(1, LVIS_SELECTED);
        const gdi::Bitmap& bitmap = draw(1, ODA_DRAWENTIRE);
        CRect row = window.list.GetRowRect(1, TRUE);
        std::vector<COLORREF> border = BorderColors(bitmap, row);
        // A frame in the fill's own colour cannot be seen, so the border must read as plain fill.
        EXPECT_EQ(Count(border, C::kDeselBackground), static_cast<int>(border.size()));
        for (int c = 0; c < 3; c++)
            ExpectCell(bitmap, window.list.GetCellRect(1, c, TRUE),
                window.list.GetCellRect(1, c, FALSE), C::kDeselBackground, C::kDeselText, true);
        EXPECT_EQ(GetCurrentObject(canvas->dc(), OBJ_PEN), GetStockObject(BLACK_PEN));
        EXPECT_EQ(GetCurrentObject(canvas->dc(), OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    }
}

TEST_F(Drawing, ColoursAreResolvedAtTheMomentOfDrawing)
{
    set_focus(false);
    window.list.SetCellBackground(-1, 2, 1); // outside the palette: the fallback
    draw(2, ODA_DRAWENTIRE);
    CRect cell = window.list.GetCellRect(2, 1, TRUE);
    // The colour that an index outside the palette resolves to.
    EXPECT_EQ(canvas->bitmap().pixel(cell.right - 3, cell.top + 2), RGB(0, 128, 0));

    const INT id = COLOR_WINDOW;
    const COLORREF changed = RGB(33, 66, 99);
    SetSysColors(1, &id, &changed);
    // No cell is set again between the two draws, so the new colour can only come from looking up
    // the stored palette entry while drawing.
    draw(2, ODA_DRAWENTIRE);
    CRect plain = window.list.GetCellRect(2, 2, TRUE); // DEF_BACKGROUND
    // Cell (2, 2) was never given a colour, so it follows the system's window colour as it is now.
    EXPECT_EQ(canvas->bitmap().pixel(plain.right - 3, plain.top + 2), changed);
}

TEST_F(Drawing, ARecordWithFewerEntriesDrawsTheRestInTheDefaults)
{
    set_focus(false);
    // One entry in a list of three columns. Only the background is set; the expected text colour
    // is the one a new record starts with.
    auto* shorter = new CRowColors(1);
    shorter->m_pBackground[0] = GREEN;
    // The row owns its record, so the old one is freed by hand before its pointer is overwritten.
    // Nothing draws in between, and the new record then belongs to the row.
    delete window.list.GetRowColors(1);
    window.list.SetItemData(1, reinterpret_cast<DWORD_PTR>(shorter));
    const gdi::Bitmap& bitmap = draw(1, ODA_DRAWENTIRE);
    ExpectCell(bitmap, window.list.GetCellRect(1, 0, TRUE), window.list.GetCellRect(1, 0, FALSE),
        RGB(0, 255, 0), C::kWindowText, true);
    // Columns 1 and 2 lie past the record's single entry and must be drawn without reading beyond
    // its arrays.
    for (int c = 1; c < 3; c++)
        ExpectCell(bitmap, window.list.GetCellRect(1, c, TRUE),
            window.list.GetCellRect(1, c, FALSE), C::kWindow, C::kWindowText, true);
}

TEST_F(Drawing, TextIsCutAtTheRightEdgeOfItsRectangle)
{
    set_focus(false);
    // Far wider than the 70-pixel column, so the text has to be cut.
    window.list.SetItemText(1, 1, "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    // Emptied so that any ink found in this cell must have run over from the one before.
    window.list.SetItemText(1, 2, "");
    // Blue occurs nowhere else in the row, so the bounds found below are those of this text alone.
    window.list.SetCellTextColor(BLUE, 1, 1);
    const gdi::Bitmap& bitmap = draw(1, ODA_DRAWENTIRE);
    CRect text = window.list.GetCellRect(1, 1, FALSE);
    CRect cell = window.list.GetCellRect(1, 1, TRUE);
    CRect inked = test::bounds_of(bitmap, RGB(0, 0, 255), cell);
    // The last visible letter may have a gap where the text is cut, so the ink may end up to three
    // pixels short.
    EXPECT_GE(inked.right, text.right - 3) << "the text should run up to the edge";
    EXPECT_LE(inked.right, text.right);
    // The next cell shows no text at all: only its fill.
    CRect next = window.list.GetCellRect(1, 2, TRUE);
    EXPECT_EQ(test::colors_in(bitmap, next), std::vector<COLORREF> { C::kWindow });
}

TEST_F(Drawing, AmpersandsAreTakenAsPrefixMarks)
{
    set_focus(false);
    // As prefix marks, the first ampersand vanishes and underlines the S, and the pair shows as
    // one: "Sub & more". Taken literally, all three would show.
    window.list.SetItemText(1, 1, "&Sub && more");
    const gdi::Bitmap& bitmap = draw(1, ODA_DRAWENTIRE);
    CRect text = window.list.GetCellRect(1, 1, FALSE);

    // Draws the same string by itself with the given format, in the same colours and place as the
    // control's cell.
    auto render = [&](UINT format) {
        Canvas reference(460, 170, kSentinel);
        CDC* dc = CDC::FromHandle(reference.dc());
        CRect cell = window.list.GetCellRect(1, 1, TRUE);
        dc->FillSolidRect(&cell, C::kWindow);
        dc->SetTextColor(C::kWindowText);
        CRect rc = text;
        dc->DrawText("&Sub && more", -1, &rc, format);
        // If the text area has a single colour, no text was drawn; an empty bitmap then reports
        // the useless reference.
        return test::colors_in(reference.bitmap(), text).size() > 1 ? reference.bitmap()
                                                                    : gdi::Bitmap();
    };
    gdi::Bitmap prefixed = render(DT_SINGLELINE | DT_VCENTER);
    gdi::Bitmap literal = render(DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // Stops here, as the loop below reads pixels from this bitmap.
    ASSERT_FALSE(prefixed.pixels.empty());
    int same = 0, differs = 0;
    for (int y = text.top; y < text.bottom; y++)
        for (int x = text.left; x < text.right; x++) {
            // Every pixel must match the prefixed reference, and at least one must differ from the
            // literal one. The second count shows that the two formats can be told apart at all.
            same += bitmap.pixel(x, y) == prefixed.pixel(x, y);
            differs += bitmap.pixel(x, y) != literal.pixel(x, y);
        }
    EXPECT_EQ(same, text.Width() * text.Height());
    EXPECT_GT(differs, 0);
}

TEST(DrawItemNoRecord, NothingIsDrawnButTheFlagIsSet)
{
    // A control that has not painted yet, so that the flag starts clear.
    ListWindow fresh(3);
    fresh.add_columns({ 90, 70, 50 });
    // A null structure must leave the flag clear; only a call with a real one counts as drawn.
    fresh.list.DrawItem(nullptr);
    EXPECT_FALSE(fresh.list.m_bDrawn);
    // Inserted directly and not through InsertRow, so the row has no colour record.
    fresh.list.InsertItem(0, "bare");
    Canvas canvas(460, 170, kSentinel);
    DrawRow(fresh.list, canvas.dc(), 0, ODA_DRAWENTIRE);
    EXPECT_TRUE(fresh.list.m_bDrawn);
    // The sentinel as the only colour on the canvas means that not one pixel was painted.
    EXPECT_EQ(test::colors_in(canvas.bitmap(), canvas.bitmap().bounds()),
        std::vector<COLORREF> { kSentinel });
}

TEST(DrawItemNoColumns, RowFormsFillTheRowAndNormalDrawsNothing)
{
    C colors;
    // The control is told of no columns although the list view has three, so the row has a
    // rectangle but no cells to draw.
    ListWindow window(0);
    window.add_columns({ 90, 70, 50 });
    window.list.InsertItem(0, "text");
    // A record with no entries, as opposed to no record at all. The row owns it, and it is freed
    // with the window.
    window.list.SetItemData(0, reinterpret_cast<DWORD_PTR>(new CRowColors(0)));
    CRect row = window.list.GetRowRect(0, TRUE);

    // Keeps the list without focus for both draws: the unselected row is Normal, and the same row
    // once selected is Deselected.
    window.other.SetFocus();
    Canvas normal(460, 170, kSentinel);
    DrawRow(window.list, normal.dc(), 0, ODA_DRAWENTIRE);
    // The normal form paints cell by cell, so without cells the canvas stays as it was.
    EXPECT_EQ(test::colors_in(normal.bitmap(), normal.bitmap().bounds()),
        std::vector<COLORREF> { kSentinel });

    // The default style has LVS_SHOWSELALWAYS, so the selection shows without the focus. The
    // deselected form fills the row's rectangle as a whole and needs no cells.
    window.list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    Canvas deselected(460, 170, kSentinel);
    DrawRow(window.list, deselected.dc(), 0, ODA_DRAWENTIRE);
    EXPECT_EQ(
        test::colors_in(deselected.bitmap(), row), std::vector<COLORREF> { C::kDeselBackground });
}

}
