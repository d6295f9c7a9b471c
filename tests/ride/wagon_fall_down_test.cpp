/*
 * Throws a wagon from the end of its road, or lets a weak sling release drop it, and steps the
 * simulation to check the throw, the knocked props, the landing and the level ends that follow. A
 * test calls Build once, which leaves the game started with the wagon still inert, and then
 * triggers the launch through rig. Slabs and crashable props stand in the same world, so physics
 * contacts carry control from the launch to the landing. The results are read from rig, from the
 * fixture's levelEnds list and from its error trace.
 */
#include "ride/wagon_fall_down.h"

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "tests/ride/ride_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ridetest::RideTest;

class WagonFallDownTest : public RideTest {
protected:
    void Build(glm::vec3 wagonAt, int firstSeats = 2) {
        Upgrades(0);
        Passengers();
        rig = Wagon({.position = wagonAt, .firstSeats = firstSeats, .rideLength = 3});
        Rig(rig.object->transform());
        Frame();
        gamePlay->GameStarted();
    }

    // The top argument is the centre of the upper face, so the box centre lies half its height
    // lower. The ground at top y -6 with height 1 is centred at -6.5; the wall at top y 10 with
    // height 16 spans y -6 to 10.
    engine::SceneObject& Slab(const std::string& name, const std::string& tag, glm::vec3 top, glm::vec3 size = {400, 1, 400}) {
        engine::SceneObject& slab = world.CreateObject(name);
        slab.SetTag(tag);
        slab.transform().SetPosition(top - glm::vec3(0, size.y / 2, 0));
        slab.AddComponent<engine::BoxCollider>().size = size;
        return slab;
    }

    // A prop the wagon can fly through: a trigger box on a kinematic body that ignores gravity once knocked.
    engine::Rigidbody* Crashable(const std::string& name, glm::vec3 at, bool withBody = true, const std::string& tag = "CrashableObjects") {
        engine::World::Batch batch(world);
        engine::SceneObject& prop = world.CreateObject(name);
        prop.SetTag(tag);
        prop.transform().SetPosition(at);
        engine::Rigidbody* body = nullptr;
        // Without a body the prop is a bare trigger box and the function returns null, so such a
        // caller must not use the result.
        if (withBody) {
            body = &prop.AddComponent<engine::Rigidbody>();
            body->SetKinematic(true);
            body->SetUseGravity(false);
        }
        engine::BoxCollider& box = prop.AddComponent<engine::BoxCollider>();
        box.size = {3, 3, 3};
        box.isTrigger = true;
        return body;
    }

    // Frames until the wagon has stopped on something; the game clock at that frame.
    float FramesUntilLanded(int limit = 600) {
        // A kinematic body counts as landed, so the throw must come before this call; on an
        // unthrown wagon the loop would end without running a frame. The frame limit turns a wagon
        // that never lands into a failed expectation instead of an endless loop.
        for (int i = 0; i < limit && !rig.body->isKinematic(); ++i) Frame();
        EXPECT_TRUE(rig.body->isKinematic()) << "the wagon never landed";
        return world.time().time;
    }

    ridetest::WagonRig rig;
};

TEST_F(WagonFallDownTest, CollidersStayOffUntilTheThrow) {
    Build({0, 3, 0});
    // The crate sits on the wagon's own position, so a collider enabled too early would overlap
    // its trigger at once and knock it loose.
    engine::Rigidbody* prop = Crashable("Crate", {0, 3, 0});
    Seconds(0.5f);
    EXPECT_FALSE(rig.box->enabled());
    EXPECT_FALSE(rig.sphere->enabled());
    EXPECT_TRUE(prop->isKinematic()) << "an inert wagon must not enter trigger volumes";
}

