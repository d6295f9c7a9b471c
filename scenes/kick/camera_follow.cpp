#include "scenes/kick/camera_follow.h"

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/world.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace scenes {

namespace {
// The share of the picture's half-height and half-width the pair may fill, so neither touches an edge.
constexpr float Margin = 0.75f;
// Width over height of the picture on a phone held upright.
constexpr float PortraitAspect = 1080.0f / 1920.0f;
}  // namespace

void KickCameraFollow::Start() {
    if (Target) startSpot = Target->position();
    Pitch();
    LateUpdate();
}

void KickCameraFollow::Pitch() {
    // Leaving its spot is the kick: a fall from the spot would be one too, and looks the same.
    if (!kicked && Target && glm::distance(Target->position(), startSpot) > 0.3f) kicked = true;
    if (kicked && startShare > 0) {
        startShare = PitchSettleSeconds > 0 ? std::max(0.0f, startShare - time().deltaTime / PitchSettleSeconds) : 0;
    }
    const float eased = startShare * startShare * (3 - 2 * startShare);
    glm::vec3 angles = EulerAngles;
    angles.x = glm::mix(EulerAngles.x, StartPitch, eased);
    transform().SetRotation(engine::Euler(angles));
}

void KickCameraFollow::LateUpdate() {
    if (!Target) {
        if (!reportedMissingTarget) engine::Log::Error(name() + ": no Target to follow");
        reportedMissingTarget = true;
        return;
    }
    if (startShare > 0) Pitch();
    const glm::vec3 player = Target->position();
    if (!Rival) {
        transform().SetPosition(player + Offset);
        return;
    }
    const glm::vec3 rival = Rival->position();
    // Apart along the flight: a height between them is made up for by standing further back.
    const float apart = std::fabs(rival.z - player.z);
    const float span = FarDistance - CloseDistance;
    // 1 while close, easing to 0 as they draw apart, so the camera never jumps.
    float both = span > 0 ? std::clamp((FarDistance - apart) / span, 0.0f, 1.0f) : (apart <= CloseDistance ? 1.0f : 0.0f);
    both = both * both * (3 - 2 * both);
    const glm::vec3 aim = glm::mix(player, (player + rival) / 2.0f, both);
    const float base = glm::length(Offset);
    if (both <= 0 || base <= 0) {
        transform().SetPosition(player + Offset);
        return;
    }
    const float distance = FramingDistance(aim, player, rival);
    transform().SetPosition(aim + Offset / base * glm::mix(base, distance, both));
}

float KickCameraFollow::FramingDistance(glm::vec3 aim, glm::vec3 first, glm::vec3 second) const {
    const auto* camera = sceneObject().GetComponent<engine::Camera>();
    const float tanHigh = std::tan(glm::radians((camera ? camera->fieldOfView : 60.0f) / 2)) * Margin;
    const float tanWide = tanHigh * (camera ? camera->aspect() : PortraitAspect);
    // In the camera's own axes: the camera stands at aim + back * d, and each point must lie inside the picture.
    const glm::quat toCamera = glm::inverse(transform().rotation());
    const glm::vec3 back = toCamera * glm::normalize(Offset);
    float distance = glm::length(Offset);
    for (const glm::vec3 point : {first, second}) {
        const glm::vec3 u = toCamera * (point - aim);
        // Each side of the picture: tan * depth - side * offset >= 0, with depth = u.z - d back.z and offset the
        // same along x or y; a condition that grows with d gives the least d that meets it.
        const struct {
            float tan;
            float along;
            float backAlong;
        } sides[] = {{tanHigh, u.y, back.y}, {tanHigh, -u.y, -back.y}, {tanWide, u.x, back.x}, {tanWide, -u.x, -back.x}};
        for (const auto& side : sides) {
            const float constant = side.tan * u.z - side.along;
            const float growth = -side.tan * back.z + side.backAlong;
            if (growth > 1e-4f) distance = std::max(distance, -constant / growth);
        }
        if (back.z < -1e-4f) distance = std::max(distance, (NearestAhead - u.z) / -back.z);
    }
    return distance;
}


}  // namespace scenes
