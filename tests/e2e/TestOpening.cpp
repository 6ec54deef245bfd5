// The main dialog as it opens: the list's columns and sample rows, the panel's values,
// both colour boxes, the system menu, the focus, and how the rows and grid lines look.
#include "Flows.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

// The position of a name is its palette index, which the preselection test uses to look up the
// shown text. Both order and spelling are compared exactly with the items of the boxes, so a name
// changed here must change in the program as well.
const std::vector<std::string> kColorNames = {
    "DEF_BACKGROUND",
    "DEF_TEXT",
    "DEF_SELBACKGROUND",
    "DEF_SELTEXT",
    "DEF_DESELBACKGROUND",
    "DEF_DESELTEXT",
    "BLACK",
    "BLUE",
    "GREEN",
    "CYAN",
    "RED",
    "MANGENTA",
    "YELLOW",
    "WHITE",
    "DARKBLUE",
    "DARKGREEN",
    "BLUEGREEN",
    "BROWN",
    "PURPUR",
    "OLIV",
    "DARKGRAY",
    "LIGHTGRAY",
    "LIGHTBLUE",
    "DARKWHITE",
    "MIDDLEGRAY",
};

// One run serves every look at the opening state: a dump and a screenshot before any
// input, then the same after the list has been scrolled down by the wheel.
class Opening : public testing::Test {
protected:
    // GoogleTest calls this once, before the first test of the suite. The tests only read what it
    // stores, so they can run in any order or alone.
    static void SetUpTestSuite()
    {
        s_session = new Session;
        // The opening dump and screenshot must come before the wheel turn, or they would show the
        // list already scrolled. No input lies between a dump and its screenshot, so positions
        // from the one fit the pixels of the other.
        s_result = s_session->run(DumpTo("open.json") + ShotTo("open.png") + WheelOver(kList, -5)
            + DumpTo("scrolled.json") + ShotTo("scrolled.png"));
        s_dump = s_session->json("open.json");
        s_shot = s_session->png("open.png");
    }
    // The session must live until the last test, since one of them still fetches the scrolled dump
    // and screenshot from it.
    static void TearDownTestSuite()
    {
        delete s_session;
        s_session = nullptr;
    }
    // One test takes the address of the result, so this has to stay a reference into s_dump, which
    // is not assigned again after the setup.
    const Json& list() const { return Ctl(s_dump, kList); }

    // These are static because GoogleTest makes a new fixture object for each test, and members of
    // the object would not carry the run from one test to the next.
    static inline Session* s_session = nullptr;
    static inline Result s_result;
    static inline Json s_dump;
    static inline gdi::Bitmap s_shot;
};

// The shared run's result is checked only here, so when several tests of the suite fail, look at
// this one first.
TEST_F(Opening, EndsCleanlyWhenTheScriptRunsOut) { EXPECT_TRUE(EndedCleanly(s_result)); }

// Template 102 is 292 x 250 dialog units; the classic dialog font's 6 x 13 base units make
// that the client area a Windows 95 user knows, and the modal frame grows around it.
TEST_F(Opening, TheMainDialogHasTheClassicSize)
{
    RECT client = RectOf(MainDialog(s_dump)["client"]);
    RECT window = RectOf(MainDialog(s_dump)["rect"]);
    // A dialog unit is a quarter of the base width and an eighth of the base height: 292 * 6 / 4 =
    // 438, and 250 * 13 / 8 = 406.25, which becomes 406.
    EXPECT_EQ(client.right - client.left, 438);
    EXPECT_EQ(client.bottom - client.top, 406);
    // The frame adds 3 pixels on every side and the caption 19 more in height, which makes the
    // window 444 x 431.
    EXPECT_EQ(window.right - window.left, 438 + 2 * 3);
    EXPECT_EQ(window.bottom - window.top, 406 + 2 * 3 + 19);
}

TEST_F(Opening, ListHasThreeColumnsSharingTheOuterWidthLessTwenty)
{
    // The widths are shares of the outer rectangle, border included, and not of the client area.
    RECT outer = RectOf(list()["rect"]);
    int shared = outer.right - outer.left - 20;
    const Json& columns = list()["columns"];
    ASSERT_EQ(columns.size(), 3u);
    const std::pair<const char*, int> expected[]
        = { { "Item", 40 }, { "Sub1", 30 }, { "Sub2", 30 } };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(columns[i]["text"], expected[i].first);
        // The product is formed before the division, which rounds down. If 333 pixels were shared,
        // the columns would get 133, 99 and 99, leaving 2 pixels unused.
        EXPECT_EQ(columns[i]["width"], shared * expected[i].second / 100) << "column " << i;
    }
}

