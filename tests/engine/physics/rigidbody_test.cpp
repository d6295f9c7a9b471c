/*
 * These tests drive rigid bodies through the fixture's world and compare their transforms and
 * velocities with hand-computed motion. Most build bodies with Box or from an object, a collider
 * and a Rigidbody, change something through the body or its transform, call Step, then read the
 * result back. The arithmetic rests on a step of 0.02 s, so Step(10) is 0.2 s, and unit boxes rest
 * with their centre at y 0.5. Some checks come before the next Step on purpose, because a setter's
 * effect must be readable at once. The last test builds its own worlds instead of using the
 * fixture's.
 */
#include "physics_fixture.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "tests/engine/platform/trace_capture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using physicstest::PhysicsTest;

using Bodies = PhysicsTest;

// Absolute, per axis and in world units; tests that involve contacts or friction use wider bounds
// of their own.
constexpr float Tolerance = 1e-4f;

// Each axis has its own non-fatal check, so one failure shows all the components that are off and
// the test goes on.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = Tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Going dynamic must start from the transform's present position, not from the one physics last
// saw: {1, 6, 0} is set with no step before the switch. Ten steps of gravity then give a speed of
// 9.81 x 0.2 = 1.96 and a fall of about 0.2, which puts y near 5.8, under the 5.85 bound.
TEST_F(Bodies, KinematicBodySwitchedToDynamicFallsFromWhereItIsNow) {
    engine::Rigidbody& body = Box("Wagon", {0, 5, 0}, true);
    Step(10);
    ExpectNear(body.transform().position(), {0, 5, 0});
    body.transform().SetPosition({1, 6, 0});  // moved by code (a tween) just before the switch
    body.SetKinematic(false);
    ExpectNear(body.velocity(), {0, 0, 0});
    ExpectNear(body.transform().position(), {1, 6, 0});
    Step(10);
    const glm::vec3 p = body.transform().position();
    EXPECT_NEAR(p.x, 1, Tolerance);
    EXPECT_LT(p.y, 5.85f);  // fell from 6
    EXPECT_LT(body.velocity().y, -1.5f);
}

// The velocity is cleared by the switch itself, before a step runs. If it were kept, the ten steps
// that follow would carry the body a further 3 x 0.2 = 0.6 along x.
TEST_F(Bodies, BodyBecomingKinematicStopsWhereItIs) {
    engine::Rigidbody& body = Box("Wagon", {0, 5, 0});
    body.SetVelocity({3, 0, 0});
    Step(10);
    const glm::vec3 stopped = body.transform().position();
    body.SetKinematic(true);
    ExpectNear(body.velocity(), {0, 0, 0});
    Step(10);
    ExpectNear(body.transform().position(), stopped);
    body.AddForce({0, 100, 0}, engine::ForceMode::Impulse);  // kinematic bodies ignore pushes
    Step();
    ExpectNear(body.transform().position(), stopped);
}

// Put to sleep, a body is not simulated (even in mid-air) until something wakes it: a push, or a body running
// into it.
TEST_F(Bodies, ASleepingBodyHoldsStillUntilAPushOrATouchWakesIt) {
    Ground();
    engine::Rigidbody& hanging = Box("Hanging", {5, 3, 0});
    engine::Rigidbody& resting = Box("Resting", {0, 0.5f, 0});
    // These 1.2 s are enough for the hanging box to drop its 2.5 units (about 0.7 s), so it has to
    // be lifted back and stopped before it can be put to sleep in mid-air.
    Step(60);
    hanging.transform().SetPosition({5, 3, 0});
    hanging.SetVelocity({0, 0, 0});
    Step();
    hanging.Sleep();
    resting.Sleep();
    // Read after the single step above, so the little that step lets the box fall is already part
    // of the reference.
    const glm::vec3 held = hanging.transform().position();
    Step(30);
    ExpectNear(hanging.transform().position(), held);

    hanging.AddForce({0, 0.1f, 0}, engine::ForceMode::Impulse);
    Step(60);
    EXPECT_NEAR(hanging.transform().position().y, 0.5f, 0.05f) << "woken, it falls to the ground";

    const float restingX = resting.transform().position().x;
    // The facing sides start 2 units apart, so the runner needs roughly 0.2 s at speed 10 to reach
    // the sleeping box.
    engine::Rigidbody& runner = Box("Runner", {-3, 0.5f, 0});
    runner.SetVelocity({10, 0, 0});
    Step(60);
    EXPECT_GT(resting.transform().position().x, restingX + 0.5f) << "the body that ran into it woke it";
}

