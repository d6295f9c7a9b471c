/*
 * Runs animators in a test world, frame by frame, and checks the poses they write, the states they
 * choose and the clip events they send. In most tests an object carries an EventReceiver and an
 * Animator; the receiver logs each event with its object's name and the game time, and may run a
 * reaction that interferes while the animator is still updating. Expected positions follow from
 * Slide(), which moves its target 10 units along x over the clip's length, and from 60 frames to
 * the second.
 */
#include "engine/anim/animator.h"
#include "engine/anim/animator_runner.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

#include "tests/engine/anim/anim_test_support.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using animtest::EventReceiver;
using animtest::Received;
using engine::Animator;
using engine::ConditionMode;
using engine::ParameterType;

class AnimatorTest : public coaster_test::WorldTest {
protected:
    // An object with a receiver first and the animator after it, like the wagon.
    Animator& Animated(const std::string& name, std::shared_ptr<const engine::AnimatorController> controller) {
        engine::SceneObject& object = world.CreateObject(name);
        EventReceiver& receiver = object.AddComponent<EventReceiver>();
        receiver.log = &received;
        Animator& animator = object.AddComponent<Animator>();
        animator.SetController(std::move(controller));
        return animator;
    }

    // Advances the whole world, so every animator in it moves on, not just the one under test.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // Counts in the log shared by all receivers of the test, which is why the searched text
    // includes the object's name.
    int Count(const std::string& what) const {
        return static_cast<int>(std::count_if(received.begin(), received.end(), [&](const Received& r) { return r.what == what; }));
    }

    // Frames until `what` arrives (at most `limit`); the game time it arrived at, or -1.
    float FrameUntil(const std::string& what, int limit = 600) {
        // The log is checked before each frame, so an event that has already arrived costs no
        // further frame. The time returned is that of its earliest entry in the log, and -1 lets
        // the caller's comparison fail instead of looping on without end.
        for (int i = 0; i < limit && Count(what) == 0; ++i) Frame();
        for (const Received& entry : received) {
            if (entry.what == what) return entry.time;
        }
        return -1;
    }

    std::vector<Received> received;  // declared before the world's users, outlives every receiver
};

// ---- playback speed, end event, holding the pose -------------------------------------------------

TEST_F(AnimatorTest, PlaybackSpeedShortensTheWayToTheEndEvent) {
    auto clip = animtest::Slide(1.2f);
    clip->AddEvent(1.2f, "OnAnimFinish");
    Animator& normal = Animated("Normal", animtest::Single(clip));
    const float atSpeedOne = FrameUntil("Normal.OnAnimFinish");

    Animator& fast = Animated("Fast", animtest::Single(clip));
    fast.speed = 1.5f;
    // Logged times are on the world's clock, which has already run through the first animator's
    // play, so the start has to be subtracted.
    const float start = world.time().time;
    const float atFaster = FrameUntil("Fast.OnAnimFinish") - start;

    EXPECT_NEAR(atSpeedOne, 1.2f, FrameTime);
    // 1.2 s of clip at speed 1.5 take 0.8 s. One frame of tolerance is needed because an event can
    // arrive only when a frame is processed.
    EXPECT_NEAR(atFaster, 1.2f / 1.5f, FrameTime);
    // Two more seconds, longer than either clip, so a one-shot clip that started over would send
    // its end event again.
    Frames(120);
    EXPECT_EQ(Count("Normal.OnAnimFinish"), 1);
    EXPECT_EQ(Count("Fast.OnAnimFinish"), 1);
    EXPECT_FLOAT_EQ(normal.normalizedTime(), 1);
    EXPECT_FLOAT_EQ(fast.transform().localPosition().x, 10) << "a finished one-shot clip holds its last pose";
}

TEST_F(AnimatorTest, SpeedChangedDuringThePlayTakesEffectAtOnce) {
    // Ten units in 2 s make 5 units per second of clip time. The two stretches add 0.5 s each,
    // which puts the animator at 1 s, x = 5 and half of the clip.
    Animator& animator = Animated("Wagon", animtest::Single(animtest::Slide(2)));
    Frames(30);  // 0.5 s at 1
    animator.speed = 2;
    Frames(15);  // 0.25 s at 2: half a second more of the clip
    EXPECT_NEAR(animator.transform().localPosition().x, 5, 0.01f);
    animator.speed = 0;
    Frames(10);
    EXPECT_NEAR(animator.transform().localPosition().x, 5, 0.01f);
    animator.speed = -3;  // no backwards playback: it stands still
    Frames(10);
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 0.001f);
}

