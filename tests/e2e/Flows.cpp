/*
 * Composes input scripts, runs them in sessions, and judges the dumps and screenshots they
 * produce. The script builders return newline-ended commands, so a flow is made by joining them;
 * those that need positions take them from one shared dump of the freshly opened program. The
 * readers look up windows, rows and cells in a dump, and the pixel checks use these rectangles
 * directly as screenshot coordinates. A dump and a screenshot must therefore show the same state.
 * Grid line columns are computed from the dump and left out of the colour checks.
 */
#include "Flows.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace e2e {

namespace {

// Tells the main dialog from other windows by its list control, so it works whatever the caption
// says.
bool holds_list(const Json& window)
{
    for (const auto& child : window["children"])
        if (child["id"] == kList && child["class"] == "SysListView32")
            return true;
    return false;
}

std::string hex(COLORREF color)
{
    // Prints the COLORREF as a number, blue first: pure red appears as 0000FF, unlike the
    // red-first order that SysColor writes.
    char text[16];
    std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(color));
    return text;
}

std::string describe(const std::map<COLORREF, int>& colors)
{
    std::ostringstream out;
    for (auto [color, count] : colors)
        out << " " << hex(color) << "x" << count;
    return out.str();
}

// The right and bottom edges are excluded, as in other RECTs. An empty area, or one whose columns
// are all skipped, gives an empty map.
std::map<COLORREF, int> histogram(
    const gdi::Bitmap& shot, const RECT& area, const std::vector<int>& skip)
{
    std::map<COLORREF, int> colors;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (std::find(skip.begin(), skip.end(), x) == skip.end())
                ++colors[shot.pixel(x, y)];
    return colors;
}

// Pixels along a horizontal or vertical line, `to` excluded, leaving out skipped columns
// (a skipped pixel breaks the neighbourhood, so it is recorded as a gap).
struct LinePixels {
    // Both vectors have one entry per recorded pixel; the flag says that skipped pixels lie
    // directly before it.
    std::vector<COLORREF> colors;
    std::vector<bool> follows_gap;
};

LinePixels walk(const gdi::Bitmap& shot, POINT from, POINT to, const std::vector<int>& skip)
{
    LinePixels line;
    // The two points must share a row or a column, with `to` on the right or below; otherwise the
    // walk is empty or runs diagonally.
    int dx = to.x > from.x ? 1 : 0, dy = to.y > from.y ? 1 : 0;
    bool gap = false;
    for (POINT p = from; (dx && p.x < to.x) || (dy && p.y < to.y); p.x += dx, p.y += dy) {
        // Skipping applies to horizontal walks. A vertical line standing on a skipped column is
        // still read in full.
        if (dx && std::find(skip.begin(), skip.end(), p.x) != skip.end()) {
            gap = true;
            continue;
        }
        line.colors.push_back(shot.pixel(p.x, p.y));
        line.follows_gap.push_back(gap);
        gap = false;
    }
    return line;
}

}

std::string Press(int id) { return "click-id " + std::to_string(id) + "\n"; }

std::string Fill(int id, const std::string& text)
{
    // The click gives the field the focus and Ctrl+A selects its old content, which typing then
    // replaces. Empty text needs Delete, since typing nothing would leave the old content there.
    return Press(id) + "key ctrl+a\n" + (text.empty() ? "key Delete\n" : "type " + text + "\n");
}

std::string FocusRow(const std::string& row)
{
    return Press(kFocus) + Fill(kStateRow, row) + Press(kSet);
}

const std::vector<TextOfAScript>& TextsOfEveryScript()
{
    static const std::vector<TextOfAScript> texts = {
        { "Latin", "Grün" },
        { "Latin Extended", "ś" },
        { "Cyrillic", "Привет" },
        { "Greek", "Ελληνικά" },
        { "CJK", "日本語" },
        { "a combining mark", "a\u0301" },
        { "an emoji", "\U0001F600" },
        { "no font has it", "\U0010FFFD" },
    };
    return texts;
}

std::string FontConfig(Session& session, const std::string& folder)
{
    std::string path = session.path("fonts.conf");
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. An empty folder gives a configuration that lists no font directory.
    std::ofstream(path) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                        << (folder.empty() ? "" : "  <dir>" + folder + "</dir>\n") << "  <cachedir>"
                        << session.path("font-cache") << "</cachedir>\n</fontconfig>\n";
    return path;
}

