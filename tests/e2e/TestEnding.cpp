// How a run ends: the dialog's OK (Enter, when every number field is good) and Cancel
// (Esc, the close command, the close box, a double click on the system-menu box) end the
// program with status 0 and the rest of the script not run, named on standard error; a
// script that runs out ends whatever is open, innermost first, with every record freed; a
// script that cannot be read or run names its file and line; --version and --help print
// and end, in their short and long forms.
#include "Flows.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace e2e {
namespace {

// A script's dump command leaves its file behind only once it has run, so the tests read from
// these files how far a run got.
bool Exists(const Session& session, const std::string& name)
{
    return std::filesystem::exists(session.path(name));
}

// The point is taken from the dialog as it stands at opening, so this line is good only in a
// script that has not moved the dialog before it.
std::string ClickCloseBox() { return At("click", CaptionOf(MainDialog(OpeningDump())).close_box); }

// Like the close box, the system-menu box is found in the opening dump and holds only while the
// dialog has not moved.
std::string DoubleClickSystemBox()
{
    return At("dblclick", CaptionOf(MainDialog(OpeningDump())).menu_box);
}

TEST(Ending, OkAndCancelEndTheProgramAndTheRestOfTheScriptIsNotRun)
{
    // Each ending is whole script lines, and its last line is the one that ends the dialog. The
    // lines before it only prepare a field, as the bad number that Esc must ignore.
    const std::pair<const char*, std::string> endings[] = {
        { "Enter in the list", "key Return\n" },
        { "Enter in an edit field", Fill(kCellText, "x") + "key Return\n" },
        { "Esc", "key Escape\n" },
        { "Esc with a bad number field", Fill(kDeleteRow, "abc") + "key Escape\n" },
        { "the close command", "syscommand 0xF060\n" },
        { "Alt+F4", "key alt+F4\n" },
        { "the close box", ClickCloseBox() },
        { "a double click on the system-menu box", DoubleClickSystemBox() },
    };
    for (const auto& [name, ending] : endings) {
        SCOPED_TRACE(name);
        Session session;
        std::string run = DumpTo("before.json") + ending;
        // Exactly one command follows the ending. The closing comment line is there to show that
        // comments are not counted as commands, so the message must say 1 and not 2.
        Result result = session.run(run + DumpTo("after.json") + "# the end\n");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err,
            session.path("input.script") + ":"
                + std::to_string(std::count(run.begin(), run.end(), '\n'))
                + ": the program ended here; 1 more command was not run\n");
        // Without this check a run that ended before the ending was reached could pass for a good
        // one.
        EXPECT_TRUE(Exists(session, "before.json"));
        EXPECT_FALSE(Exists(session, "after.json")) << "the script went on after the dialog ended";
    }
}

TEST(Ending, EnterWithABadNumberFieldShowsTheMessageAndKeepsTheDialogOpen)
{
    Session session;
    // The first Return is refused and brings up the message, the second goes to the message box
    // and dismisses it, and the last dump shows the dialog afterwards.
    Result result = session.run(Fill(kStateRow, "x1") + "key Return\n" + DumpTo("message.json")
        + "key Return\n" + DumpTo("open.json"));
    EXPECT_TRUE(EndedCleanly(result));
    EXPECT_NE(ExchangeMessage(session.json("message.json")), nullptr);
    Json open = session.json("open.json");
    // Once the message is gone the main dialog must take input again, with the focus in the field
    // that held the bad number.
    EXPECT_TRUE(Popups(open).empty());
    EXPECT_EQ(MainDialog(open)["enabled"], true);
    EXPECT_EQ(open["focus"], Ctl(open, kStateRow)["hwnd"]);
}

TEST(Ending, AScriptThatRunsOutEndsWhatIsOpenWithNothingLeaked)
{
    // None of these scripts closes what it opens, so the end of the script has to do it. The rows
    // inserted first give the list more records to free, once even with a message box on top.
    const std::pair<const char*, std::string> states[] = {
        { "the main dialog with more rows", Press(kInsert) + Press(kInsert) },
        { "the About box", "syscommand 16\n" },
        { "a message box", Fill(kCellRow, "abc") + Press(kSetCell) },
        { "a message box over a changed list",
            Press(kInsert) + Fill(kDeleteRow, "") + Press(kDelete) },
        { "an opened colour box", Press(kBackground) },
        { "the system menu", "key alt+space\n" },
    };
    for (const auto& [name, script] : states) {
        SCOPED_TRACE(name);
        Session session;
        Result result = session.run(script + DumpTo("last.json"));
        EXPECT_TRUE(EndedCleanly(result));
        // The dump is the last command, so its file proves that the script ran out by itself and
        // was not cut off in the state under test.
        EXPECT_TRUE(Exists(session, "last.json"));
    }
}

