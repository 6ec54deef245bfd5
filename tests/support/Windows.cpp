/*
 * Reads window strings into local buffers.
 */
#include "support/Windows.h"

namespace test {

std::string window_text(HWND hwnd)
{
    std::string text(GetWindowTextLength(hwnd), '\0');
    // The extra one makes room for the terminator, which lands on the string's own.
    GetWindowText(hwnd, text.data(), static_cast<int>(text.size()) + 1);
    return text;
}

std::string class_name(HWND hwnd)
{
    char name[64] = {};
    GetClassName(hwnd, name, sizeof name);
    return name;
}

}
