// Counts heap allocations made through operator new in this test program, to show a frame allocates nothing.
#pragma once

#include <cstdint>

namespace coaster_test {

// False where a sanitizer owns operator new (the count would stay 0 and prove nothing).
bool AllocationsCounted();
std::uint64_t AllocationCount();

}  // namespace coaster_test
