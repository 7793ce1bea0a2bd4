// Counts heap allocations made through operator new in this program (benchmarks only).
#pragma once

#include <cstdint>

namespace bench {
/// Allocations since the program started.
uint64_t AllocationCount();
}  // namespace bench
