// CStringArray and CByteArray, including indices outside the array.
#include "base/Arrays.h"

#include <gtest/gtest.h>

namespace {

// Exercises the growable string and byte arrays: growth, insertion, removal, copying and indices
// out of range. The helper reads an array through GetSize and GetAt into plain strings, so that
// one comparison covers both its length and its order.
template <typename Array> std::vector<std::string> contents(const Array& a)
{
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        out.push_back(std::string(CString(a.GetAt(i))));
    return out;
}

TEST(Arrays, StringArrayGrowsShrinksAndInserts)
{
    CStringArray a;
    EXPECT_EQ(a.Add("first"), 0);
    EXPECT_EQ(a.Add(CString("second")), 1);
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetCount(), 2);
    EXPECT_EQ(a.GetUpperBound(), 1);
    a.InsertAt(1, "middle");
    // The third argument is a count: two copies go in at 0 and the three present elements move to
    // 2, 3 and 4.
    a.InsertAt(0, "x", 2);
    EXPECT_EQ(contents(a), (std::vector<std::string> { "x", "x", "first", "middle", "second" }));
    a.RemoveAt(0, 2);
    a.SetAt(1, "center");
    a[2] = "last";
    a.ElementAt(0) += "!";
    EXPECT_EQ(contents(a), (std::vector<std::string> { "first!", "center", "last" }));
    // Inserting beyond the end grows the array up to the index.
    a.InsertAt(5, "far");
    EXPECT_EQ(a.GetSize(), 6);
    EXPECT_TRUE(a[3].IsEmpty());
    EXPECT_STREQ(a[5], "far");
    // The count runs past the end: of six elements only 4 and 5 can go, which leaves four.
    a.RemoveAt(4, 10);
    EXPECT_EQ(a.GetSize(), 4);
    a.SetSize(2);
    EXPECT_EQ(contents(a), (std::vector<std::string> { "first!", "center" }));
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
}

TEST(Arrays, ByteArraySetSizeAndAccess)
{
    CByteArray b;
    b.SetSize(3);
    EXPECT_EQ(b.GetSize(), 3);
    EXPECT_EQ(b[0], 0);
    b.SetAt(0, 40);
    b[1] = 30;
    b.ElementAt(2) = 30;
    EXPECT_EQ(b.Add(255), 3);
    const CByteArray& view = b;
    EXPECT_EQ(view[0], 40);
    EXPECT_EQ(view.GetAt(3), 255);
    // The array has four elements; storing at index 6 grows it to seven.
    b.SetAtGrow(6, 7);
    EXPECT_EQ(b.GetSize(), 7);
    EXPECT_EQ(b.GetAt(6), 7);
    CByteArray copy;
    copy.Copy(b);
    // Append returns the index of the first element it added, which is the old size, 7.
    EXPECT_EQ(copy.Append(b), 7);
    EXPECT_EQ(copy.GetSize(), 14);
}

TEST(Arrays, BadIndicesTouchNothing)
{
    CByteArray b;
    b.Add(1);
    // With one element, 1 is the first index past the end; the last value is 2^62 where INT_PTR
    // has 64 bits.
    for (INT_PTR bad : { INT_PTR(-1), INT_PTR(1), INT_PTR(1) << (8 * sizeof(INT_PTR) - 2) }) {
        EXPECT_EQ(b.GetAt(bad), 0);
        b.SetAt(bad, 9);
        b.RemoveAt(bad);
        // A write through a bad reference lands in scratch space, not in the array.
        b[bad] = 9;
        b.ElementAt(bad) = 9;
    }
    b.InsertAt(-1, 5);
    b.SetSize(-4);
    b.SetAtGrow(-1, 5);
    // The index is valid here, but a count of zero removes nothing.
    b.RemoveAt(0, 0);
    EXPECT_EQ(b.GetSize(), 1);
    EXPECT_EQ(b[0], 1);

    CStringArray s;
    EXPECT_TRUE(s.GetAt(3).IsEmpty());
    s[3] = "lost";
    EXPECT_EQ(s.GetSize(), 0);
    // What was written to scratch space must not show up in a later read outside the array.
    EXPECT_TRUE(s.GetAt(3).IsEmpty());
}

TEST(Arrays, ReadsGiveTheElementNotACopy)
{
    CStringArray s;
    s.Add("a text longer than any short-string buffer");
    const CStringArray& view = s;
    // Equal addresses prove that a const read refers to the stored string; a returned copy would
    // lie elsewhere.
    EXPECT_EQ(&view.GetAt(0), &s.ElementAt(0));
    EXPECT_EQ(&view[0], &s.ElementAt(0));
}

}
