// A counting allocator for a benchmark program: every allocation of the program goes through
// the replacement operators in counting_allocator.cpp, which the benchmarks that count
// allocations are built with.
#pragma once

#include <cstddef>

namespace bench_support {

// The allocations made so far.
std::size_t allocations_so_far();

} // namespace bench_support
