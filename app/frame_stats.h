// Frame-cost percentiles of a run (--stats), measured in wall-clock time around each frame.
#pragma once

#include <chrono>
#include <iosfwd>
#include <vector>

namespace app {

class FrameStats {
public:
    void Add(std::chrono::nanoseconds cost) { costs.push_back(cost.count()); }
    // "frames N, p50 X ms, p90 X ms, p99 X ms, max X ms".
    void Print(std::ostream& out) const;

private:
    std::vector<long long> costs;
};

}  // namespace app
