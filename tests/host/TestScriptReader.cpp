/*
 * Covers reading a script from raw bytes up to commands. The LineReader tests feed it from a
 * callback that behaves like read(2), which lets them choose how the bytes are cut up and when a
 * read fails. The ScriptFiles tests go through Reader::Open on real paths, where a regular file is
 * checked in full before any command is given out, while a pipe or device is checked as it is read
 * and reports its error from next().
 */
#include "TempFolder.h"
#include "host/script/LineReader.h"
#include "host/script/Reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using host::script::LineReader;
using Status = LineReader::Status;

// A reader over `text` that hands it over `piece` bytes at a time.
LineReader reader_of(const std::string& text, size_t piece)
{
    // The lambda owns a copy of the text and its position, so the reader stays valid after this
    // function returns. Once the text is used up n is 0, which means the end of input as it does
    // for read(2).
    return LineReader([text, piece, at = size_t(0)](char* buffer, size_t room) mutable {
        size_t n = std::min({ room, piece, text.size() - at });
        std::memcpy(buffer, text.data() + at, n);
        at += n;
        return static_cast<ssize_t>(n);
    });
}

// Stops at any status but Line, so an error looks like the end here; it shows as missing lines in
// the comparison.
std::vector<std::string> lines_of(const std::string& text, size_t piece)
{
    LineReader reader = reader_of(text, piece);
    std::vector<std::string> lines;
    std::string line;
    while (reader.next(line) == Status::Line)
        lines.push_back(line);
    return lines;
}

TEST(LineReader, GivesTheSameLinesHoweverTheInputArrives)
{
    // A final line needs no newline, but a newline at the end starts no further line. The byte
    // order mark is dropped only at the very start, and a NUL is kept as data. Pieces of one or
    // two bytes split the CRLF and the three-byte mark between reads.
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        { "", {} },
        { "one", { "one" } },
        { "one\ntwo\n", { "one", "two" } },
        { "\n\n", { "", "" } },
        { "crlf\r\nlast\r", { "crlf", "last" } },
        { "\xEF\xBB\xBFmark\n\xEF\xBB\xBFkept\n", { "mark", "\xEF\xBB\xBFkept" } },
        { std::string("nul\0byte\n", 9), { std::string("nul\0byte", 8) } },
    };
    for (const auto& c : cases)
        for (size_t piece : { size_t(1), size_t(2), size_t(3), size_t(1) << 20 })
            EXPECT_EQ(lines_of(c.text, piece), c.lines) << c.text << " in pieces of " << piece;
}

TEST(LineReader, ALineLongerThanTheLimitStopsTheReadingAndIsNumbered)
{
    // A line of exactly the limit is still good; the extra 'y' below is the one byte too many.
    std::string longest(host::script::k_max_script_line, 'x');
    EXPECT_EQ(lines_of("a\n" + longest + "\nb\n", 4096),
        (std::vector<std::string> { "a", longest, "b" }));
    for (size_t piece : { size_t(4096), size_t(1) << 20 }) {
        LineReader reader = reader_of("a\n" + longest + "y\nb\n", piece);
        std::string line;
        EXPECT_EQ(reader.next(line), Status::Line);
        EXPECT_EQ(reader.next(line), Status::TooLong);
        // The line that is too long is counted as well, so an error can name it.
        EXPECT_EQ(reader.number(), 2);
    }
}

TEST(LineReader, AFailedReadGivesItsReason)
{
    // errno is set right before returning, as a failed system call does, and must reach error()
    // unchanged.
    LineReader reader([](char*, size_t) -> ssize_t {
        errno = EIO;
        return -1;
    });
    std::string line;
    EXPECT_EQ(reader.next(line), Status::Failed);
    EXPECT_EQ(reader.error(), EIO);
}

class ScriptFiles : public TempFolderTest {
protected:
    std::string file(const std::string& name, const std::string& text)
    {
        // The temporary stream is destroyed at the end of this statement, so the text is written
        // and the file closed before its path is handed out.
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }
};

