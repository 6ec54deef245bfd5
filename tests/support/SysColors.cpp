/*
 * Swaps system colours in one call and puts the saved ones back on destruction.
 */
#include "support/SysColors.h"

#include "user/winuser.h"

namespace test {

SysColors::SysColors(const std::vector<Entry>& entries)
{
    std::vector<COLORREF> colors;
    for (const Entry& e : entries) {
        m_indexes.push_back(e.index);
        // Read before SetSysColors below, or the new colour would be saved.
        m_saved.push_back(GetSysColor(e.index));
        colors.push_back(e.color);
    }
    SetSysColors(int(m_indexes.size()), m_indexes.data(), colors.data());
}

SysColors::~SysColors() { SetSysColors(int(m_indexes.size()), m_indexes.data(), m_saved.data()); }

}