// One way to ask for the same change of velocity. An impulse is divided by the mass, so
// scaleByMass multiplies it in first: 7 x 5 / 5 = 7. VelocityChange ignores the mass and takes the
// 7 as it is.
struct PushCase {
    float mass;
    engine::ForceMode mode;
    bool scaleByMass;
};

// Adds the parameter to the physics fixture, so each case gets a fresh world.
class Pushes : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Pushes, DirectionTimesStrengthTimesMassIsTheSameChangeOfVelocity) {
    const PushCase& c = GetParam();
    engine::Rigidbody& body = Box("Body", {0, 0, 0});
    body.SetMass(c.mass);
    body.SetUseGravity(false);
    const glm::vec3 direction = glm::normalize(glm::vec3(0, 1, -1));
    const float strength = 7;
    body.AddForce(direction * strength * (c.scaleByMass ? c.mass : 1.0f), c.mode);
    // Checked before any step: the push changes the velocity at once rather than waiting for the
    // simulation.
    ExpectNear(body.velocity(), direction * strength);
    Step();
    // With gravity off, one step moves the body by velocity x 0.02, here 0.14 along the direction.
    ExpectNear(body.transform().position(), direction * strength * 0.02f);
}

// Masses above and below 1 catch a missing or doubled division, which a mass of 1 would hide.
INSTANTIATE_TEST_SUITE_P(Bodies, Pushes,
                         ::testing::Values(PushCase{1, engine::ForceMode::Impulse, true},
                                           PushCase{5, engine::ForceMode::Impulse, true},
                                           PushCase{0.25f, engine::ForceMode::Impulse, true},
                                           PushCase{5, engine::ForceMode::VelocityChange, false}));

// A disabled body leaves the simulation, yet its velocity stays stored and impulses still add to
// it. The {0, 2, 0} impulse on a mass of 1 joins the earlier {1, 0, 0}, so the body comes back
// with {1, 2, 0} and moves {0.02, 0.04, 0} in its first step.
TEST_F(Bodies, ImpulsesOnADisabledBodyAreKeptForWhenItComesBack) {
    engine::Rigidbody& body = Box("Body", {0, 0, 0});
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    body.SetEnabled(false);  // its collider is static meanwhile
    EXPECT_EQ(world.service<engine::PhysicsWorld>().bodyCount(), 0u);
    EXPECT_EQ(body.GetComponent<engine::BoxCollider>()->attachedRigidbody(), nullptr);
    body.AddForce({0, 2, 0}, engine::ForceMode::Impulse);
    Step(5);
    ExpectNear(body.transform().position(), {0, 0, 0});
    body.SetEnabled(true);
    ExpectNear(body.velocity(), {1, 2, 0});
    Step();
    ExpectNear(body.transform().position(), {0.02f, 0.04f, 0});
}

// The same scene runs with and without the freeze; the unfrozen run proves that the scene really
// would tip the post.
struct RotationCase {
    bool frozen;
};

class OnASlope : public PhysicsTest, public ::testing::WithParamInterface<RotationCase> {};

// The slope rises towards +x, so down is -x. The tangent of 25 degrees is about 0.47, more than
// the 0.25 that two frictions of 0.5 multiply to, so the upright post slides instead of sticking.
// It starts a little above the surface and lands on its +x bottom edge, which is what topples it
// when rotation is free.
TEST_P(OnASlope, FrozenRotationKeepsATallBoxUprightWhileItSlides) {
    engine::SceneObject& slope = world.CreateObject("Slope");
    slope.transform().SetRotation(engine::Euler(0, 0, 25));
    slope.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
    engine::SceneObject& post = world.CreateObject("Post");
    post.transform().SetPosition({0, 2, 0});
    post.AddComponent<engine::BoxCollider>().size = {0.5f, 2, 0.5f};
    engine::Rigidbody& body = post.AddComponent<engine::Rigidbody>();
    body.SetFreezeRotation(GetParam().frozen);

    Step(60);
    // The whole angle of the rotation about whatever axis it has, so a tip in any direction
    // counts.
    const float tilt = glm::degrees(glm::angle(post.transform().rotation()));
    if (GetParam().frozen) {
        EXPECT_NEAR(tilt, 0, 0.01f);
        EXPECT_LT(post.transform().position().x, -0.5f);  // it slid down the slope
    } else {
        EXPECT_GT(tilt, 20);  // a post landing on its edge tips over
    }
}

