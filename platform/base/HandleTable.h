// A table of objects behind checked handles. A handle is slot + 1 in the low 24 bits,
// a kind tag in the next 8 and the slot's generation above, so a handle whose object
// was removed, one of another kind, or one never issued resolves to nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace base {

template <typename T> class HandleTable {
public:
    explicit HandleTable(uint8_t kind_tag)
        : m_tag(kind_tag)
    {
    }

    uintptr_t add(std::unique_ptr<T> object)
    {
        uint32_t slot;
        if (!m_free.empty()) {
            slot = m_free.back();
            m_free.pop_back();
        } else {
            slot = static_cast<uint32_t>(m_slots.size());
            m_slots.push_back({});
        }
        m_slots[slot].object = std::move(object);
        ++m_count;
        return encode(slot, m_slots[slot].generation);
    }

    T* get(uintptr_t handle) const
    {
        auto slot = decode(handle);
        return slot ? m_slots[*slot].object.get() : nullptr;
    }

    // Removes the object and retires its handle; nothing for an invalid handle.
    std::unique_ptr<T> remove(uintptr_t handle)
    {
        auto slot = decode(handle);
        if (!slot)
            return nullptr;
        auto& entry = m_slots[*slot];
        std::unique_ptr<T> object = std::move(entry.object);
        ++entry.generation;
        m_free.push_back(*slot);
        --m_count;
        return object;
    }

    size_t size() const { return m_count; }

    template <typename F> void for_each(F&& f) const
    {
        for (uint32_t i = 0; i < m_slots.size(); ++i)
            if (m_slots[i].object)
                f(encode(i, m_slots[i].generation), *m_slots[i].object);
    }

private:
    struct Slot {
        std::unique_ptr<T> object;
        uint32_t generation = 1;
    };

    uintptr_t encode(uint32_t slot, uint32_t generation) const
    {
        return (static_cast<uintptr_t>(generation) << 32) | (static_cast<uintptr_t>(m_tag) << 24)
            | (slot + 1);
    }

    struct OptionalSlot {
        bool valid;
        uint32_t value;
        explicit operator bool() const { return valid; }
        uint32_t operator*() const { return value; }
    };

    OptionalSlot decode(uintptr_t handle) const
    {
        uint32_t low = static_cast<uint32_t>(handle & 0xFFFFFF);
        if (low == 0 || ((handle >> 24) & 0xFF) != m_tag)
            return { false, 0 };
        uint32_t slot = low - 1;
        if (slot >= m_slots.size() || !m_slots[slot].object
            || m_slots[slot].generation != static_cast<uint32_t>(handle >> 32))
            return { false, 0 };
        return { true, slot };
    }

    uint8_t m_tag;
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    size_t m_count = 0;
};

}
