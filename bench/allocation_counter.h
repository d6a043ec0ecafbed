#pragma once

// Counts every heap allocation of the program, so a benchmark can report allocations per frame.
// Replaces the global operator new: include it from exactly one file of each benchmark program
// (each bench/*.cpp is a program of its own).

#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {
inline std::size_t allocationCount = 0;
}  // namespace bench

// Out of line: once inlined, GCC 12 sees malloc/free paired with new/delete and warns.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++bench::allocationCount;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