INSTANTIATE_TEST_SUITE_P(Bodies, OnASlope, ::testing::Values(RotationCase{true}, RotationCase{false}));

// The freeze stops physics from turning the body, but a rotation set through the transform must
// still be taken over and held.
TEST_F(Bodies, FrozenRotationStillTurnsWithTheTransform) {
    Ground();
    engine::Rigidbody& body = Box("Wagon", {0, 0.5f, 0});
    body.SetFreezeRotation(true);
    body.SetVelocity({2, 0, 0});
    Step(5);
    const glm::quat turned = engine::Euler(0, 45, 0);
    body.transform().SetRotation(turned);
    Step(10);
    // Multiplying by the inverse leaves just the rotation beyond the one that was set.
    EXPECT_NEAR(glm::degrees(glm::angle(body.transform().rotation() * glm::inverse(turned))), 0, 0.01f);
    // At speed 2 the five steps before the turn cover at most 0.2, so passing 0.2 needs motion
    // after it.
    EXPECT_GT(body.transform().position().x, 0.2f);  // kept its own motion through the turn
    ExpectNear(body.angularVelocity(), {0, 0, 0});
}

TEST_F(Bodies, KinematicBodyFollowsItsTransformAndPushesDynamicBodies) {
    Ground();
    engine::Rigidbody& pusher = Box("Pusher", {-2, 0.5f, 0}, true);
    engine::Rigidbody& crate = Box("Crate", {0, 0.5f, 0});
    Step(10);
    // Forty moves of 0.05 bring the pusher from -2 to 0. Each is followed by a step, so physics
    // meets a body moving at 0.05 / 0.02 = 2.5 per second rather than one jump. The pusher's front
    // ends at x 0.5, which forces the crate's centre to about 1.
    for (int i = 0; i < 40; ++i) {
        pusher.transform().SetPosition(pusher.transform().position() + glm::vec3(0.05f, 0, 0));
        Step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 0, Tolerance);  // physics never moves it
    EXPECT_GT(crate.transform().position().x, 0.9f);
    EXPECT_EQ(Count("Crate.Enter(Pusher)"), 1);
    EXPECT_EQ(Count("Pusher.Enter(Ground)"), 0);  // kinematic on static: no solid notifications
}

// Adding a Rigidbody must take over a collider that already exists as a static one, along with the
// listener attached before the body was there.
TEST_F(Bodies, ColliderMadeBeforeItsBodyJoinsIt) {
    Ground();
    engine::SceneObject& wagon = world.CreateObject("Wagon");
    wagon.transform().SetPosition({0, 3, 0});
    wagon.AddComponent<engine::BoxCollider>();
    Listen(wagon);
    Step(5);
    EXPECT_NEAR(wagon.transform().position().y, 3, Tolerance);  // a static collider, for now
    engine::Rigidbody& body = wagon.AddComponent<engine::Rigidbody>();
    body.AddForce({0, 0, 10}, engine::ForceMode::Impulse);
    ExpectNear(body.velocity(), {0, 0, 10});
    Step(100);
    EXPECT_NEAR(wagon.transform().position().y, 0.5f, 0.02f);
    // The drop from 3 to 0.5 takes about 0.7 s, so the box has flown some 7 units at speed 10
    // before friction can act.
    EXPECT_GT(wagon.transform().position().z, 5);
    EXPECT_EQ(Count("Wagon.Enter(Ground)"), 1);
}

TEST_F(Bodies, GravityCanBeSwitchedOnAndDragSlowsDown) {
    engine::Rigidbody& floating = Box("Floating", {0, 5, 0});
    floating.SetUseGravity(false);
    engine::Rigidbody& braked = Box("Braked", {10, 5, 0});
    braked.SetUseGravity(false);
    braked.SetDrag(2);
    braked.SetVelocity({10, 0, 0});
    Step(10);
    ExpectNear(floating.transform().position(), {0, 5, 0});
    // Each step scales the velocity by 1 / (1 + drag x step).
    EXPECT_NEAR(braked.velocity().x, 10 * std::pow(1 / 1.04f, 10.0f), 0.01f);
    // The body has hung still for ten steps; gravity must set it moving without any push.
    floating.SetUseGravity(true);
    Step(10);
    EXPECT_NEAR(floating.velocity().y, -9.81f * 0.2f, 0.01f);
}

