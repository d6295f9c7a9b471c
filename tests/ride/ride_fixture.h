// A small ride scene for the ride tests: the game's spine, a wagon with its physics and ride clip, a car template,
// passenger templates and a camera rig, plus frame stepping by seconds and taps through the platform's touch list.
#pragma once

#include "data/upgrade_base.h"
#include "data/upgrade_manager.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/particle_system.h"
#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "flow/game_play_manager.h"
#include "ride/actor_manager.h"
#include "ride/camera_follow.h"
#include "ride/npc.h"
#include "ride/wagon_anim_version.h"
#include "ride/wagon_fall_down.h"
#include "ride/wagon_part.h"
#include "tests/engine/platform/trace_capture.h"
#include "tests/world_fixture.h"
#include "toolkit/touch_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace ridetest {

struct LevelEnd {
    bool completed;
    float time;  // game clock when it was raised
};

// The animator parameters a passenger template's controller offers.
inline std::shared_ptr<engine::AnimatorController> PassengerController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter("Input", engine::ParameterType::Float)
        .AddParameter("Fall", engine::ParameterType::Trigger)
        .AddParameter("HitGround", engine::ParameterType::Trigger)
        .AddState("Idle", nullptr);
    return controller;
}

// The ride: `length` seconds from `from` straight along +z, with the hand-over event on its last frame.
inline std::shared_ptr<engine::AnimatorController> RideController(float length, glm::vec3 from) {
    auto clip = std::make_shared<engine::AnimationClip>(length);
    clip->AddPositionKey("", 0, from).AddPositionKey("", length, from + glm::vec3(0, 0, 10));
    clip->AddEvent(length, "OnAnimFinish");
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState("Ride", clip);
    return controller;
}

struct WagonRig {
    engine::SceneObject* object = nullptr;
    WagonAnimVersion* wagon = nullptr;
    WagonFallDown* fall = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::BoxCollider* box = nullptr;
    engine::SphereCollider* sphere = nullptr;
    engine::Animator* animator = nullptr;
    engine::ParticleSystem* particle = nullptr;
    engine::Transform* startPoint = nullptr;
    std::vector<engine::Transform*> firstSeats;
};

struct WagonOptions {
    glm::vec3 position{0, 5, 0};
    int firstSeats = 2;
    float rideLength = 1;  // seconds of the ride clip
    bool withCarTemplate = true;
};

// Fixtures and the trace capture come before the world (in WorldTest), so they outlive its teardown.
struct RideState {
    std::vector<LevelEnd> levelEnds;
    coaster_test::TraceCapture trace;
};

