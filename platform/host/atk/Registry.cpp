#include "host/atk/internal/Registry.h"

#include "user/winuser.h"

#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

namespace host::atk {

namespace {

// The items clients were handed lately, the most recently asked first: clients hold
// what they were given only as long as they use it, so the oldest go past the bound and
// a walk over every cell of a long list keeps no more than that. A row change moves the
// rows of at most that many items. A screen reader holds a row's cells and the ones it
// shows at a time, far fewer.
constexpr size_t kKeptItems = 256;

struct Kept {
    int row;
    int column;
    AtkObject* object; // one reference
};

uint64_t place(int row, int column) { return uint64_t(uint32_t(row)) << 32 | uint32_t(column); }

struct Items {
    std::list<Kept> recent;
    std::unordered_map<uint64_t, std::list<Kept>::iterator> at;
    std::vector<AtkObject*> headers;

    void index()
    {
        at.clear();
        for (auto i = recent.begin(); i != recent.end(); ++i)
            at[place(i->row, i->column)] = i;
    }
};

struct Objects {
    AtkObject* root = nullptr;
    std::map<HWND, AtkObject*> windows;
    std::map<AtkObject*, Items> items;
};

Objects& objects()
{
    // Allocated once and not deleted, so the store outlives static destructors that may still ask
    // for it at exit.
    static Objects* the_objects = new Objects;
    return *the_objects;
}

void drop(AtkObject* object)
{
    if (!object)
        return;
    // The items go first, while their holder is still alive; the object is marked defunct before
    // the unref, because a client's own reference may keep it in use afterwards.
    ForgetItems(object);
    MarkDefunct(object);
    g_object_unref(object);
}

// An item let go of: a holder that still has it hears nothing more from it, since its
// row is followed no longer; the one that is gone with its row says so.
void let_go(AtkObject* object)
{
    AsAccessible(object)->defunct = true;
    g_object_unref(object);
}

}

AtkObject* Root() { return objects().root; }

void SetRoot(AtkObject* root)
{
    if (objects().root)
        g_object_unref(objects().root);
    objects().root = root;
}

AtkObject* FindObject(HWND hwnd)
{
    auto& windows = objects().windows;
    auto found = windows.find(hwnd);
    return found == windows.end() ? nullptr : found->second;
}

AtkObject* ObjectOf(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return nullptr;
    if (AtkObject* known = FindObject(hwnd))
        return known;
    // The parent's object is made first, recursively, since the new object needs it; a window
    // without a parent hangs under the root.
    HWND parent = GetAncestor(hwnd, GA_PARENT);
    AtkObject* parent_object = parent ? ObjectOf(parent) : Root();
    AtkObject* object = NewAccessible(KindOfWindow(hwnd), hwnd, parent_object);
    objects().windows[hwnd] = object;
    return object;
}

void ForgetWindow(HWND hwnd)
{
    auto& windows = objects().windows;
    auto found = windows.find(hwnd);
    if (found == windows.end())
        return;
    AtkObject* object = found->second;
    // Taken out of the map before the drop, so that a lookup made meanwhile cannot find a dying
    // object.
    windows.erase(found);
    drop(object);
}

void ForgetAll()
{
    auto windows = std::move(objects().windows);
    for (auto& [hwnd, object] : windows)
        drop(object);
    SetRoot(nullptr);
}

AtkObject* ItemOf(AtkObject* holder, Kind kind, int row, int column)
{
    if (!holder || row < 0 || column < 0)
        return nullptr;
    Items& items = objects().items[holder];
    auto found = items.at.find(place(row, column));
    if (found != items.at.end()) {
        items.recent.splice(items.recent.begin(), items.recent, found->second);
        return found->second->object;
    }
    AtkObject* object = NewAccessible(kind, AsAccessible(holder)->hwnd, holder, row, column);
    items.recent.push_front({ row, column, object });
    items.at[place(row, column)] = items.recent.begin();
    if (items.recent.size() > kKeptItems) {
        items.at.erase(place(items.recent.back().row, items.recent.back().column));
        let_go(items.recent.back().object);
        items.recent.pop_back();
    }
    return object;
}

void RowInserted(AtkObject* holder, int row)
{
    auto found = objects().items.find(holder);
    if (found == objects().items.end())
        return;
    bool moved = false;
    for (Kept& kept : found->second.recent)
        if (kept.row >= row) {
            AsAccessible(kept.object)->row = ++kept.row;
            moved = true;
        }
    if (moved)
        found->second.index();
}

void RowDeleted(AtkObject* holder, int row)
{
    auto found = objects().items.find(holder);
    if (found == objects().items.end())
        return;
    std::list<Kept>& recent = found->second.recent;
    bool moved = false;
    for (auto i = recent.begin(); i != recent.end();) {
        moved |= i->row >= row;
        if (i->row == row) {
            drop(i->object);
            i = recent.erase(i);
            continue;
        }
        if (i->row > row)
            AsAccessible(i->object)->row = --i->row;
        ++i;
    }
    if (moved)
        found->second.index();
}

void ForgetItems(AtkObject* holder)
{
    auto found = objects().items.find(holder);
    if (found == objects().items.end())
        return;
    Items items = std::move(found->second);
    objects().items.erase(found);
    for (Kept& kept : items.recent)
        drop(kept.object);
    for (AtkObject* header : items.headers)
        drop(header);
}

std::vector<AtkObject*> ItemsOfRow(AtkObject* holder, int row)
{
    std::vector<AtkObject*> result;
    auto found = objects().items.find(holder);
    if (found == objects().items.end())
        return result;
    for (const Kept& kept : found->second.recent)
        if (kept.row == row)
            result.push_back(kept.object);
    return result;
}

AtkObject* ColumnHeader(AtkObject* table, int column)
{
    if (!table || column < 0)
        return nullptr;
    auto& headers = objects().items[table].headers;
    if (headers.size() <= size_t(column))
        headers.resize(size_t(column) + 1, nullptr);
    if (!headers[column])
        headers[column]
            = NewAccessible(Kind::ColumnHeader, AsAccessible(table)->hwnd, table, -1, column);
    return headers[column];
}

}
