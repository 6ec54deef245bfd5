#include "TempFolder.h"
#include "host/process/LineFile.h"
#include "host/process/OutputFile.h"
#include "support/ReadFile.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class OutputFiles : public TempFolderTest {
protected:
    // The base class must run first, because path() needs the folder it creates.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        std::ofstream(path("target")) << "keep";
        std::filesystem::create_symlink(path("target"), path("link"));
    }

    // The names in the folder, so that nothing left beside a target goes unseen.
    std::set<std::string> names() const
    {
        std::set<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_dir))
            found.insert(entry.path().filename().string());
        return found;
    }
};

// A write past `bytes` fails as a write to a full disk does, with EFBIG instead of
// ENOSPC (SIGXFSZ, which would end the test, is ignored meanwhile).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_saved {};
    void (*m_signal)(int) = nullptr;
};

TEST_F(OutputFiles, ReplacesAFileAndGivesTheReasonWhenItCannot)
{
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
        { "dangling", host::Links::Follow, true, "", "keep" },
        { "dangling-nowhere", host::Links::Follow, false, "No such file or directory", "keep" },
        { "loop", host::Links::Follow, false, "Too many levels of symbolic links", "keep" },
        { std::string(255, 'n'), host::Links::Follow, true, "", "keep" },
    };
    std::filesystem::create_symlink("made", path("dangling"));
    std::filesystem::create_symlink("missing/made", path("dangling-nowhere"));
    std::filesystem::create_symlink("loop", path("loop"));
    for (const auto& c : cases) {
        std::ofstream(path("target"), std::ios::trunc) << "keep";
        std::string why;
        EXPECT_EQ(host::WriteOutput(path(c.file), "bytes", &why, c.links), c.written) << c.file;
        EXPECT_EQ(why, c.why) << c.file;
        EXPECT_EQ(test::read_file(path("target")), c.target_after) << c.file;
    }
    EXPECT_EQ(test::read_file(path("new")), "bytes");
    // A link followed is still the link, to a file that has the bytes.
    EXPECT_TRUE(std::filesystem::is_symlink(path("link")));
    EXPECT_TRUE(std::filesystem::is_symlink(path("dangling")));
    EXPECT_EQ(test::read_file(path("made")), "bytes");
    // A name as long as a name can be is written as any other: the new file beside it
    // has a shorter one.
    EXPECT_EQ(test::read_file(path(std::string(255, 'n'))), "bytes");
    EXPECT_EQ(names(),
        (std::set<std::string> { "target", "link", "new", "dangling", "made", "dangling-nowhere",
            "loop", std::string(255, 'n') }));
}

// Whatever fails on the way (a write, the disk full), the old file stays as it was and
// nothing is left beside it; one written whole keeps the old one's permissions.
TEST_F(OutputFiles, AFileIsReplacedWholeOrNotAtAll)
{
    ASSERT_EQ(chmod(path("target").c_str(), 0640), 0);
    std::string large(256 * 1024, 'x');
    std::string why;
    {
        FileSizeLimit limit(100 * 1024);
        EXPECT_FALSE(host::WriteOutput(path("link"), large, &why));
        EXPECT_EQ(why, "File too large");
        host::OutputFile streamed;
        ASSERT_TRUE(streamed.open(path("target"), &why));
        for (int i = 0; i < 4096 && streamed.write(std::string(64, 'y')); ++i) { }
        EXPECT_TRUE(streamed.failed());
        EXPECT_FALSE(streamed.commit(&why));
        EXPECT_EQ(why, "File too large");
    }
    EXPECT_EQ(test::read_file(path("target")), "keep");
    EXPECT_EQ(names(), (std::set<std::string> { "target", "link" }));

    {
        // Dropped before its commit, as when the run fails meanwhile.
        host::OutputFile dropped;
        ASSERT_TRUE(dropped.open(path("target"), &why));
        dropped.write(large);
        EXPECT_EQ(test::read_file(path("target")), "keep");
        EXPECT_EQ(names().size(), 3u);
    }
    EXPECT_EQ(names(), (std::set<std::string> { "target", "link" }));

    ASSERT_TRUE(host::WriteOutput(path("target"), large, &why));
    EXPECT_EQ(test::read_file(path("target")), large);
    struct stat status { };
    ASSERT_EQ(stat(path("target").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// A pipe (or a device) cannot be replaced: it is written where it is, and stays a pipe.
TEST_F(OutputFiles, APipeIsWrittenWhereItIs)
{
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    int reader = open(path("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string why;
    EXPECT_TRUE(host::WriteOutput(path("pipe"), "bytes", &why)) << why;
    char got[16] = {};
    EXPECT_EQ(read(reader, got, sizeof got), 5);
    EXPECT_STREQ(got, "bytes");
    close(reader);
    EXPECT_TRUE(std::filesystem::is_fifo(path("pipe")));
    EXPECT_FALSE(host::WriteOutput("/dev/full", "bytes", &why));
    EXPECT_EQ(why, "No space left on device");
}

// Each line is in the file as soon as it is flushed; a line the disk has no room for is
// cut off whole, and nothing after it is written.
TEST_F(OutputFiles, ALineFileHoldsOnlyWholeLines)
{
    host::LineFile file;
    std::string why;
    ASSERT_TRUE(file.open(path("target"), &why));
    std::ostream out(&file);
    out << "key Tab\n" << std::flush;
    EXPECT_EQ(test::read_file(path("target")), "key Tab\n");
    out << "wait 10\nkey ";
    out.flush();
    EXPECT_EQ(test::read_file(path("target")), "key Tab\nwait 10\n");
    {
        // Lines of 9 bytes against a limit that falls inside one.
        FileSizeLimit limit(1000);
        out << "Down\n";
        for (int i = 0; i < 200; ++i)
            out << "key Down\n" << std::flush;
        EXPECT_FALSE(out);
        EXPECT_FALSE(file.close(&why));
    }
    EXPECT_EQ(why, "File too large");
    std::string written = test::read_file(path("target"));
    EXPECT_LE(written.size(), 1000u);
    EXPECT_GT(written.size(), 1000u - 9);
    EXPECT_EQ(written.back(), '\n');
    EXPECT_EQ(long(std::count(written.begin(), written.end(), '\n')), file.lines());
    EXPECT_EQ(written.find("key Tab\nwait 10\nkey Down\nkey Down\n"), 0u);

    host::LineFile full;
    ASSERT_TRUE(full.open("/dev/full", &why));
    std::ostream(&full) << "key Tab\n" << std::flush;
    EXPECT_FALSE(full.close(&why));
    EXPECT_EQ(why, "No space left on device");
    EXPECT_EQ(full.lines(), 0);

    host::LineFile folder;
    EXPECT_FALSE(folder.open(m_dir, &why));
    EXPECT_EQ(why, "Is a directory");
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