// A box sliding on the ground stops after v^2 / (2 g f) with f the product of both sides' friction (the ground's
// is 0.5); set before the body is live, while it is, or kept by a copy.
TEST_F(Bodies, ARougherBodySlidesAShorterWay) {
    Ground();
    struct Case {
        const char* what;
        float friction;
        bool setWhileLive;
    };
    const Case cases[] = {{"as it comes", 0.5f, false}, {"set before", 1.5f, false}, {"set while live", 1.5f, true}};
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::SceneObject& object = world.CreateObject(c.what);
        object.transform().SetPosition({0, 0.5f, z});
        object.AddComponent<engine::BoxCollider>();
        engine::Rigidbody& body = object.AddComponent<engine::Rigidbody>();
        // Keeps friction at the base from tipping the box, so it slides flat as the formula
        // assumes.
        body.SetFreezeRotation(true);
        if (!c.setWhileLive) body.SetFriction(c.friction);
        Step(10);  // settled on the ground
        if (c.setWhileLive) body.SetFriction(c.friction);
        // The temporary copy checks that friction travels with a copied body.
        EXPECT_EQ(engine::Rigidbody(body).friction(), c.friction);
        body.SetVelocity({4, 0, 0});
        Step(150);
        // Friction 0.5 gives 16 / (2 x 9.81 x 0.25) = 3.26 units and 1.5 gives 1.09. The slower
        // stop takes about 1.6 s, well inside the 3 s simulated.
        const float expected = 16 / (2 * 9.81f * 0.5f * c.friction);
        EXPECT_NEAR(object.transform().position().x, expected, 0.15f * expected);
        EXPECT_LT(glm::length(body.velocity()), 0.01f);
        // Gives each box its own lane, clear of the ones already stopped.
        z += 3;
    }
}

// The extra component exists but has no body in the physics world. Turning its gravity off must
// therefore not reach the first body, which still falls.
TEST_F(Bodies, SecondBodyOnOneObjectIsReportedAndIgnored) {
    const engine::Log::Quiet quiet;
    const coaster_test::TraceCapture trace;
    engine::Rigidbody& body = Box("Wagon", {0, 5, 0});
    engine::Rigidbody& extra = body.sceneObject().AddComponent<engine::Rigidbody>();
    extra.SetUseGravity(false);
    EXPECT_EQ(world.service<engine::PhysicsWorld>().bodyCount(), 1u);
    ASSERT_EQ(trace.ErrorTexts().size(), 1u);
    EXPECT_NE(trace.ErrorTexts()[0].find("Wagon"), std::string::npos);
    Step(10);
    EXPECT_LT(body.transform().position().y, 5);  // the first body still moves it
}

// Drops twelve boxes in a world of its own and returns where they are after 150 frames, 3 s.
// Positions are copied out because the bodies die with the world on return. The reset object is
// declared before the world, so it also outlives it.
std::vector<glm::vec3> RunPile() {
    coaster_test::ClassWideReset reset;
    engine::World world;
    engine::SceneObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().size = {40, 1, 40};
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        engine::SceneObject& box = world.CreateObject("Box");
        // Centres 1.1 apart leave a gap of 0.1 between unit boxes, so none overlap at the start.
        // The shifts in x and z and the 17 degree turns make the contacts uneven, where a change
        // in solving order would show.
        box.transform().SetPosition({0.3f * static_cast<float>(i % 3), 1 + 1.1f * static_cast<float>(i), 0.2f * static_cast<float>(i % 2)});
        box.transform().SetRotation(engine::Euler(0, 17.0f * static_cast<float>(i), 0));
        box.AddComponent<engine::BoxCollider>();
        bodies.push_back(&box.AddComponent<engine::Rigidbody>());
    }
    bodies[3]->AddForce({2, 0, 1}, engine::ForceMode::Impulse);
    for (int i = 0; i < 150; ++i) world.Frame(0.02f);
    std::vector<glm::vec3> positions;
    for (engine::Rigidbody* body : bodies) positions.push_back(body->transform().position());
    return positions;
}

TEST(BodiesDeterminism, TheSameInputsGiveTheSamePositions) {
    const std::vector<glm::vec3> first = RunPile();
    const std::vector<glm::vec3> second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Exact comparison on purpose: a tolerance would hide small differences between the runs.
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        EXPECT_EQ(first[i].z, second[i].z);
    }
}

}  // namespace
