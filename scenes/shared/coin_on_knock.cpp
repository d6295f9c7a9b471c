#include "scenes/shared/coin_on_knock.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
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
// The knock's crash, louder the faster the knocker came (about full at 15 m/s), on one of the three crate sounds
// picked by where the prop stands, so a tower's crates sound different and the same run sounds the same.
void PlayKnock(const engine::Collider& other, glm::vec3 position) {
    const engine::Rigidbody* const body = other.attachedRigidbody();
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    const auto variant = static_cast<int>(std::abs(std::floor(position.x * 3 + position.y * 5 + position.z * 7))) % 3;
    scenes::PlaySound(static_cast<sounds::Sound>(sounds::Id(sounds::Sound::CrateHit1) + variant),
                      std::clamp(0.3f + speed / 20, 0.3f, 1.0f), 0.95f + 0.05f * static_cast<float>(variant));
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
    PlayKnock(other, transform().position());
    if (!missing.Check(*this, Hud, "CoinOnKnock has no Hud; the knock pays no coin")) return;
    scenes::PlaySound(sounds::Sound::CoinPop, 0.4f);
    Hud->CreateCoin(transform().position());
}
