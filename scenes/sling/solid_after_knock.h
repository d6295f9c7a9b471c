// A crate of the slingshot game's walls stands as a trigger volume, so the flying wagon crashes through the
// wall instead of stopping against it; once knocked away it bursts (dust and splinters), tumbles off no faster
// than the camera can follow, turns solid after a moment, clear of the wagon, and comes down on the ground like
// any box; one that is not rising turns solid at once. While it stands its kinematic body is off, so the crate
// is a static trigger that senses only bodies (the wagon), not its neighbours in the wall or the field, and
// costs the physics step nothing; the knock (which makes the body dynamic) turns the body on.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "scenes/sling/crate_bursts.h"

namespace scenes {

class SolidAfterKnock : public engine::Component {
public:
    float Delay = 1;  // seconds of flight before the crate is solid again: the knocked ones have spread apart by then
    // A crate weighs little against the wagon: knocked off at the full blow it would be out of sight in a blink.
    float MaxKnockSpeed = 10;
    float TumbleSpeed = 7;  // radians a second of the spin it is knocked into
    engine::Ref<CrateBursts> Bursts;  // optional: the dust and splinters of the knock
    float RestSeconds = 0.2f;  // lying still this long, a solid crate sleeps (sooner than the physics would)

    bool knocked() const { return wasKnocked; }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void Knocked(engine::Rigidbody& knockedBody);
    void Rest(engine::Rigidbody& solidBody);

    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::BoxCollider> box;
    float flying = 0;
    float lyingStill = 0;  // seconds in a row of lying still, once solid
    bool wasKnocked = false;
};

}  // namespace scenes
