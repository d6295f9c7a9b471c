// A crate of the slingshot game's walls stands as a trigger volume, so the flying wagon crashes through the
// wall instead of stopping against it; once knocked away it bursts (dust and splinters), tumbles off no faster
// than the camera can follow, turns solid after a moment, clear of the wagon, and comes down on the ground like
// any box; one that is not rising turns solid at once. Every blow is capped alike, however many of the wagon's
// colliders enter it (its crash sphere, then its box) and whether it stands or lies knocked on the field. While
// it stands its kinematic body is off, so the crate is a static trigger that senses only bodies (the wagon), not
// its neighbours in the wall or the field, and costs the physics step nothing; the knock (which makes the body
// dynamic) turns the body on.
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
    float RestSeconds = 0.1f;  // lying still this long, a solid crate sleeps (sooner than the physics would)

    bool knocked() const { return wasKnocked; }

protected:
    void Awake() override;
    void FixedUpdate() override;
    // The wagon's blow lands within the step that reports this; the next step caps what it gave.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Knocked(engine::Rigidbody& knockedBody);
    void Rest(engine::Rigidbody& solidBody);
    void CapSpeed(engine::Rigidbody& knockedBody) const;
    // No sensor of the wagon overlaps it, or the wagon has landed: a solid crate would not meet it in flight.
    bool ClearOfTheWagon() const;

    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::BoxCollider> box;
    float flying = 0;
    float lyingStill = 0;  // seconds in a row of lying still, once solid
    bool wasKnocked = false;
    bool struck = false;  // the wagon entered it since the last step
    engine::Ref<engine::Rigidbody> wagon;  // the last to strike it
    int sensorsInside = 0;  // the wagon's trigger volumes overlapping it
};

}  // namespace scenes
