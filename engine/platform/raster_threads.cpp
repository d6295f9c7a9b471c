/*
 * Turns the process's affinity mask into a thread count and hands it over through the environment,
 * where a value already set stays untouched.
 */
#include "engine/platform/raster_threads.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// llvmpipe's own limit; more would be cut to it.
constexpr int MaxThreads = 32;

}  // namespace

int ProcessorsWeMayUse() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

// 4 processors give 5 threads, 1 gives 2, and 31 or more give 32.
int SoftwareRasterThreads(int processors) { return std::clamp(processors + 1, 2, MaxThreads); }

void ChooseSoftwareRasterThreads() {
    if (std::getenv("LP_NUM_THREADS")) return;
    const std::string threads = std::to_string(SoftwareRasterThreads(ProcessorsWeMayUse()));
    setenv("LP_NUM_THREADS", threads.c_str(), 0);
}

}  // namespace engine
