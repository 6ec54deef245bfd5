// What the end-to-end flows share: the main dialog's control ids, script lines that drive
// its fields and buttons, where the dump puts windows, rows and cells, and questions about
// the pixels of a screenshot. Every position is taken from a dump, never written down.
#pragma once

#include "Session.h"

#include "base/windef.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace e2e {

using Json = nlohmann::json;

// The main dialog's controls.
enum Control : int {
    kList = 1000,
    kSet = 1001,
    kCellColumn = 1002,
    kSetCell = 1003,
    kCellRow = 1006,
    kTextColor = 1007,
    kBackground = 1008,
    kDeleteRow = 1009,
    kNewItem = 1010,
    kNewSub1 = 1011,
    kNewSub2 = 1012,
    kInsert = 1013,
    kDelete = 1014,
    kNormal = 1015,
    kSelect = 1016,
    kFocus = 1017,
    kStateRow = 1018,
    kCellText = 1019,
    kBigFocus = 1020,
    kCellRects = 1021,
    kVertLines = 1022,
};

// Script lines, each with its newline.
std::string Press(int id);
// Replaces the whole text of an edit field, as a user does: click, select all, type.
std::string Fill(int id, const std::string& text);
// "set" with the "focus" radio button on that row.
std::string FocusRow(const std::string& row);
std::string DumpTo(const std::string& file);
std::string ShotTo(const std::string& file);
// `syscolor` takes RRGGBB; this writes a COLORREF that way.
std::string SysColor(int index, COLORREF color);

// The flows that end on a reference screenshot (tests/e2e/reference/NAME.png): the
// script that leads there, without the screenshot.
struct ReferenceFlow {
    const char* name;
    std::string script;
};
const std::vector<ReferenceFlow>& ReferenceFlows();

// The texts every path of text is tried with: Latin beyond ASCII, Latin Extended, Cyrillic,
// Greek, CJK, a combining mark, an emoji and a character no installed font has, each of
// which ends in a character of a different length in UTF-8.
struct TextOfAScript {
    const char* what;
    std::string text;
};
const std::vector<TextOfAScript>& TextsOfEveryScript();

// A private font configuration in the session's folder with only the fonts of `folder`
// (none when empty), for FONTCONFIG_FILE.
std::string FontConfig(Session& session, const std::string& folder);

// Runs one prismrow per script, several at the same time; each keeps its own scratch folder.
std::vector<std::unique_ptr<Session>> RunAll(
    const std::vector<std::string>& scripts, std::vector<Result>& results);

// Where a window's caption is, from its dump (screen pixels): the system-menu box at its
// left end, the close box at its right end, and the middle between them.
struct CaptionPoints {
    POINT menu_box;
    POINT close_box;
    POINT middle;
};
CaptionPoints CaptionOf(const Json& window);
// A script line for a point: "click X Y\n", "dblclick X Y\n".
std::string At(const std::string& verb, POINT point);
// A click on the main dialog's system-menu box, as it opens.
std::string ClickSystemMenuBox();

// The main dialog as it opens, dumped once per test program: where input must go
// before a run has shown anything.
const Json& OpeningDump();
// The wheel turned over a control of the opening dialog (negative notches scroll down).
std::string WheelOver(int id, int notches);
// Clicks on the down arrow of the list's vertical scroll bar: the strip between its client
// area and its border, whose bottom square is the arrow. The focus stays where it is.
std::string ScrollListDown(int lines);

// System colour indices and their values in the classic Windows Standard scheme.
constexpr int kColorActiveCaption = 2;
constexpr int kColorInactiveCaption = 3;
constexpr int kColorWindow = 5;
constexpr int kColorWindowText = 8;
constexpr int kColorHighlightText = 14;
constexpr int kColorInactiveCaptionText = 19;
constexpr COLORREF kClassicWindow = 0xFFFFFF;
constexpr COLORREF kClassicWindowText = 0x000000;
constexpr COLORREF kClassicActiveCaption = 0x800000;
constexpr COLORREF kClassicHighlightText = 0xFFFFFF;
constexpr COLORREF kClassicInactiveCaption = 0x808080;
constexpr COLORREF kClassicInactiveCaptionText = 0xC0C0C0;

