// The desktop's primary selection, X11's PRIMARY: the text selected last, anywhere,
// which a middle click pastes. Windows has none; the edit control keeps it as the
// desktop's own fields do. Text in code page 1252; empty where the desktop has none.
#pragma once

#include <string>
#include <string_view>

namespace user {

void SetPrimarySelection(std::string_view text);
std::string PrimarySelection();

}
