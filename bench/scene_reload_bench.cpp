// One reload of "GameScene": the request, then the frame whose end carries it out.
#include "bench/game_world.h"

#include <benchmark/benchmark.h>

namespace coaster_bench {
namespace {

void BM_SceneReload(benchmark::State& state) {
    GameWorld game;
    engine::World& world = game.world();
    const int loadsBefore = world.sceneLoadCount();
    for (auto _ : state) {
        world.LoadScene("GameScene");
        world.Frame(GameWorld::FrameSeconds);
    }
    // A reload that never happened would make the figure a plain frame.
    if (world.sceneLoadCount() - loadsBefore != static_cast<int>(state.iterations())) {
        state.SkipWithError("a requested reload was not carried out");
    }
    state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_SceneReload);

}  // namespace
}  // namespace coaster_bench
