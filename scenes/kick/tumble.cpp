/*
 * Each frame either turns Spin by the body's speed or eases it back to upright. Being airborne
 * takes both gravity on the body and enough height.
 */
#include "scenes/kick/tumble.h"

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace scenes {

void KickTumble::Start() { body = engine::Ref<engine::Rigidbody>(sceneObject().GetComponent<engine::Rigidbody>()); }

void KickTumble::Update() {
    if (!Spin) return;
    const float dt = time().deltaTime;
    const bool airborne = body && body->useGravity() && transform().position().y > AirborneAbove;
    if (airborne) {
        const float speed = glm::length(body->velocity());
        // A speed of 10 turns 240 degrees a second; the cap takes over at 22.5.
        const float degrees = std::min(MostDegreesPerSecond, DegreesPerUnitSpeed * speed) * dt;
        // Flying along -z, a turn about -x brings the head forward first.
        Spin->SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(-1, 0, 0)) * Spin->localRotation());
        return;
    }
    // The exponential makes the easing independent of the frame rate.
    const float blend = 1 - std::exp(-UprightRate * dt);
    Spin->SetLocalRotation(glm::slerp(Spin->localRotation(), glm::quat(1, 0, 0, 0), blend));
}

}  // namespace scenes
