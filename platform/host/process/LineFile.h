// A file that grows a line at a time as the session goes (the recording): each line goes
// to the file with one write as soon as it is complete, so a crash or a kill leaves the
// lines written so far. A write that fails (a full disk) is cut back to the last whole
// line and ends the writing, so the file always holds whole lines, a script that replays
// the session up to there. "-" is standard output. It is an ostream's buffer.
#pragma once

#include <streambuf>
#include <string>
#include <sys/types.h>

namespace host {

class LineFile : public std::streambuf {
public:
    LineFile() = default;
    LineFile(const LineFile&) = delete;
    LineFile& operator=(const LineFile&) = delete;
    ~LineFile() override;

    // The file is replaced by an empty one; on failure false and *why set.
    bool open(const std::string& path, std::string* why);
    // Writes what is complete and closes; false with *why when a write or the close failed.
    bool close(std::string* why);
    // The whole lines the file holds.
    long lines() const { return m_lines; }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    int sync() override;

private:
    bool failed() const { return m_error != 0; }

    int m_fd = -1;
    bool m_own = false; // not standard output, which others write to as well
    off_t m_size = 0; // the bytes of whole lines written
    long m_lines = 0;
    std::string m_pending;
    int m_error = 0;
};

}