TEST(Ending, AnEmptyScriptEndsTheDialogAsEscWould)
{
    // None of these holds a command: no bytes at all, a blank line, and comments of which one is
    // indented.
    for (const char* script : { "", "\n", "# nothing to do\n\n   # still nothing\n" }) {
        SCOPED_TRACE(script);
        Session session;
        EXPECT_TRUE(EndedCleanly(session.run(script)));
    }
}

TEST(Ending, ABrokenLineStopsTheRunBeforeAnythingHappensAndIsNamed)
{
    // Each of these can be refused from its text alone, before the program acts on anything. In
    // the last, the byte E4 announces three bytes of UTF-8 and only two are there.
    const char* const broken[] = {
        "frobnicate 1 2", "click 10", "key Hyper", "syscolor 30 FFFFFF", "syscommand twelve",
        "type \xE4\xB8", // a character cut short
    };
    for (const char* line : broken) {
        SCOPED_TRACE(line);
        Session session;
        Result result = session.run(
            DumpTo("first.json") + "# a comment\n" + line + "\n" + DumpTo("second.json"));
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(session.path("input.script") + ":3"), std::string::npos)
            << result.err;
        // The first dump stands before the broken line and is good, yet it must not run, because
        // the whole script is checked first.
        EXPECT_FALSE(Exists(session, "first.json"));
        EXPECT_FALSE(Exists(session, "second.json"));
    }
}

TEST(Ending, ALineThatCannotBeCarriedOutEndsTheRunThereWithNothingLeaked)
{
    Session session;
    // This line is well formed and passes the check made beforehand; it fails only when its turn
    // comes. That is why the first dump exists here, unlike after a broken line.
    Result result = session.run(DumpTo("first.json") + "click-id 4242\n" + DumpTo("second.json"));
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find(session.path("input.script") + ":2"), std::string::npos)
        << result.err;
    // Status 2 is expected here, so the status alone would not tell a leak; the reports of
    // AddressSanitizer and LeakSanitizer carry this word.
    EXPECT_EQ(result.err.find("Sanitizer"), std::string::npos) << result.err;
    EXPECT_TRUE(Exists(session, "first.json"));
    EXPECT_FALSE(Exists(session, "second.json"));
}

TEST(Ending, AMissingScriptOrAnUnknownOptionIsAnError)
{
    Session session;
    Result missing = session.run_options({ "--script", session.path("nowhere.script") });
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find(session.path("nowhere.script")), std::string::npos) << missing.err;
    Result unknown = session.run_options({ "--headless", "--frobnicate" });
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--frobnicate"), std::string::npos) << unknown.err;
}

// The first line of --version is the version resource's, as ever; the build's version
// follows. Values after '=' reach the program as separate ones do.
TEST(Ending, VersionAndHelpPrintAndEndInEitherForm)
{
    Session session;
    Result version = session.run_options({ "--version" });
    EXPECT_EQ(version.status, 0);
    // Only the text before the first newline is compared, so the lines after it may change with
    // the build.
    EXPECT_EQ(version.out.substr(0, version.out.find('\n')), "Prismrow Application 1, 0, 0, 1");
    // The newline in the searched text makes sure that the build's version begins a line of its
    // own below the first.
    EXPECT_NE(version.out.find("\nLinux build "), std::string::npos) << version.out;
    EXPECT_EQ(session.run_options({ "-V" }).out, version.out);
    Result help = session.run_options({ "-h" });
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--scale N"), std::string::npos) << help.out;
    EXPECT_EQ(session.run_options({ "--help" }).out, help.out);

    Result shot
        = session.run_options({ "--headless", "--screenshot=" + session.path("equals.png") });
    EXPECT_EQ(shot.status, 0) << shot.err;
    EXPECT_TRUE(std::filesystem::exists(session.path("equals.png")));
}

}
}