TEST_F(AnimatorTest, DisabledByItsOwnEndEventItHoldsTheLastPoseAndLeavesTheTransformAlone) {
    auto clip = animtest::Slide(0.5f);
    clip->AddEvent(0.5f, "OnAnimFinish");
    Animator& animator = Animated("Wagon", animtest::Single(clip));
    // The end event is delivered during the animator's own update, so this switches the animator
    // off while it is still at work. The final pose must reach the transform all the same.
    animator.GetComponent<EventReceiver>()->reaction = [&](EventReceiver&, const std::string&) { animator.SetEnabled(false); };
    Frames(60);
    EXPECT_EQ(Count("Wagon.OnAnimFinish"), 1);
    EXPECT_FALSE(animator.enabled());
    EXPECT_FLOAT_EQ(animator.transform().localPosition().x, 10);
    // Physics takes the wagon from here: the animator must not pull it back.
    animator.transform().SetLocalPosition({3, 4, 5});
    Frames(10);
    EXPECT_EQ(animator.transform().localPosition(), glm::vec3(3, 4, 5));
}

TEST_F(AnimatorTest, DisabledMidClipItStandsStillAndContinuesWhenEnabledAgain) {
    auto clip = animtest::Slide(1);
    clip->AddEvent(1, "OnAnimFinish");
    Animator& animator = Animated("Wagon", animtest::Single(clip));
    Frames(30);
    animator.SetEnabled(false);
    const float held = animator.transform().localPosition().x;
    const float heldTime = animator.normalizedTime();
    // A full second, more than the half second of clip that is left. An animator that counted the
    // time it was disabled would be at its end afterwards.
    Frames(60);
    EXPECT_FLOAT_EQ(animator.transform().localPosition().x, held);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), heldTime);
    EXPECT_EQ(Count("Wagon.OnAnimFinish"), 0);

    animator.SetEnabled(true);
    const float resumed = world.time().time;
    const float finished = FrameUntil("Wagon.OnAnimFinish") - resumed;
    // The clip is 1 s long, so the normalized time is also the time in seconds, and the remainder
    // can be compared with game time directly.
    EXPECT_NEAR(finished, 1 - heldTime, FrameTime);
}

TEST_F(AnimatorTest, AnAnimatorOnADeactivatedObjectDoesNotAdvance) {
    Animator& animator = Animated("Wagon", animtest::Single(animtest::Slide(1)));
    // Deactivated before the first frame, so the animator has to stay at 0 and then reach the
    // middle after 30 active frames, as if it had just been created.
    animator.sceneObject().SetActive(false);
    Frames(30);
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    animator.sceneObject().SetActive(true);
    Frames(30);
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 0.001f);
}

// ---- the state machine ---------------------------------------------------------------------------

std::shared_ptr<engine::AnimatorController> Passenger() {
    // A small controller shared by several tests: Idle loops, Fall is entered only from Idle, and
    // Land can be entered from any state because its transition has an empty source name. Idle is
    // added first and so is the starting state.
    auto controller = std::make_shared<engine::AnimatorController>();
    auto idle = std::make_shared<engine::AnimationClip>(1, true);
    auto fall = std::make_shared<engine::AnimationClip>(0.5f);
    controller->AddParameter("Fall", ParameterType::Trigger).AddParameter("HitGround", ParameterType::Trigger);
    controller->AddState("Idle", idle).AddState("Fall", fall).AddState("Land", std::make_shared<engine::AnimationClip>(1));
    controller->AddTransition("Idle", "Fall").OnTrigger("Fall");
    controller->AddTransition("", "Land").OnTrigger("HitGround");
    return controller;
}

