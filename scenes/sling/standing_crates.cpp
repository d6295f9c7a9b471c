#include "scenes/sling/standing_crates.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "ride/wagon_anim_version.h"
#include "scenes/sling/solid_after_knock.h"

namespace scenes {

namespace {
constexpr float ComeInAt = 0.9f;  // of the road's clip: about a second before the throw
// Unmoved this long it has settled, whatever the frame rate (frames move it, steps look).
constexpr float SettledSeconds = 0.1f;
}  // namespace

void StandingCrates::Awake() { SetStandingCratesIn(false); }

void StandingCrates::FixedUpdate() {
    if (!Wagon) return;  // without a wagon nothing ever knocks them: they stay out
    if (!ride) ride = engine::Ref<engine::Animator>(Wagon->GetComponent<engine::Animator>());
    if (!boxesIn) {
        if (!WagonNearsTheEnd()) return;
        SetStandingCratesIn(true);
        boxesIn = true;
        wagonBody = engine::Ref<engine::Rigidbody>(Wagon->GetComponent<engine::Rigidbody>());
        return;
    }
    if (!WagonLiesStill()) return;
    SetStandingCratesIn(false);
    SetEnabled(false);  // its work is done
}

bool StandingCrates::WagonNearsTheEnd() const {
    if (Wagon->IsRoadFinish) return true;
    return ride && ride->enabled() && ride->normalizedTime() >= ComeInAt;
}

bool StandingCrates::WagonLiesStill() {
    // Landed, its body is kinematic again; it may still level out (a tween) over the next moment.
    const engine::Transform& wagon = Wagon->transform();
    const glm::vec3 at = wagon.position();
    const glm::quat turned = wagon.rotation();
    const bool still = Wagon->IsRoadFinish && wagonBody && wagonBody->isKinematic() && at == wagonWasAt &&
                       turned == wagonWasTurned;
    wagonWasAt = at;
    wagonWasTurned = turned;
    stillFor = still ? stillFor + time().fixedDeltaTime : 0;
    return stillFor >= SettledSeconds;
}

void StandingCrates::SetStandingCratesIn(bool value) const {
    // A knocked crate has left the walls' object: these are the standing ones. While out, each crate's own step
    // is off too (some 170 of them every physics step), as nothing can knock it.
    const engine::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) {
        const engine::SceneObject& crate = root.GetChild(i).sceneObject();
        if (auto* const box = crate.GetComponent<engine::BoxCollider>()) box->SetEnabled(value);
        if (auto* const knock = crate.GetComponent<SolidAfterKnock>()) knock->SetEnabled(value);
    }
}

}  // namespace scenes
