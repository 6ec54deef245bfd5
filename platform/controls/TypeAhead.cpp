#include "controls/internal/TypeAhead.h"

#include "base/CodePage1252.h"

#include <algorithm>

namespace controls {

namespace {

// A pause longer than this starts a new prefix: twice the double-click time, as the
// classic list controls wait.
DWORD pause_limit() { return 2 * GetDoubleClickTime(); }

bool same_folded(char a, char b)
{
    return base::cp1252_to_lower(static_cast<unsigned char>(a))
        == base::cp1252_to_lower(static_cast<unsigned char>(b));
}

}

bool starts_with_folded(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(), same_folded);
}

TypeAhead::Search TypeAhead::type(unsigned char c, DWORD time)
{
    if (m_typed.empty() || time - m_last > pause_limit())
        m_typed.clear();
    m_typed += static_cast<char>(c);
    m_last = time;
    bool one_letter = std::all_of(
        m_typed.begin(), m_typed.end(), [&](char typed) { return same_folded(typed, m_typed[0]); });
    if (one_letter)
        return { m_typed.substr(0, 1), false };
    return { m_typed, true };
}

}
