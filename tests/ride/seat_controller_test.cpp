/*
 * Turns a parent object with a tween and checks after each frame that a seat under it has kept its
 * world rotation while still being carried along. The seat sits off the parent's origin, so the
 * turn moves it and the final position check means something. Each parameter is one target
 * rotation for the parent.
 */
#include "ride/seat_controller.h"

#include "engine/core/math.h"
#include "engine/tween/tween_runner.h"
#include "tests/ride/ride_fixture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ParentTurn {
    const char* name;
    glm::vec3 euler;
};

class SeatControllerTest : public coaster_test::WorldTest, public ::testing::WithParamInterface<ParentTurn> {};

TEST_P(SeatControllerTest, EndsEveryFrameUprightFacingPlusZWhateverTheParentDid) {
    engine::SceneObject& parent = world.CreateObject("Car");
    parent.transform().SetPosition({1, 2, 3});
    engine::SceneObject& seat = world.CreateObject("Seat", &parent.transform());
    seat.transform().SetLocalPosition({0.5f, 0.5f, 0});
    seat.AddComponent<SeatController>();
    world.service<engine::TweenRunner>().Rotate(parent.transform(), engine::Euler(GetParam().euler), 0.5f);
    // At 1/60 s a frame this covers about 0.67 s, so the check runs during the 0.5 s turn and
    // after it.
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        // glm's quaternion constructor takes w first, so this is the identity rotation.
        EXPECT_LT(ridetest::AngleBetween(seat.transform().rotation(), glm::quat(1, 0, 0, 0)), 1e-4f) << "frame " << frame;
    }
    // Only the rotation is reset: the seat still sits where its parent carries it.
    EXPECT_LT(ridetest::Distance(seat.transform().position(), parent.transform().TransformPoint({0.5f, 0.5f, 0})), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(SeatController, SeatControllerTest,
                         ::testing::Values(ParentTurn{"Roll", {0, 0, 70}}, ParentTurn{"Pitch", {-60, 0, 0}},
                                           ParentTurn{"Yaw", {0, 135, 0}}, ParentTurn{"All", {25, -90, 40}}),
                         [](const ::testing::TestParamInfo<ParentTurn>& info) { return std::string(info.param.name); });

}  // namespace
