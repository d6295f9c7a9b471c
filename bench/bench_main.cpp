// The benchmark program's entry: runs every registered benchmark with the usual command-line flags.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
