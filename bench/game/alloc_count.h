// Allocations counted in the benchmark program: alloc_count.cpp replaces the
// global operator new and delete of talvo_bench (and of no other program),
// counting every call of operator new. The benchmarks report the calls made
// by the code they measure as counters.
#pragma once

#include <cstdint>

namespace talvo::bench {

// The calls of operator new (every form) since the program started.
[[nodiscard]] std::uint64_t allocation_count();

}  // namespace talvo::bench
