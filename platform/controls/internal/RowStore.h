// The rows of a list view: item data, state bits and the texts of every subitem, kept
// compact enough for a million rows and fast at both ends.
#pragma once

#include "base/SmallHeap.h"
#include "base/windef.h"
#include "controls/internal/RecordArena.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace controls {

// A gap buffer of 8-byte rows in chunks of 512: reading any row is O(1), and inserting or
// erasing at the same place again and again (appending, or a destroying control deleting
// row 0 until none is left) costs O(1) per row once the gap sits there. The buffer grows
// and shrinks a chunk at a time, never by copying every row.
//
// A row keeps its item data in four bytes when it can (a number below 2^31, or the
// address of a block from the small heap's pools) and names its record: the texts, entry
// k for subitem k, each a length and the characters; and, before them, a head when the
// row has state bits or item data too wide for its four bytes. Few rows have either, so
// most rows have no head, and a row with neither texts nor head has no record.
class RowStore {
public:
    RowStore() = default;
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    int size() const { return int(m_chunks.size() * kChunkRows - gap_length()); }

    // Index in 0..size(); the new row has no texts, item data 0 and state 0.
    void insert(int index);
    void erase(int index);
    void clear();

    LPARAM data(int index) const
    {
        const Row& r = row(index);
        return r.record & kHead ? head_data(r) : unpack_data(r.data);
    }
    void set_data(int index, LPARAM data)
    {
        Row& r = row(index);
        uint32_t word;
        if (r.record & kHead || !pack_data(data, word))
            set_data_in_head(r, data);
        else
            r.data = word;
    }
    UINT state(int index) const
    {
        const Row& r = row(index);
        return r.record & kHead ? head(r).state : 0;
    }
    void set_state(int index, UINT state);

    // Valid until the store next changes, which may move any row's record; empty for a
    // subitem never set.
    std::string_view text(int index, int subitem) const;
    void set_text(int index, int subitem, std::string_view text);

    // Heap bytes held: the row chunks and the records' chunks.
    size_t allocated_bytes() const;

private:
    struct Row {
        uint32_t data;
        // kHead | the record's position, or RecordArena::kNone.
        uint32_t record;
    };
    static constexpr uint32_t kHead = 0x80000000;
    // In a row's item data: a short address from the small heap, not a number.
    static constexpr uint32_t kShortAddress = 0x80000000;
    static constexpr size_t kChunkRows = 512;

    // What a record's head holds: the state bits, and the item data when the row's four
    // bytes cannot.
    struct Head {
        UINT state = 0;
        bool wide_data = false;
        LPARAM data = 0;
    };
    // Bytes to write into a record: `zeros` zero bytes (empty entries), then `bytes`,
    // then `text`.
    struct Insert {
        size_t zeros = 0;
        std::byte bytes[16];
        size_t byte_count = 0;
        std::string_view text;
        size_t size() const { return zeros + byte_count + text.size(); }
    };

    size_t gap_length() const { return m_gap_end - m_gap_begin; }
    size_t slot(int index) const
    {
        size_t i = size_t(index);
        return i < m_gap_begin ? i : i + gap_length();
    }
    Row& at_slot(size_t slot) const { return m_chunks[slot / kChunkRows][slot % kChunkRows]; }
    Row& row(int index) const { return at_slot(slot(index)); }
    void move_rows(size_t from, size_t to, size_t count);
    void move_gap(size_t index);
    void grow();
    void shrink();

    const std::byte* record_of(const Row& r) const;
    // Item data in four bytes: a number below 2^31 as it is, and a block address from
    // the small heap's pools as its short address under the top bit. Anything else goes
    // whole into the record's head.
    static bool pack_data(LPARAM data, uint32_t& word)
    {
        if constexpr (sizeof(LPARAM) <= sizeof(uint32_t)) {
            word = uint32_t(data);
            return true;
        } else {
            auto bits = uint64_t(data);
            if (bits < kShortAddress) {
                word = uint32_t(bits);
                return true;
            }
            uint32_t number = base::SmallHeap::short_address(reinterpret_cast<const void*>(data));
            word = kShortAddress | number;
            return number != base::SmallHeap::kNoShortAddress;
        }
    }
    static LPARAM unpack_data(uint32_t word)
    {
        if constexpr (sizeof(LPARAM) <= sizeof(uint32_t)) {
            return LPARAM(int32_t(word));
        } else {
            if (word < kShortAddress)
                return LPARAM(word);
            return reinterpret_cast<LPARAM>(base::SmallHeap::long_address(word & ~kShortAddress));
        }
    }
    Head head(const Row& r) const;
    LPARAM head_data(const Row& r) const;
    // Item data for a row with a head, or too wide for four bytes.
    void set_data_in_head(Row& r, LPARAM data);
    size_t head_size(const Row& r) const;
    size_t record_size(const Row& r) const;
    bool record_is_empty(const Row& r) const;
    void set_head(Row& r, const Head& head);
    static void write_insert(std::byte* out, const Insert& insert);
    std::byte* splice(Row& r, size_t size, size_t at, size_t removed, const Insert& insert);
    void drop_record(Row& r);
    // Compacts once the garbage outweighs half the live records and a few bytes a row,
    // so that a compaction, which visits every row, is paid for by the garbage it frees.
    void collect_garbage()
    {
        if (m_records.garbage_bytes()
            > 4 * RecordArena::kLargest + m_records.live_bytes() / 2 + 8 * size_t(size()))
            compact();
    }
    void compact();

    std::vector<std::unique_ptr<Row[]>> m_chunks;
    size_t m_gap_begin = 0;
    size_t m_gap_end = 0;
    RecordArena m_records;
};

}
