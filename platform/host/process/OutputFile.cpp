/*
 * Sends a block of bytes to standard output or a freshly truncated file, and turns the errno of
 * whichever step failed into the caller's message.
 */
#include "host/process/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace host {

namespace {

bool write_all(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        // A write may take only part: if 4 of 10 bytes go out, the next pass offers the remaining
        // 6.
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}

bool WriteOutput(const std::string& path, std::string_view bytes, std::string* why, Links links)
{
    if (path == "-") {
        if (write_all(STDOUT_FILENO, bytes))
            return true;
        *why = std::strerror(errno);
        return false;
    }
    int flags
        = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
    int fd = open(path.c_str(), flags, 0666);
    if (fd < 0) {
        *why = errno == ELOOP && links == Links::Refuse ? "it is a symbolic link"
                                                        : std::strerror(errno);
        return false;
    }
    bool written = write_all(fd, bytes);
    // Saved at once, because close may overwrite errno.
    int write_error = errno;
    // Close can report a late write failure; an earlier write error takes precedence.
    if (close(fd) != 0 && written) {
        written = false;
        write_error = errno;
    }
    if (!written)
        *why = std::strerror(write_error);
    return written;
}

}
