// Text in every script through the dialog, headless: typed into a field, put into a cell
// through "color + text", copied and pasted into another field and erased a character at
// a time, read back from the dump whole, drawn with ink inside the cell and the field, and
// recorded as `type` lines that replay it.
#include "Flows.h"

#include "base/Utf8.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace e2e {
namespace {

// The cell (0, 0) takes `text` through the dialog's own fields, as a user sets it.
std::string SetCellText(const std::string& text)
{
    return Fill(kCellRow, "0") + Fill(kCellColumn, "0") + Fill(kCellText, text) + Press(kSetCell);
}

TEST(Texts, EachTextGoesThroughTheFieldsTheCellAndTheClipboardWhole)
{
    std::vector<std::string> scripts;
    for (const TextOfAScript& t : TextsOfEveryScript())
        scripts.push_back(SetCellText(" ") + ShotTo("blank.png") + SetCellText(t.text)
            + ShotTo("set.png") + Press(kCellText) + "key ctrl+a\nkey ctrl+c\n" + Press(kNewItem)
            + "key ctrl+a\nkey ctrl+v\n" + DumpTo("pasted.json") + "key BackSpace\n"
            + DumpTo("erased.json"));
    std::vector<Result> results;
    auto sessions = RunAll(scripts, results);
    for (size_t i = 0; i < scripts.size(); ++i) {
        const std::string& text = TextsOfEveryScript()[i].text;
        SCOPED_TRACE(TextsOfEveryScript()[i].what);
        Session& session = *sessions[i];
        ASSERT_TRUE(EndedCleanly(results[i]));
        Json pasted = session.json("pasted.json");
        EXPECT_EQ(Ctl(pasted, kCellText)["text"], text);
        EXPECT_EQ(RowTexts(Ctl(pasted, kList), 0).at(0), text);
        EXPECT_EQ(Ctl(pasted, kNewItem)["text"], text) << "through the clipboard";
        // Backspace takes the last character whole.
        EXPECT_EQ(Ctl(session.json("erased.json"), kNewItem)["text"],
            text.substr(0, base::utf8_previous(text, text.size())));

        // The text's ink lies inside the cell and the field, clear of their edges.
        gdi::Bitmap blank = session.png("blank.png");
        gdi::Bitmap set = session.png("set.png");
        const RECT areas[]
            = { CellRect(Ctl(pasted, kList), 0, 0), RectOf(Ctl(pasted, kCellText)["client"]) };
        for (const RECT& area : areas) {
            RECT ink = ChangedArea(blank, set, area);
            ASSERT_FALSE(IsEmpty(ink)) << "no ink";
            EXPECT_GT(ink.left, area.left);
            EXPECT_GT(ink.top, area.top);
            EXPECT_LT(ink.right, area.right);
            EXPECT_LT(ink.bottom, area.bottom);
        }
    }
}

// Each character typed goes into a `type` line of the recording, as it was typed, and the
// replay types it again.
TEST(Texts, ARecordingTypesEveryCharacterAgain)
{
    std::string script = Press(kCellText);
    for (const TextOfAScript& t : TextsOfEveryScript())
        script += "type " + t.text + "\nwait 100\n";
    Session session;
    ASSERT_TRUE(EndedCleanly(session.run(
        script + DumpTo("typed.json") + ShotTo("typed.png"), { "--record", "recorded.script" })));
    std::ifstream file(session.path("recorded.script"));
    std::string recorded((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const TextOfAScript& t : TextsOfEveryScript())
        EXPECT_NE(recorded.find("type " + t.text + "\n"), std::string::npos) << t.what << " in:\n"
                                                                             << recorded;
    Session replay;
    ASSERT_TRUE(EndedCleanly(replay.run(recorded + DumpTo("typed.json") + ShotTo("typed.png"))));
    EXPECT_EQ(Ctl(replay.json("typed.json"), kCellText)["text"],
        Ctl(session.json("typed.json"), kCellText)["text"]);
    EXPECT_TRUE(replay.png("typed.png") == session.png("typed.png"));
}

}
}
