// The slingshot game's landing over many worlds: a full pull, a few taps during the ride, the throw off the
// ramp through the crate gates; however the knocked crates fly, the wagon comes down on the field tagged
// "Ground" and the level is completed.
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "flow/game_play_manager.h"
#include "ride/wagon_anim_version.h"
#include "scenes/game_scene.h"
#include "tests/scenes/scene_fixture.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Added to the wagon: what its body touched, in order, with the game time.
class ContactLog : public engine::Component {
public:
    struct Contact {
        std::string name;
        std::string tag;
        float at;
    };
    std::vector<Contact> contacts;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override {
        contacts.push_back({collision.collider.sceneObject().name(), collision.collider.tag(), time().time});
    }
};

// What one ride did, from the throw to the scene being left.
struct Ride {
    float thrownAt = -1;
    float landedAt = -1;
    glm::vec3 landedOn{0, 0, 0};
    int knockedInFlight = 0;     // crates made dynamic before the landing
    float firstKnockHeight = 0;  // of the wagon, when the first crate was knocked
    int ends = 0;
    bool won = false;
    float endedAt = -1;
    float lowestCrate = 1e9f;  // the lowest any crate's centre went
    float farthestCrate = 0;   // the farthest any crate went from where it stood, along the ground
    std::vector<ContactLog::Contact> contacts;
};

class SlingLandingTest : public coaster_test::SceneTest, public ::testing::WithParamInterface<int> {
protected:
    SlingLandingTest() { scenes::RegisterGameScene(world, "sling"); }

    // The seed sets the world's random draws (the crates' knock directions); the taps the ride's speed and so
    // the frame the throw falls in.
    Ride Play(int seed, int taps) {
        Ride ride;
        world.random().Seed(static_cast<std::uint64_t>(seed));
        EXPECT_TRUE(world.LoadSceneNow("GameScene"));
        Frame();
        WagonAnimVersion* const wagon = world.FindObjectOfType<WagonAnimVersion>();
        engine::SceneObject* const crateRoot = world.Find("Crashables");
        if (!wagon || !crateRoot) {
            ADD_FAILURE() << "the scene has no wagon or no crates";
            return ride;
        }
        const ContactLog& log = wagon->sceneObject().AddComponent<ContactLog>();
        const engine::Rigidbody& body = *wagon->GetComponent<engine::Rigidbody>();
        engine::SceneObject& listener = world.CreateObject("listener");
        GamePlayManager::Instance->OnLevelEnd.Subscribe(listener, [&ride, this](bool won) {
            ++ride.ends;
            ride.won = won;
            ride.endedAt = now();
        });

        LaunchAndTap(taps);

        // The crates as built: a knocked one leaves the walls' object.
        const engine::Ref<engine::Transform> crateRootTransform(crateRoot->transform());
        std::vector<engine::Ref<engine::Transform>> crates;
        std::vector<glm::vec3> starts;
        for (int i = 0; i < crateRoot->transform().childCount(); ++i) {
            crates.emplace_back(crateRoot->transform().GetChild(i));
            starts.push_back(crates.back()->position());
        }
        const auto watchCrates = [&] {
            int knocked = 0;
            for (std::size_t i = 0; i < crates.size(); ++i) {
                if (!crates[i]) continue;
                const engine::Transform& crate = *crates[i];
                const glm::vec3 at = crate.position();
                ride.lowestCrate = std::min(ride.lowestCrate, at.y);
                const glm::vec3 from = starts[i];
                ride.farthestCrate = std::max(ride.farthestCrate, glm::length(glm::vec2(at.x - from.x, at.z - from.z)));
                if (!crate.sceneObject().GetComponent<engine::Rigidbody>()->isKinematic()) ++knocked;
            }
            return knocked;
        };
        // The ride (at most 14 s), the flight and the 2 s to the end; then until the scene is left.
        for (int frame = 0; frame < 40 * 60 && ride.ends == 0; ++frame) {
            Frame();
            const int knocked = watchCrates();
            if (ride.thrownAt < 0) {
                if (wagon->IsRoadFinish) ride.thrownAt = now();
                continue;
            }
            if (ride.landedAt >= 0) continue;
            if (knocked > 0 && ride.knockedInFlight == 0) ride.firstKnockHeight = wagon->transform().position().y;
            ride.knockedInFlight = knocked;
            if (body.isKinematic()) {
                ride.landedAt = now();
                ride.landedOn = wagon->transform().position();
            }
        }
        ride.contacts = log.contacts;
        for (int frame = 0; frame < 5 * 60 && crateRootTransform; ++frame) {
            watchCrates();
            Frame();
        }
        return ride;
    }
};

TEST_P(SlingLandingTest, AFullPullLandsOnTheGroundAfterCrashingThroughCratesAndCompletesTheLevel) {
    const int seed = GetParam();
    const Ride ride = Play(seed, seed % 11);
    ASSERT_GE(ride.thrownAt, 0) << "the ride never reached the ramp's end";
    ASSERT_GE(ride.landedAt, 0) << "the flying wagon never met the ground";
    const float flight = ride.landedAt - ride.thrownAt;
    RecordProperty("flight_seconds", std::to_string(flight));
    RecordProperty("landed_x", std::to_string(ride.landedOn.x));
    RecordProperty("landed_z", std::to_string(ride.landedOn.z));
    RecordProperty("farthest_crate", std::to_string(ride.farthestCrate));

    // The first thing the flying wagon touched was the field, and that stopped it: no crate met it on the way.
    ASSERT_FALSE(ride.contacts.empty());
    EXPECT_EQ(ride.contacts[0].name, "LandingField");
    EXPECT_EQ(ride.contacts[0].tag, "Ground");
    EXPECT_NEAR(ride.contacts[0].at, ride.landedAt, 1.5f * FrameTime);
    EXPECT_GT(flight, 2.5f);
    EXPECT_LT(flight, 4);
    EXPECT_LT(ride.landedOn.x, -160);  // well beyond the gates
    EXPECT_LT(std::abs(ride.landedOn.y), 1);

    // Crates were knocked high in the air, long before the landing.
    EXPECT_GE(ride.knockedInFlight, 4);
    EXPECT_GT(ride.firstKnockHeight, 10);

    EXPECT_EQ(ride.ends, 1);
    EXPECT_TRUE(ride.won);
    EXPECT_NEAR(ride.endedAt - ride.landedAt, 2.0f, 1.5f * FrameTime);
    // Every crate knocked off the field came down on the catch floor rather than into the void.
    EXPECT_GT(ride.lowestCrate, -1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, SlingLandingTest, ::testing::Range(1, 201));

}  // namespace
