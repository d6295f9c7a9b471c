// The slingshot game's passengers at the landing, with the train as long as the wagon-count upgrade makes it:
// each is thrown forward and up out of its seat, tumbles, and comes to rest on the landing field's top,
// ahead of where the wagon came down.
#include "data/upgrade_base.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "ride/npc.h"
#include "ride/wagon_part.h"
#include "ride/wagon_anim_version.h"
#include "scenes/game_scene.h"
#include "tests/scenes/scene_fixture.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// Within this of the field's top counts as on it.
constexpr float OnTheGround = 0.02f;

class PassengerLandingTest : public coaster_test::SceneTest, public ::testing::WithParamInterface<int> {
protected:
    PassengerLandingTest() { scenes::RegisterGameScene(world, "sling"); }

    // The scene with the train GetParam() cars long, ridden with three taps up to the wagon's landing.
    WagonAnimVersion* RideToTheLanding() {
        wagonCount.UpgradeType = UpgradeTypes::WagonCount;
        wagonCount.SetLevel(GetParam());
        world.random().Seed(3);
        if (!world.LoadSceneNow("GameScene")) return nullptr;
        Frame();
        WagonAnimVersion* const wagon = world.FindObjectOfType<WagonAnimVersion>();
        if (!wagon) return nullptr;
        const engine::Rigidbody& body = *wagon->GetComponent<engine::Rigidbody>();
        LaunchAndTap(3);
        if (!RunUntil([&] { return wagon->IsRoadFinish; }, 20)) return nullptr;
        if (!RunUntil([&] { return body.isKinematic(); }, 6)) return nullptr;
        return wagon;
    }

    float FieldTop() {
        const engine::SceneObject* field = world.Find("LandingField");
        return field ? field->transform().position().y + field->GetComponent<engine::BoxCollider>()->size.y / 2 : -1e9f;
    }

    UpgradeBase wagonCount;
};

TEST_P(PassengerLandingTest, TheWholeTrainComesToRestLevelOnTheField) {
    WagonAnimVersion* const wagon = RideToTheLanding();
    ASSERT_NE(wagon, nullptr) << "the ride never ended in a landing";
    ASSERT_EQ(wagon->parts().size(), static_cast<std::size_t>(GetParam()));
    RunFor(1);
    const float top = FieldTop();
    // The wagon's bottom is its origin; each car is built on the same level.
    EXPECT_NEAR(wagon->transform().position().y, top, OnTheGround);
    EXPECT_GT(wagon->transform().up().y, 0.999f) << "it still stands on its nose";
    for (std::size_t i = 0; i < wagon->parts().size(); ++i) {
        EXPECT_NEAR(wagon->parts()[i]->transform().position().y, top, OnTheGround) << "car " << i;
    }
}

TEST_P(PassengerLandingTest, EveryPassengerTumblesOutAheadAndComesToRestOnTheFieldsTop) {
    WagonAnimVersion* const wagon = RideToTheLanding();
    ASSERT_NE(wagon, nullptr) << "the ride never ended in a landing";
    const float top = FieldTop();
    std::vector<engine::Ref<Npc>> passengers = wagon->npcs();
    ASSERT_EQ(passengers.size(), static_cast<std::size_t>(2 + 2 * GetParam()));
    for (const engine::Ref<Npc>& npc : passengers) EXPECT_EQ(npc->sceneObject().name(), "Passenger");

    const glm::vec3 landedAt = wagon->transform().position();
    const glm::vec3 nose = wagon->transform().forward();
    const glm::vec3 forward = glm::normalize(glm::vec3(nose.x, 0, nose.z));

    // The flight and the bounce: never under the field; each turns head over heels on the way.
    std::vector<float> lowest(passengers.size(), 1e9f);
    std::vector<float> mostUpsideDown(passengers.size(), 1);
    const float landed = now();
    RunUntil([&] {
        for (std::size_t i = 0; i < passengers.size(); ++i) {
            const engine::Transform& at = passengers[i]->transform();
            lowest[i] = std::min(lowest[i], at.position().y);
            mostUpsideDown[i] = std::min(mostUpsideDown[i], at.up().y);
        }
        return false;
    }, 1.6f);
    ASSERT_GE(now() - landed, 1.6f);

    std::vector<glm::vec3> rest;
    float ahead = 0;
    for (std::size_t i = 0; i < passengers.size(); ++i) {
        SCOPED_TRACE("passenger " + std::to_string(i));
        const engine::Transform& at = passengers[i]->transform();
        EXPECT_EQ(at.parent(), nullptr);
        EXPECT_GE(lowest[i], top - OnTheGround);
        EXPECT_LT(mostUpsideDown[i], 0) << "it never tumbled";
        EXPECT_NEAR(at.position().y, top, OnTheGround);
        rest.push_back(at.position());
        ahead += glm::dot(at.position() - landedAt, forward);
    }
    EXPECT_GT(ahead / static_cast<float>(passengers.size()), 1) << "on average ahead of the wagon";

    // They stay where they came to rest, through the level's end and its celebration.
    RunFor(2.5f);
    for (std::size_t i = 0; i < passengers.size(); ++i) {
        EXPECT_LT(glm::length(passengers[i]->transform().position() - rest[i]), 1e-4f) << "passenger " << i;
        EXPECT_EQ(passengers[i]->animator()->currentStateName(), "Celebrate") << "passenger " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cars, PassengerLandingTest, ::testing::Values(0, 4, 10),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Cars"; });

}  // namespace
