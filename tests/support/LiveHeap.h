// The bytes the process holds on the heap, where the build can count them: a sanitizer
// build counts every block it hands out. Elsewhere the program's own small heap hides
// most blocks, and there is no count.
#pragma once

#include <cstddef>
#include <optional>

namespace test {

std::optional<size_t> live_heap_bytes();

}
