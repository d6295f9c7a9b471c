// The crash's effects: a knocked crate bursts into dust and splinters, tumbles off no faster than the camera
// follows; the ride's speed streaks grow with the taps on both sides of the wagon.
#include "engine/anim/particle_system.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "ride/wagon_fall_down.h"
#include "scenes/shared/shapes.h"
#include "scenes/sling/crate_bursts.h"
#include "scenes/sling/solid_after_knock.h"
#include "scenes/sling/speed_streak.h"
#include "tests/ride/ride_fixture.h"
#include "tests/world_fixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

class KnockEffectsTest : public coaster_test::WorldTest {
protected:
    KnockEffectsTest() : bursts(scenes::BuildCrateBursts(world)) {}

    scenes::SolidAfterKnock& Crate(glm::vec3 at, engine::Transform* wall = nullptr) {
        engine::SceneObject& object =
            scenes::MakeSolidBox(world, "Crate", wall, {.size = glm::vec3(1.2f), .color = scenes::Rgb(200, 120, 40), .position = at});
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetMass(0.5f);
        body.SetKinematic(true);
        auto& crate = object.AddComponent<scenes::SolidAfterKnock>();
        crate.Bursts = engine::Ref<scenes::CrateBursts>(bursts);
        return crate;
    }

    // As the flying wagon knocks a crate: dynamic, and a blow as hard as the wagon is fast.
    static void Knock(scenes::SolidAfterKnock& crate, glm::vec3 impulse) {
        auto& body = *crate.GetComponent<engine::Rigidbody>();
        body.SetKinematic(false);
        body.AddForce(impulse, engine::ForceMode::Impulse);
    }

    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += FrameTime) Frame();
    }

    // Particles of both kinds within `reach` of `at`.
    int ParticlesNear(glm::vec3 at, float reach) const {
        int near = 0;
        for (const scenes::CrateBursts::Puff& puff : bursts.puffs) {
            for (const engine::ParticleSystem* emitter : {puff.dust.get(), puff.splinters.get()}) {
                for (const engine::ParticleSystem::Particle& particle : emitter->particles()) {
                    if (glm::length(emitter->PositionOf(particle) - at) < reach) ++near;
                }
            }
        }
        return near;
    }

    scenes::CrateBursts& bursts;
};

TEST_F(KnockEffectsTest, AKnockedCrateBurstsTumblesAndFliesNoFasterThanTheCap) {
    scenes::SolidAfterKnock& crate = Crate({0, 5, 0});
    Seconds(0.1f);
    EXPECT_EQ(ParticlesNear({0, 5, 0}, 50), 0) << "a standing crate throws nothing";
    EXPECT_FALSE(crate.knocked());
    const auto* const box = crate.GetComponent<engine::BoxCollider>();
    EXPECT_EQ(box->attachedRigidbody(), nullptr) << "a standing crate's body is off";

    Knock(crate, glm::vec3(0.3f, 1, -0.2f) * 20.0f);  // 40 m/s on a crate of half a kilo
    Seconds(0.1f);
    const auto& body = *crate.GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(crate.knocked());
    EXPECT_EQ(box->attachedRigidbody(), &body) << "the knock turns it on";
    EXPECT_LE(glm::length(body.velocity()), crate.MaxKnockSpeed + 0.1f);
    EXPECT_GT(glm::length(body.velocity()), crate.MaxKnockSpeed - 2) << "still thrown hard";
    EXPECT_NEAR(glm::length(body.angularVelocity()), crate.TumbleSpeed, 1.0f) << "it tumbles";
    EXPECT_GT(ParticlesNear({0, 5, 0}, 3), 20) << "dust and splinters where it was hit";

    // The puff is short: after it the particles fly on and fade, and no more come.
    Seconds(2);
    EXPECT_EQ(ParticlesNear({0, 5, 0}, 100), 0);
}

