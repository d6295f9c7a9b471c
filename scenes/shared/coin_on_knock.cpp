#include "scenes/shared/coin_on_knock.h"

#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "fall/fall_player.h"
#include "ride/wagon_fall_down.h"
#include "scenes/shared/play_sound.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* CrashableTag = "CrashableObjects";

bool IsPlayerBody(const engine::SceneObject& object) {
    return object.GetComponent<WagonFallDown>() != nullptr || object.GetComponent<FallPlayer>() != nullptr;
}

// The wagon's crash sensor sits on its own object; a character's sensor may sit on a child of its body.
// A crash below this speed (metres a second) is too soft to hear; one prop crashes at most this often.
constexpr float CrashSpeed = 3;
constexpr float CrashInterval = 0.25f;

// A crash, louder the faster it came (the loudest at 15 m/s), on one of the three crate sounds picked by where the
// prop stands, so a tower's crates sound different and the same run sounds the same.
void PlayCrash(float speed, glm::vec3 position) {
    const auto variant = static_cast<int>(std::abs(std::floor(position.x * 3 + position.y * 5 + position.z * 7))) % 3;
    scenes::PlaySound(static_cast<sounds::Sound>(sounds::Id(sounds::Sound::CrateHit1) + variant),
                      std::clamp(0.2f + speed / 25, 0.2f, 0.8f), 0.95f + 0.05f * static_cast<float>(variant));
}

// Where the coin pops: over the prop, or, for a prop knocked outside the view (behind the camera, past an edge),
// at the nearest place just inside the screen's edge, so the player sees every coin the knocks pay.
glm::vec3 PopPoint(engine::World& world, glm::vec3 at) {
    const engine::Camera* const camera = world.mainCamera();
    if (!camera) return at;
    constexpr float Inset = 0.08f;
    glm::vec3 viewport = camera->WorldToViewportPoint(at);
    if (viewport.z <= camera->nearClipPlane) {
        // Behind the camera the projection turns over: mirror it back, and bring it just ahead.
        viewport = {1 - viewport.x, 1 - viewport.y, 1};
    }
    const glm::vec3 inside{std::clamp(viewport.x, Inset, 1 - Inset), std::clamp(viewport.y, Inset, 1 - Inset), viewport.z};
    return inside == viewport ? at : camera->ViewportToWorldPoint(inside);
}

bool IsKnocker(const engine::Collider& other) {
    if (IsPlayerBody(other.sceneObject())) return true;
    const engine::Rigidbody* const body = other.attachedRigidbody();
    return body && IsPlayerBody(body->sceneObject());
}

}  // namespace

void CoinOnKnock::OnTriggerEnter(engine::Collider& other) {
    if (isKnocked || !IsKnocker(other)) return;
    // The player's bodies knock only props with the crashable tag: any other prop is never knocked.
    if (sceneObject().tag() != CrashableTag) {
        missing.Report(*this, "CoinOnKnock is on an object not tagged CrashableObjects; nothing knocks it");
        return;
    }
    isKnocked = true;
    if (Tally) Tally->Knocked(sceneObject().name());
    const engine::Rigidbody* const body = other.attachedRigidbody();
    PlayCrash(body ? glm::length(body->velocity()) : 0.0f, transform().position());
    if (!missing.Check(*this, Hud, "CoinOnKnock has no Hud; the knock pays no coin")) return;
    scenes::PlaySound(sounds::Sound::CoinPop, 0.4f);
    Hud->CreateCoin(PopPoint(world(), transform().position()));
}

void CoinOnKnock::OnCollisionEnter(const engine::Collision& collision) {
    const float speed = glm::length(collision.relativeVelocity);
    if (!isKnocked || speed < CrashSpeed || time().time < nextCrash) return;
    nextCrash = time().time + CrashInterval;
    PlayCrash(speed, transform().position());
}
