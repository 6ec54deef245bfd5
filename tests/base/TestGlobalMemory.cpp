// Global memory: movable blocks behind checked handles, locked for their address.
#include "base/winbase.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Follows movable global blocks from allocation through locking to release, then tries requests
// and handles that must fail. A block is reached only by locking its handle, and the lock count
// decides what each unlock returns.
TEST(GlobalMemory, ABlockIsZeroedLockedForItsAddressAndCountsItsLocks)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 5u);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    EXPECT_NE(static_cast<void*>(bytes), block) << "the handle is not the address";
    EXPECT_TRUE(std::all_of(bytes, bytes + 5, [](char c) { return c == 0; }));
    bytes[4] = 'x';
    // The second lock raises the count to two, so the first unlock returns TRUE and the next,
    // reaching zero, FALSE.
    EXPECT_EQ(GlobalLock(block), bytes) << "locked twice";
    EXPECT_TRUE(GlobalUnlock(block)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(block)) << "unlocked now";
    EXPECT_FALSE(GlobalUnlock(block)) << "nothing left to unlock";
    // The contents outlast the unlocked state. This lock is left in place for the free below.
    EXPECT_EQ(static_cast<char*>(GlobalLock(block))[4], 'x');
    // Freed although locked, as Windows allows.
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(GlobalMemory, BadRequestsAndHandlesFailAsOnWindows)
{
    EXPECT_EQ(GlobalAlloc(0, 8), nullptr) << "a fixed block's handle would be its address";
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE | 0x0100, 8), nullptr) << "an unknown flag";
    HGLOBAL zeroed = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
    EXPECT_NE(zeroed, nullptr);
    GlobalFree(zeroed);

    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(GlobalLock(empty), nullptr) << "an empty block has no address";
    EXPECT_EQ(GlobalFree(empty), nullptr);

    HGLOBAL gone = GlobalAlloc(GMEM_MOVEABLE, 4);
    GlobalFree(gone);
    // One handle was valid until its block was freed; the other two are made-up values.
    for (HGLOBAL bad : { gone, reinterpret_cast<HGLOBAL>(0x1234), reinterpret_cast<HGLOBAL>(-1) }) {
        EXPECT_EQ(GlobalLock(bad), nullptr);
        EXPECT_FALSE(GlobalUnlock(bad));
        EXPECT_EQ(GlobalSize(bad), 0u);
        // GlobalFree reports failure by returning the handle it was given, and success by
        // returning null.
        EXPECT_EQ(GlobalFree(bad), bad);
    }
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
}

}
