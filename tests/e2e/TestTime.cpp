// Time in scripts: the virtual clock that only `wait` runs. The focused field's caret
// blinks every 530 ms and shows at once on a keystroke; presses 600 ms apart are two
// clicks; a held scroll-bar arrow repeats; letters typed together search as one prefix;
// bad waits stop the run before it starts; the same script always gives the same pixels.
#include "Flows.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace e2e {
namespace {

std::string Wait(int ms) { return "wait " + std::to_string(ms) + "\n"; }

std::string ClickAt(POINT at)
{
    return "click " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
}

RECT ClientOf(int id) { return RectOf(Ctl(OpeningDump(), id)["client"]); }

// The caret of the field New Item, shown, hidden and shown again by time alone.
const std::string kBlink = Press(kNewItem) + ShotTo("shown.png") + Wait(530) + ShotTo("hidden.png")
    + Wait(530) + ShotTo("again.png");

TEST(Time, TheFocusedFieldsCaretBlinksByTheClockAlone)
{
    Session session;
    ASSERT_TRUE(EndedCleanly(session.run(kBlink)));
    gdi::Bitmap shown = session.png("shown.png"), hidden = session.png("hidden.png");
    RECT caret = ChangedArea(shown, hidden);
    ASSERT_FALSE(IsEmpty(caret)) << "the caret went out after 530 ms";
    // One pixel wide, as tall as the text, inside the field, and dark on the white field.
    RECT field = ClientOf(kNewItem);
    EXPECT_EQ(caret.right - caret.left, 1);
    EXPECT_GE(caret.bottom - caret.top, 10);
    EXPECT_EQ(Intersection(caret, field).right - caret.left, 1) << "inside the field";
    EXPECT_EQ(Intersection(caret, field).bottom, caret.bottom);
    EXPECT_EQ(CountColor(shown, caret, kClassicWindowText), caret.bottom - caret.top);
    EXPECT_EQ(CountColor(hidden, caret, kClassicWindow), caret.bottom - caret.top);
    EXPECT_EQ(session.png("again.png"), shown) << "back after 1060 ms, nothing else changed";
}

TEST(Time, AKeystrokeShowsTheCaretAtOnceAndWaitZeroOnlyRunsWhatIsDue)
{
    Session session;
    ASSERT_TRUE(EndedCleanly(
        session.run(Press(kNewItem) + ShotTo("shown.png") + Wait(529) + ShotTo("529.png") + Wait(0)
            + ShotTo("zero.png") + Wait(1) + ShotTo("530.png") + "key End\n" + ShotTo("key.png"))));
    gdi::Bitmap shown = session.png("shown.png");
    EXPECT_EQ(session.png("529.png"), shown);
    EXPECT_EQ(session.png("zero.png"), shown);
    EXPECT_NE(session.png("530.png"), shown);
    EXPECT_EQ(session.png("key.png"), shown) << "End leaves the caret in place, shown";
}

TEST(Time, AnHoursWaitEndsWithTheCaretWhereTheBlinksLeaveIt)
{
    // 3 600 000 ms is 6792 blinks of 530 ms and a little: an even number, so it shows.
    Session session;
    ASSERT_TRUE(EndedCleanly(session.run(
        Press(kNewItem) + ShotTo("before.png") + Wait(3'600'000) + ShotTo("after.png"))));
    EXPECT_EQ(session.png("after.png"), session.png("before.png"));
}

TEST(Time, TheSameScriptGivesTheSamePixels)
{
    std::vector<Result> results;
    auto sessions = RunAll({ kBlink, kBlink }, results);
    for (const Result& r : results)
        ASSERT_TRUE(EndedCleanly(r));
    for (const char* shot : { "shown.png", "hidden.png", "again.png" })
        EXPECT_EQ(sessions[0]->png(shot), sessions[1]->png(shot)) << shot;
}

TEST(Time, PressesCloseInTimeAndPlaceAreADoubleClick)
{
    // In "hello world", a double click selects the word under it; a click places the caret.
    RECT field = ClientOf(kNewItem);
    POINT on_hello { field.left + 6, (field.top + field.bottom) / 2 };
    std::string fill = Fill(kNewItem, "hello world") + "key End\n";
    struct Case {
        const char* name;
        std::string presses;
        bool word;
    } cases[] = {
        { "dblclick",
            "dblclick " + std::to_string(on_hello.x) + " " + std::to_string(on_hello.y) + "\n",
            true },
        { "two clicks at once", ClickAt(on_hello) + ClickAt(on_hello), true },
        { "two clicks 600 ms apart", ClickAt(on_hello) + Wait(600) + ClickAt(on_hello), false },
        { "two clicks 500 ms apart", ClickAt(on_hello) + Wait(500) + ClickAt(on_hello), true },
        { "two clicks 3 px apart", ClickAt(on_hello) + ClickAt({ on_hello.x + 3, on_hello.y }),
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        ASSERT_TRUE(EndedCleanly(session.run(fill + Wait(1000) + c.presses + DumpTo("d.json"))));
        Json dump = session.json("d.json");
        Json sel = Ctl(dump, kNewItem)["sel"];
        if (c.word)
            EXPECT_EQ(sel, Json::array({ 0, 5 }));
        else
            EXPECT_EQ(sel[0], sel[1]) << sel;
    }
}

TEST(Time, AHeldArrowScrollsTheListTheLongerTheMore)
{
    std::string rows;
    for (int i = 0; i < 15; ++i)
        rows += Press(kInsert);
    // ScrollListDown's click is on the down arrow of the list's scroll bar.
    std::string arrow = ScrollListDown(1).substr(std::string("click ").size());
    struct Case {
        int held;
        int top;
    } cases[] = { { 0, 1 }, { 300, 1 }, { 400, 2 }, { 700, 8 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        Session session;
        ASSERT_TRUE(EndedCleanly(session.run(rows + Wait(1000) + "down " + arrow + Wait(c.held)
            + "up " + arrow + DumpTo("d.json"))));
        Json dump = session.json("d.json");
        EXPECT_EQ(Ctl(dump, kList)["top_index"], c.top);
    }
}

TEST(Time, LettersTypedTogetherSearchTheColoursAsOnePrefix)
{
    struct Case {
        std::string typing;
        int chosen;
    } cases[] = {
        { "type li\n", 21 }, // LIGHTGRAY
        { "type dar\n", 14 }, // DARKBLUE
        { "type blu\n", 7 }, // BLUE
        { "type bluegr\n", 16 }, // BLUEGREEN
        { "type mi\n", 24 }, // MIDDLEGRAY
        { "type b\n" + Wait(900) + "type r\n", 17 }, // "br" within the second: BROWN
        { "type b\n" + Wait(1100) + "type r\n", 10 }, // after a pause r starts afresh: RED
        { "type d\n" + Wait(900) + "type a\n", 14 }, // "da": DARKBLUE
        { "type d\n" + Wait(1100) + "type a\n", 1 }, // DEF_TEXT, and no colour starts with a
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typing);
        Session session;
        ASSERT_TRUE(EndedCleanly(
            session.run(Press(kBackground) + c.typing + "key Return\n" + DumpTo("d.json"))));
        Json dump = session.json("d.json");
        const Json& combo = Ctl(dump, kBackground);
        EXPECT_EQ(combo["cursel"], c.chosen);
        EXPECT_EQ(combo["dropped"], false);
    }
}

TEST(Time, ABadWaitStopsTheRunBeforeAnythingHappens)
{
    for (const char* line :
        { "wait -1", "wait soon", "wait 3600001", "wait", "wait 10 20", "wait 0x10" }) {
        SCOPED_TRACE(line);
        Session session;
        Result result = session.run(DumpTo("first.json") + "# a comment\n" + line + "\n");
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(session.path("input.script") + ":3"), std::string::npos)
            << result.err;
        EXPECT_FALSE(std::filesystem::exists(session.path("first.json")));
    }
}

}
}
