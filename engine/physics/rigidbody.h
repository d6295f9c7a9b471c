// A rigid body: moves its scene object under gravity, impulses and contacts, or follows it when kinematic.
#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>

namespace engine {

struct BodyState;

enum class ForceMode {
    Force,           // mass x distance / s^2, spread over the next step
    Acceleration,    // distance / s^2, whatever the mass, over the next step
    Impulse,         // a change of momentum at once: velocity += impulse / mass
    VelocityChange,  // velocity += value at once, whatever the mass
};

class Rigidbody final : public Component {
public:
    Rigidbody() = default;
    // Configuration only: the copy starts at rest.
    Rigidbody(const Rigidbody& other);

    float mass() const { return bodyMass; }
    void SetMass(float value);
    // A kinematic body follows its transform and pushes dynamic bodies; physics never moves it.
    bool isKinematic() const { return kinematic; }
    void SetKinematic(bool value);
    bool useGravity() const { return gravity; }
    void SetUseGravity(bool value);
    // Physics never turns the body; a rotation set on the transform still does.
    bool freezeRotation() const { return rotationFrozen; }
    void SetFreezeRotation(bool value);
    // Damping per second of the linear and angular velocity: each step scales it by 1 / (1 + drag x step).
    float drag() const { return linearDrag; }
    void SetDrag(float value);
    float angularDrag() const { return rotationalDrag; }
    void SetAngularDrag(float value);
    // How rough the body is where it slides on something: a contact's friction is the product of both sides'
    // (a static collider's is 0.5, as is a body's until set).
    float friction() const { return roughness; }
    void SetFriction(float value);

    // World units per second; a kinematic body reports its motion over the last step and ignores a set.
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 value);
    // Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 value);
    // Ignored by a kinematic body. Without a live body (disabled) the immediate modes change the kept velocity.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    // A dynamic body at rest stops being simulated now rather than after the library's own two still seconds;
    // a touch, a force, a velocity or a move by code wakes it as from any sleep.
    void Sleep();
    // Not simulated for now: put to sleep, or at rest long enough for the library.
    bool isSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    bool live() const { return state != nullptr; }

    BodyState* state = nullptr;
    float bodyMass = 1;
    bool kinematic = false;
    bool gravity = true;
    bool rotationFrozen = false;
    float linearDrag = 0;
    float rotationalDrag = 0.05f;
    float roughness = 0.5f;
    // Kept while there is no live body, and given to the next one.
    glm::vec3 keptVelocity{0, 0, 0};
    glm::vec3 keptAngularVelocity{0, 0, 0};
};

}  // namespace engine
