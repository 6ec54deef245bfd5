// RecordArena: allocation in chunks, the garbage a moved record leaves, and compaction.
#include "controls/internal/RecordArena.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace controls {

uint32_t RecordArena::new_chunk(size_t capacity, bool alone)
{
    if (m_free_slots.empty() && m_chunks.size() >= kMaxChunks)
        throw std::bad_alloc();
    auto* data = static_cast<std::byte*>(std::malloc(capacity));
    if (!data)
        throw std::bad_alloc();
    uint32_t index;
    if (m_free_slots.empty()) {
        index = uint32_t(m_chunks.size());
        m_chunks.emplace_back();
        m_data.push_back(nullptr);
    } else {
        index = m_free_slots.back();
        m_free_slots.pop_back();
    }
    m_chunks[index] = Chunk { capacity, 0, 0, alone };
    m_data[index] = data;
    return index;
}

void RecordArena::free_chunk(uint32_t index)
{
    Chunk& chunk = m_chunks[index];
    m_used -= chunk.used;
    m_live -= chunk.live;
    std::free(m_data[index]);
    m_data[index] = nullptr;
    chunk = Chunk {};
    m_free_slots.push_back(index);
    if (index == m_open)
        m_open = kNone;
}

// A record too large to pack, or one that the open chunk has no room for.
uint32_t RecordArena::allocate_elsewhere(size_t size)
{
    uint32_t index;
    if (size > kLargest) {
        index = new_chunk(size, true);
    } else {
        // An open chunk nothing lives in goes now: no record will ever name it.
        if (m_open != kNone && m_chunks[m_open].live == 0)
            free_chunk(m_open);
        index = m_open = new_chunk(std::max(m_next_capacity, size), false);
        m_next_capacity = std::min(kChunkBytes, m_next_capacity * 2);
    }
    Chunk& chunk = m_chunks[index];
    chunk.used = chunk.live = size;
    m_used += size;
    m_live += size;
    return position_of(index, 0);
}

bool RecordArena::resize_elsewhere(uint32_t position, size_t size, size_t new_size)
{
    uint32_t index = position >> kOffsetBits;
    Chunk& chunk = m_chunks[index];
    size_t offset = position & kOffsetMask;
    new_size = std::max<size_t>(new_size, 1);
    size = std::max<size_t>(size, 1);
    if (chunk.alone) {
        void* data = std::realloc(m_data[index], new_size);
        if (!data && new_size > size)
            throw std::bad_alloc();
        // A block that could not shrink stays as it is, the larger for it.
        if (data) {
            m_data[index] = static_cast<std::byte*>(data);
            chunk.capacity = new_size;
        }
    } else {
        bool at_end = offset + size == chunk.used;
        if (new_size > size
            && (!at_end || new_size > kLargest || offset + new_size > chunk.capacity))
            return false;
    }
    // Either the record ends the chunk's used bytes, or it shrinks and leaves garbage.
    if (offset + size == chunk.used) {
        chunk.used = chunk.used - size + new_size;
        m_used = m_used - size + new_size;
    }
    chunk.live = chunk.live - size + new_size;
    m_live = m_live - size + new_size;
    return true;
}

void RecordArena::release(uint32_t position, size_t size)
{
    uint32_t index = position >> kOffsetBits;
    Chunk& chunk = m_chunks[index];
    size_t offset = position & kOffsetMask;
    size = std::max<size_t>(size, 1);
    chunk.live -= size;
    m_live -= size;
    if (offset + size == chunk.used) {
        chunk.used = offset;
        m_used -= size;
    }
    if (chunk.live != 0)
        return;
    if (index == m_open) {
        m_used -= chunk.used;
        chunk.used = 0;
    } else {
        free_chunk(index);
    }
}

void RecordArena::clear()
{
    for (std::byte* data : m_data)
        std::free(data);
    std::vector<Chunk>().swap(m_chunks);
    std::vector<std::byte*>().swap(m_data);
    std::vector<uint32_t>().swap(m_free_slots);
    m_open = kNone;
    m_next_capacity = kFirstChunkBytes;
    m_used = m_live = 0;
}

size_t RecordArena::allocated_bytes() const
{
    size_t bytes = m_chunks.capacity() * sizeof(Chunk) + m_data.capacity() * sizeof(std::byte*)
        + m_free_slots.capacity() * sizeof(uint32_t);
    for (const Chunk& chunk : m_chunks)
        bytes += chunk.capacity;
    return bytes;
}

// Packs the records chunk after chunk in the order they lie (next fit): each record then
// starts no later than it did, so moving them one by one overwrites only garbage and
// records already moved.
void RecordArena::compact(std::vector<Placement>& records)
{
    auto next_packed = [&](size_t from) {
        while (from < m_chunks.size() && (!m_data[from] || m_chunks[from].alone))
            ++from;
        return from;
    };
    // Each chunk the cursor leaves keeps what was packed into it, or goes if nothing was.
    auto finish = [&](size_t index, size_t bytes) {
        Chunk& chunk = m_chunks[index];
        m_used = m_used - chunk.used + bytes;
        m_live = m_live - chunk.live + bytes;
        chunk.used = chunk.live = bytes;
        if (!bytes)
            free_chunk(uint32_t(index));
    };
    m_open = kNone;
    size_t chunk = next_packed(0);
    size_t offset = 0;
    for (Placement& record : records) {
        while (offset + record.size > m_chunks[chunk].capacity) {
            finish(chunk, offset);
            chunk = next_packed(chunk + 1);
            offset = 0;
        }
        std::memmove(m_data[chunk] + offset, at(record.position), record.size);
        record.position = position_of(chunk, offset);
        offset += record.size;
    }
    for (; chunk < m_chunks.size(); chunk = next_packed(chunk + 1)) {
        finish(chunk, offset);
        if (offset)
            m_open = uint32_t(chunk);
        offset = 0;
    }
}

}
