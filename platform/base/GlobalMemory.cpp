/*
 * Keeps movable memory blocks in a table of checked handles: allocation issues a handle, locking
 * turns it into a pointer and counts, and freeing retires the handle, so that a stale one finds no
 * block.
 */
#include "base/winbase.h"

#include "base/HandleTable.h"

#include <memory>

namespace {

struct Block {
    std::unique_ptr<std::byte[]> bytes;
    SIZE_T size = 0;
    unsigned locks = 0;
};

// Kind tag 10: after the window system's windows (1) and menus (8) and the drawing
// layer's objects (2 to 7, 9).
base::HandleTable<Block>& blocks()
{
    // Never deleted, so handles still resolve while static objects are destroyed.
    static auto* table = new base::HandleTable<Block>(10);
    return *table;
}

Block* block(HGLOBAL handle) { return blocks().get(reinterpret_cast<uintptr_t>(handle)); }

}

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes)
{
    if (!(uFlags & GMEM_MOVEABLE) || (uFlags & ~UINT(GMEM_MOVEABLE | GMEM_ZEROINIT)))
        return nullptr;
    auto made = std::make_unique<Block>();
    // The array form value-initializes, so the bytes are zero with or without GMEM_ZEROINIT.
    made->bytes = std::make_unique<std::byte[]>(dwBytes);
    made->size = dwBytes;
    return reinterpret_cast<HGLOBAL>(blocks().add(std::move(made)));
}

LPVOID GlobalLock(HGLOBAL hMem)
{
    Block* b = block(hMem);
    if (!b || b->size == 0)
        return nullptr;
    ++b->locks;
    return b->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL hMem)
{
    Block* b = block(hMem);
    if (!b || b->locks == 0)
        return FALSE;
    // TRUE means still locked: after two locks the first call returns TRUE and the second FALSE.
    return --b->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL hMem)
{
    if (!hMem)
        return nullptr;
    return blocks().remove(reinterpret_cast<uintptr_t>(hMem)) ? nullptr : hMem;
}

SIZE_T GlobalSize(HGLOBAL hMem)
{
    Block* b = block(hMem);
    return b ? b->size : 0;
}
