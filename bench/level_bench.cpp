// One slingshot level played headless from the start button to the next level's start page, as a scripted
// run plays it: how many times faster than real time the game runs.
#include "app/script.h"
#include "app/script_input.h"
#include "app/script_player.h"
#include "bench/game_world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace coaster_bench {
namespace {

// The README's level: start, a full pull, two taps, the ride and the throw, then next.
constexpr std::string_view LevelScript = R"(wait 0.5
click StartButton
wait 0.5
down 540 1400
move 540 800 0.5
up
wait 3
tap 540 960
tap 540 960
wait 20
click NextButton
)";

void BM_SlingLevel(benchmark::State& state) {
    std::int64_t frames = 0;
    double gameSeconds = 0;
    std::chrono::steady_clock::duration played{};
    for (auto _ : state) {
        state.PauseTiming();
        GameWorld game;
        engine::World& world = game.world();
        engine::Result<app::ScriptCommands> commands = app::ParseScript(LevelScript, "level");
        if (!commands) {
            state.SkipWithError(commands.error().c_str());
            return;
        }
        app::ScriptInput input(app::ScriptPlayer(std::move(*commands), "level"), world, false);
        const float startTime = world.time().time;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        while (input.Next(GameWorld::FrameSeconds, world) == app::InputSource::Feed::Play) {
            world.Frame(GameWorld::FrameSeconds);
            ++frames;
        }
        played += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        if (input.exitCode() != 0) {
            state.SkipWithError("the level script stopped with an error");
            return;
        }
        gameSeconds += static_cast<double>(world.time().time - startTime);
        state.ResumeTiming();
    }
    const double wall = std::chrono::duration<double>(played).count();
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["us_per_frame"] = wall * 1e6 / static_cast<double>(frames);
    state.counters["realtime_factor"] = gameSeconds / wall;
}
BENCHMARK(BM_SlingLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace coaster_bench
