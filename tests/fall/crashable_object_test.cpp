/*
 * Crashes a kinematic prop with chosen player velocities and compares its throw, tumble and
 * removal with values worked out beforehand. The random parts are foretold by a second generator
 * with the world's seed, which works as long as both draw the same values in the same order. The
 * throw is read straight after the crash, while the tumble and removal are followed by running
 * frames.
 */
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "fall/crashable_object.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace {

class CrashableObjectTest : public coaster_test::WorldTest {
protected:
    CrashableObjectTest() {
        prop = &world.CreateObject("Crate");
        prop->SetTag("CrashableObjects");
        prop->transform().SetPosition({0, 50, 0});
        body = &prop->AddComponent<engine::Rigidbody>();
        body->SetKinematic(true);
        body->SetMass(2);
        body->SetUseGravity(false);  // only the crash moves it
        auto& trigger = prop->AddComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
        crash = &prop->AddComponent<CrashableObject>();
    }

    void RunSeconds(float seconds) {
        // Whole frames run until the sum reaches `seconds`, so the time can overshoot by up to a
        // frame.
        for (float t = 0; t < seconds; t += FrameTime) Frame();
    }

    engine::SceneObject* prop = nullptr;
    engine::Rigidbody* body = nullptr;
    CrashableObject* crash = nullptr;
};

TEST_F(CrashableObjectTest, CrashThrowsItUpToARandomSideWithThreeTimesThePlayersSpeed) {
    for (const glm::vec3 playerVelocity : {glm::vec3(0, 0, -20), glm::vec3(3, -40, 0), glm::vec3(0, 5, 0)}) {
        // The previous crash left the body to physics, so it must be held again for the next case
        // to show the switch.
        body->SetKinematic(true);
        world.random().Seed(11);
        engine::Random same(11);
        // Two statements fix the order, x before z; as arguments of one call they could be drawn
        // in either order.
        const float rx = same.Range(-1.0f, 1.0f);
        const float rz = same.Range(-1.0f, 1.0f);
        const glm::vec3 direction = glm::normalize(glm::vec3(rx, 1, rz));

        crash->OnCrash(playerVelocity);
        EXPECT_FALSE(body->isKinematic());
        // Its change of velocity is the impulse over its mass of 2.
        const glm::vec3 expected = direction * glm::length(playerVelocity) * 3.0f / 2.0f;
        // For the first velocity the length is 20, the impulse 60 and the change of velocity 30.
        EXPECT_NEAR(glm::distance(body->velocity(), expected), 0, 1e-4f);
        EXPECT_GT(body->velocity().y, 0) << "always upward, whatever the player's direction";
        body->SetVelocity({0, 0, 0});
    }
}

TEST_F(CrashableObjectTest, ItTumblesToARandomOrientationWithinOneSecondAndIsGoneAfterFour) {
    world.random().Seed(5);
    engine::Random same(5);
    // The throw takes two draws before the tumble's rotation, so they are discarded here.
    same.Range(-1.0f, 1.0f);
    same.Range(-1.0f, 1.0f);
    const glm::quat tumble = engine::Euler(engine::ToEuler(same.Rotation()));

    const engine::Ref<engine::SceneObject> kept(prop);  // reads empty once the prop is gone
    crash->OnCrash({0, 0, 0});
    EXPECT_FALSE(body->isKinematic()) << "left to physics even without an impulse";
    EXPECT_EQ(body->velocity(), glm::vec3(0));
    RunSeconds(1.05f);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(prop->transform().rotation(), tumble)), 1, 1e-4f);
    // 3.9 s have run after this and 4.1 s after the next run, one on either side of the
    // four-second removal.
    RunSeconds(2.85f);
    EXPECT_TRUE(kept);
    RunSeconds(0.2f);
    EXPECT_FALSE(kept);
}

TEST_F(CrashableObjectTest, PropWithoutABodyIsLoggedOnceAndStays) {
    const coaster_test::TraceCapture trace;
    const engine::Log::Quiet quiet;
    engine::SceneObject& bare = world.CreateObject("BareProp");
    auto& bareCrash = bare.AddComponent<CrashableObject>();
    bareCrash.OnCrash({0, 0, -10});
    bareCrash.OnCrash({0, 0, -10});
    RunSeconds(4.5f);
    EXPECT_TRUE(bare.IsAlive());
    ASSERT_EQ(trace.ErrorTexts().size(), 1u);
    // Searching backwards from position 0 can match just at the start, so this checks the prefix.
    EXPECT_EQ(trace.ErrorTexts()[0].rfind("BareProp: ", 0), 0u);
}

}  // namespace
