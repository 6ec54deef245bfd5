/*
 * Finds the lower-cased character after a caption's first single ampersand; doubled ones are
 * skipped, so "A&&B &C" gives 'c', and 0 means none.
 */
#include "user/internal/Mnemonic.h"

#include "base/Utf8.h"

namespace user {

char32_t MnemonicOf(std::string_view caption)
{
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (caption[i + 1] != '&')
            return MnemonicKey(base::utf8_char_at(caption, i + 1).code_point);
        ++i;
    }
    return 0;
}

char32_t MnemonicKey(char32_t typed) { return base::lower_case(typed); }

}
