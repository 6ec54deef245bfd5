// The byte records of a list view's rows, packed back to back in chunks and named by
// 31-bit positions, so that a row keeps four bytes for where its texts are instead of a
// pointer and a heap block of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace controls {

// Records are appended to the open chunk; a record that outgrows its place moves to the
// end, and the bytes it left are garbage until the owner compacts (it alone knows which
// record is whose). A chunk that no record uses any more is freed at once. A record
// larger than kLargest gets a chunk of its own, which grows and shrinks in place.
class RecordArena {
public:
    // Not a position: a row without a record.
    static constexpr uint32_t kNone = 0x7FFFFFFF;
    static constexpr size_t kLargest = 4096;

    RecordArena() = default;
    ~RecordArena() { clear(); }
    RecordArena(const RecordArena&) = delete;
    RecordArena& operator=(const RecordArena&) = delete;

    std::byte* at(uint32_t position) const
    {
        return m_data[position >> kOffsetBits] + (position & kOffsetMask);
    }

    // A place for `size` (at least 1) bytes; throws std::bad_alloc when there is none.
    uint32_t allocate(size_t size)
    {
        size = size ? size : 1;
        if (m_open == kNone || size > kLargest
            || size > m_chunks[m_open].capacity - m_chunks[m_open].used)
            return allocate_elsewhere(size);
        Chunk& chunk = m_chunks[m_open];
        uint32_t position = position_of(m_open, chunk.used);
        chunk.used += size;
        chunk.live += size;
        m_used += size;
        m_live += size;
        return position;
    }
    // The record at `position` takes `new_size` bytes where it is, keeping the first of
    // them: always when it shrinks; when it grows, only where nothing follows it in its
    // chunk and the chunk has room, or in a chunk of its own. False when it must move. A
    // record of its own may have a new at().
    bool resize(uint32_t position, size_t size, size_t new_size)
    {
        // The common case inline: a row's texts set one after the other at the end.
        uint32_t index = position >> kOffsetBits;
        Chunk& chunk = m_chunks[index];
        size_t offset = position & kOffsetMask;
        if (index != m_open || offset + size != chunk.used || new_size > kLargest
            || offset + new_size > chunk.capacity)
            return resize_elsewhere(position, size, new_size);
        chunk.used = offset + new_size;
        chunk.live = chunk.live - size + new_size;
        m_used = m_used - size + new_size;
        m_live = m_live - size + new_size;
        return true;
    }
    void release(uint32_t position, size_t size);
    void clear();

    // Bytes in chunks that no record uses, tails of chunks never reached aside.
    size_t garbage_bytes() const { return m_used - m_live; }
    size_t live_bytes() const { return m_live; }
    size_t allocated_bytes() const;

    // A record in the packed chunks, for compact(); `owner` is the caller's own.
    struct Placement {
        uint32_t position;
        uint32_t size;
        uint32_t owner;
    };
    // Whether the record at `position` lies in the packed chunks (not in one of its own).
    bool packed(uint32_t position) const { return !m_chunks[position >> kOffsetBits].alone; }
    // Moves the records, which must be every packed record in position order, as close
    // to the first chunk as they go, gives each its new position, and frees the chunks
    // left over. Every record moves towards the front, never over one not yet moved.
    void compact(std::vector<Placement>& records);

private:
    static constexpr int kOffsetBits = 14;
    static constexpr uint32_t kOffsetMask = (uint32_t(1) << kOffsetBits) - 1;
    static constexpr size_t kChunkBytes = size_t(1) << kOffsetBits;
    static constexpr size_t kFirstChunkBytes = 1024;
    // The last chunk's last position would be kNone.
    static constexpr size_t kMaxChunks = (size_t(1) << (31 - kOffsetBits)) - 1;

    // A chunk's bytes are in m_data, by the same index (null: a free slot), so that
    // at() reads a list of pointers only.
    struct Chunk {
        size_t capacity = 0;
        size_t used = 0;
        size_t live = 0;
        bool alone = false;
    };

    uint32_t allocate_elsewhere(size_t size);
    bool resize_elsewhere(uint32_t position, size_t size, size_t new_size);
    uint32_t new_chunk(size_t capacity, bool alone);
    void free_chunk(uint32_t index);
    static uint32_t position_of(size_t chunk, size_t offset)
    {
        return uint32_t(chunk << kOffsetBits | offset);
    }

    std::vector<Chunk> m_chunks;
    std::vector<std::byte*> m_data;
    std::vector<uint32_t> m_free_slots;
    uint32_t m_open = kNone;
    size_t m_next_capacity = kFirstChunkBytes;
    size_t m_used = 0;
    size_t m_live = 0;
};

}
