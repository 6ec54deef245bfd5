/*
 * Turns a seed into script lines and checks the dumps that such lines lead to. The constructor
 * measures the opened dialog once: the controls' rectangles, the header's dividers and two OK
 * buttons. After that next() draws from one generator and aims at those stored places without
 * looking at the program's current state, so a walk can be made in full before anything runs it.
 * Consistent stands apart from the walk: it takes a parsed dump, checks handles, then the list,
 * then the other controls, and returns the first failure it meets.
 */
#include "RandomWalk.h"

#include <set>

namespace e2e {

namespace {

const char* const kKeys[] = {
    "Tab",
    "shift+Tab",
    "space",
    "Up",
    "Down",
    "Home",
    "End",
    "Prior",
    "Next",
    "Left",
    "Right",
    "Delete",
    "BackSpace",
    "F4",
    "alt+Down",
    "ctrl+a",
    "ctrl+c",
    "ctrl+v",
    "shift+End",
    "shift+Home",
    "a",
    "r",
    "7",
    "0",
};
// 4294967295 is the largest unsigned 32-bit value. The emoji takes two UTF-16 units, and the last
// entry is a letter with a combining accent, so two code points make one visible character.
const char* const kTexts[] = { "0", "1", "2", "9", "10", "42", "4294967295", "-1", "abc", "x",
    "Zeile", "&Neu", " 3", "Grün", "日本", "\U0001F600", "a\u0301" };

constexpr uint32_t kIdmAboutBox = 0x0010;
constexpr int kLvisFocused = 0x0001;

// The window's own rectangle is not added. A hidden child is left out too, but its children are
// still visited and judged by their own flag.
void CollectRects(const Json& window, std::vector<RECT>& rects)
{
    for (const auto& child : window["children"]) {
        if (child["visible"] == true)
            rects.push_back(RectOf(child["rect"]));
        CollectRects(child, rects);
    }
}

// Where the OK button of a box comes up once `script` has opened it.
RECT OkButtonAfter(const std::string& script)
{
    Session session;
    // The dump has to be the script's last command, while the box is still open. Id 1 below is the
    // standard id of an OK button, and #32770 the class of dialogs.
    session.run(script + DumpTo("box.json"));
    Json dump = session.json("box.json");
    for (const Json* popup : Popups(dump))
        if ((*popup)["class"] == "#32770")
            if (const Json* ok = FindId(*popup, 1))
                return RectOf((*ok)["rect"]);
    // With no such box the rectangle is all zero, and inside() can then only give the point 0 0.
    return {};
}

void CollectHandles(const Json& window, std::set<Json>& handles)
{
    handles.insert(window["hwnd"]);
    for (const auto& child : window["children"])
        CollectHandles(child, handles);
}

// An offset into UTF-8 text that lies between two characters.
bool BetweenCharacters(const std::string& text, int at)
{
    // UTF-8 continuation bytes have the form 10xxxxxx. In "Grün" the ü fills bytes 2 and 3, so
    // offsets 2 and 4 pass and 3 does not. The end of the text is accepted before text[at] would
    // be read.
    return at >= 0 && size_t(at) <= text.size()
        && (size_t(at) == text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80);
}

// An edit's selection is byte offsets into its text, never inside a character.
testing::AssertionResult ControlsInRange(const Json& window)
{
    if (window.contains("sel")) {
        int from = window["sel"][0], to = window["sel"][1];
        std::string text = window["text"];
        if (from > to || !BetweenCharacters(text, from) || !BetweenCharacters(text, to))
            return testing::AssertionFailure() << "edit " << window["id"] << " selects "
                                               << window["sel"] << " of " << window["text"];
    }
    // -1 stands for no selection, so a box with three items may report -1 to 2.
    if (window.contains("cursel")) {
        int cursel = window["cursel"];
        if (cursel < -1 || cursel >= int(window["items"].size()))
            return testing::AssertionFailure()
                << "combo box " << window["id"] << " selects item " << cursel;
    }
    for (const auto& child : window["children"])
        if (auto inner = ControlsInRange(child); !inner)
            return inner;
    return testing::AssertionSuccess();
}

testing::AssertionResult ListConsistent(const Json& list)
{
    if (list["columns"].size() != 3)
        return testing::AssertionFailure() << list["columns"].size() << " columns";
    for (const auto& column : list["columns"])
        if (column["width"].get<int>() < 0)
            return testing::AssertionFailure() << "a column of width " << column["width"];
    const Json& rows = list["rows"];
    int focused = 0;
    for (size_t row = 0; row < rows.size(); ++row) {
        const Json& r = rows[row];
        if (r["data"] != true || r["texts"].size() != 3)
            return testing::AssertionFailure()
                << "row " << row << " lost its record or texts: " << r.dump();
        // The comparison counts as 1 for a focused row and 0 otherwise. A list without a focused
        // row passes.
        focused += (r["state"].get<int>() & kLvisFocused) != 0;
    }
    if (focused > 1)
        return testing::AssertionFailure() << focused << " focused rows";
    // 0 is accepted even for an empty list, which has no row 0; ten rows allow 0 to 9.
    int top = list["top_index"];
    if (top < 0 || (top > 0 && size_t(top) >= rows.size()))
        return testing::AssertionFailure()
            << "top index " << top << " of " << rows.size() << " rows";
    return testing::AssertionSuccess();
}

}

RandomWalk::RandomWalk(uint32_t seed, Reach reach)
    : m_random(seed)
    , m_reach(reach)
{
    CollectRects(MainDialog(OpeningDump()), m_targets);
    const Json& list = Ctl(OpeningDump(), kList);
    m_header = RectOf(FindClass(list, "SysHeader32")->at("rect"));
    // Each divider is the running sum of the widths: a left edge of 10 with widths 50, 60 and 70
    // gives 60, 120 and 180. Later drags do not update these.
    int edge = m_header.left;
    for (const auto& column : list["columns"])
        m_dividers.push_back(edge += column["width"].get<int>());
    // The exchange's message box and the About box: where their OK buttons come up.
    static const RECT message_ok = OkButtonAfter(Fill(kDeleteRow, "x") + Press(kDelete));
    // Both boxes are measured by running the program, so the results are static: the first walk of
    // the process pays for them, and walks being constructed on other threads wait until they are
    // ready.
    static const RECT about_ok = OkButtonAfter("syscommand 16\n");
    m_message_ok = message_ok;
    m_about_ok = about_ok;
}

// Gives 0 to n - 1. n must be positive, since 0 would divide by zero.
int RandomWalk::below(int n) { return static_cast<int>(m_random() % static_cast<uint32_t>(n)); }

POINT RandomWalk::inside(const RECT& r)
{
    // The right and bottom edges are exclusive: left 10 and right 13 give 10 to 12. The maximum
    // with 1 keeps below() from getting 0 for an empty rectangle. Braces evaluate left to right,
    // so x is always drawn before y.
    return { r.left + below(std::max<LONG>(1, r.right - r.left)),
        r.top + below(std::max<LONG>(1, r.bottom - r.top)) };
}

std::string RandomWalk::at(POINT p) const
{
    return std::to_string(p.x) + " " + std::to_string(p.y);
}

std::string RandomWalk::next()
{
    // With Reach::MainDialog the test stops before below() and uses up no random number, so one
    // seed gives different walks for the two reaches.
    if (m_reach == Reach::Everything && below(100) < 6)
        return system_command();
    return main_dialog_command();
}

std::string RandomWalk::main_dialog_command()
{
    // Drawn even when the command turns out not to need a target. Moving or skipping a draw
    // changes every later command of the same seed.
    const RECT& target = m_targets[below(static_cast<int>(m_targets.size()))];
    // The limits below are cumulative, so each share is the distance from the limit before: 8 in
    // 100 go to the message box's OK button, 32 are plain clicks (8 to 39), 34 are keys (54 to 87)
    // and the last 12 type text.
    int choice = below(100);
    if (choice < 8)
        return "click " + at(inside(m_message_ok)) + "\n";
    if (choice < 40)
        return "click " + at(inside(target)) + "\n";
    if (choice < 44)
        return "dblclick " + at(inside(target)) + "\n";
    if (choice < 46)
        return "click " + at(inside(target)) + " right\n";
    if (choice < 48)
        return "click " + at(inside(target)) + (below(2) ? " ctrl\n" : " shift\n");
    // The start is at most one pixel to either side of the divider, at half the header's height.
    if (choice < 51) {
        // From a column divider (as the list opened) to anywhere over the header.
        POINT from { m_dividers[below(static_cast<int>(m_dividers.size()))] + below(3) - 1,
            (m_header.top + m_header.bottom) / 2 };
        return "drag " + at(from) + " " + at(inside(m_header)) + "\n";
    }
    // From -2 to 2 notches, 0 among them.
    if (choice < 54)
        return "wheel " + at(inside(target)) + " " + std::to_string(below(5) - 2) + "\n";
    if (choice < 88)
        return std::string("key ") + kKeys[below(std::size(kKeys))] + "\n";
    return std::string("type ") + kTexts[below(std::size(kTexts))] + "\n";
}

// The About box, minimising and restoring (to the active window, or the minimised one
// when nothing is active), the system colours and time passing (the caret blinks,
// held buttons repeat).
std::string RandomWalk::system_command()
{
    switch (below(7)) {
    case 0:
        return "syscommand " + std::to_string(kIdmAboutBox) + "\n";
    case 1:
        return "click " + at(inside(m_about_ok)) + "\n";
    case 2:
        return "syscommand 0xF020\n";
    case 3:
        return "syscommand 0xF120\n";
    case 4: {
        // Room for six hex digits and the terminator; the mask keeps the value from needing more.
        char color[8];
        std::snprintf(color, sizeof color, "%06X", static_cast<unsigned>(m_random() & 0xFFFFFF));
        return "syscolor " + std::to_string(below(25)) + " " + color + "\n";
    }
    case 5:
        return "wait " + std::to_string(below(2000)) + "\n";
    default:
        return "click " + at(inside(m_targets[below(static_cast<int>(m_targets.size()))])) + "\n";
    }
}

testing::AssertionResult Consistent(const Json& dump)
{
    // Handles of every window in the tree, popups included, because focus may lie on a control
    // deep inside a box. A role that is null passes.
    std::set<Json> live;
    for (const auto& window : dump["windows"])
        CollectHandles(window, live);
    for (const char* role : { "active", "focus", "capture" })
        if (!dump[role].is_null() && !live.count(dump[role]))
            return testing::AssertionFailure()
                << "the " << role << " window " << dump[role] << " is gone";
    if (auto list = ListConsistent(Ctl(dump, kList)); !list)
        return list;
    for (const auto& window : dump["windows"])
        if (auto controls = ControlsInRange(window); !controls)
            return controls;
    return testing::AssertionSuccess();
}

}
