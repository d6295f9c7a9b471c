#include "scenes/sling/solid_after_knock.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/shape_renderer.h"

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
    // Knocked since the last step: the body comes on with the blow's velocity, kept while it was off.
    if (!body->enabled()) body->SetEnabled(true);
    if (!wasKnocked) Knocked(*body);
    if (!box || !box->isTrigger) return;
    flying += time().fixedDeltaTime;
    // One that is no longer rising (knocked by a wagon that has already landed) must not sink into the field.
    if (flying >= Delay || body->velocity().y <= 0) box->isTrigger = false;
}

void SolidAfterKnock::Knocked(engine::Rigidbody& knockedBody) {
    wasKnocked = true;
    const glm::vec3 velocity = knockedBody.velocity();
    const float speed = glm::length(velocity);
    if (speed > MaxKnockSpeed) knockedBody.SetVelocity(velocity * (MaxKnockSpeed / speed));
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
