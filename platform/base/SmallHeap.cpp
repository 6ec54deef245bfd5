// SmallHeap: a free list and a bump pointer per pool, each pool in its own half
// gigabyte of address space (13 million rows' colour records), made usable a megabyte at
// a time. Freed blocks stay with their pool
// for the next request of that size.
#include "base/SmallHeap.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && UINTPTR_MAX > 0xFFFFFFFFu
#define PRISMROW_POOLS 1
#include <sys/mman.h>
#endif

// Under the sanitizer the program's blocks come from its heap (OperatorNew.cpp), and a
// block released to a pool is poisoned until it is handed out again, so that the pools'
// own tests see a use after release.
#if defined(PRISMROW_SANITIZED_HEAP)
#include <sanitizer/asan_interface.h>
#define PRISMROW_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define PRISMROW_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define PRISMROW_POISON(block, size) ((void)(block), (void)(size))
#define PRISMROW_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace base {

struct SmallHeapPools {
    // Read without the lock to tell a pool's block from malloc's.
    static std::atomic<char*>& base() { return SmallHeap::s_base; }
};

namespace {

constexpr size_t kPools = SmallHeap::kLargest / SmallHeap::kStep;

#if defined(PRISMROW_POOLS)

constexpr size_t kPoolBytes = size_t(1) << 29;
static_assert(kPools * kPoolBytes / SmallHeap::kStep == size_t(1) << 31,
    "a short address is an 8-byte step of the pools' range in 31 bits");
constexpr size_t kCommitBytes = size_t(1) << 20;

struct Pool {
    void* free = nullptr;
    char* next = nullptr;
    char* usable_end = nullptr;
    char* end = nullptr;
};

// Constant-initialized, so that operator new works during static construction.
struct Pools {
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
    bool reserved = false;
    Pool pools[kPools];
};
Pools g_heap;

class Lock {
public:
    Lock()
    {
        while (g_heap.busy.test_and_set(std::memory_order_acquire)) { }
    }
    ~Lock() { g_heap.busy.clear(std::memory_order_release); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
};

// Address space only: pages become usable as pools grow and resident when first
// written, so an unused pool costs nothing.
void reserve()
{
    g_heap.reserved = true;
    void* space = mmap(nullptr, kPools * kPoolBytes, PROT_NONE,
        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (space == MAP_FAILED)
        return;
    auto* base = static_cast<char*>(space);
    for (size_t k = 0; k < kPools; ++k) {
        Pool& pool = g_heap.pools[k];
        pool.next = pool.usable_end = base + k * kPoolBytes;
        pool.end = pool.next + kPoolBytes;
    }
    SmallHeapPools::base().store(base, std::memory_order_release);
}

// A new block from the pool's untouched end; null when the pool is full.
void* carve(Pool& pool, size_t size)
{
    if (pool.next + size > pool.usable_end) {
        if (pool.usable_end == pool.end
            || mprotect(pool.usable_end, kCommitBytes, PROT_READ | PROT_WRITE) != 0)
            return nullptr;
        pool.usable_end += kCommitBytes;
    }
    void* block = pool.next;
    pool.next += size;
    return block;
}

void* from_pools(size_t size)
{
    size_t bytes = SmallHeap::pool_size(size);
    Lock lock;
    if (!g_heap.reserved)
        reserve();
    if (!SmallHeapPools::base().load(std::memory_order_relaxed))
        return nullptr;
    Pool& pool = g_heap.pools[bytes / SmallHeap::kStep - 1];
    if (void* block = pool.free) {
        PRISMROW_UNPOISON(block, bytes);
        pool.free = *static_cast<void**>(block);
        return block;
    }
    return carve(pool, bytes);
}

#endif

}

void* SmallHeap::allocate(size_t size)
{
#if defined(PRISMROW_POOLS)
    if (size <= kLargest) {
        if (void* block = from_pools(size))
            return block;
    }
#endif
    return std::malloc(size ? size : 1);
}

void SmallHeap::release(void* block)
{
#if defined(PRISMROW_POOLS)
    if (from_pool(block)) {
        size_t k = size_t(static_cast<char*>(block)
                       - SmallHeapPools::base().load(std::memory_order_relaxed))
            / kPoolBytes;
        Lock lock;
        Pool& pool = g_heap.pools[k];
        *static_cast<void**>(block) = pool.free;
        pool.free = block;
        PRISMROW_POISON(block, (k + 1) * kStep);
        return;
    }
#endif
    std::free(block);
}

bool SmallHeap::pools_on()
{
    void* probe = allocate(1);
    bool on = from_pool(probe);
    release(probe);
    return on;
}

bool SmallHeap::from_pool(const void* block)
{
#if defined(PRISMROW_POOLS)
    auto at = reinterpret_cast<uintptr_t>(block);
    auto base = reinterpret_cast<uintptr_t>(SmallHeapPools::base().load(std::memory_order_acquire));
    return base && at >= base && at - base < kPools * kPoolBytes;
#else
    (void)block;
    return false;
#endif
}

uint32_t SmallHeap::short_address(const void* address)
{
#if defined(PRISMROW_POOLS)
    if (!from_pool(address))
        return kNoShortAddress;
    size_t offset = size_t(
        static_cast<const char*>(address) - SmallHeapPools::base().load(std::memory_order_relaxed));
    return offset % kStep ? kNoShortAddress : uint32_t(offset / kStep);
#else
    (void)address;
    return kNoShortAddress;
#endif
}

}
