#include "scenes/sling/ride_progress.h"

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "ride/wagon_anim_version.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>

namespace scenes {

void RideProgress::Awake() { animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>()); }

void RideProgress::LateUpdate() {
    // Missing pieces leave the bar as it is: the wagon reports its own, and a bar is only a display.
    if (!Bar || !Wagon || !Record) return;
    float progress = 0;
    if (Record->landed()) {
        progress = 1;
    } else if (Wagon->IsRoadFinish) {
        const glm::vec3 at = Wagon->transform().position();
        const float flown = glm::length(glm::vec2(at.x - Record->From.x, at.z - Record->From.z));
        progress = RideShare + (1 - RideShare) * std::min(1.0f, flown / FlightLength);
    } else if (Wagon->isRiding() && animator) {
        progress = RideShare * std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    }
    Bar->SetFillAmount(progress);
}

}  // namespace scenes
