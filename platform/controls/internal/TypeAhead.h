// Incremental search by typing, shared by the list view and the combo box: letters
// typed in quick succession join into one prefix; one letter typed again and again
// steps through the items that start with it.
#pragma once

#include "user/winuser.h"

#include <string>
#include <string_view>

namespace controls {

// Whether `text` starts with `prefix`, letters compared without case (code page 1252).
bool starts_with_folded(std::string_view text, std::string_view prefix);

class TypeAhead {
public:
    struct Search {
        std::string prefix;
        // A longer prefix may still fit the current item; a repeated letter moves on.
        bool from_current;
    };
    // What to look for after `c` arrives at message time `time`.
    Search type(unsigned char c, DWORD time);

private:
    std::string m_typed;
    DWORD m_last = 0;
};

}
