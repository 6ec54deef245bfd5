// The list view's row storage against a plain model: rows keep their item data, state
// and texts through insertions and removals anywhere, and texts of any length and any
// subitem read back as written.
#include "controls/internal/RowStore.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using controls::RowStore;

namespace {

struct ModelRow {
    LPARAM data = 0;
    UINT state = 0;
    std::vector<std::string> texts;
};

void expect_same(const RowStore& store, const std::vector<ModelRow>& model, int subitems)
{
    ASSERT_EQ(store.size(), int(model.size()));
    for (int i = 0; i < store.size(); ++i) {
        const ModelRow& row = model[size_t(i)];
        ASSERT_EQ(store.data(i), row.data) << "row " << i;
        ASSERT_EQ(store.state(i), row.state) << "row " << i;
        for (int k = 0; k < subitems; ++k) {
            std::string expected = size_t(k) < row.texts.size() ? row.texts[size_t(k)] : "";
            ASSERT_EQ(store.text(i, k), expected) << "row " << i << " subitem " << k;
        }
    }
}

}

TEST(RowStore, RandomEditsMatchAModel)
{
    constexpr int kSubitems = 5;
    std::mt19937 random(12345);
    RowStore store;
    std::vector<ModelRow> model;
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int step = 0; step < 20000; ++step) {
        int n = int(model.size());
        switch (pick(n ? 6 : 1)) {
        case 0: {
            // Bias towards the ends, where a list is filled and emptied.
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
            LPARAM data = LPARAM(random()) << 20 | LPARAM(step);
            store.set_data(index, data);
            model[size_t(index)].data = data;
            break;
        }
        case 3: {
            int index = pick(n);
            UINT state = UINT(random() & 0xFFFF);
            store.set_state(index, state);
            model[size_t(index)].state = state;
            break;
        }
        default: {
            int index = pick(n);
            int subitem = pick(kSubitems);
            std::string text(size_t(pick(4) ? pick(20) : pick(300)), char('a' + pick(26)));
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
}

// Lengths around the points where a length prefix needs another byte.
TEST(RowStore, TextsOfEveryLengthAndPlace)
{
    struct Case {
        int subitem;
        size_t length;
    } cases[]
        = { { 0, 0 }, { 0, 1 }, { 1, 127 }, { 2, 128 }, { 7, 16383 }, { 3, 16384 }, { 0, 70000 } };
    for (const Case& c : cases) {
        RowStore store;
        store.insert(0);
        store.set_text(0, 1, "neighbour");
        std::string text(c.length, 'x');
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
    constexpr int kRows = 5000;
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
    EXPECT_LT(store.allocated_bytes(), full / 50) << "the row array shrinks as rows go";
    store.clear();
    EXPECT_EQ(store.size(), 0);
    EXPECT_EQ(store.allocated_bytes(), 0u);
    store.insert(0);
    EXPECT_EQ(store.data(0), 0);
}
