// The program's operator new and delete, every form of them, on SmallHeap. A sanitizer
// build keeps its own, which checks every block.
#include "base/SmallHeap.h"

#include <cstdlib>
#include <new>

#if !defined(PRISMROW_SANITIZED_HEAP)

namespace {

// As the standard has it: ask the new-handler for memory until it gives up.
void* allocate_or_throw(std::size_t size)
{
    for (;;) {
        if (void* block = base::SmallHeap::allocate(size))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        // The handler may free memory, install another handler or throw. Returning means try
        // again, so the loop asks for the current handler afresh after each failure.
        handler();
    }
}

void* allocate_or_null(std::size_t size) noexcept
{
    // Catches what a new-handler throws as well as bad_alloc; an exception leaving this noexcept
    // function would end the program.
    try {
        return allocate_or_throw(size);
    } catch (...) {
        return nullptr;
    }
}

// Over-aligned blocks come from the C library; release() hands them back to it.
void* allocate_aligned(std::size_t size, std::align_val_t alignment)
{
    std::size_t align = static_cast<std::size_t>(alignment);
    // C11 wants aligned_alloc's size to be a multiple of the alignment: 20 bytes at 16 become (20
    // + 15) / 16 * 16 = 32.
    std::size_t rounded = (size + align - 1) / align * align;
    for (;;) {
        // A request for 0 bytes rounds to 0, so one alignment unit is asked for instead; a null
        // result then means failure only.
        if (void* block = std::aligned_alloc(align, rounded ? rounded : align))
            return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

}

// Plain forms pair with SmallHeap::release, aligned forms with std::free; a change to one side of
// a pair must be matched on the other.
void* operator new(std::size_t size) { return allocate_or_throw(size); }
void* operator new[](std::size_t size) { return allocate_or_throw(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate_or_null(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate_or_null(size);
}
void operator delete(void* block) noexcept { base::SmallHeap::release(block); }
void operator delete[](void* block) noexcept { base::SmallHeap::release(block); }
// The size is not needed: release() tells from the address whether a block is a pool's and which
// pool it belongs to.
void operator delete(void* block, std::size_t) noexcept { base::SmallHeap::release(block); }
void operator delete[](void* block, std::size_t) noexcept { base::SmallHeap::release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    base::SmallHeap::release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    base::SmallHeap::release(block);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocate_aligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocate_aligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try {
        return allocate_aligned(size, alignment);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](
    std::size_t size, std::align_val_t alignment, const std::nothrow_t& tag) noexcept
{
    // Passing the tag on selects the nothrow form, so failure arrives here as null.
    return operator new(size, alignment, tag);
}
// The aligned forms bypass SmallHeap because allocate_aligned takes no block from it.
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}

#endif
