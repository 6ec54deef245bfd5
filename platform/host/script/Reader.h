// A script file read as it runs: memory stays the same however long it is. A regular
// file is checked whole first, without keeping anything, so that a bad line stops the
// run before it starts; standard input or a pipe can be read only once and is checked
// line by line as it runs.
#pragma once

#include "host/script/LineReader.h"
#include "host/script/Script.h"

#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>

namespace host::script {

class Reader {
public:
    // "-" is standard input. Nothing, with *error set, when the file cannot be read or
    // has a bad line.
    static std::unique_ptr<Reader> Open(const std::string& file, Error* error);
    ~Reader();

    // The next command; nothing at the end of the script or when it cannot go on
    // (error() then says why).
    std::optional<Command> next();
    // The number of the line the last command came from (0 before the first).
    int line() const { return m_line; }
    const std::optional<Error>& error() const { return m_error; }
    const std::string& file() const { return m_file; }
    // Whether that is the regular file the script is read from (the same device and
    // inode), under whatever name or link it was found.
    bool reads_from(const struct stat&) const;
    // The commands that were not read yet: all of them for a file, those already
    // received for standard input or a pipe (it is not waited for, nor read further).
    int commands_left();

private:
    Reader(std::string file, int fd, bool regular);
    std::unique_ptr<LineReader> reader();
    std::optional<Command> next_from(LineReader&);

    std::string m_file;
    int m_fd;
    bool m_regular;
    bool m_waiting = true; // reads of a pipe may wait for its writer
    size_t m_arrived = 0; // once they may not: the bytes that had come, still to be read
    std::unique_ptr<LineReader> m_lines;
    int m_line = 0;
    std::optional<Error> m_error;
};

}
