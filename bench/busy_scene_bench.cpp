// A frame of a crowded scene: N followers, each four levels deep, reading and writing world poses every
// frame, as seats and passengers do on a long train.
#include "engine/core/world.h"
#include "tests/support/allocation_counter.h"

#include <benchmark/benchmark.h>

namespace coaster_bench {

using coaster_test::AllocationCount;

namespace {

// Copies the target's world pose, one unit higher, every update; when the reference gives null the
// pose stays as it was.
struct Follower : engine::Component {
    engine::Ref<engine::Transform> target;

protected:
    void Update() override {
        if (engine::Transform* t = target.get()) {
            transform().SetPositionAndRotation(t->position() + glm::vec3(0, 1, 0), t->rotation());
        }
    }
};

// Shifting the root a little each frame changes the world pose of every car and seat below it, so
// the followers always have a new pose to read.
struct Mover : engine::Component {
protected:
    void Update() override { transform().SetLocalPosition(transform().localPosition() + glm::vec3(0.01f, 0, 0)); }
};

void BM_BusySceneFrame(benchmark::State& state) {
    engine::World world;
    engine::SceneObject& train = world.CreateObject("Train");
    train.AddComponent<Mover>();
    engine::Transform* parent = &train.transform();
    for (int car = 0; car < state.range(0); ++car) {
        engine::SceneObject& body = world.CreateObject("Car", parent);
        body.transform().SetLocalPosition({0, 0, -1.8f});
        engine::SceneObject& seat = world.CreateObject("Seat", &body.transform());
        // Created without a parent, so only its Follower carries it along with the seat.
        engine::SceneObject& rider = world.CreateObject("Rider");
        rider.AddComponent<Follower>().target = engine::Ref<engine::Transform>(seat.transform());
        // Cars nest in chains of four: car 3 hands the parent back to the train, so car 4 starts a
        // new chain. Ten cars make chains of 4, 4 and 2, and depth stays bounded as N grows.
        parent = car % 4 == 3 ? &train.transform() : &body.transform();
    }
    // Run before the count is taken, so allocations of the first two frames stay out of the
    // figure.
    for (int i = 0; i < 2; ++i) world.Frame(1 / 60.f);
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) world.Frame(1 / 60.f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusySceneFrame)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
}  // namespace coaster_bench
