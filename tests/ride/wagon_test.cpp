/*
 * Puts a path-following wagon on a straight track, releases it with chosen sling pulls and steps
 * frames to check its cars, seats, speed, position and logged errors. Build makes the scene from a
 * set of switches, runs the first frame, in which the cars and passengers appear, and starts the
 * game; a release then glides the wagon onto the path, where taps and frames drive it. Because the
 * track runs along +z, the distance travelled can be compared directly with the wagon's z. The
 * parameterised suites feed tables of upgrade levels, pulls and left-out references through that
 * same sequence.
 */
#include "ride/wagon.h"

#include "data/data_manager.h"
#include "engine/path/path_creator.h"
#include "tests/ride/ride_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using ridetest::RideTest;

// The ride's wagon (the fixture's Wagon() is the launched one; ::Wagon is the path-following one).
using PathWagon = ::Wagon;

// The pointers belong to the world, not to the rig. The track and the particle are filled in even
// when the options leave the wagon unlinked from them, so a missing reference shows on the wagon
// and not here.
struct PathRig {
    engine::SceneObject* object = nullptr;
    PathWagon* wagon = nullptr;
    engine::ParticleSystem* particle = nullptr;
    engine::PathCreator* track = nullptr;
};

// The defaults give a complete scene, and each switch set to false takes one piece away. The
// passengerTemplates switch matters only while actors is true, because without the manager there
// is no list to leave empty.
struct BuildOptions {
    int level = 0;
    bool upgrades = true;
    bool actors = true;
    bool passengerTemplates = true;
    bool carTemplate = true;
    bool path = true;
    bool particle = true;
    float trackLength = 1000;
};

class WagonTest : public RideTest {
protected:
    // A straight, level track along +z from the origin: the point at fraction t is (0, 0, length * t), up is world up.
    engine::PathCreator& Track(const char* name, float length, glm::vec3 from = {0, 0, 0}) {
        auto& track = world.CreateObject(name).AddComponent<engine::PathCreator>();
        track.path = engine::BezierPath::ThroughAnchors({from, from + glm::vec3(0, 0, length)});
        return track;
    }

    PathRig Build(const BuildOptions& options = {}) {
        if (options.upgrades) Upgrades(options.level);
        if (options.actors) {
            if (options.passengerTemplates) {
                Passengers();
            } else {
                // An empty list gives a manager without templates, which is a different fault from
                // having no manager at all and is logged with different messages.
                Passengers({});
            }
        }
        PathRig rig;
        rig.track = &Track("Track", options.trackLength);
        WagonPart* car = options.carTemplate ? &CarTemplate() : nullptr;
        engine::SceneObject& particleObject = world.CreateObject("SpeedParticle");
        // The trail starts switched off, so a later active state can only come from the wagon
        // lighting it.
        particleObject.SetActive(false);
        rig.particle = &particleObject.AddComponent<engine::ParticleSystem>();
        {
            engine::World::Batch batch(world);
            engine::SceneObject& object = world.CreateObject("PathWagon");
            // The wagon waits 5 behind the start of the track and already 2 above it, the height
            // it keeps over the path while riding.
            object.transform().SetPosition({0, 2, -5});
            rig.object = &object;
            rig.wagon = &object.AddComponent<PathWagon>();
            for (int i = 0; i < 2; ++i) {
                engine::SceneObject& seat = world.CreateObject("FirstSeat" + std::to_string(i), &object.transform());
                seat.transform().SetLocalPosition({i == 0 ? -0.4f : 0.4f, 0.9f, 0});
                rig.wagon->FirstSeats.emplace_back(seat.transform());
            }
            // The references are set inside the batch, before the first frame runs. A switch that
            // is off simply leaves the wagon's reference empty.
            if (options.path) rig.wagon->pathCreator = engine::Ref<engine::PathCreator>(rig.track);
            if (car) rig.wagon->WagonPartTemplate = engine::Ref<WagonPart>(car);
            if (options.particle) rig.wagon->SpeedParticle = engine::Ref<engine::ParticleSystem>(rig.particle);
        }
        Frame();
        gamePlay->GameStarted();
        return rig;
    }

