// Global memory, the blocks the clipboard hands data over in. Every block is movable:
// its handle is a checked handle, never its address, so GlobalAlloc makes GMEM_MOVEABLE
// blocks only, and GlobalLock gives the address.
#pragma once

#include "base/windef.h"

typedef HANDLE HGLOBAL;

#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040 // every block starts zeroed anyway

// Null without GMEM_MOVEABLE or with flags it does not know.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// The block's address until the matching GlobalUnlock; null for a bad handle or an empty
// block.
LPVOID GlobalLock(HGLOBAL hMem);
// Nonzero while the block stays locked; zero once it is unlocked, or for a bad handle.
BOOL GlobalUnlock(HGLOBAL hMem);
// Frees the block, locked or not: null on success, the handle itself for a bad one.
HGLOBAL GlobalFree(HGLOBAL hMem);
// The size asked for; zero for a bad handle.
SIZE_T GlobalSize(HGLOBAL hMem);
