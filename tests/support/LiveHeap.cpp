#include "support/LiveHeap.h"

#include "base/SmallHeap.h"

#if defined(PRISMROW_SANITIZED_HEAP)
// The sanitizer's runtime has it; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace test {

std::optional<size_t> live_heap_bytes()
{
#if defined(PRISMROW_SANITIZED_HEAP)
    return __sanitizer_get_current_allocated_bytes();
#else
    return std::nullopt;
#endif
}

}
