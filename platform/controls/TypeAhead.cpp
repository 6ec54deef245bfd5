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
    size_t start = m_typed.size();
    if (m_typed.empty() || time - m_last > pause_limit())
        start = 0;
    m_typed.resize(start);
    base::append_utf8(m_typed, c);
    m_last = time;
    size_t at = start;
    char32_t folded = next_folded(m_typed, at);
    if (start == 0) {
        m_first = folded;
        m_first_length = m_typed.size();
        m_repeating = true;
    } else {
        m_repeating = m_repeating && folded == m_first;
    }
    std::string_view typed = m_typed;
    if (m_repeating)
        return { typed.substr(0, m_first_length), false };
    return { typed, true };
}

}
