#include "host/process/OutputFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

constexpr size_t k_buffer_size = 64 * 1024;
// As many links as the kernel follows before it gives ELOOP.
constexpr int k_max_links = 40;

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

size_t folder_end(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// The file a chain of symbolic links ends at (which need not exist yet); the path itself
// when it is no link. Nothing, with errno set, for a loop.
bool follow_links(std::string& path)
{
    for (int hop = 0; hop <= k_max_links; ++hop) {
        struct stat status { };
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return true;
        char target[PATH_MAX];
        ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
        if (length < 0)
            return false;
        std::string next(target, static_cast<size_t>(length));
        path = next[0] == '/' ? next : path.substr(0, folder_end(path)) + next;
    }
    errno = ELOOP;
    return false;
}

// A new file beside `target`, hidden, with a name no other run uses; the target's name in
// it is cut short where the whole would make it too long for a name.
int create_beside(const std::string& target, std::string& name)
{
    size_t folder = folder_end(target);
    for (int attempt = 0;; ++attempt) {
        name = target.substr(0, folder) + "." + target.substr(folder, 200) + ".new-"
            + std::to_string(getpid()) + "-" + std::to_string(attempt);
        int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST || attempt == 100)
            return fd;
    }
}

// The file that `path` names: with Links::Refuse the path itself, which must be no link.
bool target_of(const std::string& path, Links links, std::string& target, std::string* why)
{
    target = path;
    struct stat status { };
    if (links == Links::Refuse && lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        *why = "it is a symbolic link";
        return false;
    }
    if (links == Links::Follow && !follow_links(target)) {
        *why = std::strerror(errno);
        return false;
    }
    return true;
}

}

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string& path, std::string* why, Links links)
{
    discard();
    m_error = 0;
    if (path == "-") {
        m_fd = STDOUT_FILENO;
        m_standard_output = true;
        return true;
    }
    std::string target;
    if (!target_of(path, links, target, why))
        return false;
    struct stat status { };
    bool exists = stat(target.c_str(), &status) == 0;
    if (!exists || S_ISREG(status.st_mode)) {
        if (open_beside(target, exists ? &status : nullptr))
            return true;
        // A folder that takes no new file may still hold a file that can be written.
        if (!exists || errno != EACCES) {
            *why = std::strerror(errno);
            return false;
        }
    }
    // A device, a pipe, or a file in a folder that is not ours: written where it is.
    m_fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        *why = std::strerror(errno);
        return false;
    }
    return true;
}

// The new file takes the permissions of the one it is to replace.
bool OutputFile::open_beside(const std::string& target, const struct stat* replaced)
{
    m_fd = create_beside(target, m_temporary);
    if (m_fd < 0) {
        m_temporary.clear();
        return false;
    }
    m_target = target;
    if (replaced)
        fchmod(m_fd, replaced->st_mode & 07777);
    return true;
}

bool OutputFile::write(std::string_view bytes)
{
    if (m_fd < 0 || failed())
        return false;
    if (m_buffer.size() + bytes.size() > k_buffer_size && !flush())
        return false;
    if (bytes.size() < k_buffer_size) {
        m_buffer.append(bytes);
        return true;
    }
    if (!write_all(m_fd, bytes))
        m_error = errno ? errno : EIO;
    return !failed();
}

bool OutputFile::flush()
{
    if (!m_buffer.empty() && !write_all(m_fd, m_buffer))
        m_error = errno ? errno : EIO;
    m_buffer.clear();
    return !failed();
}

bool OutputFile::commit(std::string* why)
{
    if (m_fd < 0)
        return false;
    flush();
    if (!m_standard_output) {
        if (close(m_fd) != 0 && !failed())
            m_error = errno;
        if (!failed() && !m_temporary.empty() && rename(m_temporary.c_str(), m_target.c_str()) != 0)
            m_error = errno;
    }
    m_fd = -1;
    m_standard_output = false;
    if (failed()) {
        *why = std::strerror(m_error);
        discard();
        return false;
    }
    m_temporary.clear();
    return true;
}

void OutputFile::discard()
{
    if (m_fd >= 0 && !m_standard_output)
        close(m_fd);
    m_fd = -1;
    m_standard_output = false;
    if (!m_temporary.empty())
        unlink(m_temporary.c_str());
    m_temporary.clear();
    m_target.clear();
    m_buffer.clear();
}

bool WriteOutput(const std::string& path, std::string_view bytes, std::string* why, Links links)
{
    OutputFile file;
    if (!file.open(path, why, links))
        return false;
    file.write(bytes);
    return file.commit(why);
}

}
