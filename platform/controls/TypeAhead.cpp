#include "controls/internal/TypeAhead.h"

#include "base/Utf8.h"

namespace controls {

namespace {

// A pause longer than this starts a new prefix: twice the double-click time, as the
// classic list controls wait.
DWORD pause_limit() { return 2 * GetDoubleClickTime(); }

// The next character of `text` at `at` in lower case; `at` moves past it.
char32_t next_folded(std::string_view text, size_t& at)
{
    base::Utf8Char c = base::utf8_char_at(text, at);
    at += c.length;
    return base::lower_case(c.code_point);
}

}

int compare_folded(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x = next_folded(a, i);
        char32_t y = next_folded(b, j);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return (i < a.size()) - (j < b.size());
}

bool starts_with_folded(std::string_view text, std::string_view prefix)
{
    size_t i = 0, j = 0;
    while (j < prefix.size())
        if (i >= text.size() || next_folded(text, i) != next_folded(prefix, j))
            return false;
    return true;
}

TypeAhead::Search TypeAhead::type(char32_t c, DWORD time)
{
    if (m_typed.empty() || time - m_last > pause_limit())
        m_typed.clear();
    base::append_utf8(m_typed, c);
    m_last = time;
    size_t at = 0;
    char32_t first = next_folded(m_typed, at);
    size_t first_length = at;
    while (at < m_typed.size())
        if (next_folded(m_typed, at) != first)
            return { m_typed, true };
    return { m_typed.substr(0, first_length), false };
}

}
