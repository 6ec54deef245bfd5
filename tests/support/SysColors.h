// System colours set for a test, so that pixels tell apart what the classic scheme paints
// alike, and restored when the object goes.
#pragma once

#include "base/windef.h"

#include <vector>

namespace test {

class SysColors {
public:
    struct Entry {
        INT index;
        COLORREF color;
    };
    explicit SysColors(const std::vector<Entry>& entries);
    ~SysColors();
    SysColors(const SysColors&) = delete;
    SysColors& operator=(const SysColors&) = delete;

private:
    std::vector<INT> m_indexes;
    std::vector<COLORREF> m_saved;
};

}
