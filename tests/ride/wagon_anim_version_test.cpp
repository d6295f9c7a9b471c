/*
 * Launches the wagon by calling its sling release with chosen fractions and follows it through the
 * glide, the ride along the clip and the handover to physics at the road's end. The fixture builds
 * the scene, runs one frame and starts the game, because taps reach the passengers only after
 * that. Tests then advance game time and read the animator, the body, the colliders, the camera's
 * parent and the recorded level ends. Taps count only between the first second of the ride and the
 * end of the road, so the tap tests wait that long first.
 */
#include "ride/wagon_anim_version.h"

#include "engine/core/math.h"
#include "tests/ride/ride_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using ridetest::RideTest;

class WagonAnimVersionTest : public RideTest {
protected:
    void Build(const ridetest::WagonOptions& options = {}) {
        Upgrades(0);
        passengers = &Passengers();
        rig = Wagon(options);
        cameraRig = &Rig(rig.object->transform());
        Frame();
        gamePlay->GameStarted();  // the passengers listen to taps from here
    }

    // Returns the info lines in the order they were logged. A line without a level reads as an
    // empty string and is left out.
    std::vector<std::string> InfoTexts() const {
        std::vector<std::string> texts;
        for (const auto& line : trace.Lines("log")) {
            if (line.value("level", "") == "info") texts.push_back(line.value("text", ""));
        }
        return texts;
    }

    // A good launch, then frames until the ride has run for `rideSeconds`.
    void LaunchAndRide(float rideSeconds) {
        // No sideways swing and a full pull, which is the plainest good launch. The glide takes up
        // to 1.25 s; the extra frame lets the animator come on before it is checked.
        rig.wagon->OnSlingRelease(0, 1);
        Seconds(1.25f + FrameTime);
        ASSERT_TRUE(rig.animator->enabled());
        Seconds(rideSeconds);
    }

    ActorManager* passengers = nullptr;
    ridetest::WagonRig rig;
    CameraFollow* cameraRig = nullptr;
};

// Position is compared exactly, because nothing at all may move the wagon before the launch.
TEST_F(WagonAnimVersionTest, OnTheSlingTheRideIsHeldAtStartSpeed) {
    Build();
    EXPECT_FALSE(rig.animator->enabled());
    EXPECT_FLOAT_EQ(rig.wagon->speed(), 1.0f);
    EXPECT_FLOAT_EQ(rig.animator->speed, 1.0f);
    const glm::vec3 at = rig.object->transform().position();
    Seconds(2);
    EXPECT_EQ(rig.object->transform().position(), at) << "the ride clip must not play before a launch";
}

enum class Outcome { Sideways, Launch, Weak };

struct ReleaseCase {
    const char* name;
    float horizontal;
    float vertical;
    Outcome outcome;
};

// The cases sit on both sides of each threshold. A swing of exactly 0.2 still launches and the
// next larger float fails; a pull of exactly 0.6 launches and the next smaller float is weak. A
// swing over its limit decides first, even with a full pull.
class WagonAnimVersionRelease : public WagonAnimVersionTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(WagonAnimVersionRelease, DecidesTheLaunch) {
    const ReleaseCase& c = GetParam();
    // The clip is longer than the 3 s simulated below, so a good launch is still riding when it is
    // checked.
    Build({.rideLength = 5});
    engine::Transform& wagon = rig.object->transform();
    wagon.SetEulerAngles({0, 30, 0});
    const glm::vec3 forward = wagon.forward();
    // A mass other than 1 tells an impulse from a velocity set directly: 20 gives a speed of 10
    // and 10 gives a speed of 5.
    rig.body->SetMass(2);

    const float released = world.time().time;
    rig.wagon->OnSlingRelease(c.horizontal, c.vertical);
    Frame();
    // Longer than the later of the two failure delays, 2 s, so a level end that came twice would
    // show in the count.
    Seconds(3);

