// RowStore: the gap buffer of rows and the per-row text blocks.
#include "controls/internal/RowStore.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace controls {

namespace {

constexpr size_t kMinCapacity = 16;
// Longer texts are cut; a list row is no place for a gigabyte.
constexpr size_t kMaxTextLength = size_t(1) << 28;

// A text block's capacity follows from its used length alone, so a row needs no
// capacity field: the used length rounded up to the 8-byte steps in which the heap hands
// out small blocks, headers and all. The smallest block holds three texts of a dozen or
// so characters (a row of the dialog's, up to a million), so that a row filled cell by
// cell is allocated once.
constexpr size_t kMinBlock = 48;

size_t block_capacity(size_t used)
{
    return used == 0 ? 0 : std::max(kMinBlock, (used + 7) & ~size_t(7));
}

size_t length_prefix_size(size_t length)
{
    size_t bytes = 1;
    for (; length >= 0x80; length >>= 7)
        ++bytes;
    return bytes;
}

std::byte* write_length_prefix(std::byte* out, size_t length)
{
    for (; length >= 0x80; length >>= 7)
        *out++ = std::byte((length & 0x7F) | 0x80);
    *out++ = std::byte(length);
    return out;
}

const std::byte* read_length_prefix(const std::byte* in, size_t& length)
{
    length = 0;
    for (int shift = 0;; shift += 7) {
        auto byte = unsigned(*in++);
        length |= size_t(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return in;
    }
}

// Where entry `subitem` starts and ends within a block of `used` bytes; both equal
// `used` when the block has fewer entries, and `missing` counts the entries short.
struct EntrySpan {
    size_t begin;
    size_t end;
    size_t missing;
};

EntrySpan find_entry(const std::byte* block, size_t used, int subitem)
{
    size_t offset = 0;
    for (int k = 0; offset < used; ++k) {
        size_t length;
        const std::byte* text = read_length_prefix(block + offset, length);
        size_t end = size_t(text - block) + length;
        if (k == subitem)
            return { offset, end, 0 };
        offset = end;
        if (offset >= used)
            return { used, used, size_t(subitem - k - 1) };
    }
    return { used, used, size_t(subitem) };
}

std::byte* resize_block(std::byte* block, size_t old_used, size_t new_used)
{
    size_t capacity = block_capacity(new_used);
    if (capacity == block_capacity(old_used))
        return block;
    std::byte* resized = nullptr;
    if (capacity) {
        resized = static_cast<std::byte*>(::operator new(capacity));
        if (block)
            std::memcpy(resized, block, std::min(old_used, new_used));
    }
    ::operator delete(block);
    return resized;
}

}

RowStore::~RowStore() { clear(); }

void RowStore::move_gap(size_t index)
{
    if (index < m_gap_begin) {
        size_t count = m_gap_begin - index;
        std::memmove(&m_rows[m_gap_end - count], &m_rows[index], count * sizeof(Row));
        m_gap_begin -= count;
        m_gap_end -= count;
    } else if (index > m_gap_begin) {
        size_t count = index - m_gap_begin;
        std::memmove(&m_rows[m_gap_begin], &m_rows[m_gap_end], count * sizeof(Row));
        m_gap_begin += count;
        m_gap_end += count;
    }
}

// Through realloc, so that a growing list (rows appended, nothing after the gap) keeps
// its block or has its pages remapped instead of every row copied; the rows after the gap
// move to the new end.
void RowStore::reallocate(size_t capacity)
{
    size_t tail = m_capacity - m_gap_end;
    if (capacity < m_capacity)
        std::memmove(&m_rows[capacity - tail], &m_rows[m_gap_end], tail * sizeof(Row));
    auto* rows = static_cast<Row*>(std::realloc(m_rows.get(), capacity * sizeof(Row)));
    if (rows) {
        (void)m_rows.release();
        m_rows.reset(rows);
    } else if (capacity > m_capacity) {
        throw std::bad_alloc();
    } // A block that could not shrink stays as it is, the larger for it.
    if (capacity > m_capacity)
        std::memmove(&m_rows[capacity - tail], &m_rows[m_gap_end], tail * sizeof(Row));
    m_capacity = capacity;
    m_gap_end = capacity - tail;
}

void RowStore::insert(int index)
{
    if (m_gap_begin == m_gap_end)
        reallocate(std::max(kMinCapacity, m_capacity * 2));
    move_gap(size_t(index));
    m_rows[m_gap_begin++] = Row { 0, 0, 0, nullptr };
}

void RowStore::erase(int index)
{
    move_gap(size_t(index));
    ::operator delete(m_rows[m_gap_end].texts);
    ++m_gap_end;
    size_t count = size();
    if (m_capacity > kMinCapacity && count < m_capacity / 4)
        reallocate(std::max(kMinCapacity, count * 2));
}

void RowStore::clear()
{
    for (int i = 0, n = size(); i < n; ++i)
        ::operator delete(row(i).texts);
    m_rows.reset();
    m_capacity = m_gap_begin = m_gap_end = 0;
}

std::string_view RowStore::text(int index, int subitem) const
{
    const Row& r = row(index);
    EntrySpan span = find_entry(r.texts, r.text_bytes, subitem);
    if (span.begin == span.end)
        return {};
    size_t length;
    const std::byte* text = read_length_prefix(r.texts + span.begin, length);
    return { reinterpret_cast<const char*>(text), length };
}

void RowStore::set_text(int index, int subitem, std::string_view text)
{
    Row& r = row(index);
    text = text.substr(0, kMaxTextLength);
    EntrySpan span = find_entry(r.texts, r.text_bytes, subitem);
    // An entry the block does not hold reads as empty already.
    if (span.begin == span.end && text.empty())
        return;
    size_t old_used = r.text_bytes;
    size_t entry_size = span.missing + length_prefix_size(text.size()) + text.size();
    size_t new_used = old_used - (span.end - span.begin) + entry_size;
    size_t tail = old_used - span.end;
    // Grow before moving the tail right; shrink after moving it left.
    if (new_used > old_used)
        r.texts = resize_block(r.texts, old_used, new_used);
    if (tail)
        std::memmove(r.texts + span.begin + entry_size, r.texts + span.end, tail);
    std::byte* out = r.texts + span.begin;
    for (size_t k = 0; k < span.missing; ++k)
        out = write_length_prefix(out, 0);
    out = write_length_prefix(out, text.size());
    if (!text.empty())
        std::memcpy(out, text.data(), text.size());
    if (new_used < old_used)
        r.texts = resize_block(r.texts, old_used, new_used);
    r.text_bytes = uint32_t(new_used);
}

size_t RowStore::allocated_bytes() const
{
    size_t bytes = m_capacity * sizeof(Row);
    for (int i = 0, n = size(); i < n; ++i)
        bytes += block_capacity(row(i).text_bytes);
    return bytes;
}

}
