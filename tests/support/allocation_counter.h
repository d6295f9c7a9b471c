// Counts heap allocations made by the program it is linked into (benchmarks, window tests): allocations per
// benchmark iteration, none in a drawn frame.
#pragma once

#include <cstdint>

namespace coaster_test {

std::uint64_t AllocationCount();

}  // namespace coaster_test
