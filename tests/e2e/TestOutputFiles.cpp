// The files a run writes, when they cannot be written: a full disk, a device that takes
// nothing, a name that is no file. A dump or screenshot that fails leaves the file it
// would have replaced as it was, and nothing beside it; a recording keeps the whole lines
// written before, a script that replays the session up to there. Each failure is said on
// standard error with the system's reason and fails the run.
#include "Flows.h"
#include "support/ReadFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace e2e {
namespace {

// The text with each NAME of `names` replaced by its value.
std::string Replaced(std::string text, const std::map<std::string, std::string>& names)
{
    for (const auto& [name, value] : names)
        for (size_t at; (at = text.find(name)) != std::string::npos;)
            text.replace(at, name.size(), value);
    return text;
}

long Lines(const std::string& text) { return long(std::count(text.begin(), text.end(), '\n')); }

// A session long enough that its recording outgrows a page of the disk: lines of nine
// bytes, so that the page ends inside one.
const int kSessionLines = 2000;

std::string SessionScript(const std::string& last_line = "")
{
    std::string script;
    for (int i = 0; i < kSessionLines; ++i)
        script += "key Down\n";
    return script + last_line;
}

// Each output that a run writes; FILE stands for its name, SCRIPT for the script's.
struct Output {
    const char* what;
    std::string line; // the script's last line, or
    std::vector<std::string> options; // the option that writes it
    int status;
    std::string says; // up to the reason
    bool recording = false;
};

const std::string kLastLine = std::to_string(kSessionLines + 1);
const Output kOutputs[] = {
    { "a dump", "dump FILE\n", {}, 2, "SCRIPT:" + kLastLine + ": cannot write the dump FILE: " },
    { "a screenshot", "screenshot FILE\n", {}, 2,
        "SCRIPT:" + kLastLine + ": cannot write the screenshot FILE: " },
    { "the end-of-run screenshot", "", { "--screenshot", "FILE" }, 1,
        "prismrow: cannot write the screenshot FILE: " },
    { "the recording", "", { "--record", "FILE" }, 1,
        "prismrow: cannot write the recording FILE: ", true },
};

// What a run that cannot write `file` says, its recording cut after `lines` lines.
std::string Message(const Output& output, const std::map<std::string, std::string>& names,
    const std::string& reason, long lines)
{
    std::string message = Replaced(output.says, names) + reason;
    if (output.recording)
        message += "; it holds the session's first " + std::to_string(lines)
            + (lines == 1 ? " line" : " lines");
    return message + "\n";
}

std::string ShellWords(const Output& output, const std::string& file)
{
    std::string words;
    for (const auto& option : output.options)
        words += " '" + Replaced(option, { { "FILE", file } }) + "'";
    return words;
}

TEST(OutputFiles, ADeviceThatTakesNothingFailsTheRunWithTheReason)
{
    for (const Output& output : kOutputs) {
        SCOPED_TRACE(output.what);
        Session session;
        std::map<std::string, std::string> names
            = { { "FILE", "/dev/full" }, { "SCRIPT", "input.script" } };
        std::ofstream(session.path("input.script")) << SessionScript(Replaced(output.line, names));
        Result result = session.run_in_shell("\"$PRISMROW\" --script input.script"
            + ShellWords(output, "/dev/full") + " </dev/null");
        EXPECT_EQ(result.status, output.status);
        EXPECT_EQ(result.err, Message(output, names, "No space left on device", 0));
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
    }
}

// A disk of four pages: the old file holds one, a filler two, so that one is left. It
// is mounted in a mount namespace of the run's own, which needs no privileges where the
// system lets users have namespaces; what it holds is listed and copied out before it
// goes.
const char* kFullDisk = "unshare --user --map-root-user --mount sh -c '"
                        "mount -t tmpfs -o size=16k tmpfs disk || exit 77\n"
                        "printf \"previous\\n\" >disk/out\n"
                        "dd if=/dev/zero of=disk/filler bs=4096 count=2 2>/dev/null || exit 77\n"
                        "\"$@\" </dev/null; status=$?\n"
                        "ls -A disk >listing; cp disk/out kept\n"
                        "exit $status' sh ";

TEST(OutputFiles, OnAFullDiskTheOldFileStaysOrTheRecordingKeepsItsWholeLines)
{
    {
        Session probe;
        std::filesystem::create_directory(probe.path("disk"));
        Result mounted = probe.run_in_shell(std::string(kFullDisk) + "true");
        if (mounted.status != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here: " << mounted.err;
    }
    for (const Output& output : kOutputs) {
        SCOPED_TRACE(output.what);
        Session session;
        std::filesystem::create_directory(session.path("disk"));
        std::map<std::string, std::string> names
            = { { "FILE", "disk/out" }, { "SCRIPT", "input.script" } };
        std::ofstream(session.path("input.script")) << SessionScript(Replaced(output.line, names));
        Result result = session.run_in_shell(std::string(kFullDisk)
            + "\"$PRISMROW\" --script input.script" + ShellWords(output, "disk/out"));
        ASSERT_NE(result.status, 77) << result.err;
        EXPECT_EQ(result.status, output.status);
        EXPECT_EQ(test::read_file(session.path("listing")), "filler\nout\n");
        std::string kept = test::read_file(session.path("kept"));
        EXPECT_EQ(result.err, Message(output, names, "No space left on device", Lines(kept)));
        if (!output.recording) {
            EXPECT_TRUE(kept == "previous\n") << kept.size() << " bytes";
            continue;
        }
        // Two pages (the old file's too) of the session's whole lines: a script that
        // replays it up to there.
        EXPECT_EQ(kept.size(), size_t(8192 / 9 * 9));
        EXPECT_EQ(kept, SessionScript().substr(0, kept.size()));
        std::ofstream(session.path("replay.script")) << kept;
        EXPECT_TRUE(EndedCleanly(session.run_options({ "--script", "replay.script" })));
    }
}

TEST(OutputFiles, TheRecordingNamesWhyItCannotBeOpenedAndMinusIsStandardOutput)
{
    Session session;
    std::filesystem::create_directory(session.path("folder"));
    std::filesystem::create_symlink("missing/recording", session.path("dangling"));
    struct Case {
        std::string file;
        std::string reason;
    } cases[] = {
        { "folder", "Is a directory" },
        { "dangling", "No such file or directory" },
        { "missing/recording", "No such file or directory" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Result result = session.run(DumpTo("ran.json"), { "--record", session.path(c.file) });
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err,
            "prismrow: cannot write the recording " + session.path(c.file) + ": " + c.reason
                + "\n");
        EXPECT_FALSE(std::filesystem::exists(session.path("ran.json")));
    }
    std::string script = "key Tab\nwait 20\ntype abc\n";
    Result to_file = session.run(script, { "--record", session.path("session.script") });
    ASSERT_TRUE(EndedCleanly(to_file));
    Result to_output = session.run(script, { "--record", "-" });
    EXPECT_TRUE(EndedCleanly(to_output));
    EXPECT_EQ(to_output.out, test::read_file(session.path("session.script")));
    EXPECT_NE(to_output.out.find("type abc\n"), std::string::npos) << to_output.out;
    EXPECT_FALSE(std::filesystem::exists(session.path("-")));
}

}
}
