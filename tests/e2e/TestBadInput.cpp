// Number fields that hold no unsigned number. Every command saves the whole exchange
// first; a bad field stops it there with the platform's message, the focus goes back to
// that field with its text selected, and the command goes on with what was saved: the
// members before the field take their new values, the field and those after it keep
// their previous ones. Each run sets up previous values, types new ones, spoils one field
// and presses one command; the expected outcome follows from the exchange order.
#include "Flows.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

const char* const kParsePrompt = "Please enter a positive integer.";

// Positions in the exchange order of the members the commands read.
constexpr int kOrderDeleteRow = 0, kOrderCellRow = 1, kOrderCellColumn = 2, kOrderNewTexts = 3,
              kOrderRadio = 6, kOrderCellText = 7, kOrderStateRow = 8;

int OrderOf(int field)
{
    switch (field) {
    case kDeleteRow:
        return kOrderDeleteRow;
    case kCellRow:
        return kOrderCellRow;
    case kCellColumn:
        return kOrderCellColumn;
    default:
        return kOrderStateRow;
    }
}

struct Values {
    std::string delete_row, cell_row, cell_column, new_texts[3];
    int radio;
    std::string cell_text, state_row;
};
const Values kPrevious { "2", "1", "0", { "A0", "A1", "A2" }, kSelect, "old", "2" };
const Values kNew { "5", "3", "2", { "B0", "B1", "B2" }, kFocus, "new", "6" };

std::string Type(const Values& v)
{
    return Fill(kDeleteRow, v.delete_row) + Fill(kCellRow, v.cell_row)
        + Fill(kCellColumn, v.cell_column) + Fill(kNewItem, v.new_texts[0])
        + Fill(kNewSub1, v.new_texts[1]) + Fill(kNewSub2, v.new_texts[2]) + Press(v.radio)
        + Fill(kCellText, v.cell_text) + Fill(kStateRow, v.state_row);
}

using Texts = std::vector<std::vector<std::string>>;

// The rows after the previous values were saved by "color + text" (row 1, column 0, "old").
Texts RowsWithPreviousValues()
{
    Texts rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(SampleTexts(i));
    rows[1][0] = "old";
    return rows;
}

struct Case {
    int field;
    std::string value;
    int command;
};

std::string Describe(const Case& c)
{
    return "field " + std::to_string(c.field) + " holding '" + c.value + "', command "
        + std::to_string(c.command);
}

std::string ScriptFor(const Case& c)
{
    std::string script = Type(kPrevious) + Press(kSetCell) + Type(kNew) + Fill(c.field, c.value)
        + ShotTo("before.png") + Press(c.command) + DumpTo("box.json") + "key Return\n"
        + DumpTo("after.json") + ShotTo("after.png");
    // The big focus shows only on a focused row, so one is focused once the field is good.
    if (c.command == kBigFocus)
        script
            += Fill(c.field, "0") + FocusRow("3") + DumpTo("focused.json") + ShotTo("focused.png");
    return script;
}

// What each command must have done with the values the exchange saved.
void ExpectOutcome(const Case& c, Session& session)
{
    int bad = OrderOf(c.field);
    auto saved = [&](int order) { return order < bad; };
    Json dump = session.json("after.json");
    const Json& list = Ctl(dump, kList);
    Texts rows = RowsWithPreviousValues();
    switch (c.command) {
    case kDelete:
        rows.erase(rows.begin()
            + std::stoi(saved(kOrderDeleteRow) ? kNew.delete_row : kPrevious.delete_row));
        EXPECT_EQ(AllTexts(list), rows);
        break;
    case kInsert: {
        const Values& v = saved(kOrderNewTexts) ? kNew : kPrevious;
        rows.push_back({ v.new_texts[0], v.new_texts[1], v.new_texts[2] });
        EXPECT_EQ(AllTexts(list), rows);
        break;
    }
    case kSet: {
        int row = std::stoi(saved(kOrderStateRow) ? kNew.state_row : kPrevious.state_row);
        bool focus = (saved(kOrderRadio) ? kNew.radio : kPrevious.radio) == kFocus;
        EXPECT_EQ(list["rows"][row]["state"], focus ? 1 : 2);
        if (focus) {
            EXPECT_EQ(dump["focus"], list["hwnd"]);
        }
        EXPECT_EQ(AllTexts(list), rows);
        break;
    }
    case kSetCell: {
        int row = std::stoi(saved(kOrderCellRow) ? kNew.cell_row : kPrevious.cell_row);
        int column = std::stoi(saved(kOrderCellColumn) ? kNew.cell_column : kPrevious.cell_column);
        rows[row][column] = saved(kOrderCellText) ? kNew.cell_text : kPrevious.cell_text;
        EXPECT_EQ(AllTexts(list), rows);
        break;
    }
    default: {
        // The box shows its new state, the list keeps the option it had.
        EXPECT_NE(Ctl(dump, c.command)["checked"], Ctl(OpeningDump(), c.command)["checked"]);
        EXPECT_TRUE(
            SameArea(session.png("before.png"), session.png("after.png"), RectOf(list["rect"])));
        if (c.command == kBigFocus) {
            Json focused = session.json("focused.json");
            const Json& now = Ctl(focused, kList);
            RECT r = RowRect(now, 3);
            EXPECT_TRUE(CheckeredLine(session.png("focused.png"), { r.left, r.top },
                { r.right, r.top }, kClassicActiveCaption, GridColumns(now)));
        }
        EXPECT_EQ(AllTexts(list), rows);
    }
    }
}

