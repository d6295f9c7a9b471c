#include "ride/camera_follow.h"

#include "engine/core/world.h"
#include "engine/core/math.h"
#include "engine/tween/tween_runner.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {
// How quickly the rig closes on where it should be after a failed launch: most of the way in half a second.
constexpr float FollowRate = 5;
}  // namespace

void CameraFollow::Awake() {
    if (Instance) {
        world().Destroy(sceneObject());
        return;
    }
    Instance = engine::Ref<CameraFollow>(this);
}

void CameraFollow::Start() {
    if (!missing.Check(*this, StartPos, "CameraFollow has no StartPos")) return;
    transform().SetPosition(StartPos->position());
    transform().SetRotation(StartPos->rotation());
}

void CameraFollow::RollerStart() {
    const bool hasWagon = missing.Check(*this, Wagon, "CameraFollow has no Wagon");
    const bool hasFpsCam = missing.Check(*this, FpsCam, "CameraFollow has no FpsCam");
    if (!hasWagon || !hasFpsCam) return;
    engine::Transform& rig = transform();
    rig.SetParent(Wagon.get(), true);  // nothing jumps here; the glide below does the move
    // Local targets, so the rig keeps riding with the wagon while it glides.
    engine::TweenRunner& tweens = world().tweens();
    tweens.LocalMove(rig, FpsCam->localPosition(), 0.25f);
    tweens.LocalRotate(rig, FpsCam->localRotation(), 0.25f);
    rollerStarted = true;
}

void CameraFollow::OnRollerFinish() {}

void CameraFollow::FollowFailedLaunch() {
    if (rollerStarted || !missing.Check(*this, Wagon, "CameraFollow has no Wagon")) return;
    failureOffset = transform().position() - Wagon->position();
    followingFailure = true;
}

void CameraFollow::LateUpdate() {
    if (!followingFailure || !Wagon) return;
    engine::Transform& rig = transform();
    const float blend = 1 - std::exp(-FollowRate * time().deltaTime);
    const glm::vec3 target = Wagon->position();
    const glm::vec3 position = glm::mix(rig.position(), target + failureOffset, blend);
    const glm::vec3 toWagon = target - position;
    if (glm::length(toWagon) < 1e-3f) {
        rig.SetPosition(position);
        return;
    }
    // Facing along the way to the wagon, level: positive x pitches the view down.
    const glm::vec3 direction = glm::normalize(toWagon);
    const float degrees = 180.0f / 3.14159265f;
    const glm::quat look = engine::Euler(-std::asin(glm::clamp(direction.y, -1.0f, 1.0f)) * degrees,
                                         std::atan2(direction.x, direction.z) * degrees, 0);
    rig.SetPositionAndRotation(position, glm::slerp(rig.rotation(), look, blend));
}
