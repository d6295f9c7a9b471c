/*
 * Tests animation clips as plain data, without a world or an animator: how keys and events are
 * stored, how values between keys are computed, and how a clip is built from a row of poses. Two
 * ways of reading a clip are compared, the static Sample() over one channel's keys and
 * SampleCurves(), which returns a pose for every curve and must agree with the former to the bit.
 * The last test covers the controller's handling of names and conditions it cannot use.
 */
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/math.h"

#include "tests/engine/platform/trace_capture.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::AnimationClip;

// Compares each component by itself, so a failure shows which axis is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Angle in degrees of the turn from a to b. The absolute value is there because q and -q are the
// same rotation, and the cap at 1 because rounding can push the dot product slightly above it,
// where acos gives NaN.
float AngleBetween(glm::quat a, glm::quat b) { return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(glm::dot(a, b))))); }

TEST(AnimationClip, SamplesLinearlyBetweenKeysAndHoldsOutsideThem) {
    AnimationClip clip(4);
    // Added out of order, and one key replaced: sampling must see them sorted.
    clip.AddPositionKey("", 3, {30, 0, 0}).AddPositionKey("", 1, {10, 0, 0}).AddPositionKey("", 2, {99, 0, 0});
    // A second key at time 2 replaces the first, so three keys remain and the 99 must not show up
    // in any sample.
    clip.AddPositionKey("", 2, {20, 2, 0});
    const auto& keys = clip.curves().at(0).position;
    ASSERT_EQ(keys.size(), 3u);
    // Time 0 lies before the first key at 1 and gives that key's value. Time 2.75 is three
    // quarters of the way from (20, 2, 0) to (30, 0, 0), hence (27.5, 0.5, 0).
    ExpectNear(AnimationClip::Sample(keys, 0), {10, 0, 0});
    ExpectNear(AnimationClip::Sample(keys, 1.5f), {15, 1, 0});
    ExpectNear(AnimationClip::Sample(keys, 2.75f), {27.5f, 0.5f, 0});
    ExpectNear(AnimationClip::Sample(keys, 4), {30, 0, 0});
}

TEST(AnimationClip, RotationsTurnTheShortWay) {
    AnimationClip clip(1);
    // 350 degrees about y is 10 degrees the other way: the midpoint is 0, not 180.
    clip.AddRotationKey("", 0, engine::Euler(0, 10, 0)).AddRotationKey("", 1, engine::Euler(0, 350, 0));
    const glm::quat middle = AnimationClip::Sample(clip.curves().at(0).rotation, 0.5f);
    EXPECT_LT(AngleBetween(middle, glm::quat(1, 0, 0, 0)), 0.01f);
    // The short way from 10 to 350 degrees is 20 degrees long, so a quarter of it leads from 10
    // down to 5.
    const glm::quat quarter = AnimationClip::Sample(clip.curves().at(0).rotation, 0.25f);
    EXPECT_NEAR(AngleBetween(quarter, engine::Euler(0, 5, 0)), 0, 0.01f);
}

TEST(AnimationClip, KeysAndEventsAreClampedToTheClipAndEventsSortedStably) {
    AnimationClip clip(2);
    // On a clip of length 2 the times 5 and -1 become 2 and 0. "First" and "Second" share time 1
    // and must keep the order in which they were added.
    clip.AddEvent(5, "Late").AddEvent(1, "First", 3).AddEvent(-1, "Early").AddEvent(1, "Second");
    clip.AddScaleKey("Body", 7, {2, 2, 2});
    ASSERT_EQ(clip.events().size(), 4u);
    EXPECT_EQ(clip.events()[0].name, "Early");
    EXPECT_EQ(clip.events()[0].time, 0);
    EXPECT_EQ(clip.events()[1].name, "First");
    EXPECT_EQ(clip.events()[1].argument, 3);
    EXPECT_EQ(clip.events()[2].name, "Second");
    EXPECT_EQ(clip.events()[3].time, 2);
    EXPECT_EQ(clip.curves().at(0).target, "Body");
    EXPECT_EQ(clip.curves().at(0).scale.at(0).time, 2);
    EXPECT_TRUE(clip.curves().at(0).position.empty());
}

