/*
 * Builds wagons with different upgrade levels and checks the train behind them: one car per level,
 * two seats in the front wagon and two in each car, and a passenger on every seat. The upgrades
 * and the passenger templates are set up first, then the wagon, and one frame lets it assemble the
 * train. A purchase afterwards must add a single car and leave the seated passengers alone. The
 * last test takes the templates away and expects one log line for each gap and a wagon that still
 * rides.
 */
#include "ride/wagon_anim_version.h"

#include "tests/ride/ride_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using ridetest::RideTest;

class WagonAnimVersionTrain : public RideTest {
protected:
    // With no templates given, a single plain one is used, so tests that do not care about the
    // passengers can leave them out. The game is not started, since seating does not need it.
    void Build(int wagonCountLevel, std::vector<Npc*> templates = {}, const ridetest::WagonOptions& options = {}) {
        upgrades = &Upgrades(wagonCountLevel);
        if (templates.empty()) templates = {&PassengerTemplate("Passenger")};
        registry = &Passengers(templates);
        rig = Wagon(options);
        Frame();
    }

    // Every seat holds exactly the passenger the wagon put there, sitting on it with the seat's facing.
    void ExpectSeated() const {
        // Seats and passengers are parallel lists: index i in one belongs to index i in the other.
        // The size is asserted first because the loop indexes both.
        const auto& seats = rig.wagon->seats();
        const auto& npcs = rig.wagon->npcs();
        ASSERT_EQ(npcs.size(), seats.size());
        for (std::size_t i = 0; i < seats.size(); ++i) {
            SCOPED_TRACE("seat " + std::to_string(i));
            ASSERT_TRUE(seats[i] && npcs[i]);
            EXPECT_EQ(npcs[i]->transform().parent(), seats[i].get());
            EXPECT_EQ(npcs[i]->transform().localPosition(), glm::vec3(0, 0, 0));
            EXPECT_LT(ridetest::AngleBetween(npcs[i]->transform().rotation(), seats[i]->rotation()), 1e-4f);
            // A passenger must be a live clone and not the template itself.
            EXPECT_FALSE(npcs[i]->sceneObject().isTemplate());
        }
    }

    // Returns the local z of each car in list order. The checks inside use EXPECT because gtest's
    // ASSERT macros need a function that returns void.
    std::vector<float> CarSlots() const {
        std::vector<float> slots;
        for (const auto& part : rig.wagon->parts()) {
            EXPECT_EQ(part->transform().parent(), &rig.object->transform());
            EXPECT_FLOAT_EQ(part->transform().localPosition().x, 0);
            EXPECT_FLOAT_EQ(part->transform().localPosition().y, 0);
            slots.push_back(part->transform().localPosition().z);
        }
        return slots;
    }

    UpgradeManager* upgrades = nullptr;
    ActorManager* registry = nullptr;
    ridetest::WagonRig rig;
};

// Slots start at -3.2 and go back by 1.8 for each car, so the third car is at -3.2 - 2 * 1.8 =
// -6.8.
struct TrainCase {
    int level;
    std::vector<float> slots;
};

class WagonAnimVersionTrainLevels : public WagonAnimVersionTrain, public ::testing::WithParamInterface<TrainCase> {};

