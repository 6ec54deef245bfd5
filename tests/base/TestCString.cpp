// CString: single-byte text with the class library's members.
#include "base/CString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {

TEST(CString, ConstructionAndLength)
{
    // The literals with \xFC are split in two because a hex escape takes all the hex digits after
    // it: unsplit, the b and e of "ber" would be read as part of the escape. A negative count
    // gives an empty string, and a count of 10 on "ab" stops at the terminator.
    struct Case {
        CString value;
        const char* text;
    } cases[] = {
        { CString(), "" },
        { CString("abc"), "abc" },
        { CString(static_cast<LPCTSTR>(nullptr)), "" },
        { CString("abcdef", 3), "abc" },
        { CString("ab", 10), "ab" },
        { CString("abc", -1), "" },
        { CString('x', 3), "xxx" },
        { CString('x', 0), "" },
        { CString("Inf&o \xFC"
                  "ber"),
            "Inf&o \xFC"
            "ber" },
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(static_cast<LPCTSTR>(c.value), c.text);
        // The length counts bytes, so the row with \xFC expects 10: six up to the space, one for
        // the high byte and three for "ber".
        EXPECT_EQ(c.value.GetLength(), int(std::strlen(c.text)));
        EXPECT_EQ(c.value.IsEmpty(), *c.text == 0);
    }
    CString s = "text";
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(CString, FormatLikePrintf)
{
    // Format changes an existing object, so each row builds its value in a lambda that is called
    // on the spot.
    struct Case {
        CString value;
        const char* text;
    } cases[] = {
        { [] {
             CString s;
             s.Format("Row %d", 10);
             return s;
         }(),
            "Row 10" },
        { [] {
             CString s;
             s.Format("SubLine %d-%d", 9, 2);
             return s;
         }(),
            "SubLine 9-2" },
        { [] {
             CString s;
             // 4000000000 is above the largest signed int, so it would print as a negative number
             // if %u were handled as %d.
             s.Format("%u %x %s", 4000000000u, 255u, "hex");
             return s;
         }(),
            "4000000000 ff hex" },
        { [] {
             CString s;
             // The minus sign pads "ab" on the right to four characters, and 3.14 is padded on the
             // left to five, which puts a space after the bar.
             s.Format("%-4s|%5.2f", "ab", 3.14159);
             return s;
         }(),
            "ab  | 3.14" },
        { [] {
             CString s = "old";
             // The cast passes a plain pointer through the variable arguments. The temporary lives
             // until the end of the statement, so the pointer stays valid during the call. The old
             // text is replaced, not extended.
             s.Format("%s", (LPCTSTR)CString("new"));
             return s;
         }(),
            "new" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.value, c.text);
    // 5000 characters plus the two brackets make 5002, so a result cut to a small fixed buffer
    // would fail here.
    std::string long_text(5000, 'q');
    CString s;
    s.Format("<%s>", long_text.c_str());
    EXPECT_EQ(s.GetLength(), 5002);
}

TEST(CString, ComparisonAndOrdering)
{
    CString apple = "apple";
    EXPECT_TRUE(apple == "apple");
    EXPECT_TRUE("apple" == apple);
    EXPECT_TRUE(apple == CString("apple"));
    EXPECT_TRUE(apple != "Apple");
    EXPECT_TRUE(apple < CString("banana"));
    EXPECT_TRUE(CString("b") > "a");
    EXPECT_TRUE(CString("ab") < "abc");
    // Bytes above 0x7F sort after ASCII, as unsigned characters.
    EXPECT_TRUE(CString("z") < CString("\xFC"));
    EXPECT_EQ(apple.Compare("apple"), 0);
    EXPECT_EQ(apple.Compare("b"), -1);
    // A null pointer ranks below any non-empty text and equals an empty string, as the check
    // against CString() below shows.
    EXPECT_EQ(apple.Compare(nullptr), 1);
    EXPECT_EQ(apple.CompareNoCase("APPLE"), 0);
    EXPECT_EQ(apple.CompareNoCase("APPLEs"), -1);
    EXPECT_TRUE(CString() == nullptr);
    // The pairs go in as b, a. The first element is a's only if operator< orders the keys by their
    // text.
    std::map<CString, int> ordered { { "b", 2 }, { "a", 1 } };
    EXPECT_EQ(ordered.begin()->second, 1);
}

TEST(CString, Concatenation)
{
    CString s = "Row";
    s += ' ';
    s += "1";
    s += CString("0");
    // Appending a null pointer adds nothing and leaves the text as it was.
    s += static_cast<LPCTSTR>(nullptr);
    EXPECT_STREQ(s, "Row 10");
    EXPECT_STREQ(CString("a") + "b", "ab");
    EXPECT_STREQ("a" + CString("b"), "ab");
    EXPECT_STREQ(CString("a") + CString("b") + 'c', "abc");
    EXPECT_STREQ('x' + CString("y"), "xy");
}

TEST(CString, SubstringsClampToTheText)
{
    CString s = "SubLine";
    // A negative start counts as 0 without shortening the count, so Mid(-5, 2) is "Su". A count
    // past the end is cut: Mid(5, 99) has 7 - 5 = 2 characters left.
    struct Case {
        CString value;
        const char* text;
    } cases[] = {
        { s.Left(3), "Sub" },
        { s.Left(0), "" },
        { s.Left(-2), "" },
        { s.Left(99), "SubLine" },
        { s.Mid(3), "Line" },
        { s.Mid(3, 2), "Li" },
        { s.Mid(-5, 2), "Su" },
        { s.Mid(99), "" },
        { s.Mid(5, 99), "ne" },
        { s.Right(4), "Line" },
        { s.Right(99), "SubLine" },
        { s.Right(-1), "" },
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.value, c.text);
}

TEST(CString, FindAndAccess)
{
    CString s = "a-b-c";
    EXPECT_EQ(s.Find('-'), 1);
    // The result is an index into the whole string, 3, and not the distance from the starting
    // position.
    EXPECT_EQ(s.Find('-', 2), 3);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find("b-c"), 2);
    EXPECT_EQ(s.Find(static_cast<LPCTSTR>(nullptr)), -1);
    // A start outside the text finds nothing, even though the character occurs in it.
    EXPECT_EQ(s.Find('-', 99), -1);
    EXPECT_EQ(s.Find('-', -1), -1);
    EXPECT_EQ(s.ReverseFind('-'), 3);
    EXPECT_EQ(s.GetAt(2), 'b');
    EXPECT_EQ(s[4], 'c');
    // Index 5 equals the length. Reading there or below zero gives 0, and SetAt past the end
    // changes nothing.
    EXPECT_EQ(s.GetAt(5), 0);
    EXPECT_EQ(s.GetAt(-1), 0);
    s.SetAt(0, 'A');
    s.SetAt(50, 'Z');
    EXPECT_STREQ(s, "A-b-c");
}

TEST(CString, TrimReplaceAndCase)
{
    CString s = " \t text  \n";
    s.TrimLeft();
    EXPECT_STREQ(s, "text  \n");
    s.TrimRight();
    EXPECT_STREQ(s, "text");
    CString dots = "..x..";
    dots.TrimLeft('.');
    dots.TrimRight('.');
    EXPECT_STREQ(dots, "x");
    CString blanks = "   ";
    blanks.TrimRight();
    EXPECT_TRUE(blanks.IsEmpty());
    CString r = "a&b&&c";
    // The return value counts replacements. Inserted text is not searched again; otherwise each
    // new & would match once more. Three become six, which is the count Remove then returns.
    EXPECT_EQ(r.Replace("&", "&&"), 3);
    EXPECT_STREQ(r, "a&&b&&&&c");
    EXPECT_EQ(r.Remove('&'), 6);
    EXPECT_EQ(r.Replace('b', 'B'), 1);
    EXPECT_STREQ(r, "aBc");
    r.MakeUpper();
    EXPECT_STREQ(r, "ABC");
    r.MakeLower();
    EXPECT_STREQ(r, "abc");
}

TEST(CString, GetBufferAndReleaseBuffer)
{
    CString s = "ab";
    char* buffer = s.GetBuffer(10);
    // "filled in" has nine characters, so with its terminator it needs ten bytes.
    std::strcpy(buffer, "filled in");
    // The text was written behind the object's back; without a count, ReleaseBuffer takes the
    // length from the terminator.
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "filled in");
    EXPECT_EQ(s.GetLength(), 9);
    s.GetBuffer(0);
    // An explicit length cuts the text there: the first four characters of "filled in" remain.
    s.ReleaseBuffer(4);
    EXPECT_STREQ(s, "fill");
    char* exact = s.GetBufferSetLength(2);
    exact[0] = 'o', exact[1] = 'k';
    // A length of -1 also measures up to the terminator, so one must already follow the two
    // characters just written.
    s.ReleaseBuffer(-1);
    EXPECT_STREQ(s, "ok");
}

TEST(CString, LoadStringUsesTheHook)
{
    // The hook is a global shared by all strings. It is cleared first so that a hook left by other
    // code can't answer.
    base::g_loadStringHook = nullptr;
    CString s = "kept";
    EXPECT_FALSE(s.LoadString(101));
    EXPECT_STREQ(s, "kept");
    base::g_loadStringHook = [](UINT id, std::string& text) {
        if (id != 101)
            return false;
        text = "Inf&o \xFC"
               "ber Prismrow...";
        return true;
    };
    EXPECT_TRUE(s.LoadString(101));
    EXPECT_STREQ(s,
        "Inf&o \xFC"
        "ber Prismrow...");
    // The hook refuses this id, and a failed load keeps the text loaded before.
    EXPECT_FALSE(s.LoadString(102));
    EXPECT_STREQ(s,
        "Inf&o \xFC"
        "ber Prismrow...");
    // As in the class library, a resource id in place of a pointer loads the string.
    CString from_id(MAKEINTRESOURCE(101));
    EXPECT_STREQ(from_id,
        "Inf&o \xFC"
        "ber Prismrow...");
    // Later tests must not reach this hook.
    base::g_loadStringHook = nullptr;
}

}
