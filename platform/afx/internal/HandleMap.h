// The map from handles to the class library's objects, one design for windows, menus, DCs
// and GDI objects: permanent objects (attached by the program) and temporary wrappers
// (made by FromHandle, freed at the idle point of the modal depth that made them).
// Handles are checked handles that carry their slot and kind (base/HandleTable.h), so
// permanent lookups index a vector per kind.
#pragma once

#include "afx/internal/AfxState.h"
#include "base/HandleTable.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace afx {

// `Kind` says what one kind of wrapper is: its `Handle` and `Object` types, the `member`
// that holds the object's handle, `attachable(handle)` for Attach, `exists(handle)` for
// the handles FromHandle makes temporary wrappers of, and `make(handle)`, the temporary
// wrapper of the right class. A temporary wrapper gets its handle in `member` and lets go
// of it before it is freed, so freeing it never destroys what it stands for.
template <typename Kind> class HandleMap {
public:
    using Handle = typename Kind::Handle;
    using Object = typename Kind::Object;

    HandleMap() = default;
    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;
    ~HandleMap() { delete_temporaries(0); }

    Object* permanent(Handle handle) const
    {
        const Permanent* entry = find(handle);
        return entry && entry->handle == handle ? entry->object : nullptr;
    }

    // The wrappers' Attach: `object` becomes the handle's permanent object; false when it
    // already holds a handle, the handle is not one to attach, or it has an object.
    bool attach(Object& object, Handle handle)
    {
        if (object.*Kind::member || !Kind::attachable(handle) || !handle || permanent(handle))
            return false;
        auto& slots = m_permanent[kind_of(handle)];
        size_t slot = slot_of(handle);
        if (slot >= slots.size())
            slots.resize(slot + 1);
        slots[slot] = { handle, &object };
        object.*Kind::member = handle;
        return true;
    }

    // The wrappers' Detach: the object lets go of its handle and returns it.
    Handle detach(Object& object)
    {
        Handle handle = object.*Kind::member;
        Permanent* entry = handle ? find(handle) : nullptr;
        if (entry && entry->handle == handle && entry->object == &object)
            *entry = {};
        object.*Kind::member = nullptr;
        return handle;
    }

    // The wrappers' FromHandle: the permanent object, else a temporary wrapper of the
    // current modal depth for a handle that exists; null for anything else.
    Object* from_handle(Handle handle)
    {
        if (!handle)
            return nullptr;
        if (Object* object = permanent(handle))
            return object;
        if (auto it = m_temporary.find(handle); it != m_temporary.end())
            return it->second.object.get();
        if (!Kind::exists(handle))
            return nullptr;
        std::unique_ptr<Object> object = Kind::make(handle);
        (*object).*Kind::member = handle;
        Object* raw = object.get();
        m_temporary[handle] = { std::move(object), state().modal_depth };
        return raw;
    }

    void delete_temporaries(int depth)
    {
        for (auto it = m_temporary.begin(); it != m_temporary.end();) {
            if (it->second.depth >= depth) {
                (*it->second.object).*Kind::member = nullptr;
                it = m_temporary.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    static size_t slot_of(Handle handle)
    {
        return base::handle_bits::slot_of(reinterpret_cast<uintptr_t>(handle));
    }
    static size_t kind_of(Handle handle)
    {
        return base::handle_bits::kind_of(reinterpret_cast<uintptr_t>(handle));
    }

    struct Permanent {
        Handle handle = nullptr;
        Object* object = nullptr;
    };
    struct Temporary {
        std::unique_ptr<Object> object;
        int depth;
    };

    Permanent* find(Handle handle)
    {
        auto& slots = m_permanent[kind_of(handle)];
        size_t slot = slot_of(handle);
        return slot < slots.size() ? &slots[slot] : nullptr;
    }
    const Permanent* find(Handle handle) const
    {
        return const_cast<HandleMap*>(this)->find(handle);
    }

    std::array<std::vector<Permanent>, 256> m_permanent;
    std::unordered_map<Handle, Temporary> m_temporary;
};

}
