// Rectangles, points and sizes: the Win32 functions and the class-library wrappers.
#include "base/Rect.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks the rectangle functions and the CRect and CPoint wrappers with worked coordinates:
// overlap, union, subtraction, emptiness, null pointers, and arithmetic at the limits of int.
// Tables of cases feed the plain functions, and this helper compares their output with the
// expected rectangle by value.
bool same(const RECT& a, const RECT& b) { return EqualRect(&a, &b); }

TEST(Rect, IntersectAndUnion)
{
    struct Case {
        RECT a, b;
        BOOL intersects;
        RECT intersection;
        RECT united;
    } cases[] = {
        { { 0, 0, 10, 10 }, { 5, 5, 15, 15 }, TRUE, { 5, 5, 10, 10 }, { 0, 0, 15, 15 } },
        // Touching edges do not overlap: right and bottom are exclusive.
        { { 0, 0, 10, 10 }, { 10, 0, 20, 10 }, FALSE, { 0, 0, 0, 0 }, { 0, 0, 20, 10 } },
        { { 0, 0, 10, 10 }, { 2, 2, 3, 3 }, TRUE, { 2, 2, 3, 3 }, { 0, 0, 10, 10 } },
        // An empty source does not count for the union.
        { { 0, 0, 10, 10 }, { 50, 50, 50, 60 }, FALSE, { 0, 0, 0, 0 }, { 0, 0, 10, 10 } },
        { { 10, 10, 0, 0 }, { 0, 0, 5, 5 }, FALSE, { 0, 0, 0, 0 }, { 0, 0, 5, 5 } },
    };
    for (const Case& c : cases) {
        // Filled with values no case expects, so a failed intersection must be seen to write the
        // empty rectangle.
        RECT out { 1, 2, 3, 4 };
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.intersects);
        EXPECT_TRUE(same(out, c.intersection));
        EXPECT_TRUE(UnionRect(&out, &c.a, &c.b));
        EXPECT_TRUE(same(out, c.united));
    }
    RECT empty {};
    RECT out;
    EXPECT_FALSE(UnionRect(&out, &empty, &empty));
    EXPECT_FALSE(IntersectRect(&out, nullptr, &empty));
    EXPECT_FALSE(IntersectRect(nullptr, &empty, &empty));
}

TEST(Rect, PointsEmptinessAndSubtraction)
{
    RECT r { 0, 0, 4, 3 };
    EXPECT_TRUE(PtInRect(&r, { 0, 0 }));
    EXPECT_TRUE(PtInRect(&r, { 3, 2 }));
    EXPECT_FALSE(PtInRect(&r, { 4, 2 }));
    EXPECT_FALSE(PtInRect(&r, { 3, 3 }));
    EXPECT_FALSE(PtInRect(nullptr, { 0, 0 }));
    EXPECT_TRUE(IsRectEmpty(nullptr));
    // The list's rectangle lives until the full expression ends, long enough for the call. Its
    // left edge, 5, lies beyond its right, 4, which counts as empty.
    EXPECT_TRUE(IsRectEmpty(std::data({ RECT { 5, 0, 4, 3 } })));
    EXPECT_FALSE(IsRectEmpty(&r));

    struct Case {
        RECT cut;
        BOOL result;
        RECT rest;
    } cases[] = {
        { { 0, 0, 4, 1 }, TRUE, { 0, 1, 4, 3 } },
        { { -1, 2, 9, 9 }, TRUE, { 0, 0, 4, 2 } },
        { { 0, -5, 1, 5 }, TRUE, { 1, 0, 4, 3 } },
        { { 1, 1, 2, 2 }, TRUE, { 0, 0, 4, 3 } }, // a hole cannot be cut out
        { { -1, -1, 5, 5 }, FALSE, { 0, 0, 0, 0 } },
    };
    // A cut shortens r only if it spans r's whole width or height: { 0, 0, 4, 1 } covers the full
    // width of row 0 and leaves rows 1 and 2.
    for (const Case& c : cases) {
        RECT out;
        EXPECT_EQ(SubtractRect(&out, &r, &c.cut), c.result);
        EXPECT_TRUE(same(out, c.rest));
    }
}