TEST_F(Opening, ListHoldsTenSampleRowsEachWithItsRecord)
{
    const Json& rows = list()["rows"];
    ASSERT_EQ(rows.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        std::string n = std::to_string(i);
        EXPECT_EQ(RowTexts(list(), i),
            (std::vector<std::string> {
                "Line " + n, "SubLine " + n + "-1", "SubLine " + n + "-2" }));
        EXPECT_EQ(rows[i]["data"], true) << "row " << i;
        EXPECT_EQ(rows[i]["state"], 0) << "row " << i;
    }
    EXPECT_EQ(list()["top_index"], 0);
}

TEST_F(Opening, PanelShowsTheStartingValues)
{
    const std::pair<int, const char*> fields[] = {
        { kDeleteRow, "0" },
        { kCellRow, "0" },
        { kCellColumn, "0" },
        { kStateRow, "0" },
        { kNewItem, "Item" },
        { kNewSub1, "Sub1" },
        { kNewSub2, "Sub2" },
        { kCellText, "" },
    };
    for (auto [id, text] : fields)
        EXPECT_EQ(Ctl(s_dump, id)["text"], text) << "field " << id;
    // The dump gives these states as the numbers 1 and 0, not as true and false as it does for
    // flags such as "enabled".
    const std::pair<int, int> boxes[] = {
        { kNormal, 1 },
        { kSelect, 0 },
        { kFocus, 0 },
        { kBigFocus, 0 },
        { kCellRects, 0 },
        { kVertLines, 1 },
    };
    for (auto [id, checked] : boxes)
        EXPECT_EQ(Ctl(s_dump, id)["checked"], checked) << "button " << id;
}

TEST_F(Opening, ColourBoxesListThePaletteNamesUnsortedWithTheirPreselection)
{
    // Entries 0 and 1 are DEF_BACKGROUND and DEF_TEXT, so the two boxes start on different names.
    const std::pair<int, int> boxes[] = { { kBackground, 0 }, { kTextColor, 1 } };
    for (auto [id, selected] : boxes) {
        const Json& box = Ctl(s_dump, id);
        // The whole list is compared in order; a box that sorted its items would put BLACK first
        // and fail.
        EXPECT_EQ(box["items"].get<std::vector<std::string>>(), kColorNames) << "box " << id;
        EXPECT_EQ(box["cursel"], selected) << "box " << id;
        EXPECT_EQ(box["text"], kColorNames[selected]) << "box " << id;
        EXPECT_EQ(box["dropped"], false) << "box " << id;
    }
}

TEST_F(Opening, SystemMenuHasCloseAsDefaultAndEndsWithASeparatorAndTheAboutItem)
{
    const Json& menu = MainDialog(s_dump)["sysmenu"];
    // The size is unsigned, so with fewer than two items the index below would wrap round to a
    // huge number; the test has to stop here instead.
    ASSERT_GE(menu.size(), 2u);
    const Json& separator = menu[menu.size() - 2];
    const Json& about = menu[menu.size() - 1];
    EXPECT_EQ(separator["separator"], true);
    EXPECT_EQ(about["separator"], false);
    // This is the number that scripts send with "syscommand 16" to open the About box.
    EXPECT_EQ(about["id"], 16);
    // The literal is split because "b" and "e" are hexadecimal digits and would be read as part of
    // the \xBC escape. The two bytes C3 BC are the UTF-8 form of the u with two dots.
    EXPECT_EQ(about["text"],
        "Inf&o \xC3\xBC"
        "ber Prismrow...");
    EXPECT_EQ(about["enabled"], true);
    // Close, and nothing else, is the bold default item.
    for (const Json& item : menu)
        EXPECT_EQ(item["default"], item["id"] == 0xF060) << item["text"];
}

TEST_F(Opening, KeyboardFocusIsInTheListOfTheActiveDialog)
{
    EXPECT_EQ(s_dump["focus"], list()["hwnd"]);
    EXPECT_EQ(s_dump["active"], MainDialog(s_dump)["hwnd"]);
    EXPECT_TRUE(Popups(s_dump).empty());
}

