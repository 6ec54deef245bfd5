// The window tree as JSON, for tests and users: every top-level window with its
// children, rectangles in screen pixels, strings in UTF-8, and per class the state a
// user sees (check marks, selections, combo items, list rows, menu items).
#pragma once

#include <string>

namespace host {

// "-" writes to standard output; on failure false with the reason in *why.
bool WriteWindowDump(const std::string& path, std::string* why);

}