TEST_F(AnimatorTest, TriggersSelectStatesAndAreConsumedByTheTransition) {
    Animator& animator = Animated("Npc", Passenger());
    Frames(5);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.SetTrigger("Fall");
    // GetBool also reads triggers, so a test can see whether one is still waiting.
    EXPECT_TRUE(animator.GetBool("Fall"));
    Frame();
    EXPECT_EQ(animator.currentStateName(), "Fall");
    EXPECT_FALSE(animator.GetBool("Fall"));
    animator.SetTrigger("HitGround");
    Frame();
    EXPECT_EQ(animator.currentStateName(), "Land");
    Frames(6);
    animator.SetTrigger("HitGround");
    Frame();
    EXPECT_EQ(animator.currentStateName(), "Land");
    // Eight frames since Land was entered: the frame of the transition itself, which already
    // advances the new state, the six after it, and the one with the second trigger. A restart
    // would have left only one.
    EXPECT_NEAR(animator.normalizedTime(), 8 * FrameTime, 1e-4f) << "an any-state transition does not restart its own target";
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstThenTheCurrentStatesInTheOrderAdded) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Go", ParameterType::Trigger).AddParameter("Stop", ParameterType::Trigger);
    for (const char* name : {"A", "B", "C", "D", "E"}) controller->AddState(name, std::make_shared<engine::AnimationClip>(1, true));
    controller->AddTransition("B", "A").OnTrigger("Go");  // from another state: never taken from A
    controller->AddTransition("A", "B").OnTrigger("Go");
    controller->AddTransition("A", "C").OnTrigger("Go");
    controller->AddTransition("", "D").OnTrigger("Stop");  // added after A's, tried before them
    controller->AddTransition("", "E").OnTrigger("Stop");
    Animator& animator = Animated("Machine", controller);
    Frame();
    // With both triggers set, four transitions out of A are possible. The two from any state are
    // tried first, and D was added before E.
    animator.SetTrigger("Go");
    animator.SetTrigger("Stop");
    Frame();
    EXPECT_EQ(animator.currentStateName(), "D");
    EXPECT_TRUE(animator.GetBool("Go")) << "only the transition taken consumes its trigger";
    // Go is still set from before, while Stop was used up on the way to D. Of A's own two
    // transitions the one to B was added first, and taking it consumes Go, so the transition from
    // B back to A has nothing to fire on.
    animator.Play("A");
    Frame();
    EXPECT_EQ(animator.currentStateName(), "B");
}

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionTakesIt) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Kick", ParameterType::Trigger);
    controller->AddState("Warmup", std::make_shared<engine::AnimationClip>(0.5f)).AddState("Kick", nullptr);
    // Exit time is measured in plays of the clip, so 1 means after the full 0.5 s, or 30 frames.
    // The first check comes after 15 frames and the second after 35.
    controller->AddTransition("Warmup", "Kick").OnTrigger("Kick").AfterExitTime(1);
    Animator& animator = Animated("Kicker", controller);
    animator.SetTrigger("Kick");
    Frames(15);
    EXPECT_EQ(animator.currentStateName(), "Warmup") << "the exit time holds the transition back";
    EXPECT_TRUE(animator.GetBool("Kick"));
    Frames(20);
    EXPECT_EQ(animator.currentStateName(), "Kick");
    EXPECT_FALSE(animator.GetBool("Kick"));

    Animator& other = Animated("Other", controller);
    // Reset before any frame has run, the trigger must leave no trace; 60 frames go well past the
    // exit time that held the first animator back.
    other.SetTrigger("Kick");
    other.ResetTrigger("Kick");
    Frames(60);
    EXPECT_EQ(other.currentStateName(), "Warmup");
}

// One row of the table below. The value is a float for all parameter types: the test casts it for
// an int and compares it with 0 for a bool.
struct ConditionCase {
    const char* label;
    ParameterType type;
    ConditionMode mode;
    float threshold;
    float value;
    bool taken;
};

class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, ParameterConditionsSelectTheState) {
    const ConditionCase& c = GetParam();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("P", c.type, 0);
    controller->AddState("Start", nullptr).AddState("Chosen", nullptr);
    controller->AddTransition("Start", "Chosen").When("P", c.mode, c.threshold);
    Animator& animator = Animated("Subject", controller);
    // The setter has to match the declared type, since a mismatch is logged as an error. The
    // default branch serves the bool rows; the table holds no triggers.
    switch (c.type) {
        case ParameterType::Float: animator.SetFloat("P", c.value); break;
        case ParameterType::Int: animator.SetInteger("P", static_cast<int>(c.value)); break;
        default: animator.SetBool("P", c.value != 0); break;
    }
    Frame();
    EXPECT_EQ(animator.currentStateName(), c.taken ? "Chosen" : "Start") << c.label;
}