TEST_F(Opening, SampleRowsAreDrawnInTheirDemonstrationColours)
{
    // The rows below the visible part come into view with the wheel.
    Json scrolled = s_session->json("scrolled.json");
    const Json& moved = Ctl(scrolled, kList);
    // If the wheel had moved nothing, the second picture would only repeat the first, so the test
    // stops here.
    ASSERT_GT(moved["top_index"].get<int>(), 0);
    // The pointers lead into s_dump and scrolled, which both outlive the loop. Each list is paired
    // with the screenshot taken in the same scroll position.
    const std::pair<const Json*, gdi::Bitmap> pictures[]
        = { { &list(), s_shot }, { &moved, s_session->png("scrolled.png") } };
    std::set<int> checked;
    for (const auto& [shown, shot] : pictures) {
        for (int row : VisibleRows(*shown)) {
            EXPECT_TRUE(RowColouredAsInserted(shot, *shown, row, row));
            checked.insert(row);
        }
    }
    // A row seen in both pictures counts once in the set, so 10 means that every sample row was
    // checked. It also keeps the test from passing when no row was visible at all.
    EXPECT_EQ(checked.size(), 10u) << "not every sample row came into view";
}

TEST_F(Opening, DottedGridLinesRunFromTheHeaderToTheBottomAtEachColumnEdge)
{
    RECT area = RowArea(list());
    std::vector<int> lines = GridColumns(list());
    // An edge at or beyond the client's right edge gets no line, so the last column's
    // line is drawn only when the columns leave room to their right.
    int total = 0;
    for (const auto& column : list().at("columns"))
        total += column.at("width").get<int>();
    RECT client = RectOf(list().at("client"));
    // The comparison is strict: in a client area 300 pixels wide, columns of 299 in total give
    // three lines, and columns of 300 give two.
    ASSERT_EQ(lines.size(), total < client.right - client.left ? 3u : 2u);
    for (int x : lines) {
        EXPECT_TRUE(
            DottedLine(s_shot, { x, area.top }, { x, area.bottom }, kClassicInactiveCaptionText))
            << "x " << x;
        // Only that one pixel column carries the pen.
        for (int beside : { x - 1, x + 1 })
            EXPECT_EQ(CountColor(s_shot, { beside, area.top, beside + 1, area.bottom },
                          kClassicInactiveCaptionText),
                0)
                << "x " << beside;
    }
}

TEST(SystemColours, AChangeShowsInTheListAtOnce)
{
    // The three colours differ from one another, so a part painted with the wrong one of them is
    // noticed.
    const COLORREF window = RGB(0xFF, 0xF0, 0xD0), text = RGB(0x30, 0x10, 0x60),
                   grid = RGB(0x11, 0x88, 0x44);
    Session session;
    // Nothing but the dump comes between the changes and the screenshot, so the list has to
    // repaint without any further input.
    Result result = session.run(SysColor(kColorWindow, window) + SysColor(kColorWindowText, text)
        + SysColor(kColorInactiveCaptionText, grid) + DumpTo("d.json") + ShotTo("s.png"));
    EXPECT_TRUE(EndedCleanly(result));
    Json dump = session.json("d.json");
    const Json& list = Ctl(dump, kList);
    gdi::Bitmap shot = session.png("s.png");
    // The system-colour indices of the palette resolve afresh; the fixed ones stay.
    auto resolved = [&](int index) {
        // Indices 0 and 1 are the entries DEF_BACKGROUND and DEF_TEXT; the others are expected to
        // keep their classic colour.
        return index == 0 ? window : index == 1 ? text : ClassicPalette(index);
    };
    RECT area = RowArea(list);
    for (int row = 0; row < 10; ++row) {
        // A row that reaches below the visible area is cut off or not drawn at all, so its cells
        // cannot be compared with the picture.
        if (RowRect(list, row).bottom > area.bottom)
            continue;
        Colouring coloured = DemoColouring(row);
        for (int column = 0; column < 3; ++column) {
            // One column in each row has colours of its own, and the other two fall back to
            // indices 0 and 1. If it is column 1, columns 0 and 2 must show the new window and
            // text colours.
            bool own = column == coloured.column;
            EXPECT_TRUE(CellDrawn(shot, list, row, column, resolved(own ? coloured.background : 0),
                resolved(own ? coloured.text : 1)));
        }
    }
    for (int x : GridColumns(list))
        EXPECT_TRUE(DottedLine(shot, { x, area.top }, { x, area.bottom }, grid)) << "x " << x;
}

TEST(OpeningScreenshot, WithoutAScriptThePictureIsTheOpeningScreen)
{
    Session session;
    Result scripted = session.run(ShotTo("scripted.png"));
    Result plain = session.run_options({ "--headless", "--screenshot", session.path("plain.png") });
    EXPECT_TRUE(EndedCleanly(scripted));
    EXPECT_TRUE(EndedCleanly(plain));
    // The decoded pictures are compared, not the bytes of the two files.
    EXPECT_TRUE(session.png("plain.png") == session.png("scripted.png"));
}

}
}