TEST_P(WagonAnimVersionTrainLevels, BuildsOneCarPerLevelAndSeatsEverySeat) {
    const TrainCase& c = GetParam();
    Build(c.level);
    const std::vector<float> slots = CarSlots();
    ASSERT_EQ(slots.size(), c.slots.size());
    for (std::size_t k = 0; k < slots.size(); ++k) EXPECT_NEAR(slots[k], c.slots[k], 1e-5f) << "car " << k;

    const auto& seats = rig.wagon->seats();
    // Level 3 gives 2 + 2 * 3 = 8 seats; level 0 leaves only the front pair.
    ASSERT_EQ(seats.size(), 2 + 2 * c.slots.size());
    EXPECT_EQ(seats[0].get(), rig.firstSeats[0]);
    EXPECT_EQ(seats[1].get(), rig.firstSeats[1]);
    // A car's seats are the clone's own, in the car's order.
    for (std::size_t k = 0; k < rig.wagon->parts().size(); ++k) {
        const engine::Transform& car = rig.wagon->parts()[k]->transform();
        // Car k owns seats 2 + 2k and 3 + 2k, so the second car has 4 and 5. Comparing the parent
        // with the car itself catches a seat that still belongs to the template.
        EXPECT_EQ(seats[2 + 2 * k]->parent(), &car);
        EXPECT_EQ(seats[2 + 2 * k]->sceneObject().name(), "SeatL");
        EXPECT_EQ(seats[3 + 2 * k]->sceneObject().name(), "SeatR");
    }
    ExpectSeated();
    const auto& npcs = rig.wagon->npcs();
    for (std::size_t i = 0; i < npcs.size(); ++i) {
        // Only the front wagon's pair counts as in front; odd indices are the right-hand seats.
        EXPECT_EQ(npcs[i]->IsInFront, i < 2) << "passenger " << i;
        EXPECT_EQ(npcs[i]->IsRight, i % 2 == 1) << "passenger " << i;
    }
    EXPECT_TRUE(trace.ErrorTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(WagonAnimVersion, WagonAnimVersionTrainLevels,
                         ::testing::Values(TrainCase{0, {}}, TrainCase{1, {-3.2f}}, TrainCase{3, {-3.2f, -5.0f, -6.8f}}),
                         [](const ::testing::TestParamInfo<TrainCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

TEST_F(WagonAnimVersionTrain, ABoughtWagonCountAddsOneSeatedCarAtTheNextSlot) {
    Npc& marked = PassengerTemplate("Marked");
    // Both flags are set on the template so that a passenger shows whether its flags were
    // overwritten by seat or kept from the template.
    marked.IsInFront = true;
    marked.IsRight = true;
    Build(2, {&marked});
    // A copy, because the wagon's own list grows with the purchase and the old entries are
    // compared with it afterwards.
    const std::vector<engine::Ref<Npc>> before = rig.wagon->npcs();
    std::vector<engine::Transform*> seatedOn;
    for (const auto& npc : before) seatedOn.push_back(npc->transform().parent());

    // Upgrades of other types must not add a car.
    upgrades->Upgrade(UpgradeTypes::Speed);
    upgrades->Upgrade(UpgradeTypes::Roller);
    EXPECT_EQ(rig.wagon->parts().size(), 2u);
    EXPECT_EQ(rig.wagon->npcs().size(), before.size());

    // The order matters: the level has to be 3 already when the wagon hears of the upgrade, as it
    // is after a real purchase.
    upgrades->FindUpgrade(UpgradeTypes::WagonCount)->SetLevel(3);  // the purchase raises the level first
    upgrades->Upgrade(UpgradeTypes::WagonCount);
    const std::vector<float> slots = CarSlots();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_NEAR(slots[2], -6.8f, 1e-5f);
    ASSERT_EQ(rig.wagon->npcs().size(), before.size() + 2);
    ExpectSeated();
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Checks identity and parent, so a rebuild that put equal passengers back on the seats
        // would fail as well.
        EXPECT_TRUE(rig.wagon->npcs()[i].SameAs(before[i]));
        EXPECT_EQ(before[i]->transform().parent(), seatedOn[i]);
    }
    // Added passengers keep their template's flags; the first ones had theirs set by seat.
    for (std::size_t i = before.size(); i < rig.wagon->npcs().size(); ++i) {
        EXPECT_TRUE(rig.wagon->npcs()[i]->IsInFront);
        EXPECT_TRUE(rig.wagon->npcs()[i]->IsRight);
    }
    // Passenger 2 sits on the left seat of the first car, so seating cleared both flags that its
    // template had set.
    EXPECT_FALSE(rig.wagon->npcs()[2]->IsInFront);
    EXPECT_FALSE(rig.wagon->npcs()[2]->IsRight);
}

TEST_F(WagonAnimVersionTrain, EverySeatGetsItsOwnRandomPick) {
    // Ten cars and the front wagon make 22 seats. If one pick served the whole train, one of the
    // two counts would be 0; with even, separate picks that happens about once in two million
    // runs.
    Build(10, {&PassengerTemplate("Red"), &PassengerTemplate("Blue")});
    std::multiset<std::string> kinds;
    for (const auto& npc : rig.wagon->npcs()) kinds.insert(npc->name());
    EXPECT_EQ(kinds.size(), 22u);
    EXPECT_GT(kinds.count("Red"), 0u);
    EXPECT_GT(kinds.count("Blue"), 0u);
}

TEST_F(WagonAnimVersionTrain, MissingSceneDataIsLoggedOnceAndSkipped) {
    upgrades = &Upgrades(2);
    registry = &world.CreateObject("ActorManager").AddComponent<ActorManager>();  // no templates
    // Quiets the log output for the rest of the test; the trace still records the errors that are
    // counted below.
    engine::Log::Quiet quiet;
    rig = Wagon({.withCarTemplate = false});
    Frame();
    EXPECT_TRUE(rig.wagon->parts().empty());
    EXPECT_EQ(rig.wagon->seats().size(), 2u);
    EXPECT_TRUE(rig.wagon->npcs().empty());
    // Meets the missing templates a second time, so the counts below show that the messages are
    // not repeated.
    upgrades->FindUpgrade(UpgradeTypes::WagonCount)->SetLevel(3);
    upgrades->Upgrade(UpgradeTypes::WagonCount);
    EXPECT_TRUE(rig.wagon->parts().empty());

    const std::vector<std::string> errors = trace.ErrorTexts();
    // Counts the errors that contain a text. Expecting exactly 1 catches a message that is missing
    // as well as one that is logged twice.
    const auto mentions = [&](const std::string& what) {
        return std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(what) != std::string::npos; });
    };
    EXPECT_EQ(mentions("Wagon: WagonAnimVersion has no WagonPartTemplate"), 1);
    EXPECT_EQ(mentions("ActorManager: ActorManager has no passenger templates"), 1);
    EXPECT_EQ(mentions("Wagon: WagonAnimVersion has no passenger template"), 1);

    // The ride still works without passengers.
    rig.wagon->OnSlingRelease(0, 1);
    // Calls the end of the clip and the landing directly, without running frames, to show that
    // both cope with an empty passenger list.
    rig.wagon->OnAnimFinish();
    rig.wagon->OnHitGround();
    EXPECT_TRUE(rig.wagon->IsRoadFinish);
}

}  // namespace