// Greater and Less are also tried with the value equal to the threshold, where neither may hold.
// Equals appears only with ints because the controller rejects it for a float parameter. IsTrue
// and IsFalse compare with no threshold, so those rows pass 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, AnimatorConditionTest,
    ::testing::Values(ConditionCase{"float 0.6 > 0.5", ParameterType::Float, ConditionMode::Greater, 0.5f, 0.6f, true},
                      ConditionCase{"float 0.5 > 0.5", ParameterType::Float, ConditionMode::Greater, 0.5f, 0.5f, false},
                      ConditionCase{"float 0.4 < 0.5", ParameterType::Float, ConditionMode::Less, 0.5f, 0.4f, true},
                      ConditionCase{"float 0.5 < 0.5", ParameterType::Float, ConditionMode::Less, 0.5f, 0.5f, false},
                      ConditionCase{"int 3 == 3", ParameterType::Int, ConditionMode::Equals, 3, 3, true},
                      ConditionCase{"int 4 == 3", ParameterType::Int, ConditionMode::Equals, 3, 4, false},
                      ConditionCase{"int 4 != 3", ParameterType::Int, ConditionMode::NotEquals, 3, 4, true},
                      ConditionCase{"int 3 != 3", ParameterType::Int, ConditionMode::NotEquals, 3, 3, false},
                      ConditionCase{"int 4 > 3", ParameterType::Int, ConditionMode::Greater, 3, 4, true},
                      ConditionCase{"int 3 > 3", ParameterType::Int, ConditionMode::Greater, 3, 3, false},
                      ConditionCase{"int 2 < 3", ParameterType::Int, ConditionMode::Less, 3, 2, true},
                      ConditionCase{"int 3 < 3", ParameterType::Int, ConditionMode::Less, 3, 3, false},
                      ConditionCase{"bool true", ParameterType::Bool, ConditionMode::IsTrue, 0, 1, true},
                      ConditionCase{"bool false is not true", ParameterType::Bool, ConditionMode::IsTrue, 0, 0, false},
                      ConditionCase{"bool false", ParameterType::Bool, ConditionMode::IsFalse, 0, 0, true},
                      ConditionCase{"bool true is not false", ParameterType::Bool, ConditionMode::IsFalse, 0, 1, false}));

TEST_F(AnimatorTest, AnIntAndATriggerTogetherPickOneOfManyVariants) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("FallNumber", ParameterType::Int).AddParameter("Fall", ParameterType::Trigger);
    controller->AddState("Fly", nullptr);
    for (int n = 0; n < 9; ++n) {
        const std::string state = "Fall" + std::to_string(n);
        controller->AddState(state, std::make_shared<engine::AnimationClip>(1, true));
        // Both conditions have to hold. All nine transitions wait for the same trigger, and the
        // number decides which of them can be taken.
        controller->AddTransition("", state).OnTrigger("Fall").When("FallNumber", ConditionMode::Equals, static_cast<float>(n));
    }
    Animator& animator = Animated("Player", controller);
    animator.SetInteger("FallNumber", 6);
    Frame();
    EXPECT_EQ(animator.currentStateName(), "Fly") << "the int alone does not start a fall";
    animator.SetTrigger("Fall");
    Frame();
    EXPECT_EQ(animator.currentStateName(), "Fall6");
    // Taking a transition consumes triggers only; the int keeps its value for the next time.
    EXPECT_EQ(animator.GetInteger("FallNumber"), 6);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndUnknownNamesAreLoggedOnce) {
    const coaster_test::TraceCapture trace;
    const engine::Log::Quiet quiet;
    Animator& animator = Animated("Npc", Passenger());
    animator.Play("Fall");
    // Play() changes the state at once, without waiting for a frame, and starts it from time 0.
    EXPECT_EQ(animator.currentStateName(), "Fall");
    EXPECT_FLOAT_EQ(animator.normalizedTime(), 0);
    animator.Play("Nowhere");
    EXPECT_EQ(animator.currentStateName(), "Fall");
    animator.SetFloat("Input", 0.3f);  // not declared
    animator.SetFloat("Input", 0.4f);
    animator.SetInteger("Fall", 2);  // a trigger, not an int
    // The undeclared parameter stores nothing and reads as 0. This read is made before the errors
    // are counted, so it must not add a line either.
    EXPECT_EQ(animator.GetFloat("Input"), 0);
    const std::vector<std::string> errors = trace.ErrorTexts();
    // One line each for the unknown state, the undeclared "Input", which was set twice and read
    // once, and the int written to a trigger.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Nowhere"), std::string::npos);
    EXPECT_NE(errors[1].find("Npc"), std::string::npos);
    EXPECT_NE(errors[1].find("'Input'"), std::string::npos);
    EXPECT_NE(errors[2].find("trigger"), std::string::npos);
}

