// One headless frame of "GameScene" with a finger down and moving, as a scripted run plays it.
#include "bench/game_world.h"
#include "bench/moving_finger.h"
#include "tests/support/allocation_counter.h"
#include "toolkit/touch_manager.h"

#include <benchmark/benchmark.h>

namespace coaster_bench {

using coaster_test::AllocationCount;

namespace {

void BM_HeadlessFrame(benchmark::State& state) {
    GameWorld game;
    engine::World& world = game.world();
    MovingFinger finger;
    // Two frames in, the touch manager must be following a moving touch, or the figure measures an idle scene.
    for (int i = 0; i < 2; ++i) {
        finger.Feed(world.touches());
        world.Frame(GameWorld::FrameSeconds);
    }
    const VelkTools::TouchManager* manager = VelkTools::TouchManager::Instance.get();
    if (!manager || manager->touch().Phase != VelkTools::TouchPhase::Moved) {
        state.SkipWithError("the touch manager does not see the moving finger");
        return;
    }
    const std::uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) {
        finger.Feed(world.touches());
        world.Frame(GameWorld::FrameSeconds);
    }
    benchmark::DoNotOptimize(world.time().frameCount);
    // A frame must not allocate: anything above 0 here is a per-frame cost to find.
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace
}  // namespace coaster_bench