TEST(AnimationClip, FromPosesSpacesTheSamplesEvenlyOverTheDuration) {
    const std::array<engine::Pose, 5> road{{
        {{0, 0, 0}, engine::Euler(0, 0, 0)},
        {{0, 0, 4}, engine::Euler(0, 20, 0)},
        {{2, 1, 8}, engine::Euler(0, 40, 0)},
        {{6, 2, 8}, engine::Euler(0, 60, 0)},
        {{8, 2, 4}, engine::Euler(0, 80, 0)},
    }};
    const AnimationClip clip = AnimationClip::FromPoses(2, road, "Car");
    EXPECT_EQ(clip.length(), 2);
    EXPECT_FALSE(clip.loop());
    ASSERT_EQ(clip.curves().size(), 1u);
    const AnimationClip::Curve& curve = clip.curves()[0];
    EXPECT_EQ(curve.target, "Car");
    ASSERT_EQ(curve.position.size(), 5u);
    EXPECT_TRUE(curve.scale.empty()) << "unit-scaled poses leave the scale alone";
    // Five poses leave four gaps in 2 seconds, so the keys stand 0.5 s apart, with the first at 0
    // and the last at the very end.
    for (std::size_t i = 0; i < road.size(); ++i) EXPECT_FLOAT_EQ(curve.position[i].time, 0.5f * static_cast<float>(i));
    // Time 1.25 is halfway between the keys at 1.0 and 1.5, so position and angle are the means of
    // the third and fourth poses: (4, 1.5, 8) and 50 degrees.
    ExpectNear(AnimationClip::Sample(curve.position, 1.25f), {4, 1.5f, 8});
    EXPECT_NEAR(AngleBetween(AnimationClip::Sample(curve.rotation, 1.25f), engine::Euler(0, 50, 0)), 0, 0.01f);
    ExpectNear(AnimationClip::Sample(curve.position, 2), {8, 2, 4});

    // One pose whose scale is not 1 is enough to bring in the scale channel, and then every pose
    // gets a scale key, the unit-scaled first one included.
    std::array<engine::Pose, 2> growing{{{}, {{0, 0, 0}, {1, 0, 0, 0}, {2, 2, 2}}}};
    const AnimationClip scaled = AnimationClip::FromPoses(1, growing);
    ASSERT_EQ(scaled.curves().at(0).scale.size(), 2u);
    ExpectNear(AnimationClip::Sample(scaled.curves()[0].scale, 0.5f), {1.5f, 1.5f, 1.5f});
}

TEST(AnimationClip, FromOnePoseOrNoneGivesAStillClip) {
    const std::array<engine::Pose, 1> one{{{{1, 2, 3}, {1, 0, 0, 0}}}};
    const AnimationClip still = AnimationClip::FromPoses(3, one);
    ExpectNear(AnimationClip::Sample(still.curves().at(0).position, 2), {1, 2, 3});
    // Even with no poses the clip keeps one curve, only without keys; at(0) would throw otherwise.
    const AnimationClip empty = AnimationClip::FromPoses(3, {});
    EXPECT_TRUE(empty.curves().at(0).position.empty());
}


TEST(AnimationClip, SampleCurvesGivesEveryCurveAtTheTimeAskedAndSeesKeysAddedSince) {
    AnimationClip clip(2);
    clip.AddPositionKey("", 0, {0, 0, 0}).AddPositionKey("", 2, {20, 0, 0});
    clip.AddRotationKey("Arm", 0, engine::Euler(0, 0, 10)).AddRotationKey("Arm", 2, engine::Euler(0, 0, 170));
    const auto& arm = clip.curves().at(1).rotation;
    // The same time twice, another, a loop later (wrapped only when looping), and back.
    const struct {
        double stateTime;
        bool looping;
        float clipTime;
    } asked[] = {{0.5, false, 0.5f}, {0.5, false, 0.5f}, {1.5, false, 1.5f}, {4.5, true, 0.5f}, {4.5, false, 2}, {0.5, true, 0.5f}};
    // The first curve moves 10 units per second, so x is ten times the clip time. State time 4.5
    // on this 2 s clip wraps to 0.5 when looping and stops at 2 when not.
    for (const auto& ask : asked) {
        const auto& pose = clip.SampleCurves(ask.stateTime, ask.looping);
        ASSERT_EQ(pose.size(), 2u);
        ExpectNear(pose[0].position, {10 * ask.clipTime, 0, 0});
        // What a transform would store for the plain sample, to the bit.
        EXPECT_EQ(pose[1].rotation, glm::normalize(AnimationClip::Sample(arm, ask.clipTime)));
        EXPECT_TRUE(pose[1].hasRotation);
        EXPECT_FALSE(pose[1].hasScale) << "a channel without keys leaves the transform alone";
        EXPECT_EQ(pose[1].scale, glm::vec3(1));
    }
    // The loop's last request was for time 0.5 too, so a result remembered from it would still
    // give x = 5. The new key has to win, with 7.
    clip.AddPositionKey("", 0.5f, {7, 0, 0});
    ExpectNear(clip.SampleCurves(0.5, false)[0].position, {7, 0, 0});
}