// ---- events ----------------------------------------------------------------------------------------

TEST_F(AnimatorTest, ALoopingClipFiresItsEventsOnEveryLoop) {
    auto clip = std::make_shared<engine::AnimationClip>(0.5f, true);
    clip->AddEvent(0, "Mark").AddEvent(0.25f, "Step", 7);
    Animated("Loop", animtest::Single(clip));
    Frames(110);  // 1.83 s: loops start at 0, 0.5, 1.0 and 1.5
    // Step falls at 0.25, 0.75, 1.25 and 1.75, all within the 1.83 s played. An event at time 0
    // counts for the very first loop as well.
    EXPECT_EQ(Count("Loop.Mark"), 4);
    EXPECT_EQ(Count("Loop.Step"), 4);
    EXPECT_EQ(received.at(1).argument, 7);
    EXPECT_EQ(animtest::Names(received).front(), "Loop.Mark");

    received.clear();
    world.Frame(1.2f);  // one long frame, from 1.83 to 3.03 s: loop starts 2.0, 2.5, 3.0; middles 2.25, 2.75
    EXPECT_EQ(animtest::Names(received),
              (std::vector<std::string>{"Loop.Mark", "Loop.Step", "Loop.Mark", "Loop.Step", "Loop.Mark"}));
}

TEST_F(AnimatorTest, AOneShotClipFiresEachEventOnceEvenWhenItsFrameOvershoots) {
    auto clip = std::make_shared<engine::AnimationClip>(1);
    clip->AddEvent(0, "Mark").AddEvent(0.5f, "Step").AddEvent(1, "OnAnimFinish");
    Animated("Once", animtest::Single(clip));
    // One frame five times as long as the clip: all three events are due at once and must come in
    // the order of their times. The 30 frames after it must add nothing.
    world.Frame(5);
    Frames(30);
    EXPECT_EQ(animtest::Names(received), (std::vector<std::string>{"Once.Mark", "Once.Step", "Once.OnAnimFinish"}));
}

TEST_F(AnimatorTest, EventsReachEveryComponentOfTheAnimatorsObjectOnlyAndInCreationOrder) {
    auto clip = std::make_shared<engine::AnimationClip>(0.1f);
    clip->AddEvent(0.05f, "Mark");
    Animator& animator = Animated("Rig", animtest::Single(clip));
    EventReceiver& second = animator.sceneObject().AddComponent<EventReceiver>();
    second.log = &received;
    // The receiver logs before it runs its reaction, so the last entry is its own. The suffix is
    // needed because both receivers sit on "Rig" and would write the same text.
    second.reaction = [](EventReceiver& self, const std::string&) { self.log->back().what += "#2"; };
    // The child could take "Mark" too, but events go only to components of the object that holds
    // the animator.
    engine::SceneObject& child = world.CreateObject("Child", &animator.transform());
    child.AddComponent<EventReceiver>().log = &received;
    Animated("Later", animtest::Single(clip));
    Frames(10);
    EXPECT_EQ(animtest::Names(received), (std::vector<std::string>{"Rig.Mark", "Rig.Mark#2", "Later.Mark"}));
}

TEST_F(AnimatorTest, AnEventNobodyTakesIsLoggedOnce) {
    const coaster_test::TraceCapture trace;
    const engine::Log::Quiet quiet;
    auto clip = std::make_shared<engine::AnimationClip>(0.2f, true);
    clip->AddEvent(0.1f, "OnAnimationEnd");
    engine::SceneObject& object = world.CreateObject("Kicker");
    object.AddComponent<Animator>().SetController(animtest::Single(clip));
    // The event comes up five times in this second without a component to take it, yet only the
    // first may be logged.
    Frames(60);  // five loops
    const std::vector<std::string> errors = trace.ErrorTexts();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Kicker"), std::string::npos);
    EXPECT_NE(errors[0].find("OnAnimationEnd"), std::string::npos);
}

