#include "host/process/LineFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace host {

LineFile::~LineFile()
{
    std::string why;
    close(&why);
}

bool LineFile::open(const std::string& path, std::string* why)
{
    m_own = path != "-";
    m_fd = m_own ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)
                 : STDOUT_FILENO;
    if (m_fd < 0) {
        *why = std::strerror(errno);
        return false;
    }
    return true;
}

bool LineFile::close(std::string* why)
{
    if (m_fd < 0)
        return !failed();
    sync();
    if (m_own && ::close(m_fd) != 0 && !failed())
        m_error = errno;
    m_fd = -1;
    if (failed())
        *why = std::strerror(m_error);
    return !failed();
}

LineFile::int_type LineFile::overflow(int_type ch)
{
    if (m_fd < 0 || failed())
        return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof()))
        m_pending += traits_type::to_char_type(ch);
    return traits_type::not_eof(ch);
}

std::streamsize LineFile::xsputn(const char* bytes, std::streamsize count)
{
    if (m_fd < 0 || failed())
        return 0;
    m_pending.append(bytes, static_cast<size_t>(count));
    return count;
}

// The lines complete so far, in one write where it can; the rest of a line waits for its
// line break. A failed write leaves the lines before it whole: the part of a line that
// went out is cut off again (standard output cannot take it back).
int LineFile::sync()
{
    if (m_fd < 0 || failed())
        return -1;
    size_t end = m_pending.rfind('\n');
    if (end == std::string::npos)
        return 0;
    std::string_view lines(m_pending.data(), end + 1);
    size_t sent = 0;
    while (sent < lines.size()) {
        ssize_t written = write(m_fd, lines.data() + sent, lines.size() - sent);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_error = written < 0 && errno ? errno : EIO;
            break;
        }
        sent += static_cast<size_t>(written);
    }
    size_t last = sent == 0 ? std::string_view::npos : lines.rfind('\n', sent - 1);
    size_t kept = last == std::string_view::npos ? 0 : last + 1;
    m_size += static_cast<off_t>(kept);
    m_lines += static_cast<long>(std::count(lines.begin(), lines.begin() + kept, '\n'));
    m_pending.erase(0, lines.size());
    if (!failed())
        return 0;
    if (m_own && kept < sent) {
        [[maybe_unused]] int cut = ftruncate(m_fd, m_size);
    }
    return -1;
}

}
