/*
 * Replaces the program's plain global operator new and delete with malloc and free, and counts
 * each request in an atomic that any thread may bump. Under AddressSanitizer the replacements are
 * left out and the count stays 0, so callers should ask AllocationsCounted first.
 */
#include "tests/window/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define COASTER_COUNT_ALLOCATIONS 0
#else
#define COASTER_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<std::uint64_t> allocations{0};
}  // namespace

namespace coaster_test {

bool AllocationsCounted() { return COASTER_COUNT_ALLOCATIONS != 0; }
std::uint64_t AllocationCount() { return allocations.load(); }

}  // namespace coaster_test

#if COASTER_COUNT_ALLOCATIONS
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory, so at least one byte is
    // requested.
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
#endif