std::string DumpTo(const std::string& file) { return "dump " + file + "\n"; }

std::string ShotTo(const std::string& file) { return "screenshot " + file + "\n"; }

std::string SysColor(int index, COLORREF color)
{
    char text[32];
    // A COLORREF holds red in its lowest byte, so the parts are taken out singly and written red
    // first: 0x0000FF becomes FF0000.
    std::snprintf(
        text, sizeof text, "%02X%02X%02X", GetRValue(color), GetGValue(color), GetBValue(color));
    return "syscolor " + std::to_string(index) + " " + text + "\n";
}

const std::vector<ReferenceFlow>& ReferenceFlows()
{
    // Built at the first call, which may itself run a session, because ScrollListDown needs the
    // opening dump. The street name is split into two literals because the hex escape would
    // otherwise take the following "e" as another digit.
    static const std::vector<ReferenceFlow> flows = {
        { "opening", "" },
        { "insert_row",
            Fill(kNewItem, "Neu")
                + Fill(kNewSub1,
                    "Stra\xC3\x9F"
                    "e")
                + Press(kInsert) },
        { "delete_row", Press(kDelete) },
        { "set_cell",
            Fill(kCellRow, "1") + Fill(kCellColumn, "2") + Fill(kCellText, "Zelle")
                + Press(kSetCell) },
        { "select_row", Press(kSelect) + Fill(kStateRow, "2") + Press(kSet) },
        { "focus_row", FocusRow("3") },
        { "big_focus", Press(kBigFocus) + FocusRow("3") },
        { "cell_rects", Press(kCellRects) },
        { "no_vert_lines", Press(kVertLines) },
        { "scrolled", ScrollListDown(4) },
        { "about_box", "syscommand 16\n" },
        { "exchange_error", Fill(kDeleteRow, "x") + Press(kDelete) },
        { "inactive_caption", SysColor(kColorActiveCaption, 0x008000) },
    };
    return flows;
}

std::vector<std::unique_ptr<Session>> RunAll(
    const std::vector<std::string>& scripts, std::vector<Result>& results)
{
    // The sessions are created before any thread starts and are returned in script order, so
    // callers can still read the files of each run. Result i belongs to script i.
    std::vector<std::unique_ptr<Session>> sessions;
    for (size_t i = 0; i < scripts.size(); ++i)
        sessions.push_back(std::make_unique<Session>());
    results.assign(scripts.size(), {});
    // hardware_concurrency may return 0, hence the minimum of two. With a width of 8, thirteen
    // scripts run as 0 to 7 and then 8 to 12.
    size_t width = std::max(2u, std::thread::hardware_concurrency());
    for (size_t first = 0; first < scripts.size(); first += width) {
        std::vector<std::future<Result>> running;
        for (size_t i = first; i < std::min(scripts.size(), first + width); ++i)
            running.push_back(
                std::async(std::launch::async, [&, i] { return sessions[i]->run(scripts[i]); }));
        // get() waits for the run and rethrows its exception here. The next batch starts when the
        // whole current one is done.
        for (size_t i = 0; i < running.size(); ++i)
            results[first + i] = running[i].get();
    }
    return sessions;
}

CaptionPoints CaptionOf(const Json& window)
{
    RECT outer = RectOf(window.at("rect")), client = RectOf(window.at("client"));
    // Takes the top frame to be as thick as the left one; what remains above the client area is
    // the caption. With the outer corner at (100, 100) and the client corner at (103, 126), the
    // frame is 3, the caption 23 and y 114.
    int frame = client.left - outer.left, caption = client.top - outer.top - frame;
    int y = outer.top + frame + caption / 2;
    // The outer points lie half a caption height inside the client edges, the middle of a square
    // box placed there.
    return { { client.left + caption / 2, y }, { client.right - caption / 2, y },
        { (outer.left + outer.right) / 2, y } };
}

std::string At(const std::string& verb, POINT point)
{
    return verb + " " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
}

std::string ClickSystemMenuBox()
{
    // Uses the opening position, so it fits scripts that have not moved the dialog before this
    // click.
    return At("click", CaptionOf(MainDialog(OpeningDump())).menu_box);
}

const Json& OpeningDump()
{
    // The session runs once, at first use, and the parsed dump outlives it. References into this
    // dump, such as those Ctl returns, stay valid for later callers.
    static const Json dump = [] {
        Session session;
        session.run(DumpTo("opening.json"));
        return session.json("opening.json");
    }();
    return dump;
}

std::string WheelOver(int id, int notches)
{
    // Aims at the middle of the control as it lies in the opening dump.
    RECT r = RectOf(Ctl(OpeningDump(), id).at("rect"));
    return "wheel " + std::to_string((r.left + r.right) / 2) + " "
        + std::to_string((r.top + r.bottom) / 2) + " " + std::to_string(notches) + "\n";
}

std::string ScrollListDown(int lines)
{
    const Json& list = Ctl(OpeningDump(), kList);
    RECT outer = RectOf(list.at("rect")), client = RectOf(list.at("client"));
    // The bar fills the space between the client area and a one-pixel border. With outer.right 300
    // and client.right 283 it is 16 wide, and the click goes to x 291, 8 pixels above the client
    // bottom, in the arrow button if that is as tall as wide.
    int bar = outer.right - 1 - client.right;
    std::string click = "click " + std::to_string(client.right + bar / 2) + " "
        + std::to_string(client.bottom - bar / 2) + "\n";
    std::string script;
    for (int i = 0; i < lines; ++i)
        script += click;
    return script;
}

COLORREF ClassicPalette(int index)
{
    // COLORREF values are blue first, so entry 7 (0xFF0000) is blue and entry 10 (0x0000FF) is
    // red. Indexes outside 0 to 24 give 0x008000, the same green as entry 15.
    static constexpr COLORREF colors[25]
        = { kClassicWindow, kClassicWindowText, kClassicActiveCaption, kClassicHighlightText,
              kClassicInactiveCaption, kClassicInactiveCaptionText, 0x000000, 0xFF0000, 0x00FF00,
              0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF, 0x800000, 0x008000, 0x808000,
              0x000080, 0x800080, 0x008080, 0x808080, 0xC0C0C0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0 };
    return index >= 0 && index < 25 ? colors[index] : 0x008000;
}

// Returns a reference into the dump, which must outlive it; a temporary dump would leave it
// dangling. The first window with the list wins, and none at all is an error.
const Json& MainDialog(const Json& dump)
{
    for (const auto& window : dump.at("windows"))
        if (holds_list(window))
            return window;
    throw std::runtime_error("the dump shows no main dialog");
}

const Json& Ctl(const Json& dump, int id)
{
    if (const Json* control = FindId(MainDialog(dump), id))
        return *control;
    throw std::runtime_error("the main dialog has no control " + std::to_string(id));
}

// Hidden windows are left out. The pointers lead into the dump and are valid as long as it is.
std::vector<const Json*> Popups(const Json& dump)
{
    std::vector<const Json*> popups;
    for (const auto& window : dump.at("windows"))
        if (!holds_list(window) && window.at("visible") == true)
            popups.push_back(&window);
    return popups;
}

const Json* ExchangeMessage(const Json& dump)
{
    for (const Json* window : Popups(dump)) {
        // #32770 is the system's dialog class. The match goes by shape alone: a visible dialog
        // with an OK button and some static text, so another dialog built like that would be found
        // too.
        if ((*window)["class"] != "#32770")
            continue;
        const Json* ok = FindId(*window, 1 /* IDOK */);
        if (ok && (*ok)["class"] == "BUTTON" && !StaticText(*window).empty())
            return window;
    }
    return nullptr;
}

std::string StaticText(const Json& dialog)
{
    std::string text;
    for (const auto& child : dialog["children"])
        if (child["class"] == "STATIC"
            && (child["style"].get<uint32_t>() & 0x1F) != 3 /* SS_ICON */ && child["text"] != "")
            text += (text.empty() ? "" : "\n") + child["text"].get<std::string>();
    return text;
}

RECT RectOf(const Json& four)
{
    return { four.at(0).get<LONG>(), four.at(1).get<LONG>(), four.at(2).get<LONG>(),
        four.at(3).get<LONG>() };
}

std::vector<std::string> RowTexts(const Json& list, size_t row)
{
    return list.at("rows").at(row).at("texts").get<std::vector<std::string>>();
}

std::vector<std::vector<std::string>> AllTexts(const Json& list)
{
    std::vector<std::vector<std::string>> texts;
    for (size_t row = 0; row < list.at("rows").size(); ++row)
        texts.push_back(RowTexts(list, row));
    return texts;
}

