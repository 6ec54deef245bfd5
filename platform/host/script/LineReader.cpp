/*
 * Cuts a stream of bytes into lines through one buffer of fixed size. next() copies from the
 * unread span between m_start and m_end and calls fill() only when that span is empty, so one line
 * may be pieced together from several reads.
 */
#include "host/script/LineReader.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace host::script {

namespace {

constexpr size_t k_buffer_size = 64 * 1024;
constexpr std::string_view k_byte_order_mark = "\xEF\xBB\xBF";

}

LineReader::LineReader(Read read)
    : m_read(std::move(read))
    , m_buffer(k_buffer_size)
{
}

bool LineReader::fill()
{
    ssize_t got = m_read(m_buffer.data(), m_buffer.size());
    if (got < 0) {
        m_error = errno;
        return false;
    }
    m_start = 0;
    m_end = static_cast<size_t>(got);
    m_at_end = got == 0;
    return true;
}

LineReader::Status LineReader::next(std::string& line)
{
    line.clear();
    bool any = false;
    for (;;) {
        if (m_start == m_end) {
            if (!m_at_end && !fill())
                return Status::Failed;
            if (m_at_end) {
                if (!any)
                    return Status::End;
                break;
            }
        }
        // Counted at the line's first byte, not at its break, so that an unterminated last line
        // and one that is too long have their number too.
        if (!any) {
            any = true;
            ++m_number;
        }
        auto begin = m_buffer.begin() + static_cast<ptrdiff_t>(m_start);
        auto end = m_buffer.begin() + static_cast<ptrdiff_t>(m_end);
        auto newline = std::find(begin, end, '\n');
        // One byte beyond the limit is let in: a line of exactly k_max_script_line bytes passes,
        // and the extra byte shows that it is longer.
        size_t room = k_max_script_line + 1 - line.size();
        size_t take = std::min(static_cast<size_t>(newline - begin), room);
        line.append(begin, begin + static_cast<ptrdiff_t>(take));
        m_start += take;
        if (line.size() > k_max_script_line)
            return Status::TooLong;
        if (newline != end) {
            ++m_start;
            break;
        }
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (m_number == 1 && std::string_view(line).starts_with(k_byte_order_mark))
        line.erase(0, k_byte_order_mark.size());
    return Status::Line;
}

}