TEST_F(WagonFallDownTest, TheThrowIsForwardAndUpInTheWagonsOwnAxes) {
    Build({0, 30, 0});
    engine::Transform& wagon = rig.object->transform();
    wagon.SetEulerAngles({20, 45, 10});
    // A mass of 2 tells an impulse from a plain velocity change: 15 forward and 5 up become 7.5
    // and 2.5. With gravity off, the velocity after a frame is that of the throw alone, and the
    // tilted pose would expose a throw made along the world axes.
    rig.body->SetMass(2);
    rig.body->SetUseGravity(false);
    const glm::vec3 expected = (wagon.forward() * 15.0f + wagon.up() * 5.0f) / 2.0f;
    rig.fall->OnRoadFinish();
    EXPECT_TRUE(rig.box->enabled());
    EXPECT_TRUE(rig.sphere->enabled());
    EXPECT_FALSE(rig.body->isKinematic());
    EXPECT_TRUE(rig.body->freezeRotation());
    Frame();
    const glm::vec3 velocity = rig.body->velocity();
    EXPECT_NEAR(velocity.x, expected.x, 1e-3f);
    EXPECT_NEAR(velocity.y, expected.y, 1e-3f);
    EXPECT_NEAR(velocity.z, expected.z, 1e-3f);
}

TEST_F(WagonFallDownTest, OnlyTheGroundStopsTheWagonWhichLandsItsPassengersAndWinsTwoSecondsLater) {
    Slab("Wall", "Untagged", {0, 10, 3.5f}, {10, 16, 1});  // in the way of the throw: hit first, changes nothing
    Slab("Ground", "Ground", {0, -6, 0});
    Build({0, 1, 0});
    rig.fall->OnRoadFinish();
    Seconds(0.5f);
    // The wall is 1 thick around z 3.5, so its near face is at z 3. Half a second at 15 forward
    // would carry an unhindered wagon to about z 7.5.
    EXPECT_LT(rig.object->transform().position().z, 3.0f) << "the wagon should have met the wall";
    EXPECT_FALSE(rig.body->isKinematic());
    for (const auto& npc : rig.wagon->npcs()) EXPECT_NE(npc->transform().parent(), nullptr);

    const float landed = FramesUntilLanded();
    const glm::vec3 at = rig.object->transform().position();
    EXPECT_NEAR(at.y, -6, 1.0f);
    ASSERT_EQ(rig.wagon->npcs().size(), 2u);
    for (const auto& npc : rig.wagon->npcs()) EXPECT_EQ(npc->transform().parent(), nullptr) << "landing starts in the same frame";
    // Exactly 2 s: the routine started inside the contact's physics step counts from that frame's clock.
    Seconds(2.0f - FrameTime);
    EXPECT_TRUE(levelEnds.empty()) << "not a frame early";
    Frame();
    ASSERT_EQ(levelEnds.size(), 1u) << "not a frame late";
    EXPECT_TRUE(levelEnds[0].completed);
    EXPECT_NEAR(levelEnds[0].time - landed, 2.0f, 1e-4f);
    EXPECT_EQ(rig.object->transform().position(), at) << "a landed wagon stays where it touched";
}

TEST_F(WagonFallDownTest, AFailedLaunchThatReachesTheGroundAlsoCompletes) {
    Slab("Ground", "Ground", {0, 0, 0});
    Build({0, 1, 0}, 0);
    rig.wagon->OnSlingRelease(0, 0.1f);  // weak: box collider on, dynamic body
    const float landed = FramesUntilLanded();
    Seconds(2.5f);
    // Two ends are expected in this order: the weak launch reports its own loss, and the later
    // ground contact still runs the landing routine, which reports a win 2 s after the touch.
    ASSERT_EQ(levelEnds.size(), 2u);
    EXPECT_FALSE(levelEnds[0].completed);
    EXPECT_TRUE(levelEnds[1].completed);
    EXPECT_NEAR(levelEnds[1].time - landed, 2.0f, 1e-4f);
}