TEST_F(ScriptFiles, AFileIsCheckedWholeBeforeItsFirstCommand)
{
    std::string path = file("bad.script", "move 1 2\n\n# fine so far\nclick 10\nmove 3 4\n");
    host::script::Error error;
    EXPECT_EQ(host::script::Reader::Open(path, &error), nullptr);
    EXPECT_EQ(error.to_string(), path + ":4: expected X and Y");
}

TEST_F(ScriptFiles, AGoodFileGivesItsCommandsAndCountsWhatIsLeft)
{
    std::string path
        = file("good.script", "\xEF\xBB\xBFmove 1 2\n# note\nkey Tab\ntype x\n\ndump -\n");
    host::script::Error error;
    auto script = host::script::Reader::Open(path, &error);
    ASSERT_NE(script, nullptr) << error.to_string();
    ASSERT_TRUE(script->next());
    EXPECT_EQ(script->line(), 1);
    ASSERT_TRUE(script->next());
    EXPECT_EQ(script->line(), 3);
    // Counting reads the rest of the script, here "type x" and "dump -". That is why next() finds
    // nothing afterwards, and without an error.
    EXPECT_EQ(script->commands_left(), 2);
    EXPECT_FALSE(script->next());
    EXPECT_FALSE(script->error());
}

TEST_F(ScriptFiles, WhatCannotBeReadIsNamedWithTheSystemsReason)
{
    std::filesystem::create_directory(m_dir + "/folder");
    struct Case {
        std::string path;
        std::string says;
    } cases[] = {
        { m_dir + "/nowhere",
            "cannot read the script " + m_dir + "/nowhere: No such file or directory" },
        { m_dir + "/folder", "cannot read the script " + m_dir + "/folder: Is a directory" },
        { "/dev/zero", "/dev/zero:1: the line is longer than 1048576 bytes" },
    };
    // The missing file and the folder fail in Open; the endless zeros of /dev/zero, a line without
    // an end, are refused only by next(). The message is then copied from the reader, so that both
    // routes end in the same check.
    for (const auto& c : cases) {
        host::script::Error error;
        auto script = host::script::Reader::Open(c.path, &error);
        if (script) {
            // Not a regular file: read, and found wanting, as it runs.
            EXPECT_FALSE(script->next()) << c.path;
            ASSERT_TRUE(script->error()) << c.path;
            error = *script->error();
        }
        EXPECT_NE(error.to_string().find(c.says), std::string::npos) << error.to_string();
    }
}

// A pipe is read once: its lines are checked as they come, so the commands before a
// bad line are handed out first.
TEST_F(ScriptFiles, APipeIsCheckedLineByLine)
{
    std::string path = m_dir + "/pipe";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // Opened both ways, so that opening it to read does not wait for a writer.
    int writer = open(path.c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    std::string text = "move 1 2\nkey Tab\nfrobnicate\nmove 3 4\n";
    // The text fits in the pipe's buffer, so this write returns although nothing has read yet.
    ASSERT_EQ(write(writer, text.data(), text.size()), ssize_t(text.size()));
    host::script::Error error;
    auto script = host::script::Reader::Open(path, &error);
    // Not before Open, which would then find no writer and lose the buffered text; and not left
    // open, or a read past the text would wait for more instead of meeting the end.
    close(writer);
    ASSERT_NE(script, nullptr) << error.to_string();
    ASSERT_TRUE(script->next());
    EXPECT_EQ(script->line(), 1);
    ASSERT_TRUE(script->next());
    EXPECT_EQ(script->line(), 2);
    // The unknown command stops the script: the good line after it is not handed out.
    EXPECT_FALSE(script->next());
    ASSERT_TRUE(script->error());
    EXPECT_EQ(script->error()->to_string(), path + ":3: unknown command 'frobnicate'");
}

}