// A receiver may destroy things, disable the animator or change its state: the rest of the frame must cope.
TEST_F(AnimatorTest, ReceiversThatDestroyOrRedirectStopTheRestOfThatUpdate) {
    auto clip = std::make_shared<engine::AnimationClip>(1);
    // Both events share one time, so Step is still due when the reaction to Mark runs. Every
    // reaction below has to prevent it.
    clip->AddEvent(0.5f, "Mark").AddEvent(0.5f, "Step");
    Animator& destroyer = Animated("Destroyer", animtest::Single(clip));
    Animator& victim = Animated("Victim", animtest::Single(clip));
    auto twoStates = std::make_shared<engine::AnimatorController>();
    twoStates->AddState("A", clip).AddState("B", std::make_shared<engine::AnimationClip>(1));
    Animator& redirected = Animated("Redirected", twoStates);

    // The victim was created later and has not been updated when this runs, so it must send
    // nothing in this frame. The destroyer then removes its own object, with the animator that is
    // in the middle of delivering events.
    destroyer.GetComponent<EventReceiver>()->reaction = [&](EventReceiver& self, const std::string&) {
        world.Destroy(victim.sceneObject());
        world.Destroy(self.sceneObject());
    };
    redirected.GetComponent<EventReceiver>()->reaction = [&](EventReceiver&, const std::string&) { redirected.Play("B"); };
    Frames(60);
    EXPECT_EQ(animtest::Names(received), (std::vector<std::string>{"Destroyer.Mark", "Redirected.Mark"}));
    EXPECT_EQ(redirected.currentStateName(), "B");
    // Only the redirected animator is left, so the destroyed ones have also been dropped from the
    // runner's count.
    EXPECT_EQ(world.service<engine::AnimatorRunner>().animatorCount(), 1u);
}

TEST_F(AnimatorTest, AReceiverMayHandTheAnimatorAnotherControllerMidEvent) {
    auto clip = std::make_shared<engine::AnimationClip>(1);
    clip->AddEvent(0.5f, "Mark").AddEvent(0.5f, "Step");
    Animator& animator = Animated("Swapped", animtest::Single(std::move(clip)));  // the animator holds the only copy
    // A second receiver without a reaction. It comes after the one that swaps the controller and
    // must still get the Mark already being delivered, which explains the two entries; Step
    // belongs to the old clip and is dropped.
    animator.sceneObject().AddComponent<EventReceiver>().log = &received;
    animator.GetComponent<EventReceiver>()->reaction = [&](EventReceiver&, const std::string&) {
        animator.SetController(animtest::Single(animtest::Slide(1)));
    };
    Frames(60);
    EXPECT_EQ(animtest::Names(received), (std::vector<std::string>{"Swapped.Mark", "Swapped.Mark"}));
    // The swap happens about 0.5 s in, leaving about 0.5 s for the new 1 s slide, hence x near 5.
    // The tolerance is a little over one frame of movement, 10 / 60 = 0.167.
    EXPECT_NEAR(animator.transform().localPosition().x, 5, 0.2f) << "the new controller plays from its start";
}

// ---- curve targets ------------------------------------------------------------------------------

TEST_F(AnimatorTest, CurvesOnADescendantMoveThatDescendantOnly) {
    engine::SceneObject& rig = world.CreateObject("Rig");
    engine::SceneObject& body = world.CreateObject("Body", &rig.transform());
    engine::SceneObject& arm = world.CreateObject("Arm", &body.transform());
    // Placed away from the origin so that a curve written to the wrong object would show. Halfway
    // through the clip the arm should be at x = 5, turned by 45 degrees.
    rig.transform().SetLocalPosition({1, 1, 1});
    auto clip = animtest::Slide(1, "Body/Arm");
    clip->AddRotationKey("Body/Arm", 0, engine::Euler(0, 0, 0)).AddRotationKey("Body/Arm", 1, engine::Euler(0, 90, 0));
    rig.AddComponent<Animator>().SetController(animtest::Single(clip));
    Frames(30);
    EXPECT_NEAR(arm.transform().localPosition().x, 5, 0.01f);
    EXPECT_NEAR(engine::ToEuler(arm.transform().localRotation()).y, 45, 0.1f);
    EXPECT_EQ(rig.transform().localPosition(), glm::vec3(1, 1, 1));
    EXPECT_EQ(body.transform().localPosition(), glm::vec3(0, 0, 0));
}

