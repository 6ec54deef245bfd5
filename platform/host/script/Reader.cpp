#include "host/script/Reader.h"

#include "host/process/EndSignals.h"
#include "host/process/SharedWait.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace host::script {

namespace {

ssize_t read_file(int fd, char* buffer, size_t size)
{
    for (;;) {
        ssize_t got = read(fd, buffer, size);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

// A pipe or terminal: sleeps until something comes, the writer closes it or a signal
// asks the program to end (which ends the script here). Clients of the accessibility
// bridge are answered meanwhile.
ssize_t read_stream(int fd, char* buffer, size_t size, bool wait)
{
    for (;;) {
        if (EndRequested())
            return 0;
        std::vector<pollfd> fds = { { fd, POLLIN, 0 } };
        if (EndSignalDescriptor() >= 0)
            fds.push_back({ EndSignalDescriptor(), POLLIN, 0 });
        int ready = PollShared(fds, wait ? -1 : 0);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0 && wait)
            continue;
        if (ready == 0)
            return 0;
        if (ready < 0 || fds[0].revents)
            return read_file(fd, buffer, size);
    }
}

std::string reason(int error) { return std::strerror(error); }

}

std::unique_ptr<Reader> Reader::Open(const std::string& file, Error* error)
{
    int fd = file == "-" ? dup(STDIN_FILENO) : open(file.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status { };
    if (fd < 0 || fstat(fd, &status) != 0) {
        *error = { file, 0, "cannot read the script " + file + ": " + reason(errno) };
        if (fd >= 0)
            close(fd);
        return nullptr;
    }
    std::unique_ptr<Reader> script(new Reader(file, fd, S_ISREG(status.st_mode)));
    if (!script->m_regular)
        return script;
    // The checking pass: every line is parsed and dropped. Standard input may start
    // anywhere in its file.
    off_t start = lseek(fd, 0, SEEK_CUR);
    auto check = script->reader();
    // A signal ends the check there: the run it asked to end then ends at once.
    while (!EndRequested() && script->next_from(*check)) { }
    if (script->m_error) {
        *error = *script->m_error;
        return nullptr;
    }
    if (start < 0 || lseek(fd, start, SEEK_SET) != start) {
        *error = { file, 0, "cannot read the script " + file + ": " + reason(errno) };
        return nullptr;
    }
    script->m_lines = script->reader();
    return script;
}

Reader::Reader(std::string file, int fd, bool regular)
    : m_file(std::move(file))
    , m_fd(fd)
    , m_regular(regular)
{
    if (!m_regular)
        m_lines = reader();
}

Reader::~Reader() { close(m_fd); }

bool Reader::reads_from(const struct stat& other) const
{
    struct stat own { };
    return m_regular && S_ISREG(other.st_mode) && fstat(m_fd, &own) == 0
        && own.st_dev == other.st_dev && own.st_ino == other.st_ino;
}

std::unique_ptr<LineReader> Reader::reader()
{
    if (m_regular)
        return std::make_unique<LineReader>(
            [fd = m_fd](char* buffer, size_t size) { return read_file(fd, buffer, size); });
    return std::make_unique<LineReader>([this](char* buffer, size_t size) -> ssize_t {
        if (m_waiting)
            return read_stream(m_fd, buffer, size, true);
        ssize_t got = read_stream(m_fd, buffer, std::min(size, m_arrived), false);
        m_arrived -= got > 0 ? static_cast<size_t>(got) : 0;
        return got;
    });
}

std::optional<Command> Reader::next()
{
    if (m_error)
        return std::nullopt;
    auto command = next_from(*m_lines);
    if (command)
        m_line = m_lines->number();
    return command;
}

std::optional<Command> Reader::next_from(LineReader& lines)
{
    std::string line, message;
    for (;;) {
        switch (lines.next(line)) {
        case LineReader::Status::End:
            return std::nullopt;
        case LineReader::Status::Failed:
            m_error
                = { m_file, 0, "cannot read the script " + m_file + ": " + reason(lines.error()) };
            return std::nullopt;
        case LineReader::Status::TooLong:
            m_error = { m_file, lines.number(),
                "the line is longer than " + std::to_string(k_max_script_line) + " bytes" };
            return std::nullopt;
        case LineReader::Status::Line:
            if (auto command = ParseLine(line, &message))
                return command;
            if (!message.empty()) {
                m_error = { m_file, lines.number(), message };
                return std::nullopt;
            }
        }
    }
}

// Of a pipe or a terminal, only what had arrived when the count began (the last line
// perhaps in part): a writer that never stops would otherwise keep the count going.
int Reader::commands_left()
{
    int arrived = 0;
    if (!m_regular && m_waiting)
        m_arrived = ioctl(m_fd, FIONREAD, &arrived) == 0 && arrived > 0 ? size_t(arrived) : 0;
    m_waiting = false;
    int left = 0;
    while (next())
        ++left;
    return left;
}

}
