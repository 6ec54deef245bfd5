// SmallHeap: exact sizes, alignment, reuse, the way to malloc beyond the pools, blocks
// passed between threads, and the program's operator new on top of it.
#include "base/SmallHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

using base::SmallHeap;

size_t alignment_of(const void* block)
{
    auto at = reinterpret_cast<uintptr_t>(block);
    return at & ~(at - 1);
}

class SmallHeapSizes : public testing::TestWithParam<size_t> { };

// Blocks of one size lie side by side without a header or overlap, each aligned as an
// object of its size may need, and keep what was written into them.
TEST_P(SmallHeapSizes, BlocksAreExactAlignedAndApart)
{
    size_t size = GetParam();
    size_t bytes = SmallHeap::pool_size(size);
    ASSERT_GE(bytes, std::max<size_t>(size, 1));
    ASSERT_LT(bytes, size + SmallHeap::kStep + (size == 0 ? 1 : 0));
    std::vector<unsigned char*> blocks;
    for (int i = 0; i < 1000; ++i) {
        auto* block = static_cast<unsigned char*>(SmallHeap::allocate(size));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(SmallHeap::from_pool(block), SmallHeap::pools_on());
        // No object needs more than std::max_align_t's alignment (8 on a 32-bit target).
        EXPECT_GE(alignment_of(block),
            std::min<size_t>(bytes % 16 == 0 ? 16 : 8, alignof(std::max_align_t)));
        std::memset(block, i & 0xFF, size);
        blocks.push_back(block);
    }
    std::vector<unsigned char*> sorted = blocks;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_GE(size_t(sorted[i] - sorted[i - 1]), bytes);
    for (size_t i = 0; i < blocks.size(); ++i) {
        for (size_t b = 0; b < size; ++b)
            ASSERT_EQ(blocks[i][b], i & 0xFF);
        SmallHeap::release(blocks[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Pools, SmallHeapSizes,
    testing::Values(size_t(0), size_t(1), size_t(7), size_t(8), size_t(24), size_t(40), size_t(48),
        size_t(249), size_t(256)));

TEST(SmallHeap, AReleasedBlockServesTheNextRequestOfItsSizeOnly)
{
    if (!SmallHeap::pools_on())
        GTEST_SKIP() << "no pools in this process";
    void* forty = SmallHeap::allocate(40);
    void* other = SmallHeap::allocate(33); // the same pool as 40
    SmallHeap::release(forty);
    void* small = SmallHeap::allocate(24);
    EXPECT_NE(small, forty);
    EXPECT_EQ(SmallHeap::allocate(37), forty);
    SmallHeap::release(forty);
    SmallHeap::release(other);
    SmallHeap::release(small);
}

TEST(SmallHeap, LargeBlocksAndNullGoToTheCLibrary)
{
    void* large = SmallHeap::allocate(SmallHeap::kLargest + 1);
    ASSERT_NE(large, nullptr);
    EXPECT_FALSE(SmallHeap::from_pool(large));
    EXPECT_EQ(SmallHeap::pool_size(SmallHeap::kLargest + 1), 0u);
    std::memset(large, 1, SmallHeap::kLargest + 1);
    SmallHeap::release(large);
    SmallHeap::release(nullptr);
    void* malloced = std::malloc(16);
    EXPECT_FALSE(SmallHeap::from_pool(malloced));
    SmallHeap::release(malloced);
}

// Every pool's blocks have short addresses that lead back to them; an address outside
// the pools or off the 8-byte steps has none.
TEST(SmallHeap, PoolAddressesFitInThirtyOneBits)
{
    if (!SmallHeap::pools_on())
        GTEST_SKIP() << "no pools in this process";
    std::vector<void*> blocks;
    for (size_t size = 1; size <= SmallHeap::kLargest; size += SmallHeap::kStep)
        blocks.push_back(SmallHeap::allocate(size));
    for (void* block : blocks) {
        uint32_t number = SmallHeap::short_address(block);
        ASSERT_LT(number, uint32_t(1) << 31);
        EXPECT_EQ(SmallHeap::long_address(number), block);
        EXPECT_EQ(
            SmallHeap::short_address(static_cast<char*>(block) + 4), SmallHeap::kNoShortAddress);
    }
    void* malloced = std::malloc(16);
    EXPECT_EQ(SmallHeap::short_address(malloced), SmallHeap::kNoShortAddress);
    EXPECT_EQ(SmallHeap::short_address(nullptr), SmallHeap::kNoShortAddress);
    std::free(malloced);
    for (void* block : blocks)
        SmallHeap::release(block);
}

// A pool grows a megabyte at a time and, past its first, makes its pages resident ahead
// of the blocks: blocks across several megabytes keep what was written into them.
TEST(SmallHeap, APoolGrowsThroughMegabytes)
{
    constexpr size_t kSize = 248;
    constexpr size_t kCount = (size_t(5) << 20) / kSize;
    std::vector<uint32_t*> blocks;
    for (size_t i = 0; i < kCount; ++i) {
        auto* block = static_cast<uint32_t*>(SmallHeap::allocate(kSize));
        ASSERT_NE(block, nullptr);
        std::fill(block, block + kSize / sizeof(uint32_t), uint32_t(i));
        blocks.push_back(block);
    }
    for (size_t i = 0; i < kCount; ++i) {
        ASSERT_EQ(blocks[i][0], i);
        ASSERT_EQ(blocks[i][kSize / sizeof(uint32_t) - 1], i);
        SmallHeap::release(blocks[i]);
    }
}

// Threads allocate blocks of every size, each filled with its maker's mark, and release
// one another's as well as their own, far beyond what a thread keeps for itself: a block
// handed out twice, or a list corrupted between a thread and the pools, shows as a
// mark overwritten (or, under the sanitizer, as a use of a released block).
TEST(SmallHeap, ThreadsReleaseOneAnothersBlocks)
{
    if (!SmallHeap::pools_on())
        GTEST_SKIP() << "no pools in this process"; // nor, on the page, threads
    struct Block {
        unsigned char* data;
        size_t size;
        unsigned char mark;
    };
    std::mutex lock;
    std::vector<Block> passed;
    std::atomic<int> damaged { 0 };
    auto intact = [&](const Block& block) {
        for (size_t b = 0; b < block.size; ++b)
            if (block.data[b] != block.mark)
                return false;
        return true;
    };
    constexpr int kThreads = 4;
    std::atomic<int> waiting { kThreads };
    auto work = [&](int thread) {
        // All at once, so that they meet in the pools.
        --waiting;
        while (waiting > 0) { }
        std::vector<Block> own;
        for (int i = 0; i < 50000; ++i) {
            size_t size = size_t(1 + (i * 7 + thread * 13) % SmallHeap::kLargest);
            auto mark = static_cast<unsigned char>(thread * 16 + i % 16);
            auto* data = static_cast<unsigned char*>(SmallHeap::allocate(size));
            ASSERT_NE(data, nullptr);
            std::memset(data, mark, size);
            Block block { data, size, mark };
            if (i % 3 == 0) {
                own.push_back(block);
            } else {
                std::lock_guard<std::mutex> guard(lock);
                passed.push_back(block);
            }
            if (i % 5 == 0 && !own.empty()) {
                damaged += !intact(own.back());
                SmallHeap::release(own.back().data);
                own.pop_back();
            }
            std::vector<Block> theirs;
            if (i % 2 == 0) {
                std::lock_guard<std::mutex> guard(lock);
                theirs.swap(passed);
            }
            for (const Block& other : theirs) {
                damaged += !intact(other);
                SmallHeap::release(other.data);
            }
        }
        for (const Block& block : own) {
            damaged += !intact(block);
            SmallHeap::release(block.data);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(work, t);
    for (std::thread& thread : threads)
        thread.join();
    for (const Block& block : passed) {
        damaged += !intact(block);
        SmallHeap::release(block.data);
    }
    EXPECT_EQ(damaged, 0);
}

// What a thread holds when it ends goes back to the pools: its released blocks, and
// the ones it released that another thread made, serve the next requests of their size.
TEST(SmallHeap, AnEndedThreadsBlocksServeOtherThreads)
{
    if (!SmallHeap::pools_on())
        GTEST_SKIP() << "no pools in this process";
    constexpr size_t kSize = 136; // a pool no other test here uses much
    constexpr int kCount = 1000;
    std::vector<void*> made;
    for (int i = 0; i < kCount; ++i)
        made.push_back(SmallHeap::allocate(kSize));
    std::set<void*> released;
    // One thread only releases what another made; one makes and releases its own.
    std::thread([&] {
        for (void* block : made)
            SmallHeap::release(block);
    }).join();
    std::thread([&] {
        for (int i = 0; i < kCount; ++i)
            released.insert(SmallHeap::allocate(kSize));
        for (void* block : released)
            SmallHeap::release(block);
    }).join();
    released.insert(made.begin(), made.end());
    std::vector<void*> again;
    for (int i = 0; i < 3 * kCount; ++i)
        again.push_back(SmallHeap::allocate(kSize));
    size_t reused = 0;
    for (void* block : again)
        reused += released.count(block);
    EXPECT_EQ(reused, released.size());
    for (void* block : again)
        SmallHeap::release(block);
}

// The program's small objects come from the pools, except under the sanitizer, whose
// own heap must see every block.
TEST(SmallHeap, OperatorNewServesSmallObjectsFromThePools)
{
#if defined(PRISMROW_SANITIZED_HEAP)
    bool expected = false;
#else
    bool expected = SmallHeap::pools_on();
#endif
    auto record = std::make_unique<std::array<int32_t, 6>>();
    auto* array = new int32_t[10];
    auto large = std::make_unique<std::array<char, 1000>>();
    EXPECT_EQ(SmallHeap::from_pool(record.get()), expected);
    EXPECT_EQ(SmallHeap::from_pool(array), expected);
    EXPECT_FALSE(SmallHeap::from_pool(large.get()));
    delete[] array;
}

#if defined(PRISMROW_SANITIZED_HEAP)
TEST(SmallHeapDeathTest, UseOfAReleasedBlockIsReported)
{
    if (!SmallHeap::pools_on())
        GTEST_SKIP() << "no pools in this process";
    auto* block = static_cast<volatile char*>(SmallHeap::allocate(40));
    SmallHeap::release(const_cast<char*>(block));
    EXPECT_DEATH(block[8] = 1, "use-after-poison");
}
#endif

}
