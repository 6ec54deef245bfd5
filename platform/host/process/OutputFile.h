// The files a script or an option asks for (screenshots, dumps): "-" is standard output.
// A file is replaced whole or not at all: the bytes go to a new file beside it, which
// takes its name once complete, so a failed write (a full disk) leaves the old file as it
// was. A device or a pipe is written where it is. A failure comes with the system's
// reason, a closed pipe included.
#pragma once

#include <string>
#include <string_view>
#include <sys/stat.h>

namespace host {

enum class Links { Follow, Refuse };

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // A file that was not committed is removed; the target stays as it was.
    ~OutputFile();

    // Nothing is written yet; on failure false and *why set. With Links::Refuse an
    // existing symbolic link is not written through.
    bool open(const std::string& path, std::string* why, Links = Links::Follow);
    // Buffered; false once a write has failed (commit then says why).
    bool write(std::string_view bytes);
    bool failed() const { return m_error != 0; }
    // Writes the rest, closes, and puts the file in the target's place; on failure false
    // with *why set, and the target as it was.
    bool commit(std::string* why);

private:
    bool open_beside(const std::string& target, const struct stat* replaced);
    bool flush();
    void discard();

    int m_fd = -1;
    bool m_standard_output = false;
    std::string m_target; // the name the new file takes; empty when written in place
    std::string m_temporary;
    std::string m_buffer;
    int m_error = 0;
};

// The whole of `bytes` as one file.
bool WriteOutput(
    const std::string& path, std::string_view bytes, std::string* why, Links = Links::Follow);

}
