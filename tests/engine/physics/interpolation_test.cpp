// Bodies are drawn between their last two physics steps, and the fixed step is counted in whole ticks.
#include "physics_fixture.h"

#include "engine/core/math.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

float DrawnHeight(const engine::Transform& transform) { return transform.drawnMatrix()[3].y; }

engine::Rigidbody& FallingBox(engine::World& world, glm::vec3 position) {
    engine::SceneObject& box = world.CreateObject("Box");
    box.transform().SetPosition(position);
    box.AddComponent<engine::BoxCollider>();
    return box.AddComponent<engine::Rigidbody>();
}

class DrawnMotion : public ::testing::TestWithParam<int> {};

TEST_P(DrawnMotion, AFallingBodysDrawnHeightChangesEveryFrame) {
    const float frame = 1.0f / static_cast<float>(GetParam());
    engine::World world;
    engine::Rigidbody& body = FallingBox(world, {0, 100, 0});
    engine::SceneObject& rider = world.CreateObject("Rider", &body.transform());  // carried along, drawn with it
    rider.transform().SetLocalPosition({0, 1, 0});
    for (int i = 0; i < GetParam() / 10; ++i) world.Frame(frame);  // falling by now

    int stillFrames = 0;  // frames whose pose did not move: what would judder without the blend
    float drawn = DrawnHeight(body.transform());
    float pose = body.transform().position().y;
    for (int i = 0; i < GetParam(); ++i) {
        const float poseBefore = pose;
        world.Frame(frame);
        pose = body.transform().position().y;
        if (pose == poseBefore) ++stillFrames;
        const float now = DrawnHeight(body.transform());
        ASSERT_LT(now, drawn) << "frame " << i;
        EXPECT_GE(now, pose) << "drawn no further than the last step went";
        EXPECT_NEAR(DrawnHeight(rider.transform()), now + 1, 1e-3f);
        drawn = now;
    }
    if (GetParam() != 50) {
        EXPECT_GT(stillFrames, 0) << "some frames make no physics step at this rate";
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, DrawnMotion, ::testing::Values(60, 50, 144));

// Positions and rotations of two boxes that land on a ground and tumble, frame by frame, and the contacts heard.
struct Recording {
    std::vector<glm::vec3> positions;
    std::vector<glm::quat> rotations;
    physicstest::ContactLog contacts;
};

Recording Simulate(bool interpolate) {
    Recording run;
    engine::World world;
    world.service<engine::PhysicsWorld>().SetInterpolation(interpolate);
    engine::SceneObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
    engine::Rigidbody& a = FallingBox(world, {0, 3, 0});
    engine::Rigidbody& b = FallingBox(world, {0.4f, 5, 0.2f});
    b.transform().SetRotation(engine::Euler(20, 30, 10));
    for (engine::Rigidbody* body : {&a, &b}) body->sceneObject().AddComponent<physicstest::ContactRecorder>().log = &run.contacts;
    for (int i = 0; i < 180; ++i) {
        world.Frame(1.0f / 60);
        for (const engine::Rigidbody* body : {&a, &b}) {
            run.positions.push_back(body->transform().position());
            run.rotations.push_back(body->transform().rotation());
        }
    }
    return run;
}

TEST(Interpolation, TheSimulationIsTheSameWithAndWithoutIt) {
    const Recording smooth = Simulate(true);
    const Recording plain = Simulate(false);
    EXPECT_EQ(smooth.positions, plain.positions);  // exactly: the blend is only drawn
    EXPECT_EQ(smooth.rotations, plain.rotations);
    EXPECT_EQ(smooth.contacts, plain.contacts);
    EXPECT_FALSE(smooth.contacts.empty());
}

// Spinning as fast as a knocked crate tumbles, a body is drawn turned evenly between its last two steps.
TEST(Interpolation, ASpinningBodyIsDrawnTurnedBetweenItsLastTwoSteps) {
    engine::World world;
    engine::Rigidbody& body = FallingBox(world, {0, 10, 0});
    body.SetUseGravity(false);
    body.SetAngularDrag(0);
    constexpr float Spin = 10;  // radians a second about y: a fifth of a radian a step
    body.SetAngularVelocity({0, Spin, 0});
    const auto yaw = [](const glm::mat4& m) { return std::atan2(m[2].x, m[2].z); };
    for (int i = 0; i < 6; ++i) world.Frame(0.02f);
    const float stepped = yaw(body.transform().localToWorldMatrix());
    for (const float part : {0.25f, 0.5f, 0.75f}) {
        world.Frame(0.005f);  // no step: the drawn turn goes on from the last step's start
        const float drawn = yaw(body.transform().drawnMatrix());
        EXPECT_NEAR(drawn, stepped - Spin * 0.02f * (1 - part), 2e-3f) << part;
    }
    body.SetAngularVelocity({0, 0, 0});
    world.Frame(0.005f);
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_EQ(body.transform().drawnMatrix(), body.transform().localToWorldMatrix()) << "at rest: drawn where it is";
}

TEST(Interpolation, ABodyMovedByCodeIsDrawnWhereItIsNow) {
    engine::World world;
    engine::Rigidbody& body = FallingBox(world, {0, 10, 0});
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);
    EXPECT_GT(DrawnHeight(body.transform()), body.transform().position().y);  // between two steps
    body.transform().SetPosition({3, 20, 0});
    world.Frame(0.001f);  // no step
    EXPECT_EQ(body.transform().drawnMatrix()[3], glm::vec4(3, 20, 0, 1));
    body.SetKinematic(true);
    world.Frame(1.0f / 60);
    EXPECT_EQ(body.transform().drawnMatrix(), body.transform().localToWorldMatrix());
}

struct StepCase {
    int framesPerSecond;
    int frames;
    std::int64_t steps;
};

class WholeTicks : public ::testing::TestWithParam<StepCase> {};

// Fixed frame times never leave a remainder that creeps: no frame at 50 a second goes without its step.
TEST_P(WholeTicks, FixedFrameTimesMakeTheExactNumberOfSteps) {
    const StepCase c = GetParam();
    engine::World world;
    std::int64_t before = 0;
    for (int i = 0; i < c.frames; ++i) {
        world.Frame(1.0f / static_cast<float>(c.framesPerSecond));
        const std::int64_t steps = world.frames().physicsSteps();
        if (c.framesPerSecond == 50) {
            ASSERT_EQ(steps - before, 1) << "frame " << i;
        }
        before = steps;
    }
    EXPECT_EQ(world.frames().physicsSteps(), c.steps);
}

INSTANTIATE_TEST_SUITE_P(Rates, WholeTicks,
                         ::testing::Values(StepCase{50, 20000, 20000}, StepCase{60, 30000, 25000},
                                           StepCase{144, 14400, 5000}, StepCase{30, 3000, 5000}));

}  // namespace
