// One reload of "GameScene": the request, then the frame whose end carries it out.
#include "bench/game_world.h"

#include <benchmark/benchmark.h>

#include <string_view>

namespace coaster_bench {
namespace {

void Reload(benchmark::State& state, std::string_view gameName) {
    GameWorld game(1, gameName);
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

void BM_SceneReload(benchmark::State& state) { Reload(state, "sling"); }
BENCHMARK(BM_SceneReload);

// The two side games' scenes, so a change to the shared builders is seen in all three.
void BM_CoasterSceneReload(benchmark::State& state) { Reload(state, "coaster"); }
BENCHMARK(BM_CoasterSceneReload);

void BM_KickSceneReload(benchmark::State& state) { Reload(state, "kick"); }
BENCHMARK(BM_KickSceneReload);

}  // namespace
}  // namespace coaster_bench
