// The code page's string functions: the process's code page is UTF-8, and CharNext and
// CharPrev step over whole characters of it, a malformed sequence as one.
#include "user/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Strings, TheCodePageIsUtf8)
{
    EXPECT_EQ(GetACP(), UINT(CP_UTF8));
    EXPECT_EQ(CP_UTF8, 65001);
}

TEST(Strings, CharNextAndCharPrevStepOverWholeCharacters)
{
    // a, ü (2 bytes), € (3), 😀 (4), a cut-short sequence (2), y, a stray byte, z.
    const std::string text = "a\u00FC\u20AC\U0001F600\xE2\x82y\x80z";
    const std::vector<size_t> starts { 0, 1, 3, 6, 10, 12, 13, 14, 15 };
    const char* start = text.c_str();
    std::vector<size_t> forwards;
    for (const char* at = start; *at; at = CharNext(at))
        forwards.push_back(size_t(at - start));
    forwards.push_back(text.size());
    EXPECT_EQ(forwards, starts);
    std::vector<size_t> backwards { text.size() };
    for (const char* at = start + text.size(); at > start;) {
        at = CharPrev(start, at);
        backwards.insert(backwards.begin(), size_t(at - start));
    }
    EXPECT_EQ(backwards, starts);
}

TEST(Strings, TheEndsStayWhereTheyAre)
{
    const char* text = "\xC3\xBC";
    EXPECT_EQ(CharNext(text + 2), text + 2) << "the terminating zero";
    EXPECT_EQ(CharPrev(text, text), text) << "the start";
    EXPECT_EQ(CharPrev(text, text + 1), text) << "inside a character";
    EXPECT_EQ(CharNext(nullptr), nullptr);
    EXPECT_EQ(CharPrev(nullptr, text), nullptr);
    // A sequence cut short by the zero: one character, up to it.
    const char* cut = "\xF0\x9F";
    EXPECT_EQ(CharNext(cut), cut + 2);
}

}
