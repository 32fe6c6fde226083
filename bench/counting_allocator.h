// A counting allocator for a benchmark program: every allocation of the program goes through
// here and is counted, so that a benchmark can tell the allocations a piece of work makes.
// Include it in exactly one file of a program (each bench/*_bench.cpp is a program of its own).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench_support {

inline std::atomic<std::size_t> allocations{0};

// The allocations made so far.
inline std::size_t allocations_so_far() {
    return allocations.load(std::memory_order_relaxed);
}

} // namespace bench_support

// GCC cannot see that these deletes pair with the news below.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench_support::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
