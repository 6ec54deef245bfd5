// RowStore: the chunked gap buffer of rows, item data in four bytes, and the records
// that hold each row's head and texts.
#include "controls/internal/RowStore.h"

#include <algorithm>
#include <cstring>

namespace controls {

namespace {

// Longer texts are cut; a list row is no place for a gigabyte.
constexpr size_t kMaxTextLength = size_t(1) << 28;

std::byte* write_varint(std::byte* out, uint64_t value)
{
    for (; value >= 0x80; value >>= 7)
        *out++ = std::byte((value & 0x7F) | 0x80);
    *out++ = std::byte(value);
    return out;
}

const std::byte* read_varint(const std::byte* in, uint64_t& value)
{
    auto byte = unsigned(*in++);
    value = byte & 0x7F;
    for (int shift = 7; byte & 0x80; shift += 7) {
        byte = unsigned(*in++);
        value |= uint64_t(byte & 0x7F) << shift;
    }
    return in;
}

// An entry's prefix is its length and, in the lowest bit, whether it is the record's
// last: the record needs no length of its own, and a text under 64 characters costs one
// byte more than its characters.
uint64_t entry_prefix(size_t length, bool last) { return uint64_t(length) << 1 | (last ? 1 : 0); }

struct EntrySpan {
    bool present;
    bool last;
    size_t begin; // the prefix; without the entry, the record's end
    size_t text;
    size_t end;
    size_t missing; // without the entry: the entries short of it
    size_t last_prefix; // without the entry: where the last entry's prefix is
};

// Entry `subitem` of the entries that start at `offset`.
EntrySpan find_entry(const std::byte* record, size_t offset, int subitem)
{
    for (int k = 0;; ++k) {
        uint64_t prefix;
        const std::byte* text = read_varint(record + offset, prefix);
        size_t text_at = size_t(text - record);
        size_t end = text_at + size_t(prefix >> 1);
        bool last = prefix & 1;
        if (k == subitem)
            return { true, last, offset, text_at, end, 0, 0 };
        if (last)
            return { false, false, end, end, end, size_t(subitem - k - 1), offset };
        offset = end;
    }
}

size_t entries_end(const std::byte* record, size_t offset)
{
    for (;;) {
        uint64_t prefix;
        const std::byte* text = read_varint(record + offset, prefix);
        offset = size_t(text - record) + size_t(prefix >> 1);
        if (prefix & 1)
            return offset;
    }
}

}

RowStore::~RowStore() { clear(); }

void RowStore::write_insert(std::byte* out, const Insert& insert)
{
    if (insert.zeros)
        std::memset(out, 0, insert.zeros);
    out += insert.zeros;
    for (size_t i = 0; i < insert.byte_count; ++i)
        *out++ = insert.bytes[i];
    if (!insert.text.empty())
        std::memcpy(out, insert.text.data(), insert.text.size());
}

// ---- The gap buffer

// Moves `count` rows between slots, a run within one chunk at a time, in the order
// that overlapping runs need.
void RowStore::move_rows(size_t from, size_t to, size_t count)
{
    if (to < from) {
        while (count) {
            size_t n
                = std::min({ count, kChunkRows - from % kChunkRows, kChunkRows - to % kChunkRows });
            std::memmove(&at_slot(to), &at_slot(from), n * sizeof(Row));
            from += n;
            to += n;
            count -= n;
        }
    } else if (to > from) {
        size_t from_end = from + count;
        size_t to_end = to + count;
        while (count) {
            size_t n = std::min(
                { count, (from_end - 1) % kChunkRows + 1, (to_end - 1) % kChunkRows + 1 });
            from_end -= n;
            to_end -= n;
            count -= n;
            std::memmove(&at_slot(to_end), &at_slot(from_end), n * sizeof(Row));
        }
    }
}

void RowStore::move_gap(size_t index)
{
    if (index < m_gap_begin) {
        size_t count = m_gap_begin - index;
        move_rows(index, m_gap_end - count, count);
        m_gap_begin -= count;
        m_gap_end -= count;
    } else if (index > m_gap_begin) {
        size_t count = index - m_gap_begin;
        move_rows(m_gap_end, m_gap_begin, count);
        m_gap_begin += count;
        m_gap_end += count;
    }
}

// A full buffer gets a new chunk where its empty gap is: the rows after the gap in the
// gap's chunk move to the same places in the new chunk, which leaves a chunk's worth of
// gap between them and the rows before.
void RowStore::grow()
{
    size_t chunk = m_gap_begin / kChunkRows;
    size_t offset = m_gap_begin % kChunkRows;
    std::unique_ptr<Row[]> rows(new Row[kChunkRows]);
    if (offset == 0) {
        m_chunks.insert(m_chunks.begin() + ptrdiff_t(chunk), std::move(rows));
    } else {
        Row* moved = rows.get();
        m_chunks.insert(m_chunks.begin() + ptrdiff_t(chunk) + 1, std::move(rows));
        std::memcpy(moved + offset, &m_chunks[chunk][offset], (kChunkRows - offset) * sizeof(Row));
    }
    m_gap_end = m_gap_begin + kChunkRows;
}

// Frees the chunks that lie wholly in a gap of two chunks or more, keeping one
// chunk's worth of gap for the rows that may come.
void RowStore::shrink()
{
    while (gap_length() >= 2 * kChunkRows) {
        size_t chunk = (m_gap_begin + kChunkRows - 1) / kChunkRows;
        m_chunks.erase(m_chunks.begin() + ptrdiff_t(chunk));
        m_gap_end -= kChunkRows;
    }
}

void RowStore::insert(int index)
{
    if (gap_length() == 0) {
        m_gap_begin = m_gap_end = size_t(index);
        grow();
    } else {
        move_gap(size_t(index));
    }
    at_slot(m_gap_begin++) = Row { 0, RecordArena::kNone };
}

void RowStore::erase(int index)
{
    move_gap(size_t(index));
    drop_record(at_slot(m_gap_end));
    ++m_gap_end;
    if (gap_length() >= 2 * kChunkRows)
        shrink();
    collect_garbage();
}

void RowStore::clear()
{
    std::vector<std::unique_ptr<Row[]>>().swap(m_chunks);
    m_gap_begin = m_gap_end = 0;
    m_records.clear();
}

// ---- Records

const std::byte* RowStore::record_of(const Row& r) const
{
    uint32_t position = r.record & ~kHead;
    return position == RecordArena::kNone ? nullptr : m_records.at(position);
}

RowStore::Head RowStore::head(const Row& r) const
{
    Head head;
    if (!(r.record & kHead))
        return head;
    uint64_t value;
    const std::byte* data = read_varint(record_of(r), value);
    head.state = UINT(value >> 1);
    head.wide_data = value & 1;
    if (head.wide_data)
        std::memcpy(&head.data, data, sizeof head.data);
    return head;
}

size_t RowStore::head_size(const Row& r) const
{
    if (!(r.record & kHead))
        return 0;
    uint64_t value;
    const std::byte* record = record_of(r);
    return size_t(read_varint(record, value) - record) + (value & 1 ? sizeof(LPARAM) : 0);
}

size_t RowStore::record_size(const Row& r) const
{
    const std::byte* record = record_of(r);
    return record ? entries_end(record, head_size(r)) : 0;
}

// A record without a head whose texts are all empty says nothing.
bool RowStore::record_is_empty(const Row& r) const
{
    const std::byte* record = record_of(r);
    if (r.record & kHead || !record)
        return false;
    for (size_t offset = 0;;) {
        uint64_t prefix;
        const std::byte* text = read_varint(record + offset, prefix);
        if (prefix >> 1)
            return false;
        if (prefix & 1)
            return true;
        offset = size_t(text - record);
    }
}

void RowStore::drop_record(Row& r)
{
    if (record_of(r))
        m_records.release(r.record & ~kHead, record_size(r));
    r.record = RecordArena::kNone;
}

// Replaces bytes at..at+removed of the record (of `size` bytes; none yet when the row
// has no record) with `insert`: where the record is, when it shrinks or has room to
// grow; else in a new place. The record's address afterwards.
std::byte* RowStore::splice(Row& r, size_t size, size_t at, size_t removed, const Insert& insert)
{
    auto write = [&insert](std::byte* out) {
        std::memset(out, 0, insert.zeros);
        std::memcpy(out + insert.zeros, insert.bytes, insert.byte_count);
        if (!insert.text.empty())
            std::memcpy(
                out + insert.zeros + insert.byte_count, insert.text.data(), insert.text.size());
    };
    size_t added = insert.size();
    size_t new_size = size - removed + added;
    size_t tail = size - at - removed;
    uint32_t head = r.record & kHead;
    uint32_t position = r.record & ~kHead;
    if (position == RecordArena::kNone) {
        position = m_records.allocate(new_size);
        r.record = head | position;
        write(m_records.at(position));
        return m_records.at(position);
    }
    if (new_size <= size) {
        // The tail moves before the record shrinks.
        std::byte* record = m_records.at(position);
        if (tail)
            std::memmove(record + at + added, record + at + removed, tail);
        write(record + at);
        m_records.resize(position, size, new_size);
        return m_records.at(position);
    }
    if (m_records.resize(position, size, new_size)) {
        std::byte* record = m_records.at(position);
        if (tail)
            std::memmove(record + at + added, record + at + removed, tail);
        write(record + at);
        return record;
    }
    uint32_t moved = m_records.allocate(new_size);
    const std::byte* from = m_records.at(position);
    std::byte* to = m_records.at(moved);
    std::memcpy(to, from, at);
    write(to + at);
    std::memcpy(to + at + added, from + at + removed, tail);
    m_records.release(position, size);
    r.record = head | moved;
    return to;
}

// A head that holds nothing goes, and with it a record that then says nothing; a row
// without a record that gets a head gets a record of one empty text after it.
void RowStore::set_head(Row& r, const Head& head)
{
    uint64_t value = uint64_t(head.state) << 1 | (head.wide_data ? 1 : 0);
    Insert insert;
    if (value) {
        std::byte* out = write_varint(insert.bytes, value);
        if (head.wide_data) {
            std::memcpy(out, &head.data, sizeof head.data);
            out += sizeof head.data;
        }
        insert.byte_count = size_t(out - insert.bytes);
    }
    if (!record_of(r)) {
        if (!value)
            return;
        insert.bytes[insert.byte_count++] = std::byte(entry_prefix(0, true));
        r.record = kHead | RecordArena::kNone;
        splice(r, 0, 0, 0, insert);
        return;
    }
    splice(r, record_size(r), 0, head_size(r), insert);
    r.record = value ? r.record | kHead : r.record & ~kHead;
    if (record_is_empty(r))
        drop_record(r);
}

void RowStore::compact()
{
    size_t rows = size_t(size());
    std::vector<RecordArena::Placement> records;
    for (size_t i = 0; i < rows; ++i) {
        const Row& r = row(int(i));
        uint32_t position = r.record & ~kHead;
        if (position != RecordArena::kNone && m_records.packed(position))
            records.push_back({ position, uint32_t(record_size(r)), uint32_t(i) });
    }
    std::sort(records.begin(), records.end(),
        [](const auto& a, const auto& b) { return a.position < b.position; });
    m_records.compact(records);
    for (const RecordArena::Placement& record : records) {
        Row& r = row(int(record.owner));
        r.record = (r.record & kHead) | record.position;
    }
}

size_t RowStore::allocated_bytes() const
{
    return m_chunks.size() * kChunkRows * sizeof(Row)
        + m_chunks.capacity() * sizeof(std::unique_ptr<Row[]>) + m_records.allocated_bytes();
}

// ---- Item data, state and texts

LPARAM RowStore::head_data(const Row& r) const
{
    Head h = head(r);
    return h.wide_data ? h.data : unpack_data(r.data);
}

void RowStore::set_data_in_head(Row& r, LPARAM data)
{
    uint32_t word;
    bool fits = pack_data(data, word);
    Head h = head(r);
    r.data = fits ? word : 0;
    if (fits == !h.wide_data && (fits || h.data == data))
        return;
    h.wide_data = !fits;
    h.data = fits ? 0 : data;
    set_head(r, h);
    collect_garbage();
}

void RowStore::set_state(int index, UINT state)
{
    Row& r = row(index);
    Head h = head(r);
    if (h.state == state)
        return;
    h.state = state;
    set_head(r, h);
    collect_garbage();
}

std::string_view RowStore::text(int index, int subitem) const
{
    const Row& r = row(index);
    const std::byte* record = record_of(r);
    if (!record)
        return {};
    const std::byte* entry = record + head_size(r);
    for (int k = 0;; ++k) {
        uint64_t prefix;
        const std::byte* text = read_varint(entry, prefix);
        size_t length = size_t(prefix >> 1);
        if (k == subitem)
            return { reinterpret_cast<const char*>(text), length };
        if (prefix & 1)
            return {};
        entry = text + length;
    }
}

void RowStore::set_text(int index, int subitem, std::string_view text)
{
    Row& r = row(index);
    text = text.substr(0, kMaxTextLength);
    Insert insert;
    insert.text = text;
    const std::byte* record = record_of(r);
    if (!record) {
        if (text.empty())
            return;
        insert.zeros = size_t(subitem);
        insert.byte_count
            = size_t(write_varint(insert.bytes, entry_prefix(text.size(), true)) - insert.bytes);
        uint32_t position = m_records.allocate(insert.size());
        r.record = position;
        write_insert(m_records.at(position), insert);
        return;
    }
    EntrySpan span = find_entry(record, head_size(r), subitem);
    // An entry the record does not hold reads as empty already.
    if (!span.present && text.empty())
        return;
    size_t size = span.present && !span.last ? entries_end(record, span.end) : span.end;
    bool last = !span.present || span.last;
    insert.zeros = span.missing;
    insert.byte_count
        = size_t(write_varint(insert.bytes, entry_prefix(text.size(), last)) - insert.bytes);
    // A row's texts set one after the other: the record grows where it is, at its
    // chunk's end, and leaves no garbage.
    uint32_t position = r.record & ~kHead;
    if (!span.present && m_records.resize(position, size, size + insert.size())) {
        std::byte* out = m_records.at(position);
        out[span.last_prefix] &= ~std::byte(1);
        write_insert(out + size, insert);
        return;
    }
    std::byte* out = splice(r, size, span.begin, span.end - span.begin, insert);
    // The entry that was last is last no more.
    if (!span.present)
        out[span.last_prefix] &= ~std::byte(1);
    if (text.empty() && record_is_empty(r))
        drop_record(r);
    collect_garbage();
}

}