TEST_F(WagonFallDownTest, CrashablesAreKnockedUpAndAsideAsHardAsTheWagonMoves) {
    Build({0, 30, 0});
    rig.body->SetUseGravity(false);
    // The two crates share x and z and differ by 1 in height, so their 3-unit boxes present their
    // near faces at the same z and are entered together. The loop below depends on that, since it
    // stops as soon as the first crate is loose and then expects both to be.
    std::vector<engine::Rigidbody*> props = {Crashable("CrateA", {0, 30.5f, 4}), Crashable("CrateB", {0, 29.5f, 4})};
    engine::Rigidbody* bystander = Crashable("Sign", {0, 30, 4}, true, "Untagged");
    engine::Log::Quiet quiet;
    Crashable("Bare", {0, 30, 4}, false);
    Frame();

    // This is a copy of the generator, so drawing from it predicts the coming numbers without
    // using them up in the world.
    engine::Random expected = world.random();  // the draws below must be the next ones: x, then z, per prop
    rig.fall->OnRoadFinish();
    for (int i = 0; i < 60 && props[0]->isKinematic(); ++i) Frame();
    const float wagonSpeed = glm::length(glm::vec3(0, 5, 15));
    for (std::size_t i = 0; i < props.size(); ++i) {
        SCOPED_TRACE(props[i]->name());
        EXPECT_FALSE(props[i]->isKinematic());
        // Two statements pin the order of the draws, because C++ leaves the evaluation order of
        // function arguments open. With x 0.5 and z -0.5 the direction is (0.5, 1, -0.5) over
        // 1.22, and at the wagon's speed of about 15.8 the upward part is about 12.9.
        const float x = expected.Range(-1.0f, 1.0f);
        const float z = expected.Range(-1.0f, 1.0f);
        const glm::vec3 velocity = glm::normalize(glm::vec3(x, 1, z)) * wagonSpeed;
        EXPECT_NEAR(props[i]->velocity().x, velocity.x, 1e-3f);
        EXPECT_NEAR(props[i]->velocity().y, velocity.y, 1e-3f);
        EXPECT_NEAR(props[i]->velocity().z, velocity.z, 1e-3f);
    }
    EXPECT_NE(props[0]->velocity(), props[1]->velocity());
    EXPECT_TRUE(bystander->isKinematic());
    const std::vector<std::string> errors = trace.ErrorTexts();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Bare"), std::string::npos);
}

TEST_F(WagonFallDownTest, ACrashableEnteredByAWagonAtRestGetsNoPush) {
    Slab("Ground", "Ground", {0, 0, 0});
    Build({0, 1, 0});
    rig.fall->OnRoadFinish();
    FramesUntilLanded();
    Frames(2);
    // The crate appears over a wagon that has already landed. It is still made dynamic, but a push
    // scaled by a speed of zero is zero, and since its body ignores gravity the velocity stays
    // exactly zero.
    engine::Rigidbody* prop = Crashable("Crate", rig.object->transform().position() + glm::vec3(0, 0, 0.5f));
    Frames(2);
    EXPECT_FALSE(prop->isKinematic());
    EXPECT_EQ(prop->velocity(), glm::vec3(0, 0, 0));
}

// The parameter is the number of front seats, so 0 runs the whole ride with no passengers to land.
class WagonFallDownRide : public WagonFallDownTest, public ::testing::WithParamInterface<int> {};

TEST_P(WagonFallDownRide, AWholeRideEndsInAWinWithOrWithoutPassengers) {
    Slab("Ground", "Ground", {0, 0, 0});
    Build({0, 5, 0}, GetParam());
    rig.wagon->OnSlingRelease(0, 1);
    for (int i = 0; i < 900 && levelEnds.empty(); ++i) Frame();
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_TRUE(levelEnds[0].completed);
    EXPECT_TRUE(rig.wagon->IsRoadFinish);
    EXPECT_TRUE(rig.body->isKinematic());
    ASSERT_EQ(rig.wagon->npcs().size(), static_cast<std::size_t>(GetParam()));
    for (const auto& npc : rig.wagon->npcs()) {
        EXPECT_EQ(npc->transform().parent(), nullptr);
        EXPECT_LT(ridetest::AngleBetween(npc->transform().rotation(), engine::Euler(0, -90, 0)), 1e-3f);
    }
    EXPECT_TRUE(trace.ErrorTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(WagonFallDown, WagonFallDownRide, ::testing::Values(0, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Seats"; });

}  // namespace
