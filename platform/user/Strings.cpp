// CharNext and CharPrev in the code page, UTF-8.
#include "user/winuser.h"

#include "base/Utf8.h"

#include <cstring>

namespace {

// A character is at most four bytes, so that much of a zero-terminated string holds it.
std::string_view head(LPCSTR at) { return { at, strnlen(at, 4) }; }

}

LPSTR CharNext(LPCSTR lpsz)
{
    if (!lpsz || !*lpsz)
        return const_cast<LPSTR>(lpsz);
    return const_cast<LPSTR>(lpsz + base::utf8_char_at(head(lpsz), 0).length);
}

LPSTR CharPrev(LPCSTR lpszStart, LPCSTR lpszCurrent)
{
    if (!lpszStart || !lpszCurrent || lpszCurrent <= lpszStart)
        return const_cast<LPSTR>(lpszStart);
    // The character before lies in the four bytes before, or is one stray byte.
    LPCSTR from = lpszCurrent - std::min<ptrdiff_t>(lpszCurrent - lpszStart, 4);
    std::string_view before(from, size_t(lpszCurrent - from));
    return const_cast<LPSTR>(from + base::utf8_previous(before, before.size()));
}
