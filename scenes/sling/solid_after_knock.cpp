#include "scenes/sling/solid_after_knock.h"

#include "engine/core/time.h"
#include "engine/core/world.h"

namespace scenes {

void SolidAfterKnock::Awake() {
    body = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    box = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    if (box) box->isTrigger = true;
}

void SolidAfterKnock::FixedUpdate() {
    if (!body || !box || !box->isTrigger || body->isKinematic()) return;
    flying += time().fixedDeltaTime;
    // One that is no longer rising (knocked by a wagon that has already landed) must not sink into the field.
    if (flying >= Delay || body->velocity().y <= 0) box->isTrigger = false;
}

}  // namespace scenes
