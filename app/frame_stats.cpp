/*
 * Sorts a copy of the frame costs and prints percentiles, converting nanoseconds to milliseconds;
 * the stored costs keep their order.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

namespace app {

void FrameStats::Print(std::ostream& out) const {
    if (costs.empty()) {
        out << "frames 0\n";
        return;
    }
    std::vector<long long> sorted = costs;
    std::sort(sorted.begin(), sorted.end());
    long long total = 0;
    for (const long long cost : sorted) total += cost;
    const auto at = [&](double p) {
        // Rounds to the nearest rank: with 10 costs, p90 gives 0.9 * 9 + 0.5 = 8.6, so index 8,
        // the ninth smallest.
        const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
        return static_cast<double>(sorted[index]) / 1e6;
    };
    out << std::fixed << std::setprecision(3) << "frames " << sorted.size() << ", p50 " << at(0.5) << " ms, p90 " << at(0.9)
        << " ms, p99 " << at(0.99) << " ms, max " << at(1.0) << " ms, total " << static_cast<double>(total) / 1e6
        << " ms\n";
}

}  // namespace app