    // Releases with a full pull and waits out the 0.5 s glide onto the path.
    void Ride(PathRig& rig) {
        rig.wagon->OnSlingRelease(0, 1);
        Seconds(0.5f + 2 * FrameTime);
        // A fatal assertion leaves only this helper, so the calling test goes on even when the
        // wagon never reached the road.
        ASSERT_TRUE(rig.wagon->isWagonOnRoad);
    }

    // Looks at the direct children of the seat and skips those without an Npc, so other objects
    // hung on a seat do not count as passengers.
    static std::vector<Npc*> PassengersOn(const engine::Transform& seat) {
        std::vector<Npc*> found;
        for (int i = 0; i < seat.childCount(); ++i) {
            if (Npc* npc = seat.GetChild(i).sceneObject().GetComponent<Npc>()) found.push_back(npc);
        }
        return found;
    }

    // Every seat holds exactly one passenger, sitting on it with the seat's facing, flags as the template has them.
    static void ExpectOnePassengerPerSeat(const PathWagon& wagon) {
        // With no seats this loop checks nothing, so the tests assert the number of seats before
        // they call it.
        for (std::size_t i = 0; i < wagon.seats().size(); ++i) {
            SCOPED_TRACE("seat " + std::to_string(i));
            ASSERT_TRUE(wagon.seats()[i]);
            const std::vector<Npc*> on = PassengersOn(*wagon.seats()[i]);
            ASSERT_EQ(on.size(), 1u);
            EXPECT_EQ(on[0]->transform().localPosition(), glm::vec3(0, 0, 0));
            EXPECT_LT(ridetest::AngleBetween(on[0]->transform().rotation(), wagon.seats()[i]->rotation()), 1e-4f);
            EXPECT_FALSE(on[0]->IsInFront);
            EXPECT_FALSE(on[0]->IsRight);
        }
    }

    // Returns the local z of each car in the order the wagon holds them, and checks on the way
    // that each car hangs directly under the wagon and is not shifted sideways or up.
    static std::vector<float> CarSlots(const PathWagon& wagon) {
        std::vector<float> slots;
        for (const auto& part : wagon.parts()) {
            EXPECT_EQ(part->transform().parent(), &wagon.transform());
            EXPECT_EQ(part->transform().localPosition().x, 0);
            EXPECT_EQ(part->transform().localPosition().y, 0);
            slots.push_back(part->transform().localPosition().z);
        }
        return slots;
    }
};

// ---- cars, seats and passengers -------------------------------------------------------------------

struct CarCase {
    int level;
    // Car k is expected at -3.2 - 1.8 * k, so level 3 gives -3.2, -5.0 and -6.8, and level 0 gives
    // no cars.
    std::vector<float> slots;
};

class WagonCars : public WagonTest, public ::testing::WithParamInterface<CarCase> {};

TEST_P(WagonCars, TheWagonCountLevelBuildsTheCarsAndSeatsAPassengerEverywhere) {
    const CarCase& c = GetParam();
    const PathRig rig = Build({.level = c.level});
    const std::vector<float> slots = CarSlots(*rig.wagon);
    ASSERT_EQ(slots.size(), c.slots.size());
    for (std::size_t k = 0; k < slots.size(); ++k) EXPECT_FLOAT_EQ(slots[k], c.slots[k]) << "car " << k;
    // The wagon brings 2 seats and each car 2 more, so level 3 makes 2 + 2 * 3 = 8. The wagon's
    // own seats come first in the list.
    ASSERT_EQ(rig.wagon->seats().size(), 2u + 2u * c.slots.size());
    EXPECT_EQ(rig.wagon->seats()[0].get(), rig.wagon->FirstSeats[0].get());
    EXPECT_EQ(rig.wagon->seats()[1].get(), rig.wagon->FirstSeats[1].get());
    ExpectOnePassengerPerSeat(*rig.wagon);
}

