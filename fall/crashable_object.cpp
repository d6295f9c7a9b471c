/*
 * Turns a hit into an impulse on the prop's body, a tween of its rotation and a delayed
 * destruction.
 */
#include "fall/crashable_object.h"

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_runner.h"

#include <glm/geometric.hpp>

void CrashableObject::OnCrash(glm::vec3 playerVelocity) {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) {
        missing.Report(*this, "no Rigidbody on the crashable prop; the crash is skipped");
        return;
    }
    // Comes before the impulse, which a kinematic body would not respond to.
    body->SetKinematic(false);
    const glm::vec3 direction = random().UpwardTilt();
    // The player's speed sets the strength and the random tilt the direction: at speed 5 the tilt
    // is multiplied by 15.
    body->AddForce(direction * glm::length(playerVelocity) * 3.0f, engine::ForceMode::Impulse);
    // Through Euler angles, so the tumble never turns more than a full turn.
    const glm::quat tumble = engine::Euler(engine::ToEuler(random().Rotation()));
    world().service<engine::TweenRunner>().Rotate(transform(), tumble, 1).SetEase(engine::Ease::OutBack);
    world().Destroy(sceneObject(), 4);
}
