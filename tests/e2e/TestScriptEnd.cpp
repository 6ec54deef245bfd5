// How a run ends while its script still has lines: a signal while a long script is
// being checked, before any line has run, and a program that ends while a writer feeds
// its standard input without end. Each ends as the README says, at once and with 0.
#include "ChildProcess.h"
#include "Flows.h"
#include "support/ReadFile.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace e2e {
namespace {

// How far the process has read the file it has open at `path`; -1 when it has none.
long ReadPosition(pid_t pid, const std::string& path)
{
    std::string folder = "/proc/" + std::to_string(pid);
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator(folder + "/fd", error)) {
        if (std::filesystem::read_symlink(fd.path(), error) != path)
            continue;
        std::ifstream info(folder + "/fdinfo/" + fd.path().filename().string());
        std::string field;
        long position = -1;
        info >> field >> position;
        return field == "pos:" ? position : -1;
    }
    return -1;
}

// Stops the program in the checking pass: it has read more of the script than the run
// reads before its first line (which writes `ran`), and that line has not run.
bool StopWhileChecking(
    ChildProcess& program, const std::string& script, const std::string& ran, long first_read)
{
    for (int attempt = 0; attempt < 20000 && program.running(); ++attempt) {
        kill(program.pid(), SIGSTOP);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (ReadPosition(program.pid(), script) > first_read && !std::filesystem::exists(ran))
            return true;
        kill(program.pid(), SIGCONT);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

TEST(ScriptEnd, ASignalWhileTheScriptIsCheckedEndsTheRunCleanly)
{
    Session session;
    std::string script = session.path("long.script");
    {
        std::ofstream out(script);
        out << DumpTo("ran.json");
        for (int i = 0; i < 1000000; ++i)
            out << "wait 0\n";
    }
    const long first_read = 64 * 1024;
    for (int number : { SIGTERM, SIGINT, SIGHUP }) {
        SCOPED_TRACE(number);
        ChildProcess::Setup setup;
        setup.directory = session.path("");
        setup.err = session.path("err");
        ChildProcess program({ PRISMROW_BINARY, "--script", script }, setup);
        ASSERT_TRUE(StopWhileChecking(program, script, session.path("ran.json"), first_read));
        program.signal(number);
        kill(program.pid(), SIGCONT);
        EXPECT_TRUE(program.wait_for_exit(60));
        EXPECT_EQ(program.status(), 0);
        EXPECT_EQ(test::read_file(session.path("err")), "");
        EXPECT_FALSE(std::filesystem::exists(session.path("ran.json")));
    }
}

// The writer never stops, so the commands left that are counted are those that had come:
// at most what the reader had taken in (64 KiB) and what the pipe holds (64 KiB, as a
// shell makes it), not what the writer goes on to write meanwhile.
TEST(ScriptEnd, AnEndlessPipeCountsOnlyWhatHadArrived)
{
    Session session;
    Result result = session.run_in_shell(
        "{ echo 'key Escape'; yes 'key Tab'; } | timeout 60 \"$PRISMROW\" --script -");
    EXPECT_TRUE(EndedBeforeTheScript(result));
    std::smatch count;
    ASSERT_TRUE(std::regex_search(result.err, count, std::regex("^-:1: .*; ([0-9]+) more")))
        << result.err;
    EXPECT_GT(std::stol(count[1]), 0);
    const long line = long(std::string("key Tab\n").size());
    EXPECT_LE(std::stol(count[1]), 2 * 64 * 1024 / line);
}

}
}