INSTANTIATE_TEST_SUITE_P(Wagon, WagonCars,
                         ::testing::Values(CarCase{0, {}}, CarCase{3, {-3.2f, -5.0f, -6.8f}}),
                         [](const ::testing::TestParamInfo<CarCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(WagonTest, APurchaseAddsOneCarInTheNextSlotWithPassengersOnItsSeatsOnly) {
    const PathRig rig = Build({.level = 3});
    std::vector<Npc*> before;
    // Remembers who sits where before the purchase. The at(0) call throws on an empty seat, so the
    // later comparison by pointer starts from a full train.
    for (const auto& seat : rig.wagon->seats()) before.push_back(PassengersOn(*seat).at(0));

    UpgradeManager::Instance->Upgrade(UpgradeTypes::Speed);
    EXPECT_EQ(rig.wagon->parts().size(), 3u) << "only the wagon-count upgrade adds cars";

    // The level is raised by hand because Upgrade announces a purchase without changing the level,
    // as the cap test below shows by reading 100001 back after it.
    UpgradeManager::Instance->FindUpgrade(UpgradeTypes::WagonCount)->SetLevel(4);
    UpgradeManager::Instance->Upgrade(UpgradeTypes::WagonCount);
    const std::vector<float> slots = CarSlots(*rig.wagon);
    ASSERT_EQ(slots.size(), 4u);
    // The fourth car has index 3, so its slot is -3.2 - 1.8 * 3 = -8.6.
    EXPECT_FLOAT_EQ(slots[3], -8.6f);
    ASSERT_EQ(rig.wagon->seats().size(), 10u);
    ExpectOnePassengerPerSeat(*rig.wagon);
    // The same Npc objects must still sit on the old seats. Counting passengers alone would miss a
    // purchase that cleared those seats and filled them again.
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(PassengersOn(*rig.wagon->seats()[i]).at(0), before[i]) << "seat " << i << " was refilled";
    }
}

TEST_F(WagonTest, AHandEditedHugeLevelBuildsAtMostTheCarCapAndAPurchaseThereAddsNone) {
    const PathRig rig = Build({.level = 100000});
    ASSERT_EQ(rig.wagon->parts().size(), static_cast<std::size_t>(WagonTrain::MaxCars));
    // The last of MaxCars cars has index MaxCars - 1, which shows that the cap limits the number
    // of cars and leaves their spacing alone.
    EXPECT_FLOAT_EQ(CarSlots(*rig.wagon).back(), -3.2f - 1.8f * (WagonTrain::MaxCars - 1));
    EXPECT_EQ(rig.wagon->seats().size(), 2u + 2u * WagonTrain::MaxCars);

    UpgradeManager::Instance->FindUpgrade(UpgradeTypes::WagonCount)->SetLevel(100001);
    UpgradeManager::Instance->Upgrade(UpgradeTypes::WagonCount);
    EXPECT_EQ(rig.wagon->parts().size(), static_cast<std::size_t>(WagonTrain::MaxCars));
    EXPECT_EQ(UpgradeManager::Instance->FindUpgrade(UpgradeTypes::WagonCount)->Level(), 100001)
        << "the level itself is kept";
}

TEST_F(WagonTest, TheLevelGivesThePlayerTenMillionBeforeTheWagonsFirstFrame) {
    // A starting amount other than zero shows that the grant replaces the balance: adding to it
    // would end at 10,000,025.
    DataManager::SetCurrency(25);
    Upgrades(0);
    Passengers();
    engine::SceneObject& object = world.CreateObject("PathWagon");
    object.AddComponent<PathWagon>();
    EXPECT_EQ(DataManager::Currency(), 25);
    Frame();
    EXPECT_EQ(DataManager::Currency(), 10'000'000);
}

// ---- the release ----------------------------------------------------------------------------------

enum class Outcome { Rides, RollsToAStop, ThrownOff };

// The pulls are fractions. A sideways pull above 0.2 throws the wagon off, otherwise an upward
// limit of 0.6 parts a ride from a roll to a stop. The sideways limit is decided first, as the
// case with 0.5 for both shows: it is thrown off although its pull is also too weak.
struct ReleaseCase {
    const char* name;
    float horizontal;
    float vertical;
    Outcome outcome;
};

class WagonRelease : public WagonTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(WagonRelease, ThePullDecidesTheLaunch) {
    const ReleaseCase& c = GetParam();
    PathRig rig = Build();
    engine::Transform& wagon = rig.object->transform();
    // The facing is taken before the release because the throw is measured along the axis the
    // wagon had at that moment.
    const glm::vec3 forward = wagon.forward();
    const float released = world.time().time;
    rig.wagon->OnSlingRelease(c.horizontal, c.vertical);
    Seconds(0.5f + 2 * FrameTime);

    if (c.outcome == Outcome::ThrownOff) {
        EXPECT_FALSE(rig.wagon->isWagonOnRoad);
        ASSERT_NE(rig.object->GetComponent<engine::BoxCollider>(), nullptr);
        const auto* body = rig.object->GetComponent<engine::Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isKinematic());
        EXPECT_TRUE(body->useGravity());
        // Thrown along its forward axis with 50 x the pull (a mass of 1); only gravity acts after.
        EXPECT_NEAR(body->velocity().x, forward.x * 50 * c.vertical, 1e-3f);
        // With a pull of 0.5 the expected throw is 25 along the forward axis. The vertical part is
        // left out because gravity has been changing it since the release.
        EXPECT_NEAR(body->velocity().z, forward.z * 50 * c.vertical, 1e-3f);
        Seconds(2);
        ASSERT_EQ(levelEnds.size(), 1u);
        EXPECT_FALSE(levelEnds[0].completed);
        EXPECT_GE(levelEnds[0].time - released, 2.0f - 1e-4f);
        // The end may come up to one frame late, because time advances in whole frames, but not
        // early.
        EXPECT_LT(levelEnds[0].time - released, 2.0f + FrameTime);
        EXPECT_FLOAT_EQ(rig.wagon->distanceTravelled, 0);
        return;
    }

    // On the path: just past its start, 2 above it, facing along it.
    EXPECT_TRUE(rig.wagon->isWagonOnRoad);
    EXPECT_EQ(rig.object->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(rig.wagon->willStop(), c.outcome == Outcome::RollsToAStop);
    EXPECT_GT(rig.wagon->distanceTravelled, 0);
    // The track starts at the origin and runs along +z, so a distance of d must put the wagon at
    // (0, 2, d).
    EXPECT_LT(ridetest::Distance(wagon.position(), {0, 2, rig.wagon->distanceTravelled}), 1e-3f);
    EXPECT_LT(ridetest::AngleBetween(wagon.rotation(), glm::quat(1, 0, 0, 0)), 1e-3f);
    Seconds(4);
    if (c.outcome == Outcome::Rides) {
        EXPECT_TRUE(levelEnds.empty());
        EXPECT_FLOAT_EQ(rig.wagon->speed(), 5);
        return;
    }
    ASSERT_EQ(levelEnds.size(), 1u);
    EXPECT_FALSE(levelEnds[0].completed);
    EXPECT_GE(levelEnds[0].time - released, 3.0f - 1e-4f);
    EXPECT_LT(levelEnds[0].time - released, 3.0f + FrameTime);
}

// The nextafter values are the closest floats beyond each limit. They pin both limits as inclusive
// for a ride: exactly 0.2 sideways and exactly 0.6 of pull still ride, and the smallest step past
// either one does not.
INSTANTIATE_TEST_SUITE_P(
    Wagon, WagonRelease,
    ::testing::Values(ReleaseCase{"SidewaysAtTheLimitRides", 0.2f, 1, Outcome::Rides},
                      ReleaseCase{"SidewaysJustOverIsThrownOff", std::nextafter(0.2f, 1.0f), 1, Outcome::ThrownOff},
                      ReleaseCase{"SidewaysWithAHalfPullIsThrownSoftly", 0.5f, 0.5f, Outcome::ThrownOff},
                      ReleaseCase{"PullAtTheLimitRides", 0, 0.6f, Outcome::Rides},
                      ReleaseCase{"PullJustUnderRollsToAStop", 0, std::nextafter(0.6f, 0.0f), Outcome::RollsToAStop},
                      ReleaseCase{"NoPullRollsToAStop", 0.1f, 0, Outcome::RollsToAStop}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) { return std::string(info.param.name); });

TEST_F(WagonTest, AWeakReleaseRidesSlowerAndSlowerTakesNoTapsAndComesToRest) {
    PathRig rig = Build();
    rig.wagon->OnSlingRelease(0, 0.3f);
    Seconds(0.5f + 2 * FrameTime);
    ASSERT_TRUE(rig.wagon->isWagonOnRoad);
    float lastSpeed = rig.wagon->speed();
    EXPECT_LT(lastSpeed, 5);
    // The four checks fall within the 3 s slow-down, about 0.4 s apart, so the speed must be lower
    // at each one. Each tap comes just before its check and would break the falling series if it
    // added speed.
    for (int i = 0; i < 4; ++i) {
        Tap();
        Seconds(0.4f);
        EXPECT_LT(rig.wagon->speed(), lastSpeed);
        lastSpeed = rig.wagon->speed();
    }
    EXPECT_EQ(rig.wagon->tapCount(), 0);
    Seconds(1);  // past the 3 s of the slow-down
    EXPECT_EQ(rig.wagon->speed(), 0);
    const glm::vec3 rest = rig.object->transform().position();
    const float travelled = rig.wagon->distanceTravelled;
    EXPECT_GT(travelled, 0.5f);
    EXPECT_LT(travelled, 5);
    Seconds(1);
    // Exact equality is meant here: at speed zero the position must not drift, not even by a
    // rounding step.
    EXPECT_EQ(rig.object->transform().position(), rest);
    EXPECT_TRUE(rig.wagon->isWagonOnRoad) << "at rest, not at the end";
}

// ---- the ride -------------------------------------------------------------------------------------

TEST_F(WagonTest, TapsRaiseTheSpeedToMaxAndLightTheTrailOnceOnTheThird) {
    PathRig rig = Build();
    Ride(rig);
    struct Expected {
        int taps;
        float speed;
        bool lit;
        float particleSpeed;
    };
    // Each tap adds 2.5 to the start speed of 5 up to the limit of 30, which the tenth tap
    // reaches. The trail's speed follows as 1.8 * speed - 4 from the third tap on, so 12.5 gives
    // 18.5 and 30 gives 50.
    const std::vector<Expected> table = {{1, 7.5f, false, 0},   {2, 10, false, 0},     {3, 12.5f, true, 18.5f},
                                         {4, 15, false, 23},    {9, 27.5f, false, 45.5f}, {10, 30, false, 50},
                                         {12, 30, false, 50}};
    const float untouched = rig.particle->startSpeed;
    for (const Expected& e : table) {
        while (rig.wagon->tapCount() < e.taps) Tap();
        SCOPED_TRACE("after tap " + std::to_string(e.taps));
        EXPECT_NEAR(rig.wagon->speed(), e.speed, 1e-4f);
        EXPECT_NEAR(rig.particle->startSpeed, e.taps < 3 ? untouched : e.particleSpeed, 1e-4f);
        EXPECT_EQ(rig.particle->sceneObject().activeSelf(), e.lit);
        // Put out by hand after the third: no later tap lights it again.
        if (e.taps == 3) rig.particle->sceneObject().SetActive(false);
    }
    // Taps beyond the top speed change nothing else, but they are still counted.
    EXPECT_EQ(rig.wagon->tapCount(), 12);
}

TEST_F(WagonTest, TheRideFollowsThePathAndStopsAt99PercentOfItsLength) {
    PathRig rig = Build({.trackLength = 10});
    Ride(rig);
    engine::Transform& wagon = rig.object->transform();
    float previous = rig.wagon->distanceTravelled;
    // The clock limit ends the loop if the wagon never stops. The frame that stops the wagon also
    // moves it a full step, which is why the distance may pass 9.9 by less than one step.
    while (rig.wagon->isWagonOnRoad && world.time().time < 10) {
        Frame();
        EXPECT_NEAR(rig.wagon->distanceTravelled - previous, 5 * FrameTime, 1e-4f);
        previous = rig.wagon->distanceTravelled;
        EXPECT_LT(ridetest::Distance(wagon.position(), {0, 2, previous}), 1e-3f);
    }
    ASSERT_FALSE(rig.wagon->isWagonOnRoad);
    EXPECT_GE(previous, 9.9f);
    EXPECT_LT(previous, 9.9f + 5 * FrameTime);
    const glm::vec3 stopped = wagon.position();
    Seconds(0.5f);
    EXPECT_EQ(wagon.position(), stopped);
    EXPECT_EQ(rig.wagon->distanceTravelled, previous);

    // Taps still count and change the speed (and the trail) at the end.
    for (int i = 0; i < 3; ++i) Tap();
    EXPECT_NEAR(rig.wagon->speed(), 12.5f, 1e-4f);
    EXPECT_TRUE(rig.particle->sceneObject().activeSelf());
    EXPECT_EQ(wagon.position(), stopped);
}

TEST_F(WagonTest, AStepPastTheEndStandsTheWagonAtTheWrappedPointAndStopsIt) {
    PathRig rig = Build({.trackLength = 10});
    Ride(rig);
    // Placed 0.05 before the end, the wagon covers 5 / 60, about 0.083, in the next frame and so
    // reaches about 10.033, past the whole length. The distance itself is not wrapped; only the
    // point looked up on the path is.
    rig.wagon->distanceTravelled = 10 - 0.05f;
    Frame();
    const float travelled = rig.wagon->distanceTravelled;
    ASSERT_GT(travelled, 10);
    EXPECT_FALSE(rig.wagon->isWagonOnRoad);
    // Loop: 1.0033 of the way is 0.0033 of it, back at the start.
    EXPECT_LT(ridetest::Distance(rig.object->transform().position(), {0, 2, travelled - 10}), 1e-3f);
}

TEST_F(WagonTest, SetPathRestartsTheRideOnTheNewPathFromItsStartAtStartSpeedAfterAFifthOfASecond) {
    PathRig rig = Build();
    engine::PathCreator& other = Track("OtherTrack", 50, {20, 0, 0});
    Ride(rig);
    for (int i = 0; i < 3; ++i) Tap();
    ASSERT_NEAR(rig.wagon->speed(), 12.5f, 1e-4f);

    const float called = world.time().time;
    rig.wagon->SetPath(engine::Ref<engine::PathCreator>(other));
    float before = rig.wagon->distanceTravelled;
    // The loop ends on the frame in which the wagon's path changes, leaving in before the distance
    // of the frame ahead of it. The guard of 60 frames is well past the 0.2 s delay.
    for (int guard = 0; guard < 60 && rig.wagon->pathCreator.get() == rig.track; ++guard) {
        before = rig.wagon->distanceTravelled;
        Frame();
    }
    EXPECT_GT(before, 1) << "the old ride went on until the switch";
    EXPECT_GE(world.time().time - called, 0.2f - 1e-4f);
    EXPECT_LT(world.time().time - called, 0.2f + FrameTime);
    EXPECT_EQ(rig.wagon->pathCreator.get(), &other);
    // The frame that switches paths does not move the wagon, so the distance is exactly zero here,
    // and the next frame puts it a single step of the start speed along the new track.
    EXPECT_EQ(rig.wagon->distanceTravelled, 0);
    EXPECT_EQ(rig.wagon->speed(), 5);
    EXPECT_TRUE(rig.wagon->isWagonOnRoad);
    Frame();
    EXPECT_LT(ridetest::Distance(rig.object->transform().position(), {20, 2, 5 * FrameTime}), 1e-3f);

    // Off the path, the new one waits for a ride: SetPath does not put the wagon on it.
    rig.wagon->isWagonOnRoad = false;
    // The wagon was taken off the road by hand just above, so this second switch shows that a path
    // change keeps the riding state as it was.
    rig.wagon->SetPath(engine::Ref<engine::PathCreator>(rig.track));
    Seconds(0.3f);
    EXPECT_FALSE(rig.wagon->isWagonOnRoad);
    EXPECT_EQ(rig.wagon->pathCreator.get(), rig.track);
}

// ---- scene data faults ----------------------------------------------------------------------------

struct FaultCase {
    const char* name;
    BuildOptions options;
    std::vector<std::string> errors;  // after the set-up, three taps into a ride (or a try at one), one second on
};

class WagonFaults : public WagonTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(WagonFaults, EachMissingReferenceIsLoggedOnceAndItsStepSkipped) {
    const FaultCase& c = GetParam();
    const PathRig rig = Build(c.options);
    rig.wagon->OnSlingRelease(0, 1);
    Seconds(0.6f);
    // Four taps go one past the third, the one that lights the trail, so a missing particle that
    // was reported again on later taps would show up as an extra error.
    for (int i = 0; i < 4; ++i) Tap();
    Seconds(1);
    // The whole list is compared in order, so a repeated message fails just as a missing one does.
    EXPECT_EQ(trace.ErrorTexts(), c.errors);
}

BuildOptions With(BuildOptions options) { return options; }

// The levels make single messages meaningful. With level 2 and no car template two cars are
// missing but one error is expected, and with level 1 and no actor manager four seats stay empty
// with one error. The case with nothing missing shows that the set-up itself logs none.
INSTANTIATE_TEST_SUITE_P(
    Wagon, WagonFaults,
    ::testing::Values(
        FaultCase{"NothingMissing", With({.level = 1}), {}},
        FaultCase{"NoUpgradeManager",
                  With({.upgrades = false}),
                  {"PathWagon: Wagon has no WagonCount upgrade to read (UpgradeManager missing or without it)"}},
        FaultCase{"NoActorManager",
                  With({.level = 1, .actors = false}),
                  {"PathWagon: Wagon has no ActorManager in the scene to seat passengers"}},
        FaultCase{"NoPassengerTemplates",
                  With({.passengerTemplates = false}),
                  {"ActorManager: ActorManager has no passenger templates in Npcs",
                   "PathWagon: Wagon has no passenger template to clone; the seat stays empty"}},
        FaultCase{"NoCarTemplate", With({.level = 2, .carTemplate = false}), {"PathWagon: Wagon has no WagonPartTemplate"}},
        FaultCase{"NoPath", With({.path = false}), {"PathWagon: Wagon has no pathCreator to ride"}},
        FaultCase{"NoSpeedParticle", With({.particle = false}), {"PathWagon: Wagon has no SpeedParticle"}}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(WagonTest, AWagonSetRidingWithoutAPathReportsItOnceAndStaysPut) {
    PathRig rig = Build({.path = false});
    // Setting the flag by hand skips the release and its own path check, so the error comes from
    // the riding step, which must report it once over a whole second of frames.
    rig.wagon->isWagonOnRoad = true;
    const glm::vec3 at = rig.object->transform().position();
    Seconds(1);
    EXPECT_EQ(rig.object->transform().position(), at);
    EXPECT_EQ(trace.ErrorTexts(), std::vector<std::string>{"PathWagon: Wagon has no pathCreator to ride"});
}

}  // namespace
