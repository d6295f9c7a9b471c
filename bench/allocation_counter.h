// Counts heap allocations made by this program, so a benchmark can report allocations per iteration.
#pragma once

#include <cstdint>

namespace coaster_bench {

std::uint64_t AllocationCount();

}  // namespace coaster_bench