void ExpectMessageThenFocusOnTheField(const Case& c, Session& session)
{
    Json box = session.json("box.json");
    const Json* message = ExchangeMessage(box);
    ASSERT_NE(message, nullptr) << "no message box";
    EXPECT_EQ(StaticText(*message), kParsePrompt);
    EXPECT_EQ(box["active"], (*message)["hwnd"]);
    EXPECT_EQ(MainDialog(box)["enabled"], false);

    Json after = session.json("after.json");
    EXPECT_TRUE(Popups(after).empty());
    EXPECT_EQ(MainDialog(after)["enabled"], true);
    const Json& field = Ctl(after, c.field);
    EXPECT_EQ(field["text"], c.value);
    bool moved_on = c.command == kSet && c.field == kStateRow; // "focus" then takes it to the list
    if (!moved_on) {
        EXPECT_EQ(after["focus"], field["hwnd"]);
        EXPECT_EQ(field["sel"], Json::array({ 0, c.value.size() }));
    }
}

TEST(BadNumberField, EveryCommandShowsTheMessageAndGoesOnWithTheSavedValues)
{
    std::vector<Case> cases;
    for (int field : { kDeleteRow, kCellRow, kCellColumn, kStateRow })
        for (const char* value : { "", "-1", "abc", "4294967296" })
            for (int command :
                { kDelete, kInsert, kSet, kSetCell, kBigFocus, kCellRects, kVertLines })
                cases.push_back({ field, value, command });
    std::vector<std::string> scripts;
    for (const Case& c : cases)
        scripts.push_back(ScriptFor(c));
    std::vector<Result> results;
    auto sessions = RunAll(scripts, results);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(Describe(cases[i]));
        EXPECT_TRUE(EndedCleanly(results[i]));
        ExpectMessageThenFocusOnTheField(cases[i], *sessions[i]);
        ExpectOutcome(cases[i], *sessions[i]);
    }
}

TEST(BadNumberField, TheLargestUnsignedNumberIsAcceptedAndNamesNoRowOrColumn)
{
    const std::pair<int, int> uses[] = { { kDeleteRow, kDelete }, { kCellRow, kSetCell },
        { kCellColumn, kSetCell }, { kStateRow, kSet } };
    for (auto [field, command] : uses) {
        SCOPED_TRACE("field " + std::to_string(field));
        Session session;
        Result result = session.run(Press(kSelect) + Fill(kCellText, "X")
            + Fill(field, "4294967295") + ShotTo("before.png") + Press(command)
            + DumpTo("after.json") + ShotTo("after.png"));
        EXPECT_TRUE(EndedCleanly(result));
        Json dump = session.json("after.json");
        EXPECT_TRUE(Popups(dump).empty());
        EXPECT_EQ(dump["focus"], Ctl(dump, command)["hwnd"]);
        const Json& list = Ctl(dump, kList);
        Texts rows = RowsWithPreviousValues();
        rows[1][0] = "Line 1";
        EXPECT_EQ(AllTexts(list), rows);
        for (const auto& row : list["rows"])
            EXPECT_EQ(row["state"], 0);
        EXPECT_TRUE(
            SameArea(session.png("before.png"), session.png("after.png"), RectOf(list["rect"])));
    }
}

}
}
