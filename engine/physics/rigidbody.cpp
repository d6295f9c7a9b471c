/*
 * Keeps a body's settings and passes each change on to the live Bullet body when there is one. The
 * state pointer decides the path: when it is set, the physics world is told of a changed setting
 * and velocities and forces go straight to Bullet; when it is null, settings and velocities wait
 * in the fields. Mass, drag and friction are clamped before they are stored, so the world reads
 * them in range.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/world.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_records.h"
#include "engine/physics/physics_world.h"

#include <algorithm>

namespace engine {

// The state pointer is left null on purpose: copied, it would have two components driving one
// Bullet body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      bodyMass(other.bodyMass),
      kinematic(other.kinematic),
      gravity(other.gravity),
      rotationFrozen(other.rotationFrozen),
      linearDrag(other.linearDrag),
      rotationalDrag(other.rotationalDrag),
      roughness(other.roughness) {}

void Rigidbody::OnEnable() { world().service<PhysicsWorld>().AddBody(*this); }
void Rigidbody::OnDisable() { world().service<PhysicsWorld>().RemoveBody(*this); }

void Rigidbody::SetMass(float value) {
    bodyMass = std::max(value, 1e-7f);  // a body always has some mass; zero would make it immovable
    if (state) world().service<PhysicsWorld>().BodySettingsChanged(*this);
}

void Rigidbody::SetKinematic(bool value) {
    if (kinematic == value) return;
    kinematic = value;
    // A velocity kept from before the switch must not come back when the body next turns dynamic.
    keptVelocity = keptAngularVelocity = glm::vec3(0);
    if (state) world().service<PhysicsWorld>().BodyKindChanged(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    gravity = value;
    if (state) world().service<PhysicsWorld>().BodySettingsChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool value) {
    rotationFrozen = value;
    // Otherwise a spin kept while disabled would be handed to the next body despite the freeze.
    if (value) keptAngularVelocity = glm::vec3(0);
    if (state) world().service<PhysicsWorld>().BodySettingsChanged(*this);
}

void Rigidbody::SetDrag(float value) {
    linearDrag = std::max(value, 0.0f);
    if (state) world().service<PhysicsWorld>().BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float value) {
    rotationalDrag = std::max(value, 0.0f);
    if (state) world().service<PhysicsWorld>().BodySettingsChanged(*this);
}

void Rigidbody::SetFriction(float value) {
    roughness = std::max(value, 0.0f);
    if (state) world().service<PhysicsWorld>().BodySettingsChanged(*this);
}

glm::vec3 Rigidbody::velocity() const { return state ? ToGlm(state->body->getLinearVelocity()) : keptVelocity; }

void Rigidbody::SetVelocity(glm::vec3 value) {
    if (kinematic) return;
    keptVelocity = value;
    if (!state) return;
    state->body->setLinearVelocity(ToBullet(value));
    // Bullet does not move a sleeping body, so a new velocity would have no effect until something
    // else woke it.
    state->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return state ? ToGlm(state->body->getAngularVelocity()) : keptAngularVelocity;
}

void Rigidbody::SetAngularVelocity(glm::vec3 value) {
    if (kinematic || rotationFrozen) return;
    keptAngularVelocity = value;
    if (!state) return;
    state->body->setAngularVelocity(ToBullet(value));
    state->body->activate(true);
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (kinematic) return;
    if (!state) {
        // Force and Acceleration need a step to act over, so without a live body they are dropped.
        // An impulse of 10 on a mass of 2 adds 5 to the kept velocity.
        if (mode == ForceMode::Impulse) keptVelocity += force / bodyMass;
        if (mode == ForceMode::VelocityChange) keptVelocity += force;
        return;
    }
    btRigidBody& body = *state->body;
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(ToBullet(force)); break;
        // Bullet divides a force by the mass, so multiplying by it first cancels the mass out.
        case ForceMode::Acceleration: body.applyCentralForce(ToBullet(force * bodyMass)); break;
        case ForceMode::Impulse: body.applyCentralImpulse(ToBullet(force)); break;
        case ForceMode::VelocityChange: body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force)); break;
    }
    body.activate(true);
}

void Rigidbody::Sleep() {
    if (kinematic || !state) return;
    state->body->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::isSleeping() const { return !kinematic && state && !state->body->isActive(); }

}  // namespace engine
