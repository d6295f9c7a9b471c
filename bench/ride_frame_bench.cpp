// One frame of the slingshot game's "GameScene" while the wagon rides its road and while it falls after the
// road's end, with the wagon alone and with the wagon-count upgrade at 100 (the longest train, a passenger on
// every seat).
#include "bench/game_world.h"
#include "data/upgrade_manager.h"
#include "engine/anim/animator.h"
#include "engine/physics/rigidbody.h"
#include "flow/game_play_manager.h"
#include "ride/wagon_anim_version.h"
#include "ride/wagon_train.h"
#include "tests/support/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace coaster_bench {

using coaster_test::AllocationCount;

namespace {

enum class RidePhase { OnRoad, Falling };

// Past this the wagon counts as landed even if it never touched the ground, so a stuck landing cannot turn
// the fall figure into one of a wagon at rest.
constexpr int MaxFallFrames = 5 * 60;

// The scene with the wagon-count upgrade at `level`, played from its load to a phase of the ride.
class RideRun {
public:
    RideRun(engine::World& world, int level) : world(world), level(level) {}

    // Loads the scene anew and plays it into the phase; false, with error() saying why, when it gets stuck.
    bool Prepare(RidePhase phase) {
        UpgradeBase* const wagonCount =
            UpgradeManager::Instance ? UpgradeManager::Instance->FindUpgrade(UpgradeTypes::WagonCount) : nullptr;
        if (!wagonCount) return Fail("the scene has no WagonCount upgrade");
        wagonCount->SetLevel(level);  // read by the wagon of the next load
        if (!world.LoadSceneNow("GameScene")) return Fail("no GameScene");
        Step();
        wagon = world.FindObjectOfType<WagonAnimVersion>();
        if (!wagon || !GamePlayManager::Instance) return Fail("the scene has no wagon or gameplay controller");
        const std::size_t cars = wagon->parts().size() + 1;
        const std::size_t seats = 2 * cars;
        // The train grows by a car a level up to its longest.
        const std::size_t expected = static_cast<std::size_t>(std::min(level, WagonTrain::MaxCars)) + 1;
        if (cars != expected || wagon->seats().size() != seats || wagon->npcs().size() != seats) {
            return Fail("the train has " + std::to_string(cars) + " cars, " + std::to_string(wagon->npcs().size()) +
                        " passengers on " + std::to_string(wagon->seats().size()) + " seats");
        }

        GamePlayManager::Instance->GameStarted();
        Step();
        // The full pull, straight back, in half a second.
        Step([](engine::TouchState& t) { t.Press(0, {540, 1300}); });
        for (int i = 1; i <= 30; ++i) {
            Step([i](engine::TouchState& t) { t.Move(0, {540, 1300 - 20.0f * static_cast<float>(i)}); });
        }
        Step([](engine::TouchState& t) { t.Release(0); });
        if (!StepUntil([this] { return animator()->enabled(); }, 3)) return Fail("the wagon never reached the road");
        // Past the first second's slow-down to the cruising speed.
        StepUntil([] { return false; }, 1.1f);
        if (phase == RidePhase::OnRoad) return InPhase(phase) || Fail("the ride ended within its first second");

        if (!StepUntil([this] { return wagon->IsRoadFinish; }, 20)) return Fail("the ride never reached OnAnimFinish");
        fallFrames = 0;
        return InPhase(phase) || Fail("the wagon was not thrown at the road's end");
    }

    bool InPhase(RidePhase phase) const {
        if (phase == RidePhase::OnRoad) return animator()->enabled() && !wagon->IsRoadFinish;
        const auto* body = wagon->GetComponent<engine::Rigidbody>();
        return wagon->IsRoadFinish && body && !body->isKinematic() && fallFrames < MaxFallFrames;
    }

    void Step(const std::function<void(engine::TouchState&)>& input = nullptr) {
        world.touches().BeginFrame();
        if (input) input(world.touches());
        world.Frame(GameWorld::FrameSeconds);
        ++fallFrames;
    }

    const std::string& error() const { return problem; }
    const WagonAnimVersion& train() const { return *wagon; }

private:
    engine::Animator* animator() const { return wagon->GetComponent<engine::Animator>(); }
    bool StepUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    bool Fail(std::string why) {
        problem = "level " + std::to_string(level) + ": " + std::move(why);
        return false;
    }

    engine::World& world;
    int level;
    WagonAnimVersion* wagon = nullptr;
    int fallFrames = 0;
    std::string problem;
};

void MeasurePhase(benchmark::State& state, RidePhase phase) {
    GameWorld game;
    RideRun run(game.world(), static_cast<int>(state.range(0)));
    if (!run.Prepare(phase)) {
        state.SkipWithError(run.error().c_str());
        return;
    }
    std::uint64_t allocations = 0;
    std::uint64_t peakAllocations = 0;
    std::int64_t allocatingFrames = 0;
    double slowestMicros = 0;
    int replays = 0;
    bool stuck = false;
    for (auto _ : state) {
        // A phase lasts seconds, not as many frames as the figure needs: play the level again up to it.
        if (!run.InPhase(phase)) {
            state.PauseTiming();
            const bool ready = run.Prepare(phase);
            ++replays;
            state.ResumeTiming();
            if (!ready) {
                state.SkipWithError(run.error().c_str());
                stuck = true;
                break;
            }
        }
        // The phase's one-off moments (the road's end, the landing) come as single slow frames: keep the worst.
        const std::uint64_t before = AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        run.Step();
        const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        const std::uint64_t made = AllocationCount() - before;
        allocations += made;
        peakAllocations = std::max(peakAllocations, made);
        if (made > 0) ++allocatingFrames;
        slowestMicros = std::max(slowestMicros, micros);
    }
    if (stuck) return;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["peak_allocs_in_a_frame"] = static_cast<double>(peakAllocations);
    state.counters["slowest_frame_us"] = slowestMicros;
    state.counters["cars"] = static_cast<double>(run.train().parts().size() + 1);
    state.counters["passengers"] = static_cast<double>(run.train().npcs().size());
    state.counters["objects"] = static_cast<double>(game.world().objectCount());
    state.counters["replays"] = static_cast<double>(replays);
}

void BM_RideFrameOnRoad(benchmark::State& state) { MeasurePhase(state, RidePhase::OnRoad); }
void BM_RideFrameFalling(benchmark::State& state) { MeasurePhase(state, RidePhase::Falling); }
BENCHMARK(BM_RideFrameOnRoad)->ArgName("wagonCount")->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RideFrameFalling)->ArgName("wagonCount")->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace coaster_bench
