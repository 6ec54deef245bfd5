// The map from handles to the class library's objects: permanent objects (attached by the
// program) and temporary wrappers (made by FromHandle, freed at an idle point). Handles are
// checked handles whose low 24 bits are the slot + 1, so permanent lookups index a vector.
// Internal to the class library.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace afx {

template <typename Handle, typename Object>
class HandleMap {
public:
    Object* permanent(Handle handle) const
    {
        size_t slot = slot_of(handle);
        if (slot >= m_permanent.size() || m_permanent[slot].handle != handle)
            return nullptr;
        return m_permanent[slot].object;
    }

    void set_permanent(Handle handle, Object* object)
    {
        size_t slot = slot_of(handle);
        if (slot >= m_permanent.size())
            m_permanent.resize(slot + 1);
        m_permanent[slot] = { handle, object };
    }

    void remove_permanent(Handle handle, const Object* object)
    {
        size_t slot = slot_of(handle);
        if (slot < m_permanent.size() && m_permanent[slot].handle == handle
            && m_permanent[slot].object == object)
            m_permanent[slot] = {};
    }

    // The permanent object, else a temporary wrapper, made by `make` for a handle that
    // `is_valid` accepts; null for anything else.
    template <typename IsValid, typename Make>
    Object* from_handle(Handle handle, IsValid is_valid, Make make, int depth)
    {
        if (!handle)
            return nullptr;
        if (Object* object = permanent(handle))
            return object;
        if (Object* object = temporary(handle))
            return object;
        if (!is_valid(handle))
            return nullptr;
        return add_temporary(handle, make(handle), depth);
    }

    // Makes `object` the handle's permanent object; false when the handle already has one.
    bool attach(Handle handle, Object* object)
    {
        if (!handle || permanent(handle))
            return false;
        set_permanent(handle, object);
        return true;
    }

    Object* temporary(Handle handle) const
    {
        auto it = m_temporary.find(handle);
        return it == m_temporary.end() ? nullptr : it->second.object.get();
    }

    Object* add_temporary(Handle handle, std::unique_ptr<Object> object, int depth)
    {
        Object* raw = object.get();
        m_temporary[handle] = { std::move(object), depth };
        return raw;
    }

    // `release` lets go of the handle first, so deleting the wrapper leaves the object alone.
    template <typename Release>
    void delete_temporaries(int depth, Release release)
    {
        for (auto it = m_temporary.begin(); it != m_temporary.end();) {
            if (it->second.depth >= depth) {
                release(*it->second.object);
                it = m_temporary.erase(it);
            } else {
                ++it;
            }
        }
    }

    size_t temporary_count() const { return m_temporary.size(); }

private:
    static size_t slot_of(Handle handle) { return reinterpret_cast<uintptr_t>(handle) & 0xFFFFFF; }

    struct Permanent {
        Handle handle = nullptr;
        Object* object = nullptr;
    };
    struct Temporary {
        std::unique_ptr<Object> object;
        int depth;
    };
    std::vector<Permanent> m_permanent;
    std::unordered_map<Handle, Temporary> m_temporary;
};

}
