// The list view's row storage against a plain model: rows keep their item data, state
// and texts through insertions and removals anywhere, across the row chunks and through
// compaction of the records; texts of any length and any subitem, and item data of any
// value, read back as written.
#include "controls/internal/RowStore.h"

#include "base/SmallHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

using controls::RowStore;

namespace {

// The reference for one row. A fresh one has zero data, zero state and no texts, so comparing it
// after an insertion also checks that a new store row starts out blank. The texts reach only as
// far as the highest subitem written.
struct ModelRow {
    LPARAM data = 0;
    UINT state = 0;
    std::vector<std::string> texts;
};

// A failed ASSERT leaves only this helper, so the calling test goes on. The size check comes first
// because the loop indexes the model by the store's row count.
void expect_same(const RowStore& store, const std::vector<ModelRow>& model, int subitems)
{
    ASSERT_EQ(store.size(), int(model.size()));
    for (int i = 0; i < store.size(); ++i) {
        const ModelRow& row = model[size_t(i)];
        ASSERT_EQ(store.data(i), row.data) << "row " << i;
        ASSERT_EQ(store.state(i), row.state) << "row " << i;
        for (int k = 0; k < subitems; ++k) {
            // A subitem past the model's texts must read empty: with two texts stored, subitem 4
            // is expected to be "".
            std::string expected = size_t(k) < row.texts.size() ? row.texts[size_t(k)] : "";
            ASSERT_EQ(store.text(i, k), expected) << "row " << i << " subitem " << k;
        }
    }
}

}

// Random edits, biased towards the ends where a list is filled and emptied, on a list
// that starts empty and on one of a few chunks of rows; the item data mixes the kinds
// the rows keep in four bytes with those they keep whole.
void random_edits(int first_rows, unsigned seed)
{
    constexpr int kSubitems = 5;
    std::mt19937 random(seed);
    RowStore store;
    std::vector<ModelRow> model;
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    std::vector<void*> pool_blocks;
    for (int i = 0; i < 16; ++i)
        pool_blocks.push_back(base::SmallHeap::allocate(40));
    auto any_data = [&](int step) {
        switch (pick(4)) {
        case 0:
            return LPARAM(pick(1000));
        case 1:
            return reinterpret_cast<LPARAM>(pool_blocks[size_t(pick(16))]);
        case 2:
            return -LPARAM(pick(1000)) - 1;
        default:
            return LPARAM(random()) << 20 | LPARAM(step);
        }
    };
    for (int i = 0; i < first_rows; ++i) {
        store.insert(i);
        store.set_text(i, 0, "row " + std::to_string(i));
        model.push_back(ModelRow { 0, 0, { "row " + std::to_string(i) } });
    }
    for (int step = 0; step < 20000; ++step) {
        int n = int(model.size());
        switch (pick(n ? 6 : 1)) {
        case 0: {
            int index = pick(3) == 0 ? pick(n + 1) : (pick(2) ? n : 0);
            store.insert(index);
            model.insert(model.begin() + index, ModelRow {});
            break;
        }
        case 1: {
            int index = pick(3) == 0 ? pick(n) : (pick(2) ? n - 1 : 0);
            store.erase(index);
            model.erase(model.begin() + index);
            break;
        }
        case 2: {
            int index = pick(n);
            LPARAM data = any_data(step);
            store.set_data(index, data);
            model[size_t(index)].data = data;
            break;
        }
        case 3: {
            int index = pick(n);
            UINT state = pick(2) ? 0 : UINT(random() & 0xFFFF);
            store.set_state(index, state);
            model[size_t(index)].state = state;
            break;
        }
        default: {
            int index = pick(n);
            int subitem = pick(kSubitems);
            int length = pick(3) ? pick(20) : pick(4) ? pick(300) : pick(6000);
            std::string text(size_t(length), char('a' + pick(26)));
            store.set_text(index, subitem, text);
            auto& texts = model[size_t(index)].texts;
            if (texts.size() <= size_t(subitem))
                texts.resize(size_t(subitem) + 1);
            texts[size_t(subitem)] = text;
            break;
        }
        }
        if (step % 500 == 0)
            expect_same(store, model, kSubitems);
    }
    expect_same(store, model, kSubitems);
    for (void* block : pool_blocks)
        base::SmallHeap::release(block);
}

TEST(RowStore, RandomEditsMatchAModel)
{
    random_edits(0, 12345);
    random_edits(1500, 777);
}

// Lengths around the points where a length prefix needs another byte.
TEST(RowStore, TextsOfEveryLengthAndPlace)
{
    // 127/128 and 16383/16384 lie on either side of 7 and 14 bits, and 70000 needs more than 16
    // bits.
    struct Case {
        int subitem;
        size_t length;
    } cases[]
        = { { 0, 0 }, { 0, 1 }, { 1, 127 }, { 2, 128 }, { 7, 16383 }, { 3, 16384 }, { 0, 70000 } };
    for (const Case& c : cases) {
        RowStore store;
        store.insert(0);
        // A second text in the row, which shows whether resizing the tested entry disturbs what is
        // stored beside it. The case with subitem 1 overwrites it, hence the conditions below.
        store.set_text(0, 1, "neighbour");
        std::string text(c.length, 'x');
        // A running alphabet instead of one repeated letter, so that bytes shifted or taken from
        // the wrong place are noticed.
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = char('A' + i % 26);
        store.set_text(0, c.subitem, text);
        EXPECT_EQ(store.text(0, c.subitem), text) << c.subitem << "/" << c.length;
        if (c.subitem != 1) {
            EXPECT_EQ(store.text(0, 1), "neighbour") << c.subitem << "/" << c.length;
        }
        // Shrinking it again leaves the other entries intact.
        store.set_text(0, c.subitem, "s");
        EXPECT_EQ(store.text(0, c.subitem), "s");
        if (c.subitem != 1) {
            EXPECT_EQ(store.text(0, 1), "neighbour");
        }
    }
}

