#include "base/HandleTable.h"
#include "base/windef.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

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

    // The removed entry is free again, yet the old handle must not reach the new object.
    uintptr_t reused = pens.add(std::make_unique<Thing>(Thing { 9 }));
    EXPECT_NE(reused, pen) << "a reused slot carries a new generation";
    EXPECT_EQ(pens.get(pen), nullptr);
    EXPECT_EQ(pens.get(reused)->value, 9);
    EXPECT_EQ(pens.size(), 1u);
}

// Where handles have 32 bits the table holds as many objects as 16 bits of slot name,
// then refuses instead of issuing a handle that names another slot.
TEST(HandleTable, AFullTableIssuesNoHandle)
{
    if (base::handle_bits::k_slot_bits > 16)
        GTEST_SKIP() << "a table of 2^" << base::handle_bits::k_slot_bits << " objects";
    base::HandleTable<Thing> things(1);
    std::vector<uintptr_t> handles;
    for (uintptr_t h; (h = things.add(std::make_unique<Thing>(Thing { 1 }))) != 0;)
        handles.push_back(h);
    EXPECT_EQ(handles.size(), base::handle_bits::k_slot_mask);
    EXPECT_EQ(std::set<uintptr_t>(handles.begin(), handles.end()).size(), handles.size());
    things.remove(handles.front());
    EXPECT_NE(things.add(std::make_unique<Thing>(Thing { 2 })), 0u) << "a freed slot is reused";
}

// Handles keep generation, kind and slot apart in every width: a stale handle of a slot
// reused many times over stays stale until the generation comes round.
TEST(HandleTable, GenerationsOfOneSlotNeverMeetWithinTheirRange)
{
    base::HandleTable<Thing> things(3);
    uintptr_t first = things.add(std::make_unique<Thing>(Thing { 0 }));
    things.remove(first);
    for (uint32_t i = 1; i < std::min<uint32_t>(base::handle_bits::k_generation_mask, 1000); ++i) {
        uintptr_t again = things.add(std::make_unique<Thing>(Thing { 0 }));
        ASSERT_NE(again, first) << "generation " << i;
        EXPECT_EQ(base::handle_bits::slot_of(again), base::handle_bits::slot_of(first));
        EXPECT_EQ(base::handle_bits::kind_of(again), 3);
        EXPECT_EQ(things.get(first), nullptr);
        things.remove(again);
    }
}

// The lowest 64 KiB hold no data, so an address is never taken for an integer resource
// id: the address of static, stack and heap text alike.
TEST(IsIntResource, NoAddressOfTextLooksLikeAnId)
{
    static const char in_data[] = "class";
    char on_stack[] = "class";
    auto on_heap = std::make_unique<char[]>(8);
    EXPECT_FALSE(IS_INTRESOURCE(in_data));
    EXPECT_FALSE(IS_INTRESOURCE("a literal"));
    EXPECT_FALSE(IS_INTRESOURCE(on_stack));
    EXPECT_FALSE(IS_INTRESOURCE(on_heap.get()));
    EXPECT_TRUE(IS_INTRESOURCE(MAKEINTRESOURCE(32512)));
    EXPECT_TRUE(IS_INTRESOURCE(nullptr));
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
