/*
 * Checks when coroutines and tweens advance, finish or die as the world is stepped frame by frame.
 * Routines belong to a component and append to its step list, so the list's length shows how far
 * they got. Tweens are started through the world's TweenRunner service, and a callback is tied to
 * an owner whose death silences it. Both run on scaled time, so the tests count frames of 1/60 s
 * and change timeScale to hold or speed them up.
 */
#include "engine/core/world.h"
#include "engine/core/math.h"
#include "engine/tween/tween_runner.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include <vector>

namespace {

using engine::World;
constexpr float Frame = 1 / 60.f;

struct Sequencer : engine::Component {
    std::vector<std::string> steps;
    std::vector<float> times;

    // Mixes both kinds of wait: the first ends with the next frame whatever the time scale, the
    // second needs one scaled second counted from that frame.
    engine::Routine Waits() {
        steps.push_back("begin");
        co_await engine::NextFrame{};
        steps.push_back("frame");
        co_await engine::WaitSeconds{1};
        steps.push_back("second");
        times.push_back(time().time);
    }

    // Has no end of its own, so it stops when the engine drops it; steps grows by one for each
    // frame it lives.
    engine::Routine Forever() {
        for (;;) {
            co_await engine::NextFrame{};
            steps.push_back("tick");
        }
    }

    engine::Routine Physics() {
        co_await engine::NextPhysicsStep{};
        steps.push_back("step");
    }
};

struct RoutineTest : ::testing::Test {
    World world;
    // Initialised from world, so it has to stay declared after it.
    Sequencer& sequencer = world.CreateObject("Sequencer").AddComponent<Sequencer>();
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(Frame);
    }
};

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenResumesOnTime) {
    sequencer.StartRoutine(sequencer.Waits());
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"begin"}));
    Run(1);
    EXPECT_EQ(sequencer.steps.size(), 2u);
    // The second began at frame 1, so after 60 frames just 59/60 s of it have passed. It ends at
    // frame 61, the time checked below.
    Run(59);
    EXPECT_EQ(sequencer.steps.size(), 2u) << "one second is not over after 59 frames";
    Run(1);
    ASSERT_EQ(sequencer.steps.size(), 3u);
    EXPECT_NEAR(sequencer.times[0], 61 * Frame, 1e-4);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsSecondsButNotFrames) {
    world.time().timeScale = 0;
    sequencer.StartRoutine(sequencer.Waits());
    // The frame wait passes, but the clock stays at 0, so the one-second wait has all 60 frames
    // still to go once the scale is back at 1.
    Run(300);
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"begin", "frame"}));
    EXPECT_EQ(world.time().time, 0.0f);
    EXPECT_EQ(world.time().deltaTime, 0.0f);
    world.time().timeScale = 1;
    Run(60);
    EXPECT_EQ(sequencer.steps.size(), 3u);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
    sequencer.StartRoutine(sequencer.Forever());
    Run(2);
    sequencer.SetEnabled(false);
    Run(2);
    // Two ticks before disabling and two after it.
    EXPECT_EQ(sequencer.steps.size(), 4u);
    sequencer.SetEnabled(true);
    sequencer.sceneObject().SetActive(false);
    Run(2);
    EXPECT_EQ(sequencer.steps.size(), 4u);
    EXPECT_EQ(sequencer.StartRoutine(sequencer.Forever()), 0u) << "an inactive object starts none";

    sequencer.sceneObject().SetActive(true);
    sequencer.StartRoutine(sequencer.Forever());
    Run(1);
    // One tick more, from the new routine. Had the old one come back with the object, there would
    // be two.
    EXPECT_EQ(sequencer.steps.size(), 5u);
    world.Destroy(sequencer.sceneObject());
    Run(2);
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, PhysicsStepWaitResumesAfterTheNextStep) {
    sequencer.StartRoutine(sequencer.Physics());
    world.Frame(0.01f);  // half a step: no step yet
    EXPECT_TRUE(sequencer.steps.empty());
    world.Frame(0.01f);
    EXPECT_EQ(sequencer.steps, (std::vector<std::string>{"step"}));
}