// The colour a palette index stands for under the classic scheme.
COLORREF ClassicPalette(int index);

// The dump.
const Json& MainDialog(const Json& dump);
// A control of the main dialog; throws when it is missing, which fails the test.
const Json& Ctl(const Json& dump, int id);
// Visible top-level windows other than the main dialog (message boxes, the About box,
// menus, opened lists of combo boxes).
std::vector<const Json*> Popups(const Json& dump);
// The message box of a failed exchange: a dialog other than the main one with a STATIC
// text and an OK button; null when none is open.
const Json* ExchangeMessage(const Json& dump);
std::string StaticText(const Json& dialog);
RECT RectOf(const Json& four);
std::vector<std::string> RowTexts(const Json& list, size_t row);
std::vector<std::vector<std::string>> AllTexts(const Json& list);
// The texts of sample row i as the dialog opens with it.
std::vector<std::string> SampleTexts(int i);

// Geometry of the list in screen pixels, from its dump.
RECT RowRect(const Json& list, int row);
RECT CellRect(const Json& list, int row, int column);
RECT Shrunk(const RECT& r);
RECT Intersection(const RECT& a, const RECT& b);
bool IsEmpty(const RECT& r);
// The part of the list's client area under the header.
RECT RowArea(const Json& list);
// The rows whose whole rectangle is in that part, top to bottom.
std::vector<int> VisibleRows(const Json& list);
// The pixel columns of the grid lines: the last pixel column of each column of cells.
std::vector<int> GridColumns(const Json& list);

// Screenshots.
int CountColor(const gdi::Bitmap& shot, const RECT& area, COLORREF color,
    const std::vector<int>& skip_columns = {});
std::set<COLORREF> ColorsIn(
    const gdi::Bitmap& shot, const RECT& area, const std::vector<int>& skip_columns = {});
// The bounding box of the pixels that differ (within `area` when given); empty when the
// pictures are the same there.
RECT ChangedArea(const gdi::Bitmap& before, const gdi::Bitmap& after);
RECT ChangedArea(const gdi::Bitmap& before, const gdi::Bitmap& after, const RECT& area);
bool SameArea(const gdi::Bitmap& a, const gdi::Bitmap& b, const RECT& area);

// A cell drawn in the normal form: its visible pixels (grid columns aside) are its
// background with text in its text colour, the background covering most of it.
testing::AssertionResult CellDrawn(const gdi::Bitmap& shot, const Json& list, int row, int column,
    COLORREF background, COLORREF text);
// The same inside a frame of one colour along the cell's edges.
testing::AssertionResult FramedCellDrawn(const gdi::Bitmap& shot, const Json& list, int row,
    int column, COLORREF background, COLORREF text, COLORREF frame);
// A row filled whole in one colour with text in another (the selected, focused and
// deselected forms); the edges are left out, since frames go there.
testing::AssertionResult RowFilled(
    const gdi::Bitmap& shot, const Json& list, int row, COLORREF fill, COLORREF text);
// A dotted line: along it the pen colour alternates with other colours, in short runs.
testing::AssertionResult DottedLine(const gdi::Bitmap& shot, POINT from, POINT to, COLORREF pen,
    const std::vector<int>& skip_columns = {});
// A frame line drawn by XOR with a checkerboard: along it neighbouring pixels differ,
// and none of them is the fill colour under it.
testing::AssertionResult CheckeredLine(const gdi::Bitmap& shot, POINT from, POINT to, COLORREF fill,
    const std::vector<int>& skip_columns = {});

// The one coloured cell that a new row gets from the index it was inserted at (0 to 10),
// as palette indices; its other cells keep the window colours.
struct Colouring {
    int column;
    int background;
    int text;
};
Colouring DemoColouring(int inserted_at);
// Every cell of a normally drawn row in the colours of that index, classic scheme.
testing::AssertionResult RowColouredAsInserted(
    const gdi::Bitmap& shot, const Json& list, int row, int inserted_at);

// A run that ended the way a normal end does: status 0, nothing on standard error
// (no sanitizer report, no leak).
testing::AssertionResult EndedCleanly(const Result& result);
// The program ended before its script did, on its own: status 0 and only the line that
// names where it ended and how many commands were left.
testing::AssertionResult EndedBeforeTheScript(const Result& result);

}
