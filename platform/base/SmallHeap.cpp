// SmallHeap: a free list and a bump pointer per pool, each pool in its own half
// gigabyte of address space (13 million rows' colour records), made usable a megabyte at
// a time. Freed blocks stay with their pool for the next request of that size.
//
// Each thread keeps its own free list and a stretch of untouched blocks per pool, so that
// an ordinary request or release takes no lock; the shared pools are locked only to hand
// a thread a batch, to take back what a thread holds beyond a few dozen blocks, and to
// take back everything a thread holds when it ends. A block may be released on any
// thread: it joins that thread's list, since a pool's blocks are interchangeable.
#include "base/SmallHeap.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && UINTPTR_MAX > 0xFFFFFFFFu
#define PRISMROW_POOLS 1
#include <pthread.h>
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
// Past its first megabyte a pool serves a large collection: its pages are made resident
// this many bytes at a time, one call in place of a fault per page.
constexpr size_t kPopulateBytes = size_t(1) << 16;
// A thread takes free blocks from a pool this many at a time, and gives back this many
// once it holds twice as many.
constexpr uint32_t kBatch = 32;
// The untouched blocks a thread takes at a time: a page's worth, one block at least.
constexpr size_t kStretchBytes = 4096;

struct Pool {
    void* free = nullptr;
    char* next = nullptr;
    char* usable_end = nullptr;
    char* end = nullptr;
    char* populated = nullptr;
};

// Constant-initialized, so that operator new works during static construction.
struct Pools {
    std::atomic_flag busy = ATOMIC_FLAG_INIT;
    bool reserved = false;
    Pool pools[kPools];
    // Hands each thread's cache back to the pools when the thread ends.
    pthread_key_t thread_end {};
    bool thread_end_made = false;
};
Pools g_heap;

// One thread's share of a pool: its own free blocks, and untouched ones from `next` to
// `end`.
struct Share {
    void* free;
    uint32_t count;
    char* next;
    char* end;
};

// Zero-initialized and trivially destroyed, so reading it costs no more than a global;
// the pools learn of a thread's end through g_heap.thread_end.
struct ThreadCache {
    Share shares[kPools];
    bool known;
};
thread_local ThreadCache t_cache __attribute__((tls_model("initial-exec")));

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

// A released block's first word links it to the next; the rest stays poisoned.
void* link_of(void* block)
{
    PRISMROW_UNPOISON(block, sizeof(void*));
    void* next = *static_cast<void**>(block);
    PRISMROW_POISON(block, sizeof(void*));
    return next;
}

void set_link(void* block, void* next)
{
    PRISMROW_UNPOISON(block, sizeof(void*));
    *static_cast<void**>(block) = next;
    PRISMROW_POISON(block, sizeof(void*));
}

size_t block_bytes(size_t k) { return (k + 1) * SmallHeap::kStep; }

void give_back(ThreadCache& cache);

void on_thread_end(void* cache) { give_back(*static_cast<ThreadCache*>(cache)); }

