// One frame of the roller-coaster game's "GameScene" while its train rides the loop at full speed, with the
// wagons alone and with twenty cars behind each (a passenger on every seat).
#include "data/upgrade_base.h"
#include "engine/core/world.h"
#include "engine/platform/profile.h"
#include "flow/game_play_manager.h"
#include "ride/roller_coaster.h"
#include "ride/wagon.h"
#include "scenes/game_scene.h"
#include "tests/support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace coaster_bench {

using coaster_test::AllocationCount;

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

// The coaster game's scene as the app builds it, with the player's data in memory.
class CoasterWorld {
public:
    CoasterWorld() : profile(engine::Profile::InMemory()), useProfile(*profile) { scenes::RegisterGameScene(game, "coaster"); }

    engine::World& world() { return game; }

private:
    // The world goes first, so the profile it writes to outlives it.
    std::unique_ptr<engine::Profile> profile;
    engine::Profile::Binding useProfile;
    engine::World game;
};

// Loads the level with the wagon-count upgrade at `level` and plays it until the train rides at full speed.
class CoasterRun {
public:
    CoasterRun(engine::World& world, int level) : world(world), level(level) {}

    bool Prepare() {
        UpgradeBase wagonCount;
        wagonCount.UpgradeType = UpgradeTypes::WagonCount;
        wagonCount.SetLevel(level);  // read by the wagons of the next load
        if (!world.LoadSceneNow("GameScene")) return Fail("no GameScene");
        Step();
        const RollerCoaster* coaster = world.FindObjectOfType<RollerCoaster>();
        if (!coaster || coaster->LevelWagons.empty() || !GamePlayManager::Instance) return Fail("no roller coaster");
        train.clear();
        for (const engine::Ref<Wagon>& wagon : coaster->LevelWagons[0].Wagons) {
            if (wagon) train.push_back(wagon.get());
        }
        if (train.empty() || train.front()->parts().size() != static_cast<std::size_t>(level)) {
            return Fail("the first wagon has " + std::to_string(train.empty() ? 0 : train.front()->parts().size()) + " cars");
        }
        GamePlayManager::Instance->GameStarted();
        Step();
        Step([](engine::TouchState& t) { t.Press(0, {540, 900}); });
        for (int i = 1; i <= 30; ++i) {
            Step([i](engine::TouchState& t) { t.Move(0, {540, 900 - 20.0f * static_cast<float>(i)}); });
        }
        Step([](engine::TouchState& t) { t.Release(0); });
        for (int frame = 0; frame < 60 && !Riding(); ++frame) Step();
        if (!Riding()) return Fail("the train never reached the track");
        for (int i = 0; i < 10; ++i) {
            Step([](engine::TouchState& t) { t.Press(0, {540, 1200}); });
            Step([](engine::TouchState& t) { t.Release(0); });
        }
        return Riding() || Fail("the ride ended during the taps");
    }

    bool Riding() const { return !train.empty() && train.front()->isWagonOnRoad; }

    void Step(const std::function<void(engine::TouchState&)>& input = nullptr) {
        world.touches().BeginFrame();
        if (input) input(world.touches());
        world.Frame(FrameSeconds);
    }

    const std::string& error() const { return problem; }
    int passengers() const { return static_cast<int>(train.size() * train.front()->seats().size()); }

private:
    bool Fail(std::string why) {
        problem = "level " + std::to_string(level) + ": " + std::move(why);
        return false;
    }

    engine::World& world;
    int level;
    std::vector<Wagon*> train;
    std::string problem;
};

void BM_CoasterFrameRiding(benchmark::State& state) {
    CoasterWorld game;
    CoasterRun run(game.world(), static_cast<int>(state.range(0)));
    if (!run.Prepare()) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    std::uint64_t allocations = 0;
    double slowestMicros = 0;
    int replays = 0;
    for (auto _ : state) {
        // A ride lasts about ten seconds: play the level again when the train is back in the station.
        if (!run.Riding()) {
            state.PauseTiming();
            const bool ready = run.Prepare();
            ++replays;
            state.ResumeTiming();
            if (!ready) {
                state.SkipWithError(run.error().c_str());
                return;
            }
        }
        const std::uint64_t before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        run.Step();
        slowestMicros = std::max(
            slowestMicros, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        allocations += AllocationCount() - before;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["slowest_frame_us"] = slowestMicros;
    state.counters["passengers"] = run.passengers();
    state.counters["objects"] = static_cast<double>(game.world().objectCount());
    state.counters["replays"] = replays;
}

BENCHMARK(BM_CoasterFrameRiding)->ArgName("wagonCount")->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace coaster_bench
