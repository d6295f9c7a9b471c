/*
 * Kicks a floating body into the air and follows it through flights, taps, ground contacts and the
 * landing. The set-up runs one step first, a kick then takes effect in the next physics step, and
 * a tap spends no game time, so each change of velocity can be read by itself. Waiting is done by
 * stepping until a condition holds, with a time limit that makes the test fail rather than hang.
 * Further tests cover the camera's field of view, props in the way and a missing reference.
 */
#include "fall/crashable_object.h"
#include "fall/fall_player.h"
#include "flow/haptic_manager.h"
#include "tests/fall/fall_fixture.h"
#include "tests/engine/platform/trace_capture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <ostream>

namespace glm {
// GoogleTest finds this through the argument's namespace, so it has to be in `glm` for failed
// vector comparisons to print readable numbers.
inline void PrintTo(const vec3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace glm

namespace {

using falltest::FallFixture;

class FallPlayerTest : public FallFixture {
protected:
    FallPlayerTest() {
        // The ground's top is at height 0 and the solid box reaches 0.9 below its centre, so the
        // body starts 0.6 above the ground and no contact is counted before the kick.
        engine::SceneObject& root = MakeBody("Player", {0, 1.5f, 0});
        engine::SceneObject& emojiObject = world.CreateObject("Emoji", &root.transform());
        auto& emoji = emojiObject.AddComponent<engine::SpriteRenderer>();
        contacts = &root.AddComponent<falltest::GroundContacts>();
        player = &root.AddComponent<FallPlayer>();
        player->EmojiSpriteRenderer = engine::Ref<engine::SpriteRenderer>(emoji);
        body = &BodyOf(root);
        Steps(1);  // before its first frame: the look-ups and the touch subscription
    }

    // Kicks and runs the one physics step after which the impulse is added.
    void Kick(float kickForce) {
        player->Fall(kickForce);
        Steps(1);
    }

    bool FlyUntilHigherThan(float height) {
        // The flag keeps a body that has already landed, or was not kicked, from passing as one in
        // flight. Running out of the 20 s gives false.
        return RunUntil([&] { return player->IsFalling() && body->sceneObject().transform().position().y > height; }, 20);
    }
    // Up in the air and on its way down again.
    bool FlyOverTheTop() {
        // A body standing on the ground has its centre at about 0.9, so the height of 2 rules out
        // the moments around a contact, and the negative vertical speed rules out the climb.
        return RunUntil([&] {
            return player->IsFalling() && body->sceneObject().transform().position().y > 2 && body->velocity().y < 0;
        }, 20);
    }

    falltest::GroundContacts* contacts = nullptr;
    FallPlayer* player = nullptr;
    engine::Rigidbody* body = nullptr;
};

// A kick strength as passed in, and the strength it counts as after clamping.
struct KickCase {
    float kickForce;
    float asForce;
};

inline void PrintTo(const KickCase& c, std::ostream* out) { *out << "kick " << c.kickForce; }

class FallPlayerKickTest : public FallPlayerTest, public ::testing::WithParamInterface<KickCase> {};

TEST_P(FallPlayerKickTest, KickStrengthIsClampedAndDoubledIntoAVelocityChangeUpAndAlongMinusZ) {
    const KickCase c = GetParam();
    body->SetMass(3);  // a fixed change of velocity, whatever the mass
    player->Fall(c.kickForce);
    // `Fall` just records the kick; the velocity changes in the physics step that follows, so a
    // caller reading it at once still sees the old one.
    EXPECT_EQ(body->velocity(), glm::vec3(0)) << "nothing happens before the next physics step";
    Steps(1);
    EXPECT_EQ(body->velocity(), glm::vec3(0, 2 * c.asForce, -2 * c.asForce));
    EXPECT_TRUE(body->useGravity());
    EXPECT_TRUE(player->IsFalling());
    // The first bounce power is three quarters of the clamped strength, not of the one passed in:
    // a kick of 100 gives 26.25.
    EXPECT_FLOAT_EQ(player->StartBouncePower(), c.asForce * 0.75f);
}

// One case above the upper limit of 35, one below the lower limit of 2 and one between them. A
// kick of 100 counts as 35 and gives 70 up and 70 along minus z, while a kick of 0 still gives 4
// and 4.
INSTANTIATE_TEST_SUITE_P(FallPlayerClamps, FallPlayerKickTest,
                         ::testing::Values(KickCase{100, 35}, KickCase{0, 2}, KickCase{20, 20}));

TEST_F(FallPlayerTest, KickHidesTheEmojiAndPicksOneOfNineFallClips) {
    world.random().Seed(77);
    // The prediction holds as long as the fall clip is the first thing drawn from the world's
    // generator after seeding. A new draw placed before it in the kick would shift the result.
    engine::Random same(77);
    const int expected = same.Range(0, 9);
    Kick(10);
    EXPECT_FALSE(player->EmojiSpriteRenderer->sceneObject().activeSelf());
    EXPECT_EQ(AnimatorOf(body->sceneObject()).GetInteger("FallNumber"), expected);
    EXPECT_TRUE(AnimatorOf(body->sceneObject()).GetBool("Fall"));
}

TEST_F(FallPlayerTest, TapInEveryFlightRisesTwiceWithTenPercentWeakerPowerAndLandsAtTheThirdContact) {
    const coaster_test::TraceCapture trace;
    // The ground-contact feedback goes through this manager, which the fixture does not create.
    world.CreateObject("HapticManager").AddComponent<HapticManager>();
    // The level has to be set before the kick, and the count read right after it is 2.
    wagonCount->SetLevel(2);
    const float kickForce = 5;
    Kick(kickForce);
    ASSERT_EQ(player->BounceCounter(), 2);

    // The power starts at 5 * 0.75 = 3.75 and loses a tenth at each rise: 3.375 is 5 * 0.675, and
    // 3.0375 is 5 * 0.6075.
    const float powers[] = {kickForce * 0.675f, kickForce * 0.6075f};
    for (int rise = 0; rise < 2; ++rise) {
        ASSERT_TRUE(FlyOverTheTop()) << "flight " << rise;
        // The tap's frames have zero length, so gravity adds nothing between this reading and the
        // next one and the difference is the push alone.
        const glm::vec3 before = body->velocity();
        Tap();
        EXPECT_EQ(body->velocity() - before, glm::vec3(0, -60, -2.5f)) << "the push down of flight " << rise;
        // The counter goes from 2 to 1 in the first rise and to 0 in the second. It drops at the
        // ground contact, not at the tap, which is why the wait comes after the tap.
        ASSERT_TRUE(RunUntil([&] { return player->BounceCounter() == 1 - rise; }, 10)) << "rise " << rise;
        EXPECT_NEAR(player->StartBouncePower(), powers[rise], 1e-5f);
        EXPECT_EQ(contacts->begun, rise + 1);
        EXPECT_FALSE(player->IsGameOver());
    }
    ASSERT_TRUE(FlyOverTheTop());
    const glm::vec3 before = body->velocity();
    Tap();
    EXPECT_EQ(body->velocity(), before) << "no bounce left: the third tap does nothing";
    ASSERT_TRUE(RunUntil([&] { return player->IsGameOver(); }, 20));
    // Two contacts were turned into rises by a tap; this third one had no bounce left and became
    // the landing.
    EXPECT_EQ(contacts->begun, 3);
    EXPECT_EQ(body->velocity(), glm::vec3(1, 1, 1)) << "the landing sets the velocity, not to zero";
    EXPECT_TRUE(AnimatorOf(body->sceneObject()).GetBool("HitGround"));
    // Ground-contact feedback: one light impact in each of the three contacts, none after the landing.
    Steps(50);
    // The steps before this are one second after the landing, time enough for a repeated impact to
    // show up in the trace.
    const auto haptics = trace.Lines("haptic");
    ASSERT_EQ(haptics.size(), 3u);
    for (const auto& line : haptics) EXPECT_EQ(line.value("haptic", ""), "LightImpact");
}

TEST_F(FallPlayerTest, WithoutATapTheFirstContactLandsWhateverTheBounces) {
    wagonCount->SetLevel(3);
    Kick(5);
    ASSERT_TRUE(RunUntil([&] { return contacts->begun == 1; }, 10));
    // The contact is counted first and the landing follows, so the two are awaited separately. The
    // limit of 0.1 s is five steps.
    ASSERT_TRUE(RunUntil([&] { return player->IsGameOver(); }, 0.1f)) << "lands in the contact's next step";
    // Landing without a tap uses up none of the three bounces.
    EXPECT_EQ(player->BounceCounter(), 3);
    EXPECT_EQ(body->velocity(), glm::vec3(1, 1, 1));

    // The landing leaves isFalling set: a tap still pushes, but the ground no longer answers.
    Steps(10);
    const glm::vec3 before = body->velocity();
    Tap();
    EXPECT_EQ(body->velocity() - before, glm::vec3(0, -60, -2.5f));
    // Two seconds bring the pushed body plenty of time to meet the ground; a rise would lower the
    // counter from 3.
    Steps(100);
    EXPECT_EQ(player->BounceCounter(), 3) << "no rise after the landing";
}

TEST_F(FallPlayerTest, TapDoesNothingWithoutABounceOrBeforeTheKick) {
    Tap();
    EXPECT_EQ(body->velocity(), glm::vec3(0)) << "before the kick";
    Kick(10);  // WagonCount level 0
    // The kick of 10 starts at 20 upward, so the body passes height 2 while still climbing. Being
    // in the air shows that the tap is refused for want of a bounce, not for want of a flight.
    ASSERT_TRUE(FlyUntilHigherThan(2));
    const glm::vec3 before = body->velocity();
    Tap();
    EXPECT_EQ(body->velocity(), before);
    ASSERT_TRUE(RunUntil([&] { return player->IsGameOver(); }, 10));
    EXPECT_EQ(contacts->begun, 1);
}

// A height of the player and the camera's field of view expected there.
struct ViewCase {
    float height;
    float fieldOfView;
};

inline void PrintTo(const ViewCase& c, std::ostream* out) { *out << "height " << c.height; }

class FallPlayerViewTest : public FallPlayerTest, public ::testing::WithParamInterface<ViewCase> {};

// The angle grows in a straight line from 55 at height 0 to 75 at height 135, so 67.5 gives 55 +
// 20 * 0.5 = 65. Below and above that range it stays at the nearer end.
TEST_P(FallPlayerViewTest, FieldOfViewWidensWithHeightBetween55And75) {
    body->SetKinematic(true);  // held where it is put, also inside the ground
    body->sceneObject().transform().SetPosition({0, GetParam().height, 0});
    // No kick is needed: one frame is enough for the view to follow the player's height.
    Steps(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, GetParam().fieldOfView);
}

INSTANTIATE_TEST_SUITE_P(FallPlayerHeights, FallPlayerViewTest,
                         ::testing::Values(ViewCase{0, 55}, ViewCase{67.5f, 65}, ViewCase{135, 75}, ViewCase{-20, 55},
                                           ViewCase{400, 75}));

TEST_F(FallPlayerTest, EnteringATaggedPropCrashesItWithThePlayersVelocity) {
    engine::SceneObject& prop = world.CreateObject("Crate");
    prop.SetTag("CrashableObjects");
    // The kick of 10 sends the player 20 up and 20 along minus z from height 1.5. After 0.35 s it
    // is at z -7 and a little below 8.5, inside the prop's box, which spans 7 to 9 in height and
    // -9 to -7 in z.
    prop.transform().SetPosition({0, 8, -8});
    auto& propBody = prop.AddComponent<engine::Rigidbody>();
    propBody.SetKinematic(true);
    auto& trigger = prop.AddComponent<engine::BoxCollider>();
    trigger.size = {2, 2, 2};
    trigger.isTrigger = true;
    prop.AddComponent<CrashableObject>();

    Kick(10);
    // The prop leaves its kinematic state when it is crashed, which makes this the sign that the
    // player has entered it.
    ASSERT_TRUE(RunUntil([&] { return !propBody.isKinematic(); }, 2)) << "the player flew through the prop";
    EXPECT_GT(propBody.velocity().y, 0);
}

TEST_F(FallPlayerTest, OnePassThroughAPropIsOneCrashThoughBothCollidersEnterIt) {
    engine::SceneObject& prop = world.CreateObject("Crate");
    prop.SetTag("CrashableObjects");
    prop.transform().SetPosition({0, 8, -8});
    auto& propBody = prop.AddComponent<engine::Rigidbody>();
    propBody.SetKinematic(true);
    // Without gravity the prop keeps the speed of its throw, so it can still be compared half a
    // second later.
    propBody.SetUseGravity(false);
    auto& trigger = prop.AddComponent<engine::BoxCollider>();
    trigger.size = {2, 2, 2};
    trigger.isTrigger = true;
    prop.AddComponent<CrashableObject>();

    Kick(10);
    ASSERT_TRUE(RunUntil([&] { return !propBody.isKinematic(); }, 2)) << "the player flew through the prop";
    // One impulse of three times the player's speed along a unit direction; a second one would add at least
    // 1/sqrt(3) of it upward again.
    const float speed = glm::length(body->velocity());
    // The player's speed is read after the frame of the entry and may have changed slightly since,
    // hence the margin of 2 percent of it. A second impulse would miss by far more.
    EXPECT_NEAR(glm::length(propBody.velocity()), 3 * speed, 0.02f * speed);
    // Nor does the other collider's entry a few steps later crash it again.
    Steps(25);
    // `speed` is deliberately the value from the crash, since the player's own speed goes on
    // changing in flight.
    EXPECT_NEAR(glm::length(propBody.velocity()), 3 * speed, 0.02f * speed);
}

TEST_F(FallPlayerTest, MissingReferencesAreLoggedOnceAndTheKickIsSkipped) {
    const coaster_test::TraceCapture trace;
    const engine::Log::Quiet quiet;
    // Cleared after the set-up's first step, so the missing reference is met in the kick itself.
    player->EmojiSpriteRenderer = nullptr;
    Kick(10);
    Kick(10);
    // The kick is skipped as a whole: even the impulse, which does not need the emoji, is left
    // out.
    EXPECT_EQ(body->velocity(), glm::vec3(0));
    ASSERT_EQ(trace.ErrorTexts().size(), 1u);
    EXPECT_NE(trace.ErrorTexts()[0].find("Player"), std::string::npos) << trace.ErrorTexts()[0];
}

}  // namespace
