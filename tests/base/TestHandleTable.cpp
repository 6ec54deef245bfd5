#include "base/HandleTable.h"
#include "base/windef.h"

#include <gtest/gtest.h>

namespace {

struct Thing {
    int value;
};

TEST(HandleTable, StaleForeignAndInventedHandlesResolveToNothing)
{
    base::HandleTable<Thing> pens(1), brushes(2);
    uintptr_t pen = pens.add(std::make_unique<Thing>(Thing { 7 }));
    ASSERT_NE(pens.get(pen), nullptr);
    EXPECT_EQ(pens.get(pen)->value, 7);
    EXPECT_EQ(brushes.get(pen), nullptr) << "a handle of another kind";
    EXPECT_EQ(pens.get(0), nullptr);
    EXPECT_EQ(pens.get(pen + 1), nullptr);
    EXPECT_EQ(pens.get(~uintptr_t(0)), nullptr);

    EXPECT_NE(pens.remove(pen), nullptr);
    EXPECT_EQ(pens.get(pen), nullptr) << "removed";
    EXPECT_EQ(pens.remove(pen), nullptr) << "removed twice";

    uintptr_t reused = pens.add(std::make_unique<Thing>(Thing { 9 }));
    EXPECT_NE(reused, pen) << "a reused slot carries a new generation";
    EXPECT_EQ(pens.get(pen), nullptr);
    EXPECT_EQ(pens.get(reused)->value, 9);
    EXPECT_EQ(pens.size(), 1u);
}

TEST(MulDiv, RoundsHalfAwayFromZeroAndFailsLikeWindows)
{
    struct Case {
        int number, numerator, denominator, expected;
    } cases[] = {
        { 4, 6, 4, 6 },
        { 5, 6, 4, 8 },
        { 3, 13, 8, 5 },
        { -5, 6, 4, -8 },
        { 5, -6, 4, -8 },
        { 7, 1, 0, -1 },
        { 0x7FFFFFFF, 4, 2, -1 },
        { 0x40000000, 4, 2, -1 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.expected)
            << c.number << " * " << c.numerator << " / " << c.denominator;
    }
}

}
