// The map from handles to the class library's objects, one design for windows, menus, DCs
// and GDI objects: permanent objects (attached by the program) and temporary wrappers
// (made by FromHandle, freed at the idle point of the modal depth that made them).
// Handles are checked handles: the low 24 bits are the slot + 1 and the next 8 the kind,
// so permanent lookups index a vector per kind.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace afx {

// `Object::*member` is the object's handle: a temporary wrapper gets its handle there and
// lets go of it before it is freed, so freeing it never destroys what it stands for.
template <typename Handle, typename Object, auto member> class HandleMap {
public:
    HandleMap() = default;
    HandleMap(const HandleMap&) = delete;
    HandleMap& operator=(const HandleMap&) = delete;
    ~HandleMap() { delete_temporaries(0); }

    Object* permanent(Handle handle) const
    {
        const Permanent* entry = find(handle);
        return entry && entry->handle == handle ? entry->object : nullptr;
    }

    // Makes `object` the handle's permanent object; false when the handle already has one.
    bool attach(Handle handle, Object* object)
    {
        if (!handle || permanent(handle))
            return false;
        auto& slots = m_permanent[kind_of(handle)];
        size_t slot = slot_of(handle);
        if (slot >= slots.size())
            slots.resize(slot + 1);
        slots[slot] = { handle, object };
        return true;
    }

    void detach(Handle handle, const Object* object)
    {
        Permanent* entry = find(handle);
        if (entry && entry->handle == handle && entry->object == object)
            *entry = {};
    }

    // The permanent object, else a temporary wrapper made by `make` (which chooses the
    // wrapper's class) for a handle that `is_valid` accepts; null for anything else.
    template <typename IsValid, typename Make>
    Object* from_handle(Handle handle, IsValid is_valid, Make make, int depth)
    {
        if (!handle)
            return nullptr;
        if (Object* object = permanent(handle))
            return object;
        if (auto it = m_temporary.find(handle); it != m_temporary.end())
            return it->second.object.get();
        if (!is_valid(handle))
            return nullptr;
        std::unique_ptr<Object> object = make(handle);
        (*object).*member = handle;
        Object* raw = object.get();
        m_temporary[handle] = { std::move(object), depth };
        return raw;
    }

    void delete_temporaries(int depth)
    {
        for (auto it = m_temporary.begin(); it != m_temporary.end();) {
            if (it->second.depth >= depth) {
                (*it->second.object).*member = nullptr;
                it = m_temporary.erase(it);
            } else {
                ++it;
            }
        }
    }

private:
    static size_t slot_of(Handle handle) { return reinterpret_cast<uintptr_t>(handle) & 0xFFFFFF; }
    static size_t kind_of(Handle handle)
    {
        return (reinterpret_cast<uintptr_t>(handle) >> 24) & 0xFF;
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