TEST(RowStore, UnsetSubitemsReadEmpty)
{
    RowStore store;
    store.insert(0);
    EXPECT_EQ(store.text(0, 0), "");
    EXPECT_EQ(store.text(0, 9), "");
    store.set_text(0, 4, "four");
    // Writing subitem 4 first leaves a gap before it, and the skipped subitems must read as empty
    // too.
    EXPECT_EQ(store.text(0, 3), "");
    EXPECT_EQ(store.text(0, 4), "four");
    EXPECT_EQ(store.text(0, 5), "");
    // An empty text for a subitem beyond the last one stored changes nothing.
    store.set_text(0, 8, "");
    EXPECT_EQ(store.text(0, 4), "four");
    EXPECT_EQ(store.text(0, 8), "");
}

TEST(RowStore, EmptyingFromTheFrontKeepsOrderAndFreesMemory)
{
    RowStore store;
    constexpr int kRows = 100000;
    for (int i = 0; i < kRows; ++i) {
        store.insert(i);
        store.set_data(i, i);
        store.set_text(i, 0, "Line " + std::to_string(i));
    }
    size_t full = store.allocated_bytes();
    for (int removed = 0; removed < kRows - 10; ++removed) {
        ASSERT_EQ(store.data(0), removed);
        store.erase(0);
    }
    EXPECT_EQ(store.size(), 10);
    EXPECT_EQ(store.text(9, 0), "Line " + std::to_string(kRows - 1));
    EXPECT_LT(store.allocated_bytes(), full / 50) << "the rows and their texts shrink as rows go";
    store.clear();
    EXPECT_EQ(store.size(), 0);
    EXPECT_EQ(store.allocated_bytes(), 0u);
    store.insert(0);
    EXPECT_EQ(store.data(0), 0);
}

// Every value comes back bit for bit, whether the row keeps it in four bytes (numbers
// below 2^31, addresses from the small heap's pools) or whole; a row's texts and state
// stay as they were while its item data changes kind.
TEST(RowStore, ItemDataOfEveryKindReadsBack)
{
    void* pool_block = base::SmallHeap::allocate(40);
    auto malloc_block = std::unique_ptr<char, decltype(&std::free)>(
        static_cast<char*>(std::malloc(64)), &std::free);
    const LPARAM values[] = { 0, 1, 0x7FFFFFFF, LPARAM(0x80000000u), -1, INTPTR_MIN, INTPTR_MAX,
        reinterpret_cast<LPARAM>(pool_block), reinterpret_cast<LPARAM>(pool_block) + 1,
        reinterpret_cast<LPARAM>(pool_block) + 8, reinterpret_cast<LPARAM>(malloc_block.get()), 0 };
    RowStore store;
    for (int i = 0; i < 3; ++i)
        store.insert(i);
    store.set_text(1, 2, "texts");
    store.set_state(2, 3);
    for (LPARAM value : values) {
        for (int i = 0; i < 3; ++i) {
            store.set_data(i, value);
            EXPECT_EQ(store.data(i), value) << "row " << i;
        }
        EXPECT_EQ(store.text(1, 2), "texts");
        EXPECT_EQ(store.state(2), 3u);
        EXPECT_EQ(store.state(0), 0u);
    }
    base::SmallHeap::release(pool_block);
}

// Texts that grow and shrink again and again move their records and leave garbage, which
// compaction reclaims: the memory held stays near the texts' own size.
TEST(RowStore, RewrittenTextsDoNotPileUp)
{
    RowStore store;
    constexpr int kRows = 3000;
    for (int i = 0; i < kRows; ++i) {
        store.insert(i);
        store.set_text(i, 0, "first " + std::to_string(i));
        store.set_text(i, 1, "second");
    }
    for (int round = 1; round <= 20; ++round) {
        for (int i = 0; i < kRows; ++i)
            store.set_text(i, 0, std::string(size_t(round % 7 * 10), 'x') + std::to_string(i));
    }
    size_t texts = 0;
    for (int i = 0; i < kRows; ++i) {
        ASSERT_EQ(store.text(i, 0), std::string(size_t(20 % 7 * 10), 'x') + std::to_string(i));
        ASSERT_EQ(store.text(i, 1), "second");
        texts += store.text(i, 0).size() + store.text(i, 1).size() + 2;
    }
    EXPECT_LT(store.allocated_bytes(), 3 * texts + kRows * 8 + 64 * 1024);
}

// Rows inserted and erased at places all over a list of a few chunks: the gap moves
// across chunk boundaries, new chunks open in the middle of the rows, and chunks that
// the gap empties go.
TEST(RowStore, RowsKeepTheirOrderAsChunksComeAndGo)
{
    std::mt19937 random(4242);
    RowStore store;
    std::vector<LPARAM> model;
    auto check = [&] {
        ASSERT_EQ(store.size(), int(model.size()));
        for (int i = 0; i < store.size(); ++i)
            ASSERT_EQ(store.data(i), model[size_t(i)]) << "row " << i;
    };
    for (int i = 0; i < 3000; ++i) {
        int index = int(random() % (model.size() + 1));
        store.insert(index);
        store.set_data(index, i + 1);
        model.insert(model.begin() + index, i + 1);
        if (i % 250 == 0)
            check();
    }
    check();
    size_t full = store.allocated_bytes();
    while (model.size() > 10) {
        int index = int(random() % model.size());
        store.erase(index);
        model.erase(model.begin() + index);
        if (model.size() % 250 == 0)
            check();
    }
    check();
    EXPECT_LT(store.allocated_bytes(), full / 2);
}
