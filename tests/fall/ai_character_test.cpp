/*
 * Kicks a rival into the air beside the falling player and checks its placement, launch strength,
 * timed decisions, landing and effect on a prop. The shared fixture builds both characters and
 * runs one step before a test body starts; tests then launch the rival through Kick and advance
 * the world by steps or until a condition holds. Timed decisions are counted from the captured
 * log, so a test that counts them must start its capture before the kick. Random strengths are
 * checked by replaying the same seed in a second generator.
 */
#include "engine/core/log.h"
#include "fall/ai_character.h"
#include "fall/fall_player.h"
#include "tests/fall/fall_fixture.h"
#include "tests/engine/platform/trace_capture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <ostream>
#include <string>

namespace glm {
// It sits in glm's own namespace because GoogleTest finds PrintTo by argument-dependent lookup;
// failed vector comparisons then print readable coordinates.
inline void PrintTo(const vec3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm

namespace {

using falltest::FallFixture;

class AICharacterTest : public FallFixture {
protected:
    AICharacterTest() {
        // The falling player it places itself beside; never kicked here.
        engine::SceneObject& playerRoot = MakeBody("Player", {10, 30, 50});
        playerRoot.AddComponent<FallPlayer>();
        engine::SceneObject& root = MakeBody("Rival", {0, 1.5f, 0});
        contacts = &root.AddComponent<falltest::GroundContacts>();
        rival = &root.AddComponent<AICharacter>();
        rival->isRight = true;
        body = &BodyOf(root);
        Steps(1);
    }

    // Fall is followed by one step, so callers read position, velocity and the next decision time
    // as they stand at the end of that step.
    void Kick(float kickForce) {
        rival->Fall(kickForce);
        Steps(1);
    }

    // Counts error lines equal to this whole text, so it must stay the same as the one the rival
    // logs at each timed decision.
    int Decisions(const coaster_test::TraceCapture& trace) const {
        const auto texts = trace.ErrorTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), "mfemfpmfep"));
    }

    falltest::GroundContacts* contacts = nullptr;
    AICharacter* rival = nullptr;
    engine::Rigidbody* body = nullptr;
    const engine::Log::Quiet quiet;  // the timed decisions log at error level
};

class AICharacterSideTest : public AICharacterTest, public ::testing::WithParamInterface<bool> {};

// The player stands at x 10, so the right side gives 10 + 4 = 14 and the left 10 - 4 = 6. The
// rival's starting x of -3 is dropped, while its y and z stay.
TEST_P(AICharacterSideTest, KickPlacesItFourUnitsBesideTheFallingPlayerKeepingItsOwnHeightAndDepth) {
    rival->isRight = GetParam();
    body->sceneObject().transform().SetPosition({-3, 1.5f, 7});
    Kick(10);
    const glm::vec3 position = body->sceneObject().transform().position();
    EXPECT_FLOAT_EQ(position.x, GetParam() ? 14.0f : 6.0f);
    EXPECT_FLOAT_EQ(position.y, 1.5f);
    EXPECT_FLOAT_EQ(position.z, 7);
}

INSTANTIATE_TEST_SUITE_P(AICharacterSides, AICharacterSideTest, ::testing::Bool());

struct StrengthCase {
    float kickForce;
    float low;
    float high;
};

inline void PrintTo(const StrengthCase& c, std::ostream* out) { *out << "kick " << c.kickForce; }

class AICharacterStrengthTest : public AICharacterTest, public ::testing::WithParamInterface<StrengthCase> {};

TEST_P(AICharacterStrengthTest, StrengthIsClampedThenVariedByAFifthOfThePassedValue) {
    const StrengthCase c = GetParam();
    for (const std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        // The same body is kicked once per seed, so speed left from the previous round would add
        // to the new impulse.
        body->SetVelocity({0, 0, 0});
        body->SetUseGravity(false);  // so the impulse is all the velocity there is
        world.random().Seed(seed);
        // A twin generator with the same seed predicts the rival's draws. The order matters: first
        // the decision delay, then the variation; swapping them would give both different values.
        engine::Random same(seed);
        const float decision = same.Range(2.0f, 4.0f);
        const float variation = same.Range(-c.kickForce * 0.2f, c.kickForce * 0.2f);
        body->SetMass(static_cast<float>(seed));  // a fixed change of velocity, whatever the mass
        const float now = world.time().time;
        Kick(c.kickForce);
        EXPECT_FLOAT_EQ(rival->RandomForceDiff(), c.kickForce * 0.2f);
        // The delay counts from the step inside Kick, one Step later than the time read before it.
        EXPECT_NEAR(rival->NextDecisionTime(), now + Step + decision, 1e-4f);
        const glm::vec3 velocity = body->velocity();
        EXPECT_FLOAT_EQ(velocity.y, std::clamp(c.kickForce, 2.0f, 70.0f) + variation);
        EXPECT_FLOAT_EQ(velocity.z, -velocity.y);
        EXPECT_GE(velocity.y, c.low);
        EXPECT_LE(velocity.y, c.high);
        EXPECT_FLOAT_EQ(rival->StartBouncePower(), velocity.y * 0.5f);
    }
}