std::vector<std::string> SampleTexts(int i)
{
    std::string n = std::to_string(i);
    return { "Line " + n, "SubLine " + n + "-1", "SubLine " + n + "-2" };
}

RECT RowRect(const Json& list, int row) { return RectOf(list.at("rows").at(row).at("rect")); }

RECT CellRect(const Json& list, int row, int column)
{
    // Starts at the row's left edge and adds the widths of the columns before. With the row at 10
    // and widths 100 and 80, column 1 spans 110 to 190. The result is not clipped to the list, so
    // callers intersect it with RowArea.
    RECT cell = RowRect(list, row);
    const Json& columns = list.at("columns");
    for (int i = 0; i < column; ++i)
        cell.left += columns.at(i).at("width").get<int>();
    cell.right = cell.left + columns.at(column).at("width").get<int>();
    return cell;
}

// A rectangle up to two pixels wide or high becomes empty or inverted, which IsEmpty reports.
RECT Shrunk(const RECT& r) { return { r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 }; }

RECT Intersection(const RECT& a, const RECT& b)
{
    RECT r { std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
        std::min(a.bottom, b.bottom) };
    // Rectangles that do not meet would give an inverted result; it is replaced by a zero one.
    return IsEmpty(r) ? RECT {} : r;
}

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT RowArea(const Json& list)
{
    RECT area = RectOf(list.at("client"));
    // Rows scrolled up would lie under the header, so its height is cut off the top.
    area.top += list.at("header_height").get<int>();
    return area;
}

std::vector<int> VisibleRows(const Json& list)
{
    std::vector<int> rows;
    RECT area = RowArea(list);
    for (int row = 0; row < static_cast<int>(list["rows"].size()); ++row) {
        RECT r = RowRect(list, row);
        // A row cut off by the header or the bottom edge does not count as visible.
        if (r.top >= area.top && r.bottom <= area.bottom)
            rows.push_back(row);
    }
    return rows;
}

std::vector<int> GridColumns(const Json& list)
{
    RECT client = RectOf(list.at("client"));
    // Horizontal scrolling moves the lines left. Each line is the last pixel of its column: with
    // client.left 10, no scrolling and widths 100 and 80, they are at 109 and 189.
    int x = -list.at("scroll").at(0).get<int>();
    std::vector<int> columns;
    for (const auto& column : list.at("columns")) {
        x += column.at("width").get<int>();
        // Stops at the first column that ends at or beyond the client's right edge. Columns
        // scrolled out on the left still give entries, but these lie outside the row area.
        if (x >= client.right - client.left)
            break;
        columns.push_back(client.left + x - 1);
    }
    return columns;
}

int CountColor(
    const gdi::Bitmap& shot, const RECT& area, COLORREF color, const std::vector<int>& skip_columns)
{
    auto colors = histogram(shot, area, skip_columns);
    auto found = colors.find(color);
    return found == colors.end() ? 0 : found->second;
}

std::set<COLORREF> ColorsIn(
    const gdi::Bitmap& shot, const RECT& area, const std::vector<int>& skip_columns)
{
    std::set<COLORREF> colors;
    for (auto [color, count] : histogram(shot, area, skip_columns))
        colors.insert(color);
    return colors;
}

RECT ChangedArea(const gdi::Bitmap& before, const gdi::Bitmap& after)
{
    // Shots of different sizes cannot be compared pixel by pixel, so the whole new one counts as
    // changed.
    if (before.width != after.width || before.height != after.height)
        return after.bounds();
    return ChangedArea(before, after, after.bounds());
}

RECT ChangedArea(const gdi::Bitmap& before, const gdi::Bitmap& after, const RECT& area)
{
    // Starts inverted, so that the first difference sets all four sides: a single one at (5, 7)
    // gives 5, 7, 6, 8. Without differences it stays inverted and becomes a zero rectangle.
    RECT changed { area.right, area.bottom, area.left, area.top };
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed = { std::min<LONG>(changed.left, x), std::min<LONG>(changed.top, y),
                    std::max<LONG>(changed.right, x + 1), std::max<LONG>(changed.bottom, y + 1) };
    return IsEmpty(changed) ? RECT {} : changed;
}

