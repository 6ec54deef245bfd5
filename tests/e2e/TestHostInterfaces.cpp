// The host's outside, used carelessly or with hostile intent: numbers beyond any screen,
// minimised dialogs, files that are no scripts, lines of raw bytes, output into closed
// pipes and signals. Each run ends the way the host's interface promises: a clear
// message and status 2 for what cannot be run, status 0 and every dialog ended for the
// rest, and never a sanitizer report.
#include "ChildProcess.h"
#include "Flows.h"
#include "support/ReadFile.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace e2e {
namespace {

bool Exists(const Session& session, const std::string& name)
{
    return std::filesystem::exists(session.path(name));
}

int TopIndex(const Json& dump) { return Ctl(dump, kList)["top_index"].get<int>(); }

std::string ClickInside(const RECT& r)
{
    return "click " + std::to_string((r.left + r.right) / 2) + " "
        + std::to_string((r.top + r.bottom) / 2) + "\n";
}

// Enough rows that the list scrolls several pages, and the focus back in the list where
// the wheel goes.
std::string LongList()
{
    std::string rows;
    for (int i = 0; i < 12; ++i)
        rows += Press(kInsert);
    return rows + ClickInside(RectOf(Ctl(OpeningDump(), kList)["rect"]));
}

TEST(HostInterfaces, AnyWheelTurnScrollsAsFarAsItCanInItsOwnDirection)
{
    Session probe;
    ASSERT_TRUE(
        EndedCleanly(probe.run(LongList() + WheelOver(kList, -1000) + DumpTo("bottom.json"))));
    int bottom = TopIndex(probe.json("bottom.json"));
    ASSERT_GT(bottom, 5);
    for (int notches : { -274, -20000000, -2147483647 - 1 }) {
        SCOPED_TRACE(notches);
        Session session;
        Result result = session.run(LongList() + WheelOver(kList, notches) + DumpTo("down.json")
            + WheelOver(kList, -notches - 1) + DumpTo("up.json"));
        EXPECT_TRUE(EndedCleanly(result));
        EXPECT_EQ(TopIndex(session.json("down.json")), bottom);
        EXPECT_EQ(TopIndex(session.json("up.json")), 0);
    }
}

TEST(HostInterfaces, DragsFarOffTheScreenEndCleanly)
{
    for (const char* drag : { "drag 0 0 600000000 0", "drag -2147483648 0 2147483647 0",
             "drag 2147483647 2147483647 -2147483648 -2147483648" }) {
        SCOPED_TRACE(drag);
        Session session;
        Result result = session.run(std::string(drag) + "\n" + DumpTo("after.json"));
        EXPECT_TRUE(EndedCleanly(result));
        EXPECT_EQ(MainDialog(session.json("after.json"))["visible"], true);
    }
}

const Json* WindowWithHandle(const Json& dump, const Json& hwnd)
{
    for (const auto& window : dump["windows"])
        if (window["hwnd"] == hwnd)
            return &window;
    return nullptr;
}

// The dialog a script minimises comes back by the restore command or by a click where
// it was, as from the task bar; a script that ends with it minimised still ends every
// dialog, innermost first, with one Esc each.
TEST(HostInterfaces, AMinimisedDialogCanBeRestoredAndTheEndStillEndsEveryDialog)
{
    struct State {
        const char* name;
        std::string enter;
        int dialogs;
    } states[] = {
        { "the main dialog", "", 1 },
        { "the About box", "syscommand 16\n", 2 },
        { "a message box", Fill(kCellRow, "abc") + Press(kSetCell), 2 },
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        Session probe;
        ASSERT_TRUE(EndedCleanly(probe.run(state.enter + DumpTo("open.json"))));
        Json open = probe.json("open.json");
        const Json* dialog = WindowWithHandle(open, open["active"]);
        ASSERT_NE(dialog, nullptr);
        std::string minimise = state.enter + "syscommand 0xF020\n" + DumpTo("minimised.json");
        const std::pair<const char*, std::string> restores[] = {
            { "by the restore command", "syscommand 0xF120\n" },
            { "by a click where it was", ClickInside(RectOf((*dialog)["rect"])) },
        };
        for (const auto& [how, restore] : restores) {
            SCOPED_TRACE(how);
            Session session;
            EXPECT_TRUE(EndedCleanly(session.run(minimise + restore + DumpTo("restored.json"))));
            Json minimised = session.json("minimised.json");
            EXPECT_EQ((*WindowWithHandle(minimised, (*dialog)["hwnd"]))["iconic"], true);
            Json restored = session.json("restored.json");
            EXPECT_EQ((*WindowWithHandle(restored, (*dialog)["hwnd"]))["iconic"], false);
            EXPECT_EQ(restored["active"], (*dialog)["hwnd"]);
            EXPECT_EQ(restored["focus"], open["focus"]);
        }
        Session ending;
        Result result = ending.run(minimise, { "--spy" });
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos);
        EXPECT_NE(result.err.find("WM_SYSCOMMAND wParam=0xf120"), std::string::npos);
        size_t escapes = 0;
        for (size_t at = 0;
             (at = result.err.find("WM_KEYDOWN wParam=0x1b ", at)) != std::string::npos; ++at)
            ++escapes;
        EXPECT_EQ(escapes, size_t(state.dialogs));
    }
}