    const std::vector<std::string> info = InfoTexts();
    // A sideways release logs one info line reading 1; the other outcomes log none.
    const int ones = static_cast<int>(std::count(info.begin(), info.end(), "1"));
    if (c.outcome == Outcome::Launch) {
        EXPECT_TRUE(levelEnds.empty());
        EXPECT_TRUE(rig.body->isKinematic());
        EXPECT_FALSE(rig.box->enabled());
        EXPECT_TRUE(rig.animator->enabled());
        EXPECT_EQ(ones, 0);
        return;
    }
    const float impulse = c.outcome == Outcome::Sideways ? 20.0f : 10.0f;
    const float failsAfter = c.outcome == Outcome::Sideways ? 2.0f : 1.0f;
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_FALSE(levelEnds[0].completed);
    EXPECT_NEAR(levelEnds[0].time - released, failsAfter, 1e-4f);
    EXPECT_FALSE(rig.body->isKinematic());
    EXPECT_TRUE(rig.box->enabled());
    EXPECT_FALSE(rig.sphere->enabled());
    // Only gravity acts after the push: the horizontal velocity is the impulse over the mass.
    EXPECT_NEAR(rig.body->velocity().x, forward.x * impulse / 2, 1e-3f);
    EXPECT_NEAR(rig.body->velocity().z, forward.z * impulse / 2, 1e-3f);
    EXPECT_EQ(rig.wagon->willStop(), c.outcome == Outcome::Weak);
    EXPECT_EQ(ones, c.outcome == Outcome::Sideways ? 1 : 0);
    EXPECT_FALSE(rig.animator->enabled());
    EXPECT_FALSE(rig.wagon->IsRoadFinish);
}