TEST(Tween, MovesWithTheDefaultEaseAndCallsBackOnce) {
    World world;
    engine::Transform& t = world.CreateObject("Box").transform();
    int completions = 0;
    world.service<engine::TweenRunner>().Move(t, {10, 0, 0}, 1.0f).OnComplete(t, [&] { ++completions; });
    for (int i = 0; i < 30; ++i) world.Frame(Frame);
    EXPECT_NEAR(t.position().x, 7.5f, 1e-3) << "out-quad at half time is 3/4 of the way";
    // 70 frames in all overrun the 60 that the tween needs, so a callback repeated after the end
    // would show up in the count.
    for (int i = 0; i < 40; ++i) world.Frame(Frame);
    EXPECT_EQ(t.position(), glm::vec3(10, 0, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(world.service<engine::TweenRunner>().activeCount(), 0u);
}

TEST(Tween, HoldsStillUnderTimeScaleZero) {
    World world;
    engine::Transform& t = world.CreateObject("Box").transform();
    bool done = false;
    world.service<engine::TweenRunner>().Scale(t, {2, 2, 2}, 0.5f).OnComplete(t, [&] { done = true; });
    world.time().timeScale = 0;
    for (int i = 0; i < 120; ++i) world.Frame(Frame);
    EXPECT_EQ(t.localScale(), glm::vec3(1));
    EXPECT_FALSE(done);
    world.time().timeScale = 2;
    // At double speed 15 frames of 1/60 s give 0.5 s, exactly the tween's length.
    for (int i = 0; i < 15; ++i) world.Frame(Frame);
    EXPECT_TRUE(done);
}

TEST(Tween, DiesWithItsTargetWithoutCallingBack) {
    World world;
    engine::SceneObject& box = world.CreateObject("Box");
    bool done = false;
    // Here the target owns the callback as well, so its destruction ends both and the runner holds
    // no tween afterwards.
    world.service<engine::TweenRunner>().LocalMove(box.transform(), {0, 5, 0}, 0.2f).OnComplete(box, [&] { done = true; });
    world.Frame(Frame);
    world.Destroy(box);
    for (int i = 0; i < 30; ++i) world.Frame(Frame);
    EXPECT_FALSE(done);
    EXPECT_EQ(world.service<engine::TweenRunner>().activeCount(), 0u);
}

TEST(Tween, SkipsTheCallbackWhenItsOwnerIsGone) {
    World world;
    engine::SceneObject& box = world.CreateObject("Box");
    engine::SceneObject& listener = world.CreateObject("Listener");
    bool done = false;
    world.service<engine::TweenRunner>().Move(box.transform(), {1, 0, 0}, 0.1f).OnComplete(listener, [&] { done = true; });
    // The listener dies before the first frame, while the box that is being moved stays alive.
    world.Destroy(listener);
    for (int i = 0; i < 10; ++i) world.Frame(Frame);
    EXPECT_EQ(box.transform().position(), glm::vec3(1, 0, 0)) << "the tween itself runs on";
    EXPECT_FALSE(done);
}

TEST(Tween, OutBackOvershootsAndValueTweensWriteThroughTheSetter) {
    World world;
    engine::SceneObject& owner = world.CreateObject("Owner");
    float speed = 1;
    std::vector<float> seen;
    world.service<engine::TweenRunner>()
        .Value(owner, [&] { return speed; }, [&](float v) { speed = v; seen.push_back(v); }, 2.0f, 0.5f)
        .SetEase(engine::Ease::OutBack);
    for (int i = 0; i < 40; ++i) world.Frame(Frame);
    EXPECT_EQ(speed, 2.0f);
    // The curve passes its end before settling: at half time it gives about 1.088, which takes
    // speed from 1 to about 2.088. The final value is still exactly 2.
    EXPECT_GT(*std::max_element(seen.begin(), seen.end()), 2.0f);
    EXPECT_NEAR(engine::Evaluate(engine::Ease::OutBack, 0.5f), 1.0876975f, 1e-5);
}

TEST(Tween, RotatesTheShortestWay) {
    World world;
    engine::Transform& t = world.CreateObject("Box").transform();
    t.SetEulerAngles({0, 350, 0});
    world.service<engine::TweenRunner>().Rotate(t, engine::Euler(0, 10, 0), 1.0f).SetEase(engine::Ease::Linear);
    for (int i = 0; i < 30; ++i) world.Frame(Frame);
    const float y = t.eulerAngles().y;
    // From 350 to 10 degrees the short way is 20 degrees through 0, so half time lands on 0.
    // Rounding may show that as just under 360, hence the distance to the nearer end; the long way
    // would give 180.
    EXPECT_LT(std::min(y, 360.0f - y), 0.1f) << y;
}

}  // namespace
