#include "host/atk/internal/Registry.h"

#include "user/winuser.h"

#include <utility>

namespace host::atk {

namespace {

struct Items {
    std::map<int, std::vector<AtkObject*>> rows;
    std::vector<AtkObject*> headers;
};

struct Objects {
    AtkObject* root = nullptr;
    std::map<HWND, AtkObject*> windows;
    std::map<AtkObject*, Items> items;
};

Objects& objects()
{
    static Objects* the_objects = new Objects;
    return *the_objects;
}

void drop(AtkObject* object)
{
    if (!object)
        return;
    ForgetItems(object);
    MarkDefunct(object);
    g_object_unref(object);
}

void drop_row(std::vector<AtkObject*>& row)
{
    for (AtkObject* item : row)
        drop(item);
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
    std::vector<AtkObject*>& cells = items.rows[row];
    if (cells.size() <= size_t(column))
        cells.resize(size_t(column) + 1, nullptr);
    if (!cells[column])
        cells[column] = NewAccessible(kind, AsAccessible(holder)->hwnd, holder, row, column);
    return cells[column];
}

void RowInserted(AtkObject* holder, int row)
{
    auto found = objects().items.find(holder);
    if (found == objects().items.end())
        return;
    std::map<int, std::vector<AtkObject*>> moved;
    for (auto& [index, cells] : found->second.rows) {
        int now = index >= row ? index + 1 : index;
        for (AtkObject* cell : cells)
            if (cell)
                AsAccessible(cell)->row = now;
        moved[now] = std::move(cells);
    }
    found->second.rows = std::move(moved);
}

void RowDeleted(AtkObject* holder, int row)
{
    auto found = objects().items.find(holder);
    if (found == objects().items.end())
        return;
    std::map<int, std::vector<AtkObject*>> moved;
    for (auto& [index, cells] : found->second.rows) {
        if (index == row) {
            drop_row(cells);
            continue;
        }
        int now = index > row ? index - 1 : index;
        for (AtkObject* cell : cells)
            if (cell)
                AsAccessible(cell)->row = now;
        moved[now] = std::move(cells);
    }
    found->second.rows = std::move(moved);
}

void ForgetItems(AtkObject* holder)
{
    auto found = objects().items.find(holder);
    if (found == objects().items.end())
        return;
    Items items = std::move(found->second);
    objects().items.erase(found);
    for (auto& [index, cells] : items.rows)
        drop_row(cells);
    drop_row(items.headers);
}

std::vector<AtkObject*> ItemsOfRow(AtkObject* holder, int row)
{
    std::vector<AtkObject*> result;
    auto found = objects().items.find(holder);
    if (found == objects().items.end())
        return result;
    auto cells = found->second.rows.find(row);
    if (cells != found->second.rows.end())
        for (AtkObject* cell : cells->second)
            if (cell)
                result.push_back(cell);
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
