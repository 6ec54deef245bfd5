// A script file read as it runs: memory stays the same however long it is. A regular
// file is checked whole first, without keeping anything, so that a bad line stops the
// run before it starts; standard input or a pipe can be read only once and is checked
// line by line as it runs.
#pragma once

#include "host/headless/LineReader.h"
#include "host/headless/Script.h"

#include <memory>
#include <optional>
#include <string>

namespace host {

class ScriptReader {
public:
    // "-" is standard input. Nothing, with *error set, when the file cannot be read or
    // has a bad line.
    static std::unique_ptr<ScriptReader> Open(const std::string& file, ScriptError* error);
    ~ScriptReader();

    // The next command; nothing at the end of the script or when it cannot go on
    // (error() then says why).
    std::optional<ScriptCommand> next();
    const std::optional<ScriptError>& error() const { return m_error; }
    const std::string& file() const { return m_file; }
    // The commands that were not read yet: all of them for a file, those already
    // received for standard input or a pipe (it is not waited for).
    int commands_left();

private:
    ScriptReader(std::string file, int fd, bool regular);
    std::unique_ptr<LineReader> reader();
    std::optional<ScriptCommand> next_from(LineReader&);

    std::string m_file;
    int m_fd;
    bool m_regular;
    bool m_waiting = true; // reads of a pipe may wait for its writer
    std::unique_ptr<LineReader> m_lines;
    std::optional<ScriptError> m_error;
};

}