class RideTest : protected RideState, public coaster_test::WorldTest {
protected:
    RideTest() {
        engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0, 0, -10});
        cameraObject.AddComponent<engine::Camera>();
        gamePlay = &world.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        touchManager = &world.CreateObject("TouchManager").AddComponent<VelkTools::TouchManager>();
        engine::SceneObject& listener = world.CreateObject("LevelEndListener");
        gamePlay->OnLevelEnd.Subscribe(listener, [this](bool completed) { levelEnds.push_back({completed, world.time().time}); });
    }

    // Frames of the fixed frame time until at least `seconds` more of game time have passed.
    void Seconds(float seconds) {
        const float end = world.time().time + seconds - 1e-4f;
        while (world.time().time < end) Frame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // A finger down in one frame and up in the next.
    void Tap() {
        Frame([](engine::TouchState& t) { t.Press(0, {540, 960}); });
        Frame([](engine::TouchState& t) { t.Release(0); });
    }

    UpgradeManager& Upgrades(int wagonCountLevel) {
        UpgradeManager& manager = world.CreateObject("UpgradeManager").AddComponent<UpgradeManager>();
        for (UpgradeTypes type : {UpgradeTypes::Roller, UpgradeTypes::WagonCount, UpgradeTypes::Speed}) {
            auto asset = std::make_shared<UpgradeBase>();
            asset->UpgradeType = type;
            manager.Upgrades.push_back(asset);
        }
        manager.FindUpgrade(UpgradeTypes::WagonCount)->SetLevel(wagonCountLevel);
        return manager;
    }

    // A dormant passenger template with an animator that offers "Input", "Fall" and "HitGround".
    Npc& PassengerTemplate(const std::string& name) {
        engine::SceneObject& passenger = world.CreateTemplate(name);
        passenger.AddComponent<engine::Animator>().SetController(PassengerController());
        return passenger.AddComponent<Npc>();
    }

    ActorManager& Passengers(std::vector<Npc*> templates) {
        ActorManager& registry = world.CreateObject("ActorManager").AddComponent<ActorManager>();
        for (Npc* npc : templates) registry.Npcs.emplace_back(npc);
        return registry;
    }
    ActorManager& Passengers() { return Passengers({&PassengerTemplate("Passenger")}); }

    // A dormant car of two seats, side by side.
    WagonPart& CarTemplate() {
        engine::SceneObject& car = world.CreateTemplate("Car");
        WagonPart& part = car.AddComponent<WagonPart>();
        for (float x : {-0.5f, 0.5f}) {
            engine::SceneObject& seat = world.CreateTemplate(x < 0 ? "SeatL" : "SeatR", &car.transform());
            seat.transform().SetLocalPosition({x, 0.5f, 0});
            part.Seats.emplace_back(seat.transform());
        }
        return part;
    }

    // The launched wagon with everything it needs on its object, built in one batch so that its creation sees it all.
    WagonRig Wagon(const WagonOptions& options = {}) {
        WagonRig rig;
        engine::SceneObject& startPoint = world.CreateObject("StartPoint");
        startPoint.transform().SetPosition({0, 10, 20});
        startPoint.transform().SetEulerAngles({0, 30, 0});
        rig.startPoint = &startPoint.transform();
        WagonPart* car = options.withCarTemplate ? &CarTemplate() : nullptr;
        engine::SceneObject& particleObject = world.CreateObject("SpeedParticle");
        particleObject.SetActive(false);
        rig.particle = &particleObject.AddComponent<engine::ParticleSystem>();
        {
            engine::World::Batch batch(world);
            engine::SceneObject& wagon = world.CreateObject("Wagon");
            wagon.transform().SetPosition(options.position);
            rig.object = &wagon;
            rig.animator = &wagon.AddComponent<engine::Animator>();
            rig.animator->SetController(RideController(options.rideLength, rig.startPoint->position()));
            rig.body = &wagon.AddComponent<engine::Rigidbody>();
            rig.body->SetKinematic(true);
            rig.box = &wagon.AddComponent<engine::BoxCollider>();
            rig.box->size = {1, 1, 2};
            rig.sphere = &wagon.AddComponent<engine::SphereCollider>();
            rig.sphere->radius = 0.6f;
            rig.fall = &wagon.AddComponent<WagonFallDown>();
            rig.wagon = &wagon.AddComponent<WagonAnimVersion>();
            for (int i = 0; i < options.firstSeats; ++i) {
                engine::SceneObject& seat = world.CreateObject("FirstSeat" + std::to_string(i), &wagon.transform());
                seat.transform().SetLocalPosition({i % 2 ? 0.5f : -0.5f, 0.5f, -0.6f * static_cast<float>(i / 2)});
                rig.firstSeats.push_back(&seat.transform());
                rig.wagon->FirstSeats.emplace_back(seat.transform());
            }
            rig.wagon->StartPoint = engine::Ref<engine::Transform>(rig.startPoint);
            rig.wagon->SpeedParticle = engine::Ref<engine::ParticleSystem>(rig.particle);
            if (car) rig.wagon->WagonPartTemplate = engine::Ref<WagonPart>(car);
        }
        return rig;
    }

    // The camera rig, its start marker and its first-person marker under the wagon.
    CameraFollow& Rig(engine::Transform& wagon) {
        engine::SceneObject& startPos = world.CreateObject("CamStart");
        startPos.transform().SetPosition({0, 3, -8});
        engine::SceneObject& fpsCam = world.CreateObject("FpsCam", &wagon);
        fpsCam.transform().SetLocalPosition({0, 1.2f, -0.3f});
        fpsCam.transform().SetLocalEulerAngles({10, 0, 0});
        engine::World::Batch batch(world);
        CameraFollow& rig = world.CreateObject("CameraRig").AddComponent<CameraFollow>();
        rig.StartPos = engine::Ref<engine::Transform>(startPos.transform());
        rig.FpsCam = engine::Ref<engine::Transform>(fpsCam.transform());
        rig.Wagon = engine::Ref<engine::Transform>(wagon);
        return rig;
    }

    GamePlayManager* gamePlay = nullptr;
    VelkTools::TouchManager* touchManager = nullptr;
};

inline float Distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }
// 0 for the same orientation, whatever the sign of the quaternions.
inline float AngleBetween(glm::quat a, glm::quat b) {
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(std::fmin(1.0f, d));
}

}  // namespace ridetest
