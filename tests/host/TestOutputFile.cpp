/*
 * Checks writing output to a path or, for "-", to standard output, and the reason given when that
 * fails. Each test gets a fresh folder holding a file and a symbolic link to it, so a write
 * through the link shows up in the file.
 */
#include "TempFolder.h"
#include "host/process/OutputFile.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

std::string read_all(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class OutputFiles : public TempFolderTest {
protected:
    // The base class must run first, because path() needs the folder it creates.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        std::ofstream(path("target")) << "keep";
        std::filesystem::create_symlink(path("target"), path("link"));
    }
};

TEST_F(OutputFiles, ReplacesAFileAndGivesTheReasonWhenItCannot)
{
    // The target is read after every case, which shows whether a link was followed or left alone.
    // The empty name gives the folder's own path with a slash, hence "Is a directory".
    struct Case {
        std::string file;
        host::Links links;
        bool written;
        const char* why;
        const char* target_after;
    } cases[] = {
        { "new", host::Links::Refuse, true, "", "keep" },
        { "target", host::Links::Refuse, true, "", "bytes" },
        { "link", host::Links::Follow, true, "", "bytes" },
        { "link", host::Links::Refuse, false, "it is a symbolic link", "keep" },
        { "missing/file", host::Links::Follow, false, "No such file or directory", "keep" },
        { "", host::Links::Follow, false, "Is a directory", "keep" },
    };
    for (const auto& c : cases) {
        // Earlier cases may have left "bytes" in the target, so it is reset each time.
        std::ofstream(path("target"), std::ios::trunc) << "keep";
        std::string why;
        EXPECT_EQ(host::WriteOutput(path(c.file), "bytes", &why, c.links), c.written) << c.file;
        EXPECT_EQ(why, c.why) << c.file;
        EXPECT_EQ(read_all(path("target")), c.target_after) << c.file;
    }
    EXPECT_EQ(read_all(path("new")), "bytes");
}

// With SIGPIPE ignored (as the program runs), a closed pipe is an ordinary write error.
TEST_F(OutputFiles, StandardOutputIntoAClosedPipeIsAWriteError)
{
    auto previous = std::signal(SIGPIPE, SIG_IGN);
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    // With the only read end closed, the next write to the pipe fails with EPIPE.
    close(pipe_ends[0]);
    int saved = dup(STDOUT_FILENO);
    dup2(pipe_ends[1], STDOUT_FILENO);
    std::string why;
    bool written = host::WriteOutput("-", "bytes", &why);
    // Standard output is put back before the expectations run, so that their messages reach the
    // real output and not the broken pipe.
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(pipe_ends[1]);
    std::signal(SIGPIPE, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(why, "Broken pipe");
}

}
