/*
 * Follows a passenger through a ride: taps after the game's start raise its animator's "Input",
 * the end of the road stops the counting, and the landing throws it from its seat, through the
 * air, down on the ground and to rest. Passengers are cloned from dormant templates and must exist
 * when the start is announced, so the order of creation, frames and start matters in the tap
 * tests. The remaining tests cover the registry that hands out passenger templates at random.
 */
#include "ride/npc.h"

#include "engine/core/math.h"
#include "tests/ride/ride_fixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <string>

namespace {

using ridetest::RideTest;

class NpcTest : public RideTest {
protected:
    // A live passenger cloned from a template, as the wagons make them.
    Npc& Passenger(engine::Transform* seat = nullptr) {
        Npc& npc = world.Clone(PassengerTemplate("Passenger"));
        if (seat) {
            // The local pose is zeroed after the parenting, so the passenger sits exactly at the
            // seat and takes over its tilt and facing.
            npc.transform().SetParent(seat, true);
            npc.transform().SetLocalPosition({0, 0, 0});
            npc.transform().SetLocalEulerAngles({0, 0, 0});
        }
        return npc;
    }
    static float Input(const Npc& npc) { return npc.animator()->GetFloat("Input"); }
    float now() const { return world.time().time; }
};

TEST_F(NpcTest, TapsAfterTheStartRaiseInputByATenthUpToOne) {
    Npc& npc = Passenger();
    Frame();
    Tap();
    EXPECT_EQ(npc.tapCount(), 0) << "taps before the start";
    gamePlay->GameStarted();
    for (int tap = 1; tap <= 12; ++tap) {
        Tap();
        // The count stops at ten along with the value: tap 9 gives 9 and 0.9, taps 10 to 12 all
        // give 10 and 1.0.
        const int expected = tap < 10 ? tap : 10;
        EXPECT_EQ(npc.tapCount(), expected) << "tap " << tap;
        EXPECT_NEAR(Input(npc), static_cast<float>(expected) * 0.1f, 1e-6f) << "tap " << tap;
    }
}

TEST_F(NpcTest, APassengerCreatedAfterTheStartNeverListens) {
    Frame();
    gamePlay->GameStarted();
    // Created after the announcement, this passenger has missed the start, and the frames that
    // follow do not make up for it.
    Npc& late = Passenger();
    Frames(2);
    Tap();
    EXPECT_EQ(late.tapCount(), 0);
}

TEST_F(NpcTest, TheRoadsEndStopsTheTapsAndRepeatsDoNoHarm) {
    Npc& npc = Passenger();
    Frame();
    // This early call must not block the listening that begins later: the two taps after the start
    // still count.
    npc.OnRoadFinish();  // before it ever listened
    gamePlay->GameStarted();
    Tap();
    Tap();
    npc.OnRoadFinish();
    npc.OnRoadFinish();
    Tap();
    EXPECT_EQ(npc.tapCount(), 2);
    EXPECT_NEAR(Input(npc), 0.2f, 1e-6f);
}

TEST_F(NpcTest, TheLandingThrowsItForwardAlongTheGroundAndUpThenDownOnTheGroundAndToRest) {
    // A tilted wagon (nose down) whose seat faces another way: forward along the ground is the passenger's own
    // forward axis laid flat, never down its tilt into the ground.
    engine::SceneObject& wagon = world.CreateObject("Wagon");
    wagon.transform().SetPosition({3, 1, 5});
    wagon.transform().SetEulerAngles({25, 180, 0});
    engine::SceneObject& seat = world.CreateObject("Seat", &wagon.transform());
    seat.transform().SetLocalPosition({0.5f, 0.5f, 0});
    seat.transform().SetLocalEulerAngles({0, 90, 0});
    Npc& npc = Passenger(&seat.transform());
    npc.GroundHeight = 0.5f;
    Frame();

    const glm::vec3 start = npc.transform().position();
    const glm::vec3 forward = npc.transform().forward();
    // Dropping y and normalising gives a unit vector, so the dot products below read as distances
    // along the ground. Here the seat's quarter turn in a half-turned wagon makes it world -x.
    const glm::vec3 heading = glm::normalize(glm::vec3(forward.x, 0, forward.z));
    const float hit = now();
    npc.OnHitGround();
    EXPECT_EQ(npc.transform().parent(), nullptr);
    EXPECT_LT(ridetest::Distance(npc.transform().position(), start), 1e-5f) << "it leaves the seat where it is";
    EXPECT_TRUE(npc.animator()->GetBool("Fall"));
    wagon.transform().SetPosition({-20, 0, 0});  // the wagon no longer carries it

    // The flight: up first, never under the ground, and down on it as "HitGround" comes, a second on.
    float highest = start.y;
    float lowest = start.y;
    // The test controller has a single state and no transitions, so the trigger can be read like a
    // bool once it is set.
    while (!npc.animator()->GetBool("HitGround")) {
        // This also bounds the loop, which would otherwise never end if the trigger did not come.
        ASSERT_LT(now() - hit, 1.1f) << "no HitGround";
        Frame();
        highest = std::max(highest, npc.transform().position().y);
        lowest = std::min(lowest, npc.transform().position().y);
    }
    // The loop looks once a frame, so the moment can be seen up to a frame late; hence a tolerance
    // counted in frames.
    EXPECT_NEAR(now() - hit, 1.0f, 1.5f * FrameTime);
    EXPECT_GT(highest, start.y + 1);
    EXPECT_GE(lowest, npc.GroundHeight - 1e-4f);
    const glm::vec3 down = npc.transform().position();
    // Down (its bounce has just begun), the reach further on along the ground, facing world -x.
    EXPECT_NEAR(down.y, npc.GroundHeight, 0.05f);
    EXPECT_NEAR(glm::dot(down - start, heading), PassengerThrow::Reach, 0.15f);
    // The second vector is the heading turned a quarter within the ground plane: for (-1, 0, 0) it
    // is (0, 0, 1), so the drift is measured along z.
    EXPECT_LT(std::abs(glm::dot(down - start, glm::vec3(heading.z, 0, -heading.x))), 2.0f) << "only a little to a side";
    EXPECT_LT(ridetest::AngleBetween(npc.transform().rotation(), engine::Euler(0, -90, 0)), 1e-3f);

    // A short bounce on, then it rests there.
    Seconds(0.55f);
    const glm::vec3 rest = npc.transform().position();
    EXPECT_NEAR(rest.y, npc.GroundHeight, 1e-4f);
    // Both reaches are measured from the seat, not from the touchdown, so they add up.
    EXPECT_NEAR(glm::dot(rest - start, heading), PassengerThrow::Reach + PassengerThrow::BounceReach, 0.02f);
    Seconds(1);
    EXPECT_LT(ridetest::Distance(npc.transform().position(), rest), 1e-5f);
}

TEST_F(NpcTest, TheAnimatorIsTheFirstOnTheObjectOrItsActiveDescendants) {
    engine::SceneObject& passenger = world.CreateTemplate("Passenger");
    Npc& npcTemplate = passenger.AddComponent<Npc>();
    // The switched-off model is added first, so a search that did not check for active objects
    // would find its animator before the right one.
    engine::SceneObject& hidden = world.CreateTemplate("HiddenModel", &passenger.transform());
    hidden.SetActive(false);
    hidden.AddComponent<engine::Animator>().SetController(ridetest::PassengerController());
    engine::SceneObject& model = world.CreateTemplate("Model", &passenger.transform());
    model.AddComponent<engine::Animator>().SetController(ridetest::PassengerController());
    Npc& npc = world.Clone(npcTemplate);
    Frame();
    ASSERT_NE(npc.animator(), nullptr);
    EXPECT_EQ(npc.animator()->name(), "Model");
    EXPECT_TRUE(npc.animator()->IsAlive());
}

TEST(ActorManager, ADuplicateRegistryRemovesItsWholeObject) {
    // Declared before the world and therefore destroyed after it, so it is still there while the
    // world is torn down.
    coaster_test::ClassWideReset reset;
    engine::World world;
    ActorManager& first = world.CreateObject("Actors").AddComponent<ActorManager>();
    engine::SceneObject& second = world.CreateObject("MoreActors");
    second.AddComponent<ActorManager>();
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(ActorManager::Instance.get(), &first);
}

class ActorManagerTest : public RideTest {};

TEST_F(ActorManagerTest, GetRandomNpcHandsOutTheTemplatesThemselves) {
    Npc& only = PassengerTemplate("Only");
    ActorManager& registry = Passengers({&only});
    // Counted after the template and registry exist, so a pick that created an object would show
    // up as a difference.
    const std::size_t objects = world.objectCount();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(registry.GetRandomNpc().get(), &only);
    EXPECT_EQ(world.objectCount(), objects) << "a pick is not a clone";

    Npc& other = PassengerTemplate("Other");
    // The list grows after the registry was created, so a pick has to look at the current list,
    // not at one remembered from its creation.
    registry.Npcs.emplace_back(&other);
    int others = 0;
    // An even choice gives about 100 of 200 with a standard deviation near 7, so the limits 60 and
    // 140 leave more than five deviations on either side.
    for (int i = 0; i < 200; ++i) others += registry.GetRandomNpc().get() == &other ? 1 : 0;
    EXPECT_GT(others, 60);
    EXPECT_LT(others, 140);
}

TEST_F(ActorManagerTest, AnEmptyRegistryAnswersEmptyAndSaysSoOnce) {
    // Built directly because the fixture's helper without arguments would register a template.
    ActorManager& registry = world.CreateObject("Actors").AddComponent<ActorManager>();
    engine::Log::Quiet quiet;
    EXPECT_FALSE(registry.GetRandomNpc());
    EXPECT_FALSE(registry.GetRandomNpc());
    const auto errors = trace.ErrorTexts();
    ASSERT_EQ(errors.size(), 1u);
    // Only the object's name is looked for, so the rest of the message can change without breaking
    // the test.
    EXPECT_NE(errors[0].find("Actors"), std::string::npos);
}

}  // namespace
