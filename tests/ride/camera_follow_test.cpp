/*
 * Takes the camera rig through its three situations: waiting at the start pose, trailing a wagon
 * whose launch failed, and riding on the wagon at the first-person marker. The fixture builds
 * wagon and rig and steps one frame before a test begins. Riding is checked in the wagon's local
 * space, because the wagon keeps moving during the glide; trailing is checked in world space,
 * because the rig then has no parent.
 */
#include "ride/camera_follow.h"

#include "engine/core/math.h"
#include "engine/tween/tween_runner.h"
#include "tests/ride/ride_fixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

using ridetest::RideTest;

class CameraFollowTest : public RideTest {
protected:
    CameraFollowTest() {
        wagon = &world.CreateObject("Wagon").transform();
        wagon->SetPosition({0, 5, 0});
        // The turn makes local and world poses differ, so a rig that mixed up the two would miss
        // the marker.
        wagon->SetEulerAngles({0, 45, 0});
        rig = &Rig(*wagon);
        fpsCam = rig->FpsCam.get();
        Frame();
    }

    // Rig and marker share the wagon as parent, so equal local poses mean equal world poses,
    // wherever the wagon has got to.
    void ExpectAtFpsPose() const {
        EXPECT_EQ(rig->transform().parent(), wagon);
        EXPECT_LT(ridetest::Distance(rig->transform().localPosition(), fpsCam->localPosition()), 1e-4f);
        EXPECT_LT(ridetest::AngleBetween(rig->transform().localRotation(), fpsCam->localRotation()), 1e-3f);
    }

    engine::Transform* wagon = nullptr;
    engine::Transform* fpsCam = nullptr;
    CameraFollow* rig = nullptr;
};

TEST_F(CameraFollowTest, TakesTheStartPoseBeforeItsFirstFrame) {
    EXPECT_EQ(rig->transform().position(), rig->StartPos->position());
    EXPECT_LT(ridetest::AngleBetween(rig->transform().rotation(), rig->StartPos->rotation()), 1e-4f);
    EXPECT_EQ(CameraFollow::Instance.get(), rig);
}

TEST_F(CameraFollowTest, ASecondRigRemovesItsWholeObject) {
    engine::SceneObject& second = world.CreateObject("SecondRig");
    second.AddComponent<CameraFollow>();
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(CameraFollow::Instance.get(), rig);
}

TEST_F(CameraFollowTest, AfterAFailedLaunchItKeepsItsDistanceToTheWagonAndLooksAtIt) {
    const glm::vec3 offset = rig->transform().position() - wagon->position();
    rig->FollowFailedLaunch();
    EXPECT_TRUE(rig->isFollowingFailure());
    world.tweens().Move(*wagon, wagon->position() + glm::vec3{-20, 0, 0}, 1);
    Seconds(3);  // the wagon stopped 2 s ago: the rig has caught up
    EXPECT_EQ(rig->transform().parent(), nullptr) << "it follows from where it stands, it does not ride";
    EXPECT_LT(ridetest::Distance(rig->transform().position(), wagon->position() + offset), 0.01f);
    const glm::vec3 toWagon = glm::normalize(wagon->position() - rig->transform().position());
    EXPECT_GT(glm::dot(rig->transform().forward(), toWagon), 0.999f);
}

TEST_F(CameraFollowTest, ARideThatStartedIsNotFollowedAsAFailure) {
    rig->RollerStart();
    // The order matters: once the roller has started, a call to follow the failure is ignored.
    rig->FollowFailedLaunch();
    EXPECT_FALSE(rig->isFollowingFailure());
}

TEST_F(CameraFollowTest, RollerStartRidesAlongAndGlidesToTheFpsPoseInAQuarterSecond) {
    // The two-second move outlasts all the waits below, so the rig glides and settles on a wagon
    // that is still moving.
    world.tweens().Move(*wagon, {0, 5, 30}, 2);  // the wagon is moving meanwhile
    Frame();
    const glm::vec3 before = rig->transform().position();
    // A finish before any start must do no harm: the rig simply stays without a parent.
    rig->OnRollerFinish();
    EXPECT_EQ(rig->transform().parent(), nullptr);
    rig->RollerStart();
    EXPECT_EQ(rig->transform().parent(), wagon);
    EXPECT_LT(ridetest::Distance(rig->transform().position(), before), 1e-4f) << "attaching must not jump";
    Seconds(0.2f);
    EXPECT_GT(ridetest::Distance(rig->transform().localPosition(), fpsCam->localPosition()), 1e-3f) << "still gliding";
    // Together with the 0.2 s above this just passes the quarter second, so the glide is caught
    // once before its end and once after it.
    Seconds(0.05f + 1e-3f);
    ExpectAtFpsPose();
    EXPECT_LT(ridetest::Distance(rig->transform().position(), fpsCam->position()), 1e-4f);

    rig->OnRollerFinish();
    rig->RollerStart();  // again: same parent, same targets
    Seconds(0.5f);
    ExpectAtFpsPose();
    EXPECT_TRUE(rig->isRollerStart());
}

}  // namespace
