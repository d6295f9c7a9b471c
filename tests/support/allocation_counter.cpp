#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};
}  // namespace

namespace coaster_test {
std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
}  // namespace coaster_test

// The benchmark and window-test programs replace the global allocation functions to count; the game does not.
// Not in the sanitizer build: its runtime owns them, and libraries that allocate through its operator new would
// free through ours (the window tests that count skip there).
#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif
