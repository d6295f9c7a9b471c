// Counts heap allocations made by this program: allocations per benchmark iteration, none in a drawn frame.
#pragma once

#include <cstdint>

namespace coaster_bench {

std::uint64_t AllocationCount();

}  // namespace coaster_bench
