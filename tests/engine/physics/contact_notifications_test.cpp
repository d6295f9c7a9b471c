#include "physics_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using physicstest::ContactLog;
using physicstest::PhysicsTest;

using Contacts = PhysicsTest;

TEST_F(Contacts, BoxOnGroundBeginsOnceLastsWhileRestingAndEndsWhenLifted) {
    Ground();
    engine::Rigidbody& box = Box("Box", {0, 2, 0});
    std::vector<std::string> details;
    Listen(box.sceneObject()).onEnter = [&](const engine::Collision& c) {
        details.push_back(c.sceneObject().name() + " " + c.thisCollider.name());
        EXPECT_EQ(c.rigidbody, nullptr);  // the ground is static
        EXPECT_GT(c.relativeVelocity.y, 4.0f);  // the ground rushes up at the falling box
        ASSERT_FALSE(c.contacts.empty());
        EXPECT_GT(c.contacts[0].normal.y, 0.99f);  // away from the ground, towards the box
        EXPECT_NEAR(c.contacts[0].point.y, 0.0f, 0.1f);
    };

    int steps = 0;
    while (Heard("Enter").empty() && steps < 100) {
        Step();
        ++steps;
    }
    // Both sides hear it, the collider made first first, each naming the other.
    EXPECT_EQ(log, (ContactLog{"Ground.Enter(Box)", "Box.Enter(Ground)", "Box.Enter(Ground)"}));
    EXPECT_EQ(details, (std::vector<std::string>{"Ground Box"}));

    log.clear();
    Step(50);  // comes to rest, and falls asleep on the way
    EXPECT_EQ(Count("Box.Stay(Ground)"), 100);  // both recorders on the box, every step
    EXPECT_EQ(Count("Ground.Stay(Box)"), 50);
    EXPECT_TRUE(Heard("Enter").empty());
    EXPECT_TRUE(Heard("Exit").empty());
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);

    log.clear();
    box.transform().SetPosition({0, 5, 0});
    Step();
    EXPECT_EQ(log, (ContactLog{"Ground.Exit(Box)", "Box.Exit(Ground)", "Box.Exit(Ground)"}));
    log.clear();
    Step(3);
    EXPECT_TRUE(log.empty());
}

// Boxes landing in an order unlike the one they were made in, some taken away and some lifted meanwhile: every
// step the ground hears its pairs in the order the boxes were made, whatever order the library met them in.
TEST_F(Contacts, APileOfPairsIsHeardInCreationOrderEveryStep) {
    Ground();
    constexpr int Boxes = 48;
    std::vector<engine::Rigidbody*> boxes;
    for (int i = 0; i < Boxes; ++i) {
        const float height = 1 + 0.1f * static_cast<float>((i * 29) % Boxes);  // a scrambled landing order
        const std::string name = std::string("Box") + (i < 10 ? "0" : "") + std::to_string(i);
        boxes.push_back(&Box(name, {2.0f * static_cast<float>(i % 8), height, 2.0f * static_cast<float>(i / 8)}));
    }
    int stepsWithAll = 0;
    for (int step = 0; step < 120; ++step) {
        if (step == 70) world.Destroy(boxes[5]->sceneObject());
        if (step == 80) boxes[40]->transform().SetPosition({14, 6, 10});
        log.clear();
        Step();
        std::vector<std::string> heard;
        for (const std::string& line : log) {
            if (line.rfind("Ground.", 0) == 0) heard.push_back(line.substr(line.find('(')));
        }
        EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end())) << "step " << step;
        stepsWithAll += heard.size() == Boxes ? 1 : 0;
    }
    EXPECT_GT(stepsWithAll, 10) << "the whole pile lay on the ground for a while";
}