TEST(HostInterfaces, WhatIsNoScriptIsNamedWithTheReasonAndStatusTwo)
{
    Session session;
    std::filesystem::create_directory(session.path("folder"));
    struct Case {
        std::vector<std::string> options;
        std::string says;
    } cases[] = {
        { { "--script", session.path("folder") },
            "prismrow: cannot read the script " + session.path("folder") + ": Is a directory\n" },
        { { "--script", session.path("nowhere") },
            "prismrow: cannot read the script " + session.path("nowhere")
                + ": No such file or directory\n" },
        { { "--script", "" }, "prismrow: --script needs a file name (or - for standard input)\n" },
        { { "--screenshot", "" }, "prismrow: --screenshot needs a file name\n" },
        { { "--script", "/dev/zero" }, "/dev/zero:1: the line is longer than 1048576 bytes\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        Result result = session.run_options(c.options);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err.substr(0, c.says.size()), c.says);
    }
}

// Control bytes, NUL and malformed UTF-8 from a script never reach the terminal raw; a
// byte-order mark before the first line is no part of it.
TEST(HostInterfaces, MessagesShowRawBytesEscaped)
{
    struct Case {
        std::string line;
        std::string shown;
    } cases[] = {
        { "launch \x1b]0;owned\x07", "unknown command 'launch'" },
        { "key \x1b[2J", "unknown key '\\x1b[2J'" },
        { std::string("key a\0b", 7), "unknown key 'a\\x00b'" },
        { "key \xC3\x28", "unknown key '\\xc3('" },
        { "type ok\xFF", "invalid UTF-8 at byte 8" },
        { "type \xE2\x9C\x93 \xF0\x9F\x98", "invalid UTF-8 at byte 10" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Session session;
        Result result = session.run(DumpTo("first.json") + c.line + "\n");
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, session.path("input.script") + ":2: " + c.shown + "\n");
        EXPECT_FALSE(Exists(session, "first.json"));
    }
    Session marked;
    EXPECT_TRUE(EndedCleanly(marked.run("\xEF\xBB\xBF" + DumpTo("first.json"))));
    EXPECT_TRUE(Exists(marked, "first.json"));
}

TEST(HostInterfaces, AMegabyteLineOfModifiersIsOneKeyPress)
{
    std::string combo;
    while (combo.size() < 1000000)
        combo += "ctrl+";
    Session session;
    Result result
        = session.run(Press(kCellText) + "type abc\nkey " + combo + "a\n" + DumpTo("after.json"));
    EXPECT_TRUE(EndedCleanly(result));
    EXPECT_EQ(Ctl(session.json("after.json"), kCellText)["sel"], Json::array({ 0, 3 }));
}

// "-" is standard output for the screenshot as for the dump; a closed pipe there is a
// write error of that line, not a silent death.
TEST(HostInterfaces, StandardOutputTakesScreenshotsAndDumpsAndAClosedPipeIsAnError)
{
    Session session;
    Result shot = session.run("screenshot -\nscreenshot shot.png\n");
    EXPECT_TRUE(EndedCleanly(shot));
    EXPECT_EQ(shot.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(shot.out, test::read_file(session.path("shot.png")));

    for (const char* command : { "dump -", "screenshot -" }) {
        SCOPED_TRACE(command);
        std::ofstream(session.path("closed.script")) << command << "\n" << DumpTo("after.json");
        // The reader closes its end before prismrow starts.
        Result result = session.run_in_shell(
            "rm -f gone after.json && mkfifo gone && "
            "{ read -r _ <gone; \"$PRISMROW\" --script closed.script; echo $? >status; } "
            "| { exec 0<&-; echo >gone; }");
        EXPECT_EQ(test::read_file(session.path("status")), "2\n");
        EXPECT_EQ(result.err,
            std::string("closed.script:1: cannot write ")
                + (command[0] == 'd' ? "the dump" : "the screenshot") + " -: Broken pipe\n");
        EXPECT_FALSE(Exists(session, "after.json"));
    }
}

// Standard input from a pipe is read once, so its lines are checked as they come: what
// comes before a bad line has run when the run stops there. From a file it is checked
// whole first, from wherever the file stands.
TEST(HostInterfaces, StandardInputIsCheckedAsAPipeOrAsAFile)
{
    Session session;
    std::ofstream(session.path("bad.script")) << DumpTo("first.json") << "click 10\n"
                                              << DumpTo("second.json");
    Result piped = session.run_in_shell("cat bad.script | \"$PRISMROW\" --script -");
    EXPECT_EQ(piped.status, 2);
    EXPECT_EQ(piped.err, "-:2: expected X and Y\n");
    EXPECT_TRUE(Exists(session, "first.json"));
    EXPECT_FALSE(Exists(session, "second.json"));

    std::filesystem::remove(session.path("first.json"));
    Result redirected = session.run_in_shell("\"$PRISMROW\" --script - <bad.script");
    EXPECT_EQ(redirected.status, 2);
    EXPECT_EQ(redirected.err, "-:2: expected X and Y\n");
    EXPECT_FALSE(Exists(session, "first.json"));

    std::ofstream(session.path("good.script")) << "not a command\nsyscommand 16\n"
                                               << DumpTo("about.json");
    for (const char* how : { "tail -n +2 good.script | \"$PRISMROW\" --script -",
             "{ read -r _; \"$PRISMROW\" --script -; } <good.script" }) {
        SCOPED_TRACE(how);
        std::filesystem::remove(session.path("about.json"));
        EXPECT_TRUE(EndedCleanly(session.run_in_shell(how)));
        EXPECT_EQ(Popups(session.json("about.json")).size(), 1u);
    }
}

// SIGHUP (the terminal closing), SIGTERM and SIGINT end a run that waits for its next
// line inside the About box's modal loop: every dialog ends, everything is freed, 0.
TEST(HostInterfaces, ASignalEndsAWaitingRunCleanly)
{
    for (int number : { SIGHUP, SIGTERM, SIGINT }) {
        SCOPED_TRACE(number);
        Session session;
        std::string fifo = session.path("input");
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        // Held open both ways so that prismrow's open does not wait and never sees the end.
        int writer = open(fifo.c_str(), O_RDWR);
        ASSERT_GE(writer, 0);
        ChildProcess::Setup setup;
        setup.directory = session.path("");
        setup.err = session.path("err");
        ChildProcess program({ PRISMROW_BINARY, "--script", fifo }, setup);
        std::string lines = "syscommand 16\n" + DumpTo("waiting.json");
        ASSERT_EQ(write(writer, lines.data(), lines.size()), ssize_t(lines.size()));
        for (int i = 0; i < 600 && !Exists(session, "waiting.json"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(Exists(session, "waiting.json"));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        program.signal(number);
        EXPECT_TRUE(program.wait_for_exit(30));
        EXPECT_EQ(program.status(), 0);
        close(writer);
        std::string err = test::read_file(session.path("err"));
        EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
        EXPECT_EQ(err.find("runtime error"), std::string::npos) << err;
    }
}

}
}
