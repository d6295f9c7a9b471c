// A small kick-and-fall stage for the character tests: a main camera, the touch manager, an upgrade
// registry holding one WagonCount upgrade, a wide ground box tagged "Ground", and bodies to kick.
#pragma once

#include "data/upgrade_base.h"
#include "data/upgrade_manager.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "tests/world_fixture.h"
#include "toolkit/touch_manager.h"

#include <functional>
#include <memory>
#include <string>

namespace falltest {

// Counts the ground contacts of the object it sits on.
class GroundContacts : public engine::Component {
public:
    int begun = 0;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override {
        if (collision.collider.tag() == "Ground") ++begun;
    }
};

class FallFixture : public coaster_test::WorldTest {
protected:
    // One physics step per frame, so a kick's impulse can be read before gravity touches it.
    static constexpr float Step = 0.02f;

    FallFixture() {
        engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.transform().SetPosition({0, 5, 20});
        camera = &cameraObject.AddComponent<engine::Camera>();
        world.CreateObject("TouchManager").AddComponent<VelkTools::TouchManager>();
        wagonCount = std::make_shared<UpgradeBase>();
        wagonCount->UpgradeType = UpgradeTypes::WagonCount;
        world.CreateObject("UpgradeManager").AddComponent<UpgradeManager>().Upgrades = {wagonCount};

        engine::SceneObject& ground = world.CreateObject("Ground");
        ground.SetTag("Ground");
        ground.transform().SetPosition({0, -10, -900});
        ground.AddComponent<engine::BoxCollider>().size = {400, 20, 2000};
    }

    // A floating character body centred at `position`: gravity off, rotation frozen, a solid box 1.8 high
    // and a larger trigger box, and a "Model" child with an animator that knows the characters' names.
    engine::SceneObject& MakeBody(const std::string& name, glm::vec3 position, float mass = 1) {
        engine::SceneObject& root = world.CreateObject(name);
        root.transform().SetPosition(position);
        auto& body = root.AddComponent<engine::Rigidbody>();
        body.SetMass(mass);
        body.SetUseGravity(false);
        body.SetFreezeRotation(true);
        root.AddComponent<engine::BoxCollider>().size = {0.8f, 1.8f, 0.5f};
        auto& sensor = root.AddComponent<engine::BoxCollider>();
        sensor.size = {1.4f, 2.2f, 1.2f};
        sensor.isTrigger = true;
        engine::SceneObject& model = world.CreateObject("Model", &root.transform());
        model.AddComponent<engine::Animator>().SetController(CharacterController());
        return root;
    }

    static std::shared_ptr<const engine::AnimatorController> CharacterController() {
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddParameter("FallNumber", engine::ParameterType::Int);
        controller->AddParameter("Fall", engine::ParameterType::Trigger);
        controller->AddParameter("HitGround", engine::ParameterType::Trigger);
        controller->AddState("Idle", nullptr);
        return controller;
    }

    static engine::Animator& AnimatorOf(const engine::SceneObject& root) {
        return *root.GetComponentInChildren<engine::Animator>();
    }
    static engine::Rigidbody& BodyOf(const engine::SceneObject& root) { return *root.GetComponent<engine::Rigidbody>(); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            world.touches().BeginFrame();
            world.Frame(Step);
        }
    }

    // Runs frames until `done` holds, at most `seconds` of game time; false when it never did.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += Step) {
            if (done()) return true;
            Steps(1);
        }
        return done();
    }

    // A touch that begins and ends in frames without time, so nothing but the touch changes the bodies.
    void Tap() {
        world.touches().BeginFrame();
        world.touches().Press(0, {540, 960});
        world.Frame(0);
        world.touches().BeginFrame();
        world.touches().Release(0);
        world.Frame(0);
    }

    engine::Camera* camera = nullptr;
    std::shared_ptr<UpgradeBase> wagonCount;
};

}  // namespace falltest
