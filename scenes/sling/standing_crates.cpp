#include "scenes/sling/standing_crates.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "ride/wagon_anim_version.h"

namespace scenes {

namespace {
constexpr float ComeInAt = 0.9f;  // of the road's clip: about a second before the throw
}  // namespace

void StandingCrates::Awake() { SetBoxesEnabled(false); }

void StandingCrates::FixedUpdate() {
    if (!ride && Wagon) ride = engine::Ref<engine::Animator>(Wagon->GetComponent<engine::Animator>());
    // Without a wagon nothing ever knocks them: they stay out.
    if (!WagonNearsTheEnd()) return;
    SetBoxesEnabled(true);
    SetEnabled(false);  // its work is done
}

bool StandingCrates::WagonNearsTheEnd() const {
    if (!Wagon) return false;
    if (Wagon->IsRoadFinish) return true;
    return ride && ride->enabled() && ride->normalizedTime() >= ComeInAt;
}

void StandingCrates::SetBoxesEnabled(bool value) const {
    const engine::Transform& root = transform();
    for (int i = 0; i < root.childCount(); ++i) {
        if (auto* const box = root.GetChild(i).sceneObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(value);
    }
}

}  // namespace scenes
