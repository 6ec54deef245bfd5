// The heap behind the program's operator new for small blocks: a pool per size, in
// 8-byte steps up to 256 bytes, each block exactly its size with no header. A list of a
// million rows holds millions of equal small records (a row's colours, its texts); the C
// library's heap gives each a header and rounds it up to 16 bytes.
//
// Each pool owns its own stretch of one reserved range of address space, so a block's
// size is known from its address, and the address fits in 31 bits as an offset. Where no address
// space could be reserved (a 32-bit system, a strict overcommit limit) everything goes to the C
// library's heap; a sanitizer build keeps the sanitizer's operator new, which checks every block
// (OperatorNew.cpp).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// A sanitizer's own heap checks every block; under it, everything goes to malloc.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRISMROW_SANITIZED_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define PRISMROW_SANITIZED_HEAP 1
#endif

namespace base {

class SmallHeap {
public:
    static constexpr size_t kStep = 8;
    static constexpr size_t kLargest = 256;

    // A block of at least `size` bytes (0 counts as 1): from a pool when `size` is at
    // most kLargest and the pools are on, else from malloc. Aligned to 16 bytes, or for
    // a pool whose size is no multiple of 16, to 8: no object of that size needs more.
    // Null when memory is exhausted.
    static void* allocate(size_t size);
    // A block from allocate, or null.
    static void release(void* block);

    // The bytes a request of `size` occupies in its pool (0 beyond kLargest).
    static constexpr size_t pool_size(size_t size)
    {
        return size > kLargest ? 0 : size == 0 ? kStep : (size + kStep - 1) / kStep * kStep;
    }
    // Whether the pools serve requests in this process.
    static bool pools_on();
    // Whether `block` lies in a pool.
    static bool from_pool(const void* block);

    // An address in the pools as a number below 2^31 (its distance from the pools' start
    // in 8-byte steps), so that a holder of millions of block addresses keeps each in four
    // bytes; kNoShortAddress for any other address, or one off the 8-byte steps.
    static constexpr uint32_t kNoShortAddress = UINT32_MAX;
    static uint32_t short_address(const void* address);
    // The address that short_address made `number` of.
    static void* long_address(uint32_t number)
    {
        char* base = s_base.load(std::memory_order_relaxed);
        return base ? base + size_t(number) * kStep : nullptr;
    }

private:
    friend struct SmallHeapPools; // the pools themselves, in SmallHeap.cpp
    // Where the pools start, set once as they are reserved; null without pools.
    static inline std::atomic<char*> s_base = nullptr;
};

}
