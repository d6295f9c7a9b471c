/*
 * Runs a RollerCoaster in a simulated world and checks its readiness delay, its finished-wagon
 * count and its references after cloning. Time is game time, advanced frame by frame. The cloning
 * test builds a small template tree, copies it, and compares the copy's references with objects
 * looked up under the copy's own root.
 */
#include "ride/roller_coaster.h"

#include "engine/core/scene_object.h"
#include "engine/path/path_creator.h"
#include "ride/wagon.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

namespace {

// The 1e-4 s margin in Until absorbs rounding in the summed frame times; without it, a sum just
// below the target would cost one frame more.
class RollerCoasterTest : public coaster_test::WorldTest {
protected:
    // Frames of the fixed frame time until at least `seconds` of game time have passed since the first frame.
    void Until(float seconds) {
        while (world.time().time < seconds - 1e-4f) Frame();
    }
};

TEST_F(RollerCoasterTest, IsReadyOneSecondAfterTheLevelStarts) {
    RollerCoaster& coaster = world.CreateObject("RollerCoaster").AddComponent<RollerCoaster>();
    EXPECT_FALSE(coaster.isReady());
    Frame();
    const float started = world.time().time;
    // Stops one frame short of the full second, so the next Until adds the frame on which
    // readiness must flip.
    Until(started + 1 - FrameTime);
    EXPECT_FALSE(coaster.isReady()) << "at " << world.time().time - started << " s";
    Until(started + 1);
    EXPECT_TRUE(coaster.isReady());
    Until(started + 5);
    EXPECT_TRUE(coaster.isReady());
}

TEST_F(RollerCoasterTest, AFinishedWagonChangesNothing) {
    RollerCoaster& coaster = world.CreateObject("RollerCoaster").AddComponent<RollerCoaster>();
    Frame();
    for (int i = 0; i < 5; ++i) coaster.OnWagonFinishedPath();
    EXPECT_EQ(coaster.finishWagonCount(), 0);
}

// A level kept as a template: its clone's groups name the clone's own wagons, points and path.
TEST_F(RollerCoasterTest, AClonedLevelsGroupsPointAtItsOwnWagonsAndPoints) {
    engine::SceneObject& level = world.CreateTemplate("Level");
    auto& track = world.CreateTemplate("Track", &level.transform()).AddComponent<engine::PathCreator>();
    auto& wagon = world.CreateTemplate("Wagon", &level.transform()).AddComponent<Wagon>();
    engine::SceneObject& station = world.CreateTemplate("Station", &level.transform());
    RollerCoaster& coaster = level.AddComponent<RollerCoaster>();
    coaster.LevelPath = engine::Ref<engine::PathCreator>(track);
    coaster.LevelWagons.push_back({{engine::Ref<Wagon>(wagon)}});
    coaster.PointLists.push_back({{engine::Ref<engine::Transform>(station.transform())}});

    RollerCoaster& copy = world.Clone(coaster);
    ASSERT_EQ(copy.LevelWagons.size(), 1u);
    ASSERT_EQ(copy.LevelWagons[0].Wagons.size(), 1u);
    ASSERT_EQ(copy.PointLists.size(), 1u);
    ASSERT_EQ(copy.PointLists[0].Points.size(), 1u);
    // Template and copy use the same child names, so the lookup starts at the copy's root; a
    // reference still aimed at the template has another address and fails.
    const engine::Transform& root = copy.transform();
    EXPECT_EQ(copy.LevelPath.get(), root.Find("Track")->sceneObject().GetComponent<engine::PathCreator>());
    EXPECT_EQ(copy.LevelWagons[0].Wagons[0].get(), root.Find("Wagon")->sceneObject().GetComponent<Wagon>());
    EXPECT_EQ(copy.PointLists[0].Points[0].get(), root.Find("Station"));
}

}  // namespace
