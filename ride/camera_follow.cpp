#include "ride/camera_follow.h"

#include "engine/core/camera.h"
#include "engine/core/math.h"
#include "engine/core/missing_reference.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween_runner.h"
#include "ride/camera_shots.h"
#include "ride/npc.h"
#include "ride/wagon_anim_version.h"
#include "ride/wagon_part.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
// How quickly the rig closes on where it should be after a failed launch: most of the way in half a second.
constexpr float FollowRate = 5;
// How quickly the start page's view backs off when a bought car lengthens the train.
constexpr float FramingRate = 4;
// The wagon and up to this many cars are framed on the start page (the upgrade stops well short of it).
constexpr std::size_t MostFramedCars = 63;
}  // namespace

void CameraFollow::Awake() {
    if (!Publish()) return;
    engine::RequireConfigured(*this, "CameraFollow", {{StartPos, "StartPos"}, {Wagon, "Wagon"}, {FpsCam, "FpsCam"}});
}

void CameraFollow::Start() {
    if (!StartPos) return;
    transform().SetPosition(StartPos->position());
    transform().SetRotation(StartPos->rotation());
}

void CameraFollow::RollerStart() {
    if (!Wagon || !FpsCam) return;
    engine::Transform& rig = transform();
    rig.SetParent(Wagon.get(), true);  // nothing jumps here; the glide below does the move
    // Local targets, so the rig keeps riding with the wagon while it glides.
    engine::TweenRunner& tweens = world().service<engine::TweenRunner>();
    tweens.LocalMove(rig, FpsCam->localPosition(), 0.25f);
    tweens.LocalRotate(rig, FpsCam->localRotation(), 0.25f);
    rollerStarted = true;
    shot = Shot::Riding;
}

void CameraFollow::OnRollerFinish() {
    if (!rollerStarted || !Train || !Wagon) return;
    engine::Transform& rig = transform();
    rig.SetParent(nullptr, true);  // keeps the world pose: the chase starts where the ride view was
    lookPoint = rig.position() + rig.forward() * glm::length(shots.chaseLook - shots.chaseOffset);
    shot = Shot::Chase;
}

void CameraFollow::FollowFailedLaunch() {
    if (rollerStarted || !Wagon) return;
    failureOffset = transform().position() - Wagon->position();
    shot = Shot::FollowFailure;
}

void CameraFollow::LateUpdate() {
    if (!Wagon) return;
    const float seconds = time().deltaTime;
    switch (shot) {
        case Shot::StartPage:
            if (Train) FrameTrain(framed ? camera_shots::Approach(FramingRate, seconds) : 1);
            framed = true;
            break;
        case Shot::Riding:
            break;
        case Shot::FollowFailure:
            FollowFailure(camera_shots::Approach(FollowRate, seconds));
            break;
        case Shot::Chase:
            if (trainLanded()) shot = Shot::Landed;
            Chase(camera_shots::Approach(shots.chaseRate, seconds));
            break;
        case Shot::Landed:
            WatchLanding(camera_shots::Approach(shots.landedRate, seconds));
            break;
    }
}

void CameraFollow::FollowFailure(float blend) {
    engine::Transform& rig = transform();
    const glm::vec3 target = Wagon->position();
    const glm::vec3 position = glm::mix(rig.position(), target + failureOffset, blend);
    if (glm::length(target - position) < 1e-3f) {
        rig.SetPosition(position);
        return;
    }
    const glm::quat look = camera_shots::LookAt(position, target, rig.rotation());
    rig.SetPositionAndRotation(position, glm::slerp(rig.rotation(), look, blend));
}

void CameraFollow::FrameTrain(float blend) {
    if (!StartPos) return;
    const engine::Camera* const camera = GetComponent<engine::Camera>();
    if (!camera) return;
    // Both ends of the wagon and of every car: a fixed buffer, nothing allocated a frame.
    std::array<glm::vec3, 2 * (MostFramedCars + 1)> points{};
    std::size_t count = 0;
    const auto add = [&](const engine::Transform& car) {
        if (count + 2 > points.size()) return;
        points[count++] = car.position() + car.forward() * 1.3f;
        points[count++] = car.position() - car.forward() * 1.3f;
    };
    add(*Wagon);
    for (const engine::Ref<WagonPart>& part : Train->parts()) {
        if (part) add(part->transform());
    }
    // Fitted into the band around StartPos's view axis, then pitched down so that band sits above the middle.
    const glm::quat aim = StartPos->rotation();
    const float halfHeight = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const float band = std::max(0.1f, shots.trainBandHalf);
    const float back = camera_shots::BackOffToFit(StartPos->position(), aim, {points.data(), count}, shots.trainMargin,
                                                  halfHeight * band, camera->aspect() / band * 0.9f);
    const glm::vec3 target = StartPos->position() - (aim * glm::vec3(0, 0, 1)) * back;
    const float pitch = glm::degrees(std::atan(shots.trainBandCenter * halfHeight));
    transform().SetPositionAndRotation(glm::mix(transform().position(), target, blend), aim * engine::Euler(pitch, 0, 0));
}

void CameraFollow::Chase(float blend) {
    const glm::vec3 wagon = Wagon->drawnPosition();
    GlideTo(wagon + shots.chaseOffset, wagon + shots.chaseLook, blend);
}

void CameraFollow::WatchLanding(float blend) {
    // The crowd: the wagon and every passenger, wherever they came down.
    std::array<glm::vec3, 2 * (MostFramedCars + 2) + 1> crowd{};
    std::size_t count = 0;
    crowd[count++] = Wagon->drawnPosition();
    for (const engine::Ref<Npc>& npc : Train->npcs()) {
        if (npc && count < crowd.size()) crowd[count++] = npc->transform().drawnPosition();
    }
    glm::vec3 middle{0, 0, 0};
    for (std::size_t i = 0; i < count; ++i) middle += crowd[i];
    middle /= static_cast<float>(count);
    // From the nearest distance, backed off along the view until the whole crowd is in it.
    const glm::vec3 direction = glm::normalize(shots.landedDirection);
    const glm::vec3 nearest = middle + direction * shots.landedDistance;
    float back = 0;
    if (const engine::Camera* const camera = GetComponent<engine::Camera>()) {
        const float halfHeight = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
        back = camera_shots::BackOffToFit(nearest, camera_shots::LookAt(nearest, middle, transform().rotation()),
                                          {crowd.data(), count}, 1.2f, halfHeight * 0.8f, camera->aspect());
    }
    const float distance = std::min(shots.landedDistance + back, shots.landedMaxDistance);
    GlideTo(middle + direction * distance, middle, blend);
}

void CameraFollow::GlideTo(glm::vec3 position, glm::vec3 look, float blend) {
    engine::Transform& rig = transform();
    glm::vec3 at = glm::mix(rig.position(), position, blend);
    at.y = std::max(at.y, shots.lowestHeight);
    lookPoint = glm::mix(lookPoint, look, std::min(1.0f, blend * 1.6f));
    rig.SetPositionAndRotation(at, camera_shots::LookAt(at, lookPoint, rig.rotation()));
}

bool CameraFollow::trainLanded() const {
    // The falling wagon turns kinematic again on its first touch of the ground.
    const engine::Rigidbody* const body = Wagon->sceneObject().GetComponent<engine::Rigidbody>();
    return Train->IsRoadFinish && body && body->isKinematic();
}