// Contact points come with every solid contact's begin and, for one heard lasting, every step it lasts; a trigger
// volume that turns solid around a resting box begins a solid contact, points and all.
TEST_F(Contacts, BeginningsAndHeardLastingContactsCarryTheirPoints) {
    Ground();
    engine::Rigidbody& box = Box("Box", {0, 0.5f, 0});
    engine::SceneObject& plate = world.CreateObject("Plate");
    plate.transform().SetPosition({0, 0.1f, 0});
    auto& plateCollider = plate.AddComponent<engine::BoxCollider>();
    plateCollider.size = {3, 0.2f, 3};
    plateCollider.isTrigger = true;
    int stays = 0;
    int staysWithoutPoints = 0;
    std::vector<std::string> begun;
    physicstest::ContactRecorder& recorder = Listen(box.sceneObject());
    recorder.onStay = [&](const engine::Collision& c) {
        ++stays;
        staysWithoutPoints += c.contacts.empty() ? 1 : 0;
    };
    recorder.onEnter = [&](const engine::Collision& c) {
        begun.push_back(c.sceneObject().name() + (c.contacts.empty() ? " without points" : ""));
    };
    Step(60);
    EXPECT_GT(stays, 50);
    EXPECT_EQ(staysWithoutPoints, 0);
    EXPECT_EQ(begun, (std::vector<std::string>{"Ground"}));

    plateCollider.isTrigger = false;
    Step();
    EXPECT_EQ(begun, (std::vector<std::string>{"Ground", "Plate"}));
}

TEST_F(Contacts, SphereFallingThroughATriggerVolumeEntersOnceAndLeavesOnce) {
    engine::SceneObject& volume = world.CreateObject("Volume");
    auto& box = volume.AddComponent<engine::BoxCollider>();
    box.size = {4, 1, 4};
    box.isTrigger = true;
    Listen(volume);
    engine::SceneObject& ball = world.CreateObject("Ball");
    ball.transform().SetPosition({0, 3, 0});
    ball.AddComponent<engine::SphereCollider>().radius = 0.25f;
    ball.AddComponent<engine::Rigidbody>();
    Listen(ball);

    Step(60);
    EXPECT_EQ(log, (ContactLog{"Volume.TriggerEnter(Ball)", "Ball.TriggerEnter(Volume)", "Volume.TriggerExit(Ball)",
                               "Ball.TriggerExit(Volume)"}));
    EXPECT_LT(ball.transform().position().y, -1.0f);  // a trigger volume stops nothing
}

TEST_F(Contacts, CollidersEnabledDuringPlayStartContactsAndDisabledOnesEndThem) {
    engine::SceneObject& ground = Ground();
    engine::Rigidbody& box = Box("Box", {0, 0.5f, 0});
    engine::SceneObject& volume = world.CreateObject("Volume");
    auto& sensor = volume.AddComponent<engine::SphereCollider>();
    sensor.radius = 2;
    sensor.isTrigger = true;
    sensor.SetEnabled(false);
    Listen(volume);
    Step(80);  // the box rests and falls asleep
    EXPECT_TRUE(Heard("TriggerEnter").empty());

    log.clear();
    sensor.SetEnabled(true);
    Step();
    EXPECT_EQ(Heard("TriggerEnter"), (ContactLog{"Box.TriggerEnter(Volume)", "Volume.TriggerEnter(Box)"}));

    log.clear();
    ground.GetComponent<engine::BoxCollider>()->SetEnabled(false);
    Step();  // the disabled collider's contacts end at the next step; the box wakes and starts to fall
    EXPECT_EQ(Heard("Exit"), (ContactLog{"Ground.Exit(Box)", "Box.Exit(Ground)"}));
    EXPECT_LT(box.velocity().y, 0.0f);

    log.clear();
    ground.GetComponent<engine::BoxCollider>()->SetEnabled(true);
    Step();
    EXPECT_EQ(Heard("Enter"), (ContactLog{"Ground.Enter(Box)", "Box.Enter(Ground)"}));
    Step(20);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
}

enum class Kind { Static, Kinematic, Dynamic };

struct PairCase {
    const char* name;
    Kind first;
    bool firstTrigger;
    Kind second;
    bool secondTrigger;
    bool solidNotes;
    bool triggerNotes;
};

void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }

class PairRules : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {
protected:
    void Make(const char* name, Kind kind, bool trigger, glm::vec3 position) {
        engine::SceneObject& object = world.CreateObject(name);
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().isTrigger = trigger;
        if (kind != Kind::Static) {
            auto& body = object.AddComponent<engine::Rigidbody>();
            body.SetKinematic(kind == Kind::Kinematic);
            body.SetUseGravity(false);
        }
        Listen(object);
    }
};

