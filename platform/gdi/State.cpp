/*
 * Constructs the shared State in static storage and points g_state at it, with no heap allocation.
 */
#include "gdi/internal/State.h"

#include <cstddef>
#include <new>
#include <type_traits>

namespace gdi {

State& first_use_state() noexcept
{
    static_assert(std::is_nothrow_default_constructible_v<State>);
    alignas(State) static std::byte storage[sizeof(State)];
    g_state = new (storage) State;
    return *g_state;
}

}