TEST_F(KnockEffectsTest, AKnockedCrateLeavesItsWallFromWhereItStoodAndSleepsOnceItLiesStill) {
    engine::SceneObject& field = world.CreateObject("Field");
    field.transform().SetPosition({0, -0.5f, 0});
    field.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
    engine::SceneObject& wall = world.CreateObject("Wall");
    scenes::SolidAfterKnock& crate = Crate({0, 0.7f, 0}, &wall.transform());
    const auto& body = *crate.GetComponent<engine::Rigidbody>();
    Seconds(0.1f);
    EXPECT_EQ(crate.transform().parent(), &wall.transform()) << "a standing crate stands in its wall";

    Knock(crate, {0.5f, 2, 0});  // a gentle blow: up a little and down again onto the field
    Seconds(0.04f);  // the next physics step
    EXPECT_EQ(crate.transform().parent(), nullptr);
    EXPECT_LT(glm::length(crate.transform().position() - glm::vec3(0, 0.7f, 0)), 0.2f) << "from where it stood";
    Seconds(0.3f);
    EXPECT_FALSE(body.isSleeping()) << "in flight";

    // Down on the field it tumbles to a stop; lying still a moment, it sleeps, far sooner than the library's
    // own two seconds would put it to sleep.
    const auto lyingStill = [&body] {
        return glm::length(body.velocity()) < 0.05f && glm::length(body.angularVelocity()) < 0.05f;
    };
    float waited = 0;
    while (!lyingStill() && waited < 8) {
        Frame();
        waited += FrameTime;
    }
    ASSERT_TRUE(lyingStill()) << "it never came to rest";
    Seconds(crate.RestSeconds + 0.1f);
    ASSERT_TRUE(body.isSleeping());
    EXPECT_NEAR(crate.transform().position().y, 0.6f, 0.05f) << "on the field, flat on a face";
    const glm::vec3 lying = crate.transform().position();
    Seconds(1);
    EXPECT_EQ(crate.transform().position(), lying);
}

TEST_F(KnockEffectsTest, ManyKnocksAtOnceTakeThePuffsInTurnAndEachBurstsWhereItsCrateWas) {
    std::vector<scenes::SolidAfterKnock*> crates;
    for (int i = 0; i < scenes::CrateBursts::Count + 2; ++i) crates.push_back(&Crate({10.0f * static_cast<float>(i), 5, 0}));
    Frame();
    for (scenes::SolidAfterKnock* crate : crates) Knock(*crate, {0, 10, 0});
    Seconds(0.05f);
    // The last ones took over the first puffs; every one of the latest Count has its burst.
    for (std::size_t i = crates.size() - scenes::CrateBursts::Count; i < crates.size(); ++i) {
        EXPECT_GT(ParticlesNear({10.0f * static_cast<float>(i), 5, 0}, 2.5f), 5) << i;
    }
}

// Added after the crate's SolidAfterKnock, so each step it reads the speed the crate's own step left it.
class CrateWatch : public engine::Component {
public:
    float topSpeed = 0;
    int wagonEnters = 0;

protected:
    void FixedUpdate() override {
        topSpeed = std::max(topSpeed, glm::length(GetComponent<engine::Rigidbody>()->velocity()));
    }
    void OnTriggerEnter(engine::Collider& other) override {
        if (other.GetComponent<WagonFallDown>()) ++wagonEnters;
    }
};

// The game's wagon flying level through crates: its crash sphere and its box each knock what they enter.
class WagonKnockTest : public ridetest::RideTest {
protected:
    void SetUp() override {
        Upgrades(0);
        Passengers();
        rig = Wagon({.position = {0, 2, 0}});
        Rig(rig.object->transform());
        rig.box->size = {1.6f, 1.2f, 2.6f};
        rig.box->center = {0, 0.6f, 0};
        rig.sphere->isTrigger = true;
        rig.sphere->radius = 2.2f;
        rig.sphere->center = {0, 0.6f, 0};
        engine::SceneObject& floor = world.CreateObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {100, 1, 100};
        Frame();
        gamePlay->GameStarted();
    }

