// --record on a headless run: what the script put into the window system comes out as a
// script that, replayed, gives the same windows and pixels (the caret blinking in its
// time included); the Esc presses that end a run are not part of it.
#include "Flows.h"
#include "support/ReadFile.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace e2e {
namespace {

TEST(Record, AReplayOfTheRecordingGivesTheSameWindowsAndPixels)
{
    const Json& list = Ctl(OpeningDump(), kList);
    RECT header = RectOf(FindClass(list, "SysHeader32")->at("rect"));
    RECT row = RowRect(list, 2);
    int divider = header.left + list["columns"][0]["width"].get<int>(),
        middle = (header.top + header.bottom) / 2;
    std::string session = Fill(kNewItem, "Gr\xC3\xBC\xC3\x9F 1") + "key shift+Tab\nkey Down\n"
        + Press(kInsert) + "drag " + std::to_string(divider) + " " + std::to_string(middle) + " "
        + std::to_string(divider + 30) + " " + std::to_string(middle + 4) + "\n" + "click "
        + std::to_string(row.left + 5) + " " + std::to_string(row.top + 2) + " ctrl\n"
        + WheelOver(kList, -1) + Press(kBackground) + "key Down\n" + "wait 600\nkey Escape\n"
        + Press(kCellText) + "wait 300\n"
        + "desktop focus-out\ndesktop focus-in\nsyscommand 16\ndesktop close\nwait 800\n";
    struct Run {
        Session session;
        Result result;
    };
    Run recorded;
    recorded.result = recorded.session.run(session + DumpTo("end.json") + ShotTo("end.png"),
        { "--record", recorded.session.path("session.script") });
    ASSERT_TRUE(EndedCleanly(recorded.result));
    std::string script = test::read_file(recorded.session.path("session.script"));
    // The script's own time is kept; the closing Esc presses are not.
    EXPECT_NE(script.find("wait 600\n"), std::string::npos) << script;
    EXPECT_EQ(script.find("key Escape", script.find("desktop close")), std::string::npos) << script;

    Run replayed;
    replayed.result = replayed.session.run(script + DumpTo("end.json") + ShotTo("end.png"));
    ASSERT_TRUE(EndedCleanly(replayed.result)) << script;
    EXPECT_EQ(replayed.session.json("end.json"), recorded.session.json("end.json")) << script;
    EXPECT_TRUE(
        IsEmpty(ChangedArea(replayed.session.png("end.png"), recorded.session.png("end.png"))))
        << script;
}

// However the recording names the script's file (a link, another path to it, the standard
// output or input it is), it is refused before anything is written, the script intact.
TEST(Record, ARecordingOverItsOwnScriptIsRefusedBeforeAnythingIsWritten)
{
    const std::string script = "key Tab\ntype x\n";
    struct Case {
        const char* what;
        const char* command;
    } cases[] = {
        { "the same name", "\"$PRISMROW\" --script s.script --record s.script" },
        { "another path", "\"$PRISMROW\" --script s.script --record ./sub/../s.script" },
        { "a symbolic link", "\"$PRISMROW\" --script s.script --record soft.script" },
        { "a hard link", "\"$PRISMROW\" --script s.script --record hard.script" },
        { "a link to the script", "\"$PRISMROW\" --script soft.script --record s.script" },
        { "the standard input", "\"$PRISMROW\" --script - --record hard.script <s.script" },
        { "the standard output", "\"$PRISMROW\" --script s.script --record - >>s.script" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session session;
        std::ofstream(session.path("s.script"), std::ios::binary) << script;
        Result result = session.run_in_shell(
            "mkdir sub && ln -s s.script soft.script && ln s.script hard.script && "
            + std::string(c.command));
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("would be written over the script"), std::string::npos)
            << result.err;
        EXPECT_EQ(test::read_file(session.path("s.script")), script);
    }
}

TEST(Record, ARecordingThatCannotBeWrittenIsAnError)
{
    Session session;
    Result result
        = session.run("key Tab\n", { "--record", session.path("no/such/folder/session.script") });
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("cannot write the recording"), std::string::npos) << result.err;
}

}
}
