// The lines of a script, read in pieces as they are needed: memory stays the same however
// long the script is. A byte-order mark at the start and a CR before each line break are
// dropped; a line longer than k_max_script_line ends the reading.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace host::script {

// A line longer than this is a bad line.
constexpr size_t k_max_script_line = size_t(1) << 20;

class LineReader {
public:
    // Fills the buffer with what comes next: the bytes read, 0 at the end, or -1 with
    // errno set.
    using Read = std::function<ssize_t(char* buffer, size_t size)>;
    explicit LineReader(Read);

    enum class Status { Line, End, TooLong, Failed };
    Status next(std::string& line);
    // The number of the line last returned (or too long).
    int number() const { return m_number; }
    // The errno of a failed read.
    int error() const { return m_error; }

private:
    bool fill();

    Read m_read;
    std::vector<char> m_buffer;
    size_t m_start = 0;
    size_t m_end = 0;
    bool m_at_end = false;
    int m_number = 0;
    int m_error = 0;
};

}