TEST_P(PairRules, DecideWhichOverlappingPairsAreNotified) {
    const PairCase& c = GetParam();
    Make("A", c.first, c.firstTrigger, {0, 0, 0});
    Make("B", c.second, c.secondTrigger, {0.5f, 0.2f, 0});
    Step(2);
    EXPECT_EQ(Heard("Enter").size(), c.solidNotes ? 2u : 0u);
    EXPECT_EQ(Heard("TriggerEnter").size(), c.triggerNotes ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, PairRules,
    ::testing::Values(PairCase{"StaticStatic", Kind::Static, false, Kind::Static, false, false, false},
                      PairCase{"KinematicStatic", Kind::Kinematic, false, Kind::Static, false, false, false},
                      PairCase{"KinematicKinematic", Kind::Kinematic, false, Kind::Kinematic, false, false, false},
                      PairCase{"DynamicStatic", Kind::Dynamic, false, Kind::Static, false, true, false},
                      PairCase{"DynamicKinematic", Kind::Dynamic, false, Kind::Kinematic, false, true, false},
                      PairCase{"StaticTriggerStatic", Kind::Static, true, Kind::Static, false, false, false},
                      PairCase{"KinematicInStaticTrigger", Kind::Static, true, Kind::Kinematic, false, false, true},
                      PairCase{"KinematicTriggerOverStatic", Kind::Kinematic, true, Kind::Static, false, false, true},
                      PairCase{"DynamicTriggerStaticTrigger", Kind::Dynamic, true, Kind::Static, true, false, true},
                      PairCase{"DynamicDynamic", Kind::Dynamic, false, Kind::Dynamic, false, true, false},
                      PairCase{"DynamicInStaticTrigger", Kind::Static, true, Kind::Dynamic, false, false, true},
                      PairCase{"StaticTriggerStaticTrigger", Kind::Static, true, Kind::Static, true, false, false},
                      PairCase{"KinematicTriggerKinematic", Kind::Kinematic, true, Kind::Kinematic, false, false, true},
                      PairCase{"KinematicTriggerStaticTrigger", Kind::Kinematic, true, Kind::Static, true, false, true},
                      PairCase{"TriggersOnTwoBodies", Kind::Kinematic, true, Kind::Dynamic, true, false, true}),
    [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// A body's own trigger volumes overlap its solid collider and each other without a word; others hear them.
TEST_F(Contacts, TriggersOnABodyNeverMeetTheirOwnBody) {
    engine::Rigidbody& cart = Box("Cart", {0, 0, 0});
    cart.SetUseGravity(false);
    for (const char* name : {"Sensor", "Bumper"}) {
        engine::SceneObject& part = world.CreateObject(name, &cart.transform());
        part.AddComponent<engine::BoxCollider>().isTrigger = true;
        Listen(part);
    }
    engine::SceneObject& gate = world.CreateObject("Gate");
    gate.transform().SetPosition({0.6f, 0, 0});
    gate.AddComponent<engine::BoxCollider>().isTrigger = true;
    Listen(gate);

    Step(2);
    std::vector<std::string> heard = Heard("TriggerEnter");
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (ContactLog{"Bumper.TriggerEnter(Gate)", "Cart.TriggerEnter(Gate)", "Cart.TriggerEnter(Gate)",
                                 "Cart.TriggerEnter(Gate)", "Gate.TriggerEnter(Bumper)", "Gate.TriggerEnter(Cart)",
                                 "Gate.TriggerEnter(Sensor)", "Sensor.TriggerEnter(Gate)"}));
    EXPECT_TRUE(Heard("Enter").empty());
}

TEST_F(Contacts, HandlerThatDestroysTheOtherObjectStopsTheRestOfItsNotifications) {
    engine::SceneObject& ground = Ground();
    engine::Rigidbody& first = Box("First", {-2, 1, 0});
    engine::Rigidbody& second = Box("Second", {2, 1, 0});
    // Both land in the same step; the first to hear of it takes the ground away.
    first.sceneObject().GetComponent<physicstest::ContactRecorder>()->onEnter = [&](const engine::Collision& c) {
        world.Destroy(c.sceneObject());
    };
    Listen(ground);  // a second listener on the ground, after the destruction, hears nothing more
    const engine::Ref<engine::SceneObject> groundRef(ground);

    Step(60);
    EXPECT_FALSE(groundRef);
    EXPECT_EQ(log, (ContactLog{"Ground.Enter(First)", "Ground.Enter(First)", "First.Enter(Ground)"}));
    EXPECT_LT(second.transform().position().y, 0.0f);  // nothing holds it any more
}

TEST_F(Contacts, HandlerThatDestroysItsOwnObjectOrDisablesColliderIsSafe) {
    Ground();
    engine::Rigidbody& doomed = Box("Doomed", {-2, 1, 0});
    engine::Rigidbody& shy = Box("Shy", {2, 1, 0});
    doomed.sceneObject().GetComponent<physicstest::ContactRecorder>()->onEnter = [&](const engine::Collision&) {
        world.Destroy(doomed.sceneObject());
    };
    shy.sceneObject().GetComponent<physicstest::ContactRecorder>()->onEnter = [&](const engine::Collision&) {
        shy.GetComponent<engine::BoxCollider>()->SetEnabled(false);
        shy.SetKinematic(true);
    };
    Step(60);
    // The destroyed one ends without an exit; the disabled one's contact ends at the next step.
    EXPECT_EQ(log, (ContactLog{"Ground.Enter(Doomed)", "Doomed.Enter(Ground)", "Ground.Enter(Shy)", "Shy.Enter(Ground)",
                               "Ground.Exit(Shy)", "Shy.Exit(Ground)"}));
}

TEST_F(Contacts, ColliderOnAChildMovesWithTheBodyAndBothObjectsHearIt) {
    Ground();
    engine::SceneObject& cart = world.CreateObject("Cart");
    cart.transform().SetPosition({0, 3, 0});
    cart.AddComponent<engine::Rigidbody>();
    Listen(cart);
    engine::SceneObject& wheel = world.CreateObject("Wheel", &cart.transform());
    wheel.transform().SetLocalPosition({0, -1, 0});
    wheel.AddComponent<engine::SphereCollider>().radius = 0.5f;
    Listen(wheel);
    EXPECT_EQ(wheel.GetComponent<engine::SphereCollider>()->attachedRigidbody(), cart.GetComponent<engine::Rigidbody>());

    Step(100);
    EXPECT_EQ(Heard("Enter"), (ContactLog{"Ground.Enter(Wheel)", "Wheel.Enter(Ground)", "Cart.Enter(Ground)"}));
    EXPECT_NEAR(cart.transform().position().y, 1.5f, 0.05f);  // held up by the wheel below it
}

// A body added above colliders that stood static takes them, however deep below it they are; others stay put.
TEST_F(Contacts, ABodyAddedAboveStaticCollidersTakesThemAlong) {
    Ground();
    engine::SceneObject& post = world.CreateObject("Post");
    post.transform().SetPosition({6, 1, 0});
    post.AddComponent<engine::BoxCollider>().size = {1, 2, 1};
    engine::SceneObject& cart = world.CreateObject("Cart");
    cart.transform().SetPosition({0, 3, 0});
    engine::SceneObject& axle = world.CreateObject("Axle", &cart.transform());
    engine::SceneObject& wheel = world.CreateObject("Wheel", &axle.transform());
    wheel.transform().SetLocalPosition({0, -1, 0});
    wheel.AddComponent<engine::SphereCollider>().radius = 0.5f;
    Listen(wheel);
    Step(5);
    EXPECT_EQ(cart.transform().position().y, 3);

    cart.AddComponent<engine::Rigidbody>();
    Step(100);
    EXPECT_EQ(Heard("Enter"), (ContactLog{"Ground.Enter(Wheel)", "Wheel.Enter(Ground)"}));
    EXPECT_NEAR(cart.transform().position().y, 1.5f, 0.05f);  // held up by the wheel below it
    EXPECT_EQ(post.transform().position(), glm::vec3(6, 1, 0));
    EXPECT_EQ(post.GetComponent<engine::BoxCollider>()->attachedRigidbody(), nullptr);
}

}  // namespace

namespace {

// The physics world pushes only transforms whose own or parents' changes it has not seen: a move of a parent, a
// grandparent or a new parent must reach the colliders below it.
TEST_F(Contacts, CollidersFollowMovesOfTheirParentsAndNewParents) {
    engine::Rigidbody& box = Box("Box", {0, 0, 0}, true);
    engine::SceneObject& rig = world.CreateObject("Rig");
    rig.transform().SetPosition({20, 0, 0});
    engine::SceneObject& arm = world.CreateObject("Arm", &rig.transform());
    engine::SceneObject& gate = world.CreateObject("Gate", &arm.transform());
    gate.AddComponent<engine::BoxCollider>().isTrigger = true;
    Listen(gate);
    Step(2);
    EXPECT_TRUE(Heard("TriggerEnter").empty());

    rig.transform().SetPosition({0, 0, 0});  // the grandparent moves the trigger onto the box
    Step(2);
    EXPECT_EQ(Heard("TriggerEnter"), (ContactLog{"Box.TriggerEnter(Gate)", "Gate.TriggerEnter(Box)"}));

    engine::SceneObject& away = world.CreateObject("Away");
    away.transform().SetPosition({0, 0, 30});
    arm.transform().SetParent(&away.transform(), false);  // a new parent, far off: the trigger leaves the box
    Step(2);
    EXPECT_EQ(Heard("TriggerExit"), (ContactLog{"Box.TriggerExit(Gate)", "Gate.TriggerExit(Box)"}));

    away.transform().SetLocalScale({1, 1, 1});  // a change that moves nothing keeps the pair apart
    box.transform().SetPosition({0, 0, 30});    // and the box, moved by code, meets the trigger again
    Step(2);
    EXPECT_EQ(Heard("TriggerEnter").size(), 4u);
}

}  // namespace

namespace {

// What stands still sleeps in the library (static colliders, trigger volumes, kinematic bodies that touch nothing
// themselves); once moved it must meet what sleeps too, and a kinematic body must report its motion again.
struct SleeperCase {
    const char* name;
    bool onKinematicBody;  // the trigger volume sits on a kinematic body, or is static
};

void PrintTo(const SleeperCase& c, std::ostream* out) { *out << c.name; }

class StillVolumes : public PhysicsTest, public ::testing::WithParamInterface<SleeperCase> {};

TEST_P(StillVolumes, MovedAfterStandingStillMeetSleepingBodiesAndLeaveThem) {
    Ground();
    Box("Box", {0, 0.5f, 0});
    engine::SceneObject& gate = world.CreateObject("Gate");
    gate.transform().SetPosition({10, 1.3f, 0});  // over the box's top, clear of the ground
    gate.AddComponent<engine::BoxCollider>().isTrigger = true;
    engine::Rigidbody* body = nullptr;
    if (GetParam().onKinematicBody) {
        body = &gate.AddComponent<engine::Rigidbody>();
        body->SetKinematic(true);
    }
    Listen(gate);
    Step(150);  // the box rests and falls asleep; the gate has stood still all along
    EXPECT_TRUE(Heard("TriggerEnter").empty());
    if (body) {
        EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-3f);
    }

    gate.transform().SetPosition({0.2f, 1.3f, 0});
    Step();
    EXPECT_EQ(Heard("TriggerEnter"), (ContactLog{"Box.TriggerEnter(Gate)", "Gate.TriggerEnter(Box)"}));
    if (body) {
        EXPECT_NEAR(body->velocity().x, -9.8f / 0.02f, 1.0f);  // 9.8 units in one step
    }

    Step(10);  // both stand still over each other: the pair lasts, and the gate is at rest again
    EXPECT_TRUE(Heard("TriggerExit").empty());
    if (body) {
        EXPECT_NEAR(glm::length(body->velocity()), 0.0f, 1e-3f);
    }

    gate.transform().SetPosition({0, 1.3f, 10});
    Step();
    EXPECT_EQ(Heard("TriggerExit"), (ContactLog{"Box.TriggerExit(Gate)", "Gate.TriggerExit(Box)"}));
}

INSTANTIATE_TEST_SUITE_P(Contacts, StillVolumes,
                         ::testing::Values(SleeperCase{"Static", false}, SleeperCase{"OnKinematicBody", true}),
                         [](const ::testing::TestParamInfo<SleeperCase>& info) { return std::string(info.param.name); });

// A sleeping body whose collider is moved by code wakes: it must not sleep on in mid-air.
TEST_F(Contacts, SleepingBodyWhoseColliderMovesWakesAndFalls) {
    Ground();
    engine::SceneObject& cart = world.CreateObject("Cart");
    cart.transform().SetPosition({0, 1, 0});
    cart.AddComponent<engine::Rigidbody>();
    engine::SceneObject& wheel = world.CreateObject("Wheel", &cart.transform());
    wheel.transform().SetLocalPosition({0, -0.5f, 0});
    wheel.AddComponent<engine::SphereCollider>().radius = 0.5f;
    Step(200);  // at rest on its wheel, asleep
    EXPECT_NEAR(cart.transform().position().y, 1.0f, 0.02f);

    wheel.transform().SetLocalPosition({0, 0.5f, 0});  // the wheel moves up into the cart
    Step(60);
    EXPECT_NEAR(cart.transform().position().y, 0.0f, 0.05f);
}

}  // namespace
