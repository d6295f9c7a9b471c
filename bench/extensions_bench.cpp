// The text helpers behind on-screen labels: the currency amount and an accented name, as the HUD formats them.
#include "tests/support/allocation_counter.h"
#include "toolkit/extensions/integer_extensions.h"
#include "toolkit/extensions/string_extensions.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

namespace coaster_bench {

using coaster_test::AllocationCount;

namespace {

using VelkTools::Extentions::IntegerExtensions;
using VelkTools::Extentions::StringExtensions;

// Runs the work once per iteration and reports the mean allocations per call; whatever the caller
// prepares beforehand is not counted.
template <class Work>
void CountAllocations(benchmark::State& state, Work&& work) {
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) work();
    state.counters["allocs_per_call"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_LargeIntToString(benchmark::State& state) {
    int value = static_cast<int>(state.range(0));
    CountAllocations(state, [&value] {
        // Makes the compiler assume the value may have changed, so the conversion is neither
        // folded to a constant nor moved out of the loop. This is why the value is a non-const
        // local captured by reference.
        benchmark::DoNotOptimize(value);
        std::string text = IntegerExtensions::LargeIntToString(value);
        benchmark::DoNotOptimize(text);
    });
}
// The last argument is the largest 32-bit int, so the cast from the benchmark's 64-bit range loses
// nothing.
BENCHMARK(BM_LargeIntToString)->Arg(750)->Arg(12345)->Arg(1234567)->Arg(2147483647);

void RemoveDiacriticsUtf16(benchmark::State& state, std::u16string_view label) {
    // The view is copied into the lambda, but its characters stay in the string literal, which
    // lives as long as the program.
    CountAllocations(state, [label] {
        std::u16string text = StringExtensions::RemoveDiacritics(label);
        benchmark::DoNotOptimize(text);
    });
}
BENCHMARK_CAPTURE(RemoveDiacriticsUtf16, turkish_word, std::u16string_view(u"ağaçlı"));
BENCHMARK_CAPTURE(RemoveDiacriticsUtf16, player_name, std::u16string_view(u"José Müller-Ñúñez"));
BENCHMARK_CAPTURE(RemoveDiacriticsUtf16, city, std::u16string_view(u"İstanbul Üsküdar"));
BENCHMARK_CAPTURE(RemoveDiacriticsUtf16, plain_ascii, std::u16string_view(u"Player 42"));

void RemoveDiacriticsUtf8(benchmark::State& state, std::string_view label) {
    CountAllocations(state, [label] {
        std::string text = StringExtensions::RemoveDiacritics(label);
        benchmark::DoNotOptimize(text);
    });
}
// The same name as in the UTF-16 case: 17 code units there, 22 bytes here, as each of its five
// accented letters takes two.
BENCHMARK_CAPTURE(RemoveDiacriticsUtf8, player_name, std::string_view("José Müller-Ñúñez"));

}  // namespace
}  // namespace coaster_bench