    // A crate as the walls stand them: a trigger box whose kinematic body is off until the knock.
    std::pair<scenes::SolidAfterKnock*, CrateWatch*> Crate(glm::vec3 at) {
        engine::World::Batch batch(world);
        engine::SceneObject& object =
            scenes::MakeSolidBox(world, "Crate", nullptr, {.size = glm::vec3(1.15f), .color = scenes::Rgb(200, 120, 40), .position = at});
        object.SetTag("CrashableObjects");
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetMass(0.5f);
        body.SetKinematic(true);
        body.SetEnabled(false);
        auto& crate = object.AddComponent<scenes::SolidAfterKnock>();
        return {&crate, &object.AddComponent<CrateWatch>()};
    }

    void Fly(glm::vec3 velocity) {
        rig.fall->OnRoadFinish();
        rig.body->SetUseGravity(false);
        rig.body->SetVelocity(velocity);
    }

    ridetest::WagonRig rig;
};

TEST_F(WagonKnockTest, ACrateHitByBothCollidersOfTheWagonFliesNoFasterThanTheCap) {
    auto [crate, watch] = Crate({0, 2.6f, 6});
    Fly({0, 0, 16});  // each blow alone would throw the half-kilo crate at 32 m/s
    Seconds(1);
    EXPECT_TRUE(crate->knocked());
    EXPECT_EQ(watch->wagonEnters, 2) << "the crash sphere, then the box";
    EXPECT_LE(watch->topSpeed, crate->MaxKnockSpeed + 1e-3f);
    EXPECT_GT(watch->topSpeed, crate->MaxKnockSpeed - 1) << "still thrown hard";
}

TEST_F(WagonKnockTest, ACrateLyingOnTheFieldIsKnockedAgainNoFasterThanTheCap) {
    auto [crate, watch] = Crate({0, 0.6f, 12});
    crate->GetComponent<engine::Rigidbody>()->SetKinematic(false);  // knocked, barely: it drops onto the floor
    Seconds(3);
    ASSERT_TRUE(crate->knocked());
    ASSERT_TRUE(crate->GetComponent<engine::Rigidbody>()->isSleeping()) << "it came to rest";
    watch->topSpeed = 0;
    Fly({0, 0, 16});  // over it: the crash sphere reaches it, the box passes above
    Seconds(1.5f);
    EXPECT_EQ(watch->wagonEnters, 1);
    EXPECT_GT(watch->topSpeed, crate->MaxKnockSpeed - 1) << "knocked away";
    EXPECT_LE(watch->topSpeed, crate->MaxKnockSpeed + 1e-3f);
}

TEST_F(KnockEffectsTest, TheSpeedStreaksGrowWithTheEmittersStartSpeedOnBothSides) {
    engine::SceneObject& car = world.CreateObject("Car");
    engine::SceneObject& trail = world.CreateObject("SpeedParticle", &car.transform());
    auto& emitter = trail.AddComponent<engine::ParticleSystem>();
    const scenes::SpeedStreak& streak = scenes::MakeSpeedStreak(world, emitter, 5, 50);
    ASSERT_TRUE(streak.Twin);
    const glm::vec3 left = trail.transform().localPosition();
    const glm::vec3 right = car.transform().InverseTransformPoint(streak.Twin->transform().position());
    EXPECT_LT(left.x, 0);
    EXPECT_NEAR(right.x, -left.x, 1e-4f) << "mirrored across the wagon";

    struct Step {
        float startSpeed;
        float strength;
    };
    float lastRate = 0, lastSize = 0;
    for (const Step step : {Step{5, 0}, Step{18.5f, 0.3f}, Step{50, 1}, Step{80, 1}}) {
        SCOPED_TRACE(step.startSpeed);
        emitter.startSpeed = step.startSpeed;
        Frame();
        EXPECT_NEAR(streak.strength(), step.strength, 1e-4f);
        EXPECT_GE(emitter.emissionRate, lastRate);
        EXPECT_GE(emitter.startSize, lastSize);
        EXPECT_EQ(streak.Twin->emissionRate, emitter.emissionRate);
        EXPECT_EQ(streak.Twin->startSpeed, emitter.startSpeed);
        lastRate = emitter.emissionRate;
        lastSize = emitter.startSize;
    }
    EXPECT_GT(lastRate, 3 * 60.0f) << "full speed streaks far denser than a slow one";
}

}  // namespace