// Both shots must cover the area. An empty area counts as the same.
bool SameArea(const gdi::Bitmap& a, const gdi::Bitmap& b, const RECT& area)
{
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

namespace {

testing::AssertionResult two_coloured(const gdi::Bitmap& shot, const RECT& area,
    const std::vector<int>& skip, COLORREF fill, COLORREF text, bool has_text,
    const std::string& what)
{
    // An empty area would otherwise be reported as a wrong colour, although the item is just
    // scrolled out or hidden.
    if (IsEmpty(area))
        return testing::AssertionFailure() << what << " is not on the screen";
    auto colors = histogram(shot, area, skip);
    int total = 0;
    for (auto [color, count] : colors)
        total += count;
    // Looks with count first, because operator[] would add a zero entry and the failure message
    // would list it.
    int fills = colors.count(fill) ? colors[fill] : 0;
    int texts = colors.count(text) ? colors[text] : 0;
    // When fill and text are the same colour, its pixels are subtracted once.
    int others = total - fills - (fill == text ? 0 : texts);
    // A single pixel of a third colour fails, so text must be drawn without smoothing. The fill
    // needs more than half: of 200 pixels, 150 fill and 50 text pass, but 100 and 100 do not.
    // Missing text pixels matter only if the cell has text in a colour of its own.
    if (others > 0 || fills * 2 <= total || (has_text && fill != text && texts == 0))
        return testing::AssertionFailure()
            << what << ": expected fill " << hex(fill) << " with text " << hex(text) << ", found"
            << describe(colors);
    return testing::AssertionSuccess();
}

}

testing::AssertionResult CellDrawn(const gdi::Bitmap& shot, const Json& list, int row, int column,
    COLORREF background, COLORREF text)
{
    // A partly scrolled cell is judged by the part that shows; a cell wholly out of view fails.
    RECT area = Intersection(CellRect(list, row, column), RowArea(list));
    bool has_text = !list.at("rows").at(row).at("texts").at(column).get<std::string>().empty();
    return two_coloured(shot, area, GridColumns(list), background, text, has_text,
        "cell (" + std::to_string(row) + ", " + std::to_string(column) + ")");
}

testing::AssertionResult FramedCellDrawn(const gdi::Bitmap& shot, const Json& list, int row,
    int column, COLORREF background, COLORREF text, COLORREF frame)
{
    RECT cell = CellRect(list, row, column);
    std::vector<int> grid = GridColumns(list);
    // Four strips one pixel thick, which overlap at the corners.
    const RECT edges[] = {
        { cell.left, cell.top, cell.right, cell.top + 1 },
        { cell.left, cell.bottom - 1, cell.right, cell.bottom },
        { cell.left, cell.top, cell.left + 1, cell.bottom },
        { cell.right - 1, cell.top, cell.right, cell.bottom },
    };
    for (const RECT& edge : edges) {
        RECT seen = Intersection(edge, RowArea(list));
        std::set<COLORREF> colors = ColorsIn(shot, seen, grid);
        // An edge outside the row area is passed over. An edge can also coincide with a grid line,
        // as the right one does where the grid is drawn; then all its pixels are skipped and the
        // empty set is accepted.
        if (!IsEmpty(seen) && colors != std::set<COLORREF> { frame } && !colors.empty())
            return testing::AssertionFailure()
                << "cell (" << row << ", " << column << ") has no frame in " << hex(frame)
                << " along (" << edge.left << ", " << edge.top << ", " << edge.right << ", "
                << edge.bottom << ")" << describe(histogram(shot, seen, grid));
    }
    bool has_text = !list.at("rows").at(row).at("texts").at(column).get<std::string>().empty();
    return two_coloured(shot, Intersection(Shrunk(cell), RowArea(list)), grid, background, text,
        has_text, "inside cell (" + std::to_string(row) + ", " + std::to_string(column) + ")");
}

testing::AssertionResult RowFilled(
    const gdi::Bitmap& shot, const Json& list, int row, COLORREF fill, COLORREF text)
{
    // Leaves out the outermost pixels, so a frame on the row's edge is not taken for a third
    // colour. Some text must show unless both colours are equal.
    RECT area = Intersection(Shrunk(RowRect(list, row)), RowArea(list));
    return two_coloured(
        shot, area, GridColumns(list), fill, text, true, "row " + std::to_string(row));
}

testing::AssertionResult DottedLine(const gdi::Bitmap& shot, POINT from, POINT to, COLORREF pen,
    const std::vector<int>& skip_columns)
{
    auto line = walk(shot, from, to, skip_columns);
    int on = 0, longest_on = 0, longest_off = 0, run = 0;
    for (size_t i = 0; i < line.colors.size(); ++i) {
        bool is_pen = line.colors[i] == pen;
        on += is_pen;
        // A run goes on while pixels stay on the same side of the pen test, whatever the other
        // colours are. Gaps from skipped columns are ignored here, so the pixels around one count
        // as neighbours.
        run = i > 0 && (line.colors[i - 1] == pen) == is_pen ? run + 1 : 1;
        (is_pen ? longest_on : longest_off) = std::max(is_pen ? longest_on : longest_off, run);
    }
    int length = static_cast<int>(line.colors.size());
    // Accepts different dot patterns: at least 8 pixels, a quarter to three quarters of them in
    // the pen colour, and no run above 8. Forty pixels of three on, three off have 21 on and pass;
    // a solid line has 40 and fails.
    if (length < 8 || on * 4 < length || on * 4 > length * 3 || longest_on > 8 || longest_off > 8)
        return testing::AssertionFailure()
            << "not a dotted line in " << hex(pen) << " from (" << from.x << ", " << from.y
            << ") to (" << to.x << ", " << to.y << "): " << on << " of " << length
            << " pixels, runs up to " << longest_on << " on and " << longest_off << " off";
    return testing::AssertionSuccess();
}

testing::AssertionResult CheckeredLine(const gdi::Bitmap& shot, POINT from, POINT to, COLORREF fill,
    const std::vector<int>& skip_columns)
{
    auto line = walk(shot, from, to, skip_columns);
    for (size_t i = 0; i < line.colors.size(); ++i) {
        // Neighbours must differ, but across a gap the pixel between is unknown: in A B A B with
        // the second A skipped, the two Bs would look like a repeat.
        bool repeats = i > 0 && !line.follows_gap[i] && line.colors[i] == line.colors[i - 1];
        if (line.colors[i] == fill || repeats)
            return testing::AssertionFailure()
                << "no checkered frame from (" << from.x << ", " << from.y << ") to (" << to.x
                << ", " << to.y << "): pixel " << i << " is " << hex(line.colors[i]);
    }
    // An empty or very short line would pass the loop without showing a pattern.
    if (line.colors.size() < 4)
        return testing::AssertionFailure() << "the line is too short to tell";
    return testing::AssertionSuccess();
}

Colouring DemoColouring(int inserted_at)
{
    // Indexed by the insertion position, which must be 0 to 10. The second number counts up to 15
    // and continues with 0, while the third goes on to 16 and continues with 1.
    static constexpr Colouring table[] = {
        { 0, 7, 10 },
        { 0, 8, 11 },
        { 0, 9, 12 },
        { 1, 10, 13 },
        { 1, 11, 14 },
        { 1, 12, 15 },
        { 1, 13, 16 },
        { 2, 14, 1 },
        { 2, 15, 2 },
        { 2, 0, 3 },
        { 2, 1, 4 },
    };
    return table[inserted_at];
}

testing::AssertionResult RowColouredAsInserted(
    const gdi::Bitmap& shot, const Json& list, int row, int inserted_at)
{
    // `row` is where the row is now and `inserted_at` where it was put in; they differ once rows
    // above it have come or gone. For position 3, column 1 has palette entries 10 and 13, and the
    // other two columns have the plain window colours.
    Colouring coloured = DemoColouring(inserted_at);
    for (int column = 0; column < 3; ++column) {
        bool own = column == coloured.column;
        auto drawn = CellDrawn(shot, list, row, column,
            own ? ClassicPalette(coloured.background) : kClassicWindow,
            own ? ClassicPalette(coloured.text) : kClassicWindowText);
        if (!drawn)
            return drawn << " (row inserted at " << inserted_at << ")";
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult EndedCleanly(const Result& result)
{
    // Any output on standard error fails the check, even with exit status 0.
    if (result.status == 0 && result.err.empty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "exit status " << result.status << ", standard error:\n"
                                       << result.err;
}

testing::AssertionResult EndedBeforeTheScript(const Result& result)
{
    // regex_match needs the note to be the entire standard error, so any further line is a
    // failure.
    static const std::regex note(
        ".+:[0-9]+: the program ended here; [0-9]+ more commands? (was|were) not run\n");
    if (result.status == 0 && std::regex_match(result.err, note))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "exit status " << result.status << ", standard error:\n"
                                       << result.err;
}

}
