// The rows of a list view: item data, state bits and the texts of every subitem, kept
// compact enough for a million rows and fast at both ends.
#pragma once

#include "base/windef.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace controls {

// A gap buffer of 24-byte rows: reading any row is O(1), and inserting or erasing at the
// same place again and again (appending, or a destroying control deleting row 0 until
// none is left) costs O(1) per row once the gap sits there. Each row's texts live in one
// heap block of length-prefixed entries, entry k being subitem k.
class RowStore {
public:
    RowStore() = default;
    ~RowStore();
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    int size() const { return int(m_capacity - gap_length()); }

    // Index in 0..size(); the new row has no texts, item data 0 and state 0.
    void insert(int index);
    void erase(int index);
    void clear();

    LPARAM data(int index) const { return row(index).data; }
    void set_data(int index, LPARAM data) { row(index).data = data; }
    UINT state(int index) const { return row(index).state; }
    void set_state(int index, UINT state) { row(index).state = state; }

    // Valid until this row's texts change; empty for a subitem never set.
    std::string_view text(int index, int subitem) const;
    void set_text(int index, int subitem, std::string_view text);

    // Heap bytes held: the row array and every row's text block.
    size_t allocated_bytes() const;

private:
    struct Row {
        LPARAM data;
        UINT state;
        uint32_t text_bytes;
        std::byte* texts;
    };

    size_t gap_length() const { return m_gap_end - m_gap_begin; }
    Row& row(int index) { return m_rows[slot(index)]; }
    const Row& row(int index) const { return m_rows[slot(index)]; }
    size_t slot(int index) const
    {
        size_t i = size_t(index);
        return i < m_gap_begin ? i : i + gap_length();
    }
    void move_gap(size_t index);
    void reallocate(size_t capacity);

    // Rows are trivially copyable, so the gap moves with memmove; text blocks are freed
    // by hand when a row goes. The gap is left uninitialised.
    struct FreeRows {
        void operator()(Row* rows) const { std::free(rows); }
    };
    std::unique_ptr<Row[], FreeRows> m_rows;
    size_t m_capacity = 0;
    size_t m_gap_begin = 0;
    size_t m_gap_end = 0;
};

}
