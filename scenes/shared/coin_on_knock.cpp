#include "scenes/shared/coin_on_knock.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "fall/fall_player.h"
#include "ride/wagon_fall_down.h"

namespace {

constexpr const char* CrashableTag = "CrashableObjects";

bool IsPlayerBody(const engine::SceneObject& object) {
    return object.GetComponent<WagonFallDown>() != nullptr || object.GetComponent<FallPlayer>() != nullptr;
}

// The wagon's crash sensor sits on its own object; a character's sensor may sit on a child of its body.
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
    if (!missing.Check(*this, Hud, "CoinOnKnock has no Hud; the knock pays no coin")) return;
    Hud->CreateCoin(transform().position());
}
