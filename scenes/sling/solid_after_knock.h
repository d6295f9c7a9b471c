// A crate of the slingshot game's walls stands as a trigger volume, so the flying wagon crashes through the
// wall instead of stopping against it; once knocked away it turns solid after a moment, clear of the wagon,
// and comes down on the ground like any box; one that is not rising turns solid at once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace scenes {

class SolidAfterKnock : public engine::Component {
public:
    float Delay = 1;  // seconds of flight before the crate is solid again: the knocked ones have spread apart by then

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::BoxCollider> box;
    float flying = 0;
};

}  // namespace scenes
