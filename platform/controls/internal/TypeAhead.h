// Incremental search by typing, shared by the list view and the combo box: characters
// typed in quick succession join into one prefix; one letter typed again and again
// steps through the items that start with it. Matching takes whole characters.
#pragma once

#include "user/winuser.h"

#include <string>
#include <string_view>

namespace controls {

// Texts compared character by character, letters without case (base::lower_case):
// negative, 0 or positive as `a` sorts before, with or after `b`; and whether `text`
// starts with `prefix`.
int compare_folded(std::string_view a, std::string_view b);
bool starts_with_folded(std::string_view text, std::string_view prefix);

class TypeAhead {
public:
    struct Search {
        // Valid until the next character is typed.
        std::string_view prefix;
        // A longer prefix may still fit the current item; a repeated letter moves on.
        bool from_current;
    };
    // What to look for after the character `c` arrives at message time `time`. Each
    // character costs the same however long the run has grown.
    Search type(char32_t c, DWORD time);

private:
    std::string m_typed;
    // The first character of the run, folded, its length in bytes, and whether every
    // character since has been the same letter.
    char32_t m_first = 0;
    size_t m_first_length = 0;
    bool m_repeating = false;
    DWORD m_last = 0;
};

}