// A played clip's rotations are the plain slerp to the bit, whatever the keys: the long way round (negated),
// keys almost alike (a plain mix), a key added between two others later, and a clip made from poses.
TEST(AnimationClip, PlayedRotationsAreThePlainSlerpToTheBit) {
    AnimationClip keyed(4);
    keyed.AddRotationKey("", 0, engine::Euler(0, 10, 0))
        .AddRotationKey("", 1, engine::Euler(0, 350, 0))
        .AddRotationKey("", 3, engine::Euler(0.001f, 350, 0))
        .AddRotationKey("", 4, engine::Euler(80, -120, 35));
    keyed.AddRotationKey("", 2, engine::Euler(-40, 200, 10));  // between two keys already there
    const std::array<engine::Pose, 4> road{{
        {{}, engine::Euler(0, 0, 0)}, {{}, engine::Euler(5, 30, 0)}, {{}, engine::Euler(5, 30, 0)}, {{}, engine::Euler(0, 179, 90)}}};
    const AnimationClip posed = AnimationClip::FromPoses(4, road);
    // The cast gives both list entries the same pointer type, which the braced list needs: keyed
    // is not const, posed is.
    for (const AnimationClip* clip : {static_cast<const AnimationClip*>(&keyed), &posed}) {
        const auto& keys = clip->curves().at(0).rotation;
        // Steps of 0.01 s cover the whole 4 s of both clips, landing on or near the keys as well
        // as between them.
        for (int step = 0; step <= 400; ++step) {
            const float time = 0.01f * static_cast<float>(step);
            EXPECT_EQ(clip->SampleCurves(time, false)[0].rotation, glm::normalize(AnimationClip::Sample(keys, time)))
                << "at " << time;
        }
    }
}

TEST(AnimatorController, BadNamesAreLoggedAndTheirTransitionsLeftOut) {
    const coaster_test::TraceCapture trace;
    const engine::Log::Quiet quiet;
    engine::AnimatorController controller;
    controller.AddParameter("Speed", engine::ParameterType::Float).AddParameter("Kick", engine::ParameterType::Trigger);
    controller.AddState("Idle", nullptr).AddState("Run", nullptr);
    // Four transitions that cannot be used, one for each reason: an unknown target state, an
    // undeclared parameter, Equals on a float, and a trigger condition on a parameter that is no
    // trigger. Each costs one error line.
    controller.AddTransition("Idle", "Nowhere");
    controller.AddTransition("Idle", "Run").When("Missing", engine::ConditionMode::Greater, 1);
    controller.AddTransition("Idle", "Run").When("Speed", engine::ConditionMode::Equals, 1);
    controller.AddTransition("Idle", "Run").OnTrigger("Speed");
    controller.AddTransition("Idle", "Run").OnTrigger("Kick").When("Speed", engine::ConditionMode::Less, 3);
    EXPECT_EQ(trace.ErrorTexts().size(), 4u);
    int usable = 0;
    // A rejected transition may stay in the list, but with a negative target index, so the usable
    // ones are counted by that and not by the size of the list.
    for (const auto& transition : controller.transitions()) usable += transition.to >= 0 ? 1 : 0;
    EXPECT_EQ(usable, 1);
    EXPECT_EQ(controller.transitions().back().conditions.size(), 2u);
    // The first state added is the default until another is chosen.
    EXPECT_EQ(controller.defaultState(), 0);
    controller.SetDefaultState("Run");
    EXPECT_EQ(controller.defaultState(), 1);
}

}  // namespace
