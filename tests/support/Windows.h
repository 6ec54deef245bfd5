// What the tests ask of a window by its handle.
#pragma once

#include "user/winuser.h"

#include <string>

namespace test {

std::string window_text(HWND hwnd);
std::string class_name(HWND hwnd);

}