TEST_F(AnimatorTest, AMissingTargetIsLoggedOnceAndTheOtherCurvesStillPlay) {
    const coaster_test::TraceCapture trace;
    const engine::Log::Quiet quiet;
    engine::SceneObject& rig = world.CreateObject("Rig");
    engine::SceneObject& body = world.CreateObject("Body", &rig.transform());
    auto clip = animtest::Slide(1, "Body");
    // "Body" has no child named "Hand", so this curve has nothing to move, while the one on "Body"
    // has to go on playing.
    clip->AddPositionKey("Body/Hand", 0, {1, 1, 1}).AddPositionKey("Body/Hand", 1, {2, 2, 2});
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("A", clip).AddState("B", clip);  // the same clip twice: still one line
    rig.AddComponent<Animator>().SetController(controller);
    Frames(30);
    EXPECT_NEAR(body.transform().localPosition().x, 5, 0.01f);
    const std::vector<std::string> errors = trace.ErrorTexts();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Rig"), std::string::npos);
    EXPECT_NE(errors[0].find("Body/Hand"), std::string::npos);
}

TEST_F(AnimatorTest, ClonesAnimateTheirOwnCopies) {
    engine::SceneObject& prefab = world.CreateTemplate("Car");
    engine::SceneObject& prefabBody = world.CreateObject("Body", &prefab.transform());
    // The clones report into the same log as the template would, and they keep its name, so all
    // their entries read "Car.OnAnimFinish".
    prefab.AddComponent<EventReceiver>().log = &received;
    auto clip = animtest::Slide(1, "Body");
    clip->AddEvent(1, "OnAnimFinish");
    prefab.AddComponent<Animator>().SetController(animtest::Single(clip));

    engine::SceneObject& first = world.Clone(prefab);
    Frames(30);
    engine::SceneObject& second = world.Clone(prefab);
    Frames(15);
    // A live, half-played object cloned: the copy starts its own play from the beginning.
    engine::SceneObject& third = world.Clone(first);
    Frame();
    // Frames played so far are 46, 16 and 1; at 10 / 60 units per frame that makes 7.67, 2.67 and
    // 0.17. The template itself is not animated, so its body stays at the origin.
    EXPECT_NEAR(first.transform().Find("Body")->localPosition().x, 7.67f, 0.02f);
    EXPECT_NEAR(second.transform().Find("Body")->localPosition().x, 2.67f, 0.02f);
    EXPECT_NEAR(third.transform().Find("Body")->localPosition().x, 0.17f, 0.02f);
    EXPECT_EQ(prefabBody.transform().localPosition(), glm::vec3(0, 0, 0));
    // Takes even the youngest clone to 61 frames, just past the end of its 1 s clip, so each of
    // the three has finished exactly once.
    Frames(60);
    EXPECT_EQ(animtest::Names(received), (std::vector<std::string>{"Car.OnAnimFinish", "Car.OnAnimFinish", "Car.OnAnimFinish"}));
}

TEST_F(AnimatorTest, RebindFindsADescendantAddedAfterTheFirstUpdate) {
    const engine::Log::Quiet quiet;
    engine::SceneObject& rig = world.CreateObject("Rig");
    Animator& animator = rig.AddComponent<Animator>();
    auto clip = std::make_shared<engine::AnimationClip>(1, true);
    // A single key holds its value at all times, so the expected position does not depend on how
    // many frames have run.
    clip->AddPositionKey("Late", 0, {4, 0, 0});
    animator.SetController(animtest::Single(clip));
    Frame();
    engine::SceneObject& late = world.CreateObject("Late", &rig.transform());
    Frame();
    EXPECT_EQ(late.transform().localPosition().x, 0) << "targets are resolved once, not every frame";
    // Makes the animator look its targets up again, which is needed after adding a child that a
    // curve names.
    animator.Rebind();
    Frame();
    EXPECT_EQ(late.transform().localPosition().x, 4);
    world.Destroy(late);
    Frames(2);  // the bound target is gone: skipped, no dangling write
    EXPECT_EQ(animator.currentStateName(), "Only");
}

}  // namespace
