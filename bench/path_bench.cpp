// What a riding wagon asks of its track every frame (the point and the rotation at a fraction), and what
// building a track costs once at level load.
#include "engine/path/bezier_path.h"
#include "engine/path/path_samples.h"
#include "tests/support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

namespace coaster_bench {

using coaster_test::AllocationCount;

namespace {

using engine::BezierPath;
using engine::EndOfPathInstruction;

// A closed ride of about 170 units with climbs and dives, like a level's track.
std::vector<glm::vec3> TrackAnchors() {
    std::vector<glm::vec3> anchors;
    for (int i = 0; i < 12; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / 12;
        anchors.push_back({30 * std::cos(angle), 6 + 9 * std::sin(angle) + 5 * std::sin(2 * angle), 18 * std::sin(angle)});
    }
    return anchors;
}

void BM_PathPointAndRotation(benchmark::State& state) {
    const BezierPath path = BezierPath::ThroughAnchors(TrackAnchors(), true);
    float distance = 0;
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        distance += 0.37f;  // a wagon at about 22 units per second, one 60 Hz frame per iteration
        const float t = distance / path.length();
        const glm::vec3 point = path.GetPointAtTime(t, EndOfPathInstruction::Loop);
        const glm::quat rotation = path.GetRotationAtTime(t, EndOfPathInstruction::Loop);
        benchmark::DoNotOptimize(point);
        benchmark::DoNotOptimize(rotation);
    }
    state.counters["allocs_per_call"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathPointAndRotation);

void BM_PathBuild(benchmark::State& state) {
    const std::vector<glm::vec3> anchors = TrackAnchors();
    for (auto _ : state) {
        BezierPath path = BezierPath::ThroughAnchors(anchors, true);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_PathBuild)->Unit(benchmark::kMicrosecond);

// Measuring and sampling a track, the work BM_PathBuild finds already done for the process (at a start, the
// first scene's road pays it): segments of the same track with handles a third of the way along.
void BM_PathSamplesBuild(benchmark::State& state) {
    const std::vector<glm::vec3> anchors = TrackAnchors();
    std::vector<engine::PathSamples::Segment> segments;
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const glm::vec3 from = anchors[i];
        const glm::vec3 to = anchors[(i + 1) % anchors.size()];
        segments.push_back({from, from + (to - from) / 3.0f, to - (to - from) / 3.0f, to});
    }
    for (auto _ : state) {
        engine::PathSamples samples(segments, true);
        benchmark::DoNotOptimize(samples);
    }
}
BENCHMARK(BM_PathSamplesBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace coaster_bench
