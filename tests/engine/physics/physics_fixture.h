// A small world for rigid-body tests: a ground, boxes and spheres, and a component that writes down every contact it hears.
#pragma once

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "tests/world_fixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace physicstest {

// Lines like "Box.Enter(Ground)": the hearing scene object, the notification, the other collider's object.
using ContactLog = std::vector<std::string>;

class ContactRecorder : public engine::Component {
public:
    ContactLog* log = nullptr;
    std::function<void(const engine::Collision&)> onEnter;  // runs inside the notification
    std::function<void(const engine::Collision&)> onStay;
    std::function<void(engine::Collider&)> onTriggerEnter;

protected:
    void OnCollisionEnter(const engine::Collision& c) override {
        Note("Enter", c.collider);
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay(const engine::Collision& c) override {
        Note("Stay", c.collider);
        if (onStay) onStay(c);
    }
    void OnCollisionExit(const engine::Collision& c) override { Note("Exit", c.collider); }
    void OnTriggerEnter(engine::Collider& other) override {
        Note("TriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }

private:
    void Note(const char* what, const engine::Collider& other) {
        if (log) log->push_back(name() + "." + what + "(" + other.name() + ")");
    }
};

// A base of its own so the log is made before the world and outlives it.
struct ContactLogHolder {
    ContactLog log;
};

class PhysicsTest : protected ContactLogHolder, public coaster_test::WorldTest {
protected:
    // Frames of exactly one fixed step each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Frame(0.02f);
    }

    // Log lines of one kind, in order.
    std::vector<std::string> Heard(const std::string& kind) const {
        std::vector<std::string> found;
        for (const std::string& line : log) {
            if (line.find("." + kind + "(") != std::string::npos) found.push_back(line);
        }
        return found;
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    engine::SceneObject& Ground(glm::vec3 position = {0, -0.5f, 0}, glm::vec3 size = {40, 1, 40}) {
        engine::SceneObject& ground = world.CreateObject("Ground");
        ground.SetTag("Ground");
        ground.transform().SetPosition(position);
        ground.AddComponent<engine::BoxCollider>().size = size;
        Listen(ground);
        return ground;
    }

    // A dynamic (or kinematic) unit box with a body, listening for contacts.
    engine::Rigidbody& Box(const std::string& name, glm::vec3 position, bool kinematic = false) {
        engine::SceneObject& box = world.CreateObject(name);
        box.transform().SetPosition(position);
        box.AddComponent<engine::BoxCollider>();
        engine::Rigidbody& body = box.AddComponent<engine::Rigidbody>();
        body.SetKinematic(kinematic);
        Listen(box);
        return body;
    }

    ContactRecorder& Listen(engine::SceneObject& object) {
        ContactRecorder& recorder = object.AddComponent<ContactRecorder>();
        recorder.log = &log;
        return recorder;
    }
};

}  // namespace physicstest
