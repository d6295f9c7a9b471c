#include "scenes/sling/solid_after_knock.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/shape_renderer.h"
#include "ride/wagon_fall_down.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace scenes {

void SolidAfterKnock::Awake() {
    body = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    box = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    if (box) box->isTrigger = true;
    if (body && body->isKinematic()) body->SetEnabled(false);
}

void SolidAfterKnock::FixedUpdate() {
    if (!body || body->isKinematic()) return;
    // Knocked since the last step: the body comes on with the blow's velocity, kept while it was off. The crate
    // leaves its wall for the scene's root, where it stands as it stood (the walls' object sits at the origin):
    // its pose is written every step it moves, and a parent to go through would cost each of those writes.
    if (!body->enabled()) {
        transform().SetParent(nullptr, true);
        body->SetEnabled(true);
    }
    if (!wasKnocked) {
        Knocked(*body);
    } else if (struck) {
        CapSpeed(*body);
    }
    struck = false;
    if (!box) return;
    if (!box->isTrigger) {
        Rest(*body);
        return;
    }
    flying += time().fixedDeltaTime;
    // One that is no longer rising (knocked by a wagon that has already landed) must not sink into the field. Knocked
    // no faster than the cap, it may fly on beside a slow wagon: it stays passable until the wagon has left it.
    if ((flying >= Delay || body->velocity().y <= 0) && ClearOfTheWagon()) box->isTrigger = false;
}

bool SolidAfterKnock::ClearOfTheWagon() const { return sensorsInside == 0 || !wagon || wagon->isKinematic(); }

void SolidAfterKnock::Rest(engine::Rigidbody& solidBody) {
    // Knocked crates lie about the field for the rest of the level; one that has stopped need not be simulated
    // until something hits it. Below these speeds, its friction on the sand would stop it within centimetres anyway.
    constexpr float StillSpeed = 0.3f;  // units a second, and radians a second of spin
    const glm::vec3 velocity = solidBody.velocity();
    const glm::vec3 spin = solidBody.angularVelocity();
    const float stillSquared = StillSpeed * StillSpeed;
    const bool still = glm::dot(velocity, velocity) < stillSquared && glm::dot(spin, spin) < stillSquared;
    lyingStill = still ? lyingStill + time().fixedDeltaTime : 0;
    if (lyingStill < RestSeconds) return;
    solidBody.Sleep();
    lyingStill = 0;
}

namespace {

// The body of the falling wagon `collider` belongs to, if it does.
engine::Rigidbody* WagonBodyOf(const engine::Collider& collider) {
    engine::Rigidbody* const body = collider.attachedRigidbody();
    return body && body->GetComponent<WagonFallDown>() ? body : nullptr;
}

}  // namespace

void SolidAfterKnock::OnTriggerEnter(engine::Collider& other) {
    engine::Rigidbody* const knocker = WagonBodyOf(other);
    if (!knocker) return;
    struck = true;
    wagon = engine::Ref<engine::Rigidbody>(knocker);
    if (other.isTrigger) ++sensorsInside;
}

void SolidAfterKnock::OnTriggerExit(engine::Collider& other) {
    if (other.isTrigger && sensorsInside > 0 && WagonBodyOf(other)) --sensorsInside;
}

void SolidAfterKnock::CapSpeed(engine::Rigidbody& knockedBody) const {
    const glm::vec3 velocity = knockedBody.velocity();
    const float speed = glm::length(velocity);
    if (speed > MaxKnockSpeed) knockedBody.SetVelocity(velocity * (MaxKnockSpeed / speed));
}

void SolidAfterKnock::Knocked(engine::Rigidbody& knockedBody) {
    wasKnocked = true;
    const glm::vec3 velocity = knockedBody.velocity();
    const float speed = glm::length(velocity);
    CapSpeed(knockedBody);
    // Tumbling about an axis across its flight, each crate its own way (set by where it stood).
    const glm::vec3 at = transform().position();
    const glm::vec3 across = glm::cross(speed > 1e-3f ? velocity / speed : glm::vec3(0, 1, 0),
                                        glm::normalize(glm::vec3(std::sin(at.y * 3.1f), 0.4f, std::cos(at.z * 2.3f))));
    if (glm::length(across) > 1e-3f) knockedBody.SetAngularVelocity(glm::normalize(across) * TumbleSpeed);
    if (!Bursts) return;
    const auto* const look = GetComponent<engine::ShapeRenderer>();
    Bursts->Burst(at, look ? look->color : glm::vec4(0.7f, 0.45f, 0.2f, 1));
}

}  // namespace scenes
