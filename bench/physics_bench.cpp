// One rigid-body step with 500 falling boxes over a ground: through the engine's layer (components, pose sync,
// contact notifications) and through the library alone, doing the same work (the same settings, and the poses of
// the moving bodies read back), and the ratio of the two. Both simulate exactly the same motion.
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/allocation_counter.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace coaster_bench {

using coaster_test::AllocationCount;

namespace {

constexpr int BoxCount = 500;
constexpr int StepsPerRun = 300;  // 6 s: the boxes fall, land, pile up and settle
constexpr float StepSeconds = 0.02f;

// Ten by ten columns, five boxes high, a little apart and turned so the piles topple.
glm::vec3 StartOf(int i) {
    const float column = static_cast<float>(i % 10) - 4.5f;
    const float row = static_cast<float>((i / 10) % 10) - 4.5f;
    const float layer = static_cast<float>(i / 100);
    return {column * 1.3f + 0.1f * layer, 1 + layer * 1.6f, row * 1.3f - 0.07f * layer};
}
glm::quat TurnOf(int i) { return glm::angleAxis(0.3f * static_cast<float>(i % 7), glm::vec3(0, 1, 0)); }

class LayerScene {
public:
    LayerScene() {
        engine::SceneObject& ground = world.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
        for (int i = 0; i < BoxCount; ++i) {
            engine::SceneObject& box = world.CreateObject("Box");
            box.transform().SetPosition(StartOf(i));
            box.transform().SetRotation(TurnOf(i));
            box.AddComponent<engine::BoxCollider>();
            box.AddComponent<engine::Rigidbody>();
        }
    }
    void Step() { world.service<engine::PhysicsWorld>().Step(StepSeconds); }

private:
    engine::World world;
};

// The layer's pools: a pile bigger than they are costs both sides the same allocations.
btDefaultCollisionConstructionInfo LayerPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = engine::PhysicsWorld::PoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = engine::PhysicsWorld::PoolSize;
    return info;
}

class RawScene {
public:
    RawScene()
        : configuration(LayerPools()),
          dispatcher(&configuration),
          dynamics(&dispatcher, &broadphase, &solver, &configuration),
          groundShape(btVector3(20, 0.5f, 20)) {
        dynamics.setGravity(btVector3(0, -9.81f, 0));
        // The layer's settings: bounds only for active objects, a static collider sleeps from its second step on, six
        // solver passes, new pairs looked for once a step, no gyroscopic term, no predictive contacts.
        dynamics.setForceUpdateAllAabbs(false);
        dynamics.getSolverInfo().m_numIterations = engine::PhysicsWorld::SolverIterations;
        broadphase.m_deferedcollide = true;
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        dynamics.addCollisionObject(&ground);
        // The layer's default angular drag of 0.05, as the library's damping.
        const float angularDamping = 1 - std::pow(1 + 0.05f * StepSeconds, -1 / StepSeconds);
        for (int i = 0; i < BoxCount; ++i) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
            btVector3 inertia;
            shapes.back()->calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shapes.back().get(), inertia);
            const glm::vec3 p = StartOf(i);
            const glm::quat turn = glm::normalize(TurnOf(i));  // as a transform keeps it: the same bits on both sides
            info.m_startWorldTransform = btTransform(btQuaternion(turn.x, turn.y, turn.z, turn.w), btVector3(p.x, p.y, p.z));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setDamping(0, angularDamping);
            bodies.back()->setFlags(bodies.back()->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
            dynamics.addRigidBody(bodies.back().get());
        }
        poses.resize(bodies.size());
    }
    ~RawScene() {
        for (auto& body : bodies) dynamics.removeRigidBody(body.get());
        dynamics.removeCollisionObject(&ground);
    }
    RawScene(const RawScene&) = delete;
    RawScene& operator=(const RawScene&) = delete;

    // What a game needs of a step: the poses of the bodies that moved, to draw them.
    void Step() {
        dynamics.stepSimulation(StepSeconds, 0);
        ground.forceActivationState(ISLAND_SLEEPING);
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            if (!bodies[i]->isActive()) continue;
            const btTransform& pose = bodies[i]->getWorldTransform();
            poses[i] = {pose.getOrigin(), pose.getRotation()};
        }
    }

private:
    struct Pose {
        btVector3 position;
        btQuaternion rotation;
    };

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    engine::DynamicsWorld dynamics;
    btBoxShape groundShape;
    btCollisionObject ground;
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<Pose> poses;
};

template <class Scene>
void BM_Step(benchmark::State& state) {
    Scene scene;
    scene.Step();  // the layer places its colliders at the first step; the figure is the steady cost
    const std::uint64_t allocationsBefore = AllocationCount();
    for (auto _ : state) scene.Step();
    state.counters["allocs_per_step"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Step<LayerScene>)->Name("BM_PhysicsStep500Boxes/layer")->Iterations(StepsPerRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step<RawScene>)->Name("BM_PhysicsStep500Boxes/library")->Iterations(StepsPerRun)->Unit(benchmark::kMicrosecond);

// Both scenes step in turn, one step each, the one to go first alternating, so both see the same machine and
// neither always runs in the cache the other left. The ratio, layer / library, is the median of the steps' own
// ratios: a burst of load elsewhere on the machine spoils a few steps, not the figure (the ratio of the summed
// times is given beside it). Over the whole run about half the boxes are asleep; over its first half second all
// are awake and falling.
void StepRatio(benchmark::State& state, int steps) {
    using Clock = std::chrono::steady_clock;
    const auto micros = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    double layerTotal = 0;
    double libraryTotal = 0;
    std::vector<double> ratios;
    ratios.reserve(static_cast<std::size_t>(state.max_iterations) * static_cast<std::size_t>(steps));
    for (auto _ : state) {
        LayerScene layer;
        RawScene library;
        layer.Step();
        library.Step();
        for (int i = 0; i < steps; ++i) {
            const bool layerFirst = i % 2 == 0;
            const Clock::time_point start = Clock::now();
            if (layerFirst) {
                layer.Step();
            } else {
                library.Step();
            }
            const Clock::time_point middle = Clock::now();
            if (layerFirst) {
                library.Step();
            } else {
                layer.Step();
            }
            const Clock::time_point end = Clock::now();
            const double layerMicros = micros(layerFirst ? middle - start : end - middle);
            const double libraryMicros = micros(layerFirst ? end - middle : middle - start);
            layerTotal += layerMicros;
            libraryTotal += libraryMicros;
            ratios.push_back(layerMicros / libraryMicros);
        }
    }
    const auto median = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
    std::nth_element(ratios.begin(), median, ratios.end());
    const double total = static_cast<double>(ratios.size());
    state.counters["layer_us_per_step"] = layerTotal / total;
    state.counters["library_us_per_step"] = libraryTotal / total;
    state.counters["ratio"] = *median;
    state.counters["ratio_of_sums"] = layerTotal / libraryTotal;
}
void BM_PhysicsStepRatio(benchmark::State& state) { StepRatio(state, StepsPerRun); }
void BM_PhysicsStepRatioAwake(benchmark::State& state) { StepRatio(state, 25); }
BENCHMARK(BM_PhysicsStepRatio)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsStepRatioAwake)->Iterations(24)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace coaster_bench
