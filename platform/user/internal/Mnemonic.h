// The mnemonic of a caption: the character after its first single "&" ("&&" shows one
// ampersand), in lower case, so that typing it in either case finds it.
#pragma once

#include <string_view>

namespace user {

// 0 when the caption has none.
char32_t MnemonicOf(std::string_view caption);
// The lower-case form of a typed character, to compare with MnemonicOf.
char32_t MnemonicKey(char32_t typed);

}