TEST(Rect, ArithmeticSaturatesInsteadOfOverflowing)
{
    RECT r { INT_MAX - 1, INT_MIN + 1, INT_MAX, INT_MIN + 2 };
    // INT_MAX - 1 + 10 stops at INT_MAX, and INT_MIN + 1 - 10 at INT_MIN.
    EXPECT_TRUE(OffsetRect(&r, 10, -10));
    EXPECT_EQ(r.left, INT_MAX);
    EXPECT_EQ(r.top, INT_MIN);
    // Left becomes INT_MAX - INT_MAX = 0, while right is already at the limit and stays there.
    EXPECT_TRUE(InflateRect(&r, INT_MAX, INT_MAX));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right, INT_MAX);
    CRect wide(INT_MIN, 0, INT_MAX, 1);
    // The true width, 2^32 - 1, does not fit an int.
    EXPECT_EQ(wide.Width(), INT_MAX);
    // The edges add up to -1, and half of that rounds toward zero; a sum in int of two large
    // positive edges would overflow, so the limits matter here too.
    EXPECT_EQ(wide.CenterPoint().x, 0);
    CPoint p(INT_MAX, INT_MIN);
    p.Offset(5, -5);
    EXPECT_EQ(p, CPoint(INT_MAX, INT_MIN));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
    EXPECT_FALSE(InflateRect(nullptr, 1, 1));
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
    EXPECT_FALSE(CopyRect(nullptr, &r));
    EXPECT_FALSE(EqualRect(&r, nullptr));
}

TEST(CRect, ClassLibraryMembers)
{
    CRect r(10, 20, 40, 35);
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(r.Height(), 15);
    EXPECT_EQ(r.Size(), CSize(30, 15));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(40, 35));
    // The vertical middle is (20 + 35) / 2 = 27.5, rounded down to 27.
    EXPECT_EQ(r.CenterPoint(), CPoint(25, 27));
    // TopLeft gives a reference into the rectangle, so assigning to it moves that corner alone and
    // leaves right and bottom at 40 and 35.
    r.TopLeft() = CPoint(0, 0);
    EXPECT_TRUE(r == CRect(0, 0, 40, 35));

    r.DeflateRect(1, 1);
    EXPECT_TRUE(r == CRect(1, 1, 39, 34));
    // Four arguments move each side by its own amount: 1 - 1, 1 - 2, 39 + 3 and 34 + 4.
    r.InflateRect(1, 2, 3, 4);
    EXPECT_TRUE(r == CRect(0, -1, 42, 38));
    r.OffsetRect(CPoint(5, 1));
    EXPECT_TRUE(r == CRect(5, 0, 47, 39));
    r.MoveToXY(0, 0);
    EXPECT_TRUE(r == CRect(0, 0, 42, 39));
    r.SetRect(8, 9, 2, 3);
    // Both pairs are reversed, 8 > 2 and 9 > 3, so both are swapped.
    r.NormalizeRect();
    EXPECT_TRUE(r == CRect(2, 3, 8, 9));
    // These operators leave r as it is, so each line below starts again from (2, 3, 8, 9).
    EXPECT_TRUE((r & CRect(5, 5, 20, 20)) == CRect(5, 5, 8, 9));
    EXPECT_TRUE((r | CRect(0, 0, 1, 1)) == CRect(0, 0, 8, 9));
    EXPECT_TRUE((r + CPoint(1, 1)) == CRect(3, 4, 9, 10));
    EXPECT_TRUE((r - CSize(2, 3)) == CRect(0, 0, 6, 6));
    EXPECT_TRUE(r.PtInRect(CPoint(2, 3)));
    EXPECT_FALSE(r.PtInRect(CPoint(8, 3)));

    CRect empty;
    EXPECT_TRUE(empty.IsRectNull());
    EXPECT_TRUE(empty.IsRectEmpty());
    CRect from_pointer(static_cast<LPCRECT>(nullptr));
    EXPECT_TRUE(from_pointer.IsRectNull());
    CRect corners(CPoint(1, 2), CSize(3, 4));
    EXPECT_TRUE(corners == CRect(1, 2, 4, 6));
    LPRECT as_pointer = corners;
    LPCRECT as_const = corners;
    EXPECT_EQ(as_pointer, as_const);
    EXPECT_EQ(CPoint(CPoint(5, 5) - CPoint(2, 1)), CPoint(3, 4));
    // MAKELONG stores -3 as the low word 0xFFFD. Each half must be read back as a signed 16-bit
    // value, or x would be 65533.
    EXPECT_EQ(CPoint(static_cast<DWORD>(MAKELONG(-3, 7))), CPoint(-3, 7));
}

}
