// A table of objects behind checked handles. A handle carries the slot + 1 in its low
// bits, a kind tag in bits 24 to 31 and the slot's generation in what is left: above
// bit 32 where handles have 64 bits, in bits 16 to 23 where they have 32 (as on the
// program's own platform, whose handles were 16-bit indexes with a few bits of
// uniqueness). A handle whose object was removed, one of another kind, or one never
// issued resolves to nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace base {

namespace handle_bits {

constexpr bool k_wide = sizeof(uintptr_t) >= 8;
constexpr int k_slot_bits = k_wide ? 24 : 16;
constexpr uintptr_t k_slot_mask = (uintptr_t(1) << k_slot_bits) - 1;
constexpr int k_kind_shift = 24;
constexpr int k_generation_shift = k_wide ? 32 : 16;
constexpr uint32_t k_generation_mask = k_wide ? 0xFFFFFFFF : 0xFF;

// The slot + 1 (0 for no slot) and the kind tag of any handle value.
constexpr size_t slot_of(uintptr_t handle) { return handle & k_slot_mask; }
constexpr uint8_t kind_of(uintptr_t handle) { return (handle >> k_kind_shift) & 0xFF; }
constexpr uint32_t generation_of(uintptr_t handle)
{
    return (handle >> k_generation_shift) & k_generation_mask;
}
constexpr uintptr_t make(uint8_t kind, size_t slot_plus_one, uint32_t generation)
{
    return (static_cast<uintptr_t>(generation & k_generation_mask) << k_generation_shift)
        | (static_cast<uintptr_t>(kind) << k_kind_shift) | slot_plus_one;
}

}

template <typename T> class HandleTable {
public:
    explicit HandleTable(uint8_t kind_tag) noexcept
        : m_tag(kind_tag)
    {
    }

    // 0 when every slot a handle can name holds an object.
    uintptr_t add(std::unique_ptr<T> object)
    {
        uint32_t slot;
        if (!m_free.empty()) {
            slot = m_free.back();
            m_free.pop_back();
        } else if (m_slots.size() < handle_bits::k_slot_mask) {
            slot = static_cast<uint32_t>(m_slots.size());
            m_slots.push_back({});
        } else {
            return 0;
        }
        m_slots[slot].object = std::move(object);
        ++m_count;
        return encode(slot, m_slots[slot].generation);
    }

    // Every message and drawing call looks a handle up, so this is the short form of
    // decode: slot 0 wraps round to fail the range test, and the handle carries its kind
    // tag, so comparing it whole with the slot's live handle checks kind and generation;
    // an empty slot gives null either way.
    T* get(uintptr_t handle) const noexcept
    {
        size_t slot = handle_bits::slot_of(handle) - 1;
        if (slot >= m_slots.size())
            return nullptr;
        const Slot& s = m_slots[slot];
        return handle == encode(uint32_t(slot), s.generation) ? s.object.get() : nullptr;
    }

    // Removes the object and retires its handle; nothing for an invalid handle.
    std::unique_ptr<T> remove(uintptr_t handle)
    {
        auto slot = decode(handle);
        if (!slot)
            return nullptr;
        auto& entry = m_slots[*slot];
        std::unique_ptr<T> object = std::move(entry.object);
        entry.generation = (entry.generation + 1) & handle_bits::k_generation_mask;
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
        return handle_bits::make(m_tag, slot + 1, generation);
    }

    struct OptionalSlot {
        bool valid;
        uint32_t value;
        explicit operator bool() const { return valid; }
        uint32_t operator*() const { return value; }
    };

    OptionalSlot decode(uintptr_t handle) const
    {
        size_t low = handle_bits::slot_of(handle);
        if (low == 0 || handle_bits::kind_of(handle) != m_tag || handle != encode_checked(low - 1))
            return { false, 0 };
        return { true, static_cast<uint32_t>(low - 1) };
    }

    // The live handle of a slot, or 0 when the slot is out of range or empty.
    uintptr_t encode_checked(size_t slot) const
    {
        if (slot >= m_slots.size() || !m_slots[slot].object)
            return 0;
        return encode(static_cast<uint32_t>(slot), m_slots[slot].generation);
    }

    uint8_t m_tag;
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    size_t m_count = 0;
};

}