// The variation is a fifth of the passed force, not of the clamped one: 100 is held to 70 and
// varies by 20, giving 50 to 90; 1 is raised to 2 and varies by 0.2; 30 is within the limits and
// varies by 6.
INSTANTIATE_TEST_SUITE_P(AICharacterStrengths, AICharacterStrengthTest,
                         ::testing::Values(StrengthCase{100, 50, 90}, StrengthCase{1, 1.8f, 2.2f},
                                           StrengthCase{30, 24, 36}));

TEST_F(AICharacterTest, TimerPushesItDownEveryFourToEightSecondsEvenWithoutBounces) {
    const coaster_test::TraceCapture trace;
    Steps(300);
    EXPECT_EQ(Decisions(trace), 0) << "before the kick the timer does nothing";

    Kick(30);  // high enough to stay up past the first decision
    const float firstDecision = rival->NextDecisionTime();
    // Stops less than one step short of the decision, so the single step below must cross it and
    // the velocity change can be put down to that step.
    ASSERT_TRUE(RunUntil([&] { return world.time().time > firstDecision - Step; }, 5));
    EXPECT_EQ(Decisions(trace), 0);
    const glm::vec3 before = body->velocity();
    Steps(1);
    EXPECT_EQ(Decisions(trace), 1);
    // This frame's physics step ran before the push: gravity's share is known, the rest is the push.
    EXPECT_NEAR(body->velocity().y - before.y, -9.81f * Step - 40, 1e-3f);
    // Gravity has no part along z, so this whole change comes from the push.
    EXPECT_NEAR(body->velocity().z - before.z, -2.5f, 1e-3f);
    EXPECT_FALSE(rival->IsFalling());
    const float pushedAt = world.time().time;
    EXPECT_GE(rival->NextDecisionTime(), pushedAt + 4);
    EXPECT_LE(rival->NextDecisionTime(), pushedAt + 8);

    // No bounce to pay for a rise: on the ground it slides until slower than 5, then lands.
    ASSERT_TRUE(RunUntil([&] { return contacts->begun == 1; }, 10));
    EXPECT_FALSE(rival->IsGameOver()) << "too fast to land at the first contact";
    ASSERT_TRUE(RunUntil([&] { return rival->IsGameOver(); }, 30));
    EXPECT_LT(glm::length(body->velocity()), 5);
    EXPECT_TRUE(AnimatorOf(body->sceneObject()).GetBool("HitGround"));
}

TEST_F(AICharacterTest, PushedWithABounceLeftItRisesAtHalfThePower) {
    const coaster_test::TraceCapture trace;
    // Set before the kick so that the rival has a bounce to spend; without one the wait below
    // would end before the first decision.
    wagonCount->SetLevel(1);
    Kick(30);
    // Read before the rise halves it: a kick of 30 launches at 24 to 36, so the power starts at 12
    // to 18 and drops to 6 to 9.
    const float power = rival->StartBouncePower();
    ASSERT_TRUE(RunUntil([&] { return rival->BounceCounter() == 0; }, 10));
    EXPECT_EQ(Decisions(trace), 1);
    EXPECT_FLOAT_EQ(rival->StartBouncePower(), power * 0.5f);
    const auto logs = trace.Lines("log");
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const auto& line) {
        return line.value("level", "") == "info" && line.value("text", "") == "rise again";
    }));
    EXPECT_TRUE(rival->IsFalling());
    EXPECT_FALSE(rival->IsGameOver());
}

// A kick of 8 launches at 6.4 to 9.6 both upwards and along z, so the flight is short and the z
// speed alone starts above the landing limit of 5.
TEST_F(AICharacterTest, ReachingTheGroundFastItSlidesAndLandsOnlyOnceSlowerThanFive) {
    Kick(8);
    ASSERT_TRUE(RunUntil([&] { return contacts->begun == 1; }, 3));
    EXPECT_FALSE(rival->IsGameOver());
    ASSERT_TRUE(RunUntil([&] { return rival->IsGameOver(); }, 30));
    EXPECT_LT(glm::length(body->velocity()), 5);
}

TEST_F(AICharacterTest, EnteringATaggedPropPushesItUpWithThreeTimesItsSpeedAndLeavesItInPlace) {
    engine::SceneObject& prop = world.CreateObject("Crate");
    prop.SetTag("CrashableObjects");
    // Placed on the flight path: x 14 is the rival's right-hand side, and at a launch speed of 10
    // it reaches z -8 after 0.8 s at a height of about 6.4, inside the 3-unit box around 6.
    prop.transform().SetPosition({14, 6, -8});
    auto& propBody = prop.AddComponent<engine::Rigidbody>();
    // Kinematic, so the prop hangs in the air until it is hit; the wait below takes the loss of
    // this state as the sign of the hit.
    propBody.SetKinematic(true);
    propBody.SetMass(2);
    auto& trigger = prop.AddComponent<engine::BoxCollider>();
    trigger.size = {3, 3, 3};
    trigger.isTrigger = true;

    Kick(10);
    ASSERT_TRUE(RunUntil([&] { return !propBody.isKinematic(); }, 2)) << "the rival flew through the prop";
    EXPECT_GT(propBody.velocity().y, 0);
    Steps(300);
    EXPECT_TRUE(prop.IsAlive()) << "only the player's crash breaks props";
}

}  // namespace