INSTANTIATE_TEST_SUITE_P(WagonAnimVersion, WagonAnimVersionRelease,
                         ::testing::Values(ReleaseCase{"SidewaysAtTheLimitLaunches", 0.2f, 1, Outcome::Launch},
                                           ReleaseCase{"SidewaysJustOverFails", std::nextafter(0.2f, 1.0f), 1, Outcome::Sideways},
                                           ReleaseCase{"SidewaysWinsOverAFullPull", 0.5f, 1, Outcome::Sideways},
                                           ReleaseCase{"PullAtTheLimitLaunches", 0, 0.6f, Outcome::Launch},
                                           ReleaseCase{"PullJustUnderIsWeak", 0, std::nextafter(0.6f, 0.0f), Outcome::Weak},
                                           ReleaseCase{"NoPullIsWeak", 0.1f, 0, Outcome::Weak}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(WagonAnimVersionTest, AGoodLaunchGlidesOntoTheRoadWithTheCameraAndRidesFastFirst) {
    // A 30 s clip keeps the road's end out of reach for the whole test.
    Build({.rideLength = 30});
    engine::Transform& wagon = rig.object->transform();
    rig.wagon->OnSlingRelease(0, 1);
    // The camera is handed over in the call itself, before any frame has run.
    EXPECT_EQ(cameraRig->transform().parent(), &wagon);
    Seconds(1.0f);
    EXPECT_FALSE(rig.animator->enabled()) << "still gliding";
    Seconds(0.25f + FrameTime);
    EXPECT_TRUE(rig.animator->enabled());
    EXPECT_LT(ridetest::AngleBetween(wagon.rotation(), rig.startPoint->rotation()), 1e-3f);
    // The road starts at 1.5 and settles to StartSpeed within a second; taps meanwhile do not count.
    EXPECT_GT(rig.wagon->speed(), 1.4f);
    Tap();
    // The tap lands in the settling second, so it must neither count nor disturb the return to
    // speed 1.
    EXPECT_EQ(rig.wagon->tapCount(), 0);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(rig.wagon->speed(), 1.0f);
    EXPECT_FLOAT_EQ(rig.animator->speed, 1.0f);
}

TEST_F(WagonAnimVersionTest, TapsSpeedTheRideUpToMaxAndShowTheParticlesFromTheThird) {
    Build({.rideLength = 30});
    // Waits just past the settling second, so the first tap below already counts.
    LaunchAndRide(1.05f);
    struct Expected {
        int taps;
        float speed;
        bool particles;
        float particleSpeed;
    };
    // Speed is 1 + 0.03 per tap, held at 1.3 from the tenth tap on. Particle speed is 5 + 4.5 per
    // tap up to 50: three taps give 1.09 and 18.5, nine give 1.27 and 45.5. The 5 in the first two
    // rows is not compared, as the particles are still hidden.
    const std::vector<Expected> table = {{1, 1.03f, false, 5}, {2, 1.06f, false, 5}, {3, 1.09f, true, 18.5f},
                                         {9, 1.27f, true, 45.5f}, {10, 1.3f, true, 50}, {12, 1.3f, true, 50}};
    for (const Expected& e : table) {
        while (rig.wagon->tapCount() < e.taps) Tap();
        SCOPED_TRACE("after tap " + std::to_string(e.taps));
        EXPECT_NEAR(rig.wagon->speed(), e.speed, 1e-5f);
        EXPECT_NEAR(rig.animator->speed, e.speed, 1e-5f);
        EXPECT_EQ(rig.particle->sceneObject().activeSelf(), e.particles);
        if (e.particles) {
            EXPECT_NEAR(rig.particle->startSpeed, e.particleSpeed, 1e-4f);
        }
    }
    // The count goes on after the speed has reached its maximum.
    EXPECT_EQ(rig.wagon->tapCount(), 12);
}

TEST_F(WagonAnimVersionTest, TheRoadsEndHandsTheWagonToPhysicsAndStopsTheTaps) {
    Build({.rideLength = 3});
    LaunchAndRide(1.05f);
    for (int i = 0; i < 3; ++i) Tap();
    ASSERT_TRUE(rig.particle->sceneObject().activeSelf());
    // Caps the wait at 600 frames, 10 s of game time against a 3 s clip, so a missing event fails
    // the assertion below instead of hanging the test.
    int guard = 0;
    while (!rig.wagon->IsRoadFinish && ++guard < 600) Frame();
    ASSERT_TRUE(rig.wagon->IsRoadFinish) << "the clip's last-frame event never arrived";

    EXPECT_FALSE(rig.animator->enabled());
    EXPECT_FALSE(rig.particle->sceneObject().activeSelf());
    EXPECT_FALSE(rig.body->isKinematic());
    // Physics may move the wagon but not turn it; the turn checked at the end of this test sets
    // its facing.
    EXPECT_TRUE(rig.body->freezeRotation());
    EXPECT_TRUE(rig.box->enabled());
    // Unlike after a failed launch, where this collider is off.
    EXPECT_TRUE(rig.sphere->enabled());
    EXPECT_EQ(cameraRig->transform().parent(), &rig.object->transform());

    const float speed = rig.wagon->speed();
    std::vector<int> passengerTaps;
    for (const auto& npc : rig.wagon->npcs()) passengerTaps.push_back(npc->tapCount());
    // The wagon has two seats and no cars here, and each passenger counted the same three taps as
    // the wagon.
    ASSERT_EQ(passengerTaps, (std::vector<int>{3, 3}));
    Tap();
    EXPECT_EQ(rig.wagon->tapCount(), 3);
    EXPECT_FLOAT_EQ(rig.wagon->speed(), speed);
    for (const auto& npc : rig.wagon->npcs()) EXPECT_EQ(npc->tapCount(), 3);

    // The wagon turns to (25, -90, 0) within 3 s while it flies.
    Seconds(3.0f);
    EXPECT_LT(ridetest::AngleBetween(rig.object->transform().rotation(), engine::Euler(25, -90, 0)), 1e-3f);
}

}  // namespace
