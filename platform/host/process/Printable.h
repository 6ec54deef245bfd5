// Text from outside (script lines, file names, options) as a message on a terminal may
// show it: control bytes and malformed UTF-8 written as \xNN, so that no escape
// sequence reaches the terminal.
#pragma once

#include <string>
#include <string_view>

namespace host {

std::string Printable(std::string_view text);

}