// Address space only: pages become usable as pools grow and resident when first
// written, so an unused pool costs nothing.
void reserve()
{
    g_heap.reserved = true;
    g_heap.thread_end_made = pthread_key_create(&g_heap.thread_end, on_thread_end) == 0;
    void* space = mmap(nullptr, kPools * kPoolBytes, PROT_NONE,
        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (space == MAP_FAILED)
        return;
    auto* base = static_cast<char*>(space);
    for (size_t k = 0; k < kPools; ++k) {
        Pool& pool = g_heap.pools[k];
        pool.next = pool.usable_end = base + k * kPoolBytes;
        pool.end = pool.next + kPoolBytes;
        pool.populated = pool.next + kCommitBytes;
    }
    SmallHeapPools::base().store(base, std::memory_order_release);
}

// Up to `bytes` of the pool's untouched end, in whole blocks of `size`, for a thread's
// stretch; the stretch is empty when the pool is full.
void carve(Pool& pool, size_t size, size_t bytes, Share& share)
{
    bytes = bytes / size * size;
    while (pool.next + bytes > pool.usable_end) {
        if (pool.usable_end == pool.end
            || mprotect(pool.usable_end, kCommitBytes, PROT_READ | PROT_WRITE) != 0) {
            bytes = size_t(pool.usable_end - pool.next) / size * size;
            break;
        }
        pool.usable_end += kCommitBytes;
    }
    share.next = pool.next;
    share.end = pool.next + bytes;
    pool.next += bytes;
#if defined(MADV_POPULATE_WRITE)
    // A kernel without it faults the pages in one by one, as before.
    for (; pool.populated < share.end; pool.populated += kPopulateBytes)
        madvise(pool.populated, kPopulateBytes, MADV_POPULATE_WRITE);
#endif
}

// Moves up to `count` blocks from the list at `from` to the front of the list at `to`.
uint32_t move_blocks(void*& from, void*& to, uint32_t count)
{
    void* head = from;
    if (!head)
        return 0;
    void* tail = head;
    uint32_t moved = 1;
    for (void* next; moved < count && (next = link_of(tail)); ++moved)
        tail = next;
    from = link_of(tail);
    set_link(tail, to);
    to = head;
    return moved;
}

// The pools hand the thread's cache back when the thread ends. Outside the lock: the
// key's slot may be the first the C library makes for it.
void know(ThreadCache& cache)
{
    if (g_heap.thread_end_made)
        cache.known = pthread_setspecific(g_heap.thread_end, &cache) == 0;
}

// A block of the thread's share of pool k: its free list first, then its stretch.
inline void* take(Share& share, size_t k)
{
    if (void* block = share.free) {
        PRISMROW_UNPOISON(block, block_bytes(k));
        share.free = *static_cast<void**>(block);
        --share.count;
        return block;
    }
    if (share.next == share.end)
        return nullptr;
    void* block = share.next;
    share.next += block_bytes(k);
    return block;
}

// Refills the thread's empty share of pool k from the pools; false without pools.
bool refill(ThreadCache& cache, size_t k)
{
    Share& share = cache.shares[k];
    {
        Lock lock;
        if (!g_heap.reserved)
            reserve();
        if (!SmallHeapPools::base().load(std::memory_order_relaxed))
            return false;
        Pool& pool = g_heap.pools[k];
        share.count += move_blocks(pool.free, share.free, kBatch);
        if (!share.free)
            carve(pool, block_bytes(k), std::max(kStretchBytes, block_bytes(k)), share);
    }
    if (!cache.known)
        know(cache);
    return true;
}

void* from_pools(size_t size)
{
    size_t k = SmallHeap::pool_size(size) / SmallHeap::kStep - 1;
    ThreadCache& cache = t_cache;
    if (void* block = take(cache.shares[k], k))
        return block;
    return refill(cache, k) ? take(cache.shares[k], k) : nullptr;
}

// Everything the thread holds goes back to the pools: its free blocks, and its
// untouched stretches as free blocks.
void give_back(ThreadCache& cache)
{
    Lock lock;
    for (size_t k = 0; k < kPools; ++k) {
        Share& share = cache.shares[k];
        for (; share.next != share.end; share.next += block_bytes(k)) {
            set_link(share.next, share.free);
            PRISMROW_POISON(share.next, block_bytes(k));
            share.free = share.next;
        }
        move_blocks(share.free, g_heap.pools[k].free, UINT32_MAX);
        share = Share {};
    }
    cache.known = false;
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
        ThreadCache& cache = t_cache;
        if (!cache.known)
            know(cache);
        Share& share = cache.shares[k];
        *static_cast<void**>(block) = share.free;
        share.free = block;
        PRISMROW_POISON(block, block_bytes(k));
        if (++share.count >= 2 * kBatch) {
            Lock lock;
            share.count -= move_blocks(share.free, g_heap.pools[k].free, kBatch);
        }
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
