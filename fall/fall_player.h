// The character the player steers after the kick: flies, is pushed down by taps, rises while bounces last,
// smashes crashable props and lands; the main camera widens its view as it climbs.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "fall/bounce_flight.h"
#include "fall/crashable_object.h"
#include "toolkit/touch_input.h"

#include <memory>
#include <vector>

// Needs a rigid body on its own object (gravity off until the kick), an animator on it or an active
// descendant, a solid collider that meets the "Ground" and a trigger volume for the props.
class FallPlayer : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> Characters;
    std::vector<engine::Ref<engine::SceneObject>> Heads;
    engine::Ref<engine::SceneObject> CurrentHead;
    // Its scene object is hidden by the kick.
    engine::Ref<engine::SpriteRenderer> EmojiSpriteRenderer;
    std::vector<std::shared_ptr<engine::Sprite>> Emojis;

    FallPlayer();

    // The kick: from the next physics step on the character flies with kickForce clamped to [2, 35].
    void Fall(float kickForce);
    // A hook for animation events; nothing to do.
    void Particle() {}

    // Read-only views of the flight, for the scene's level end and for tests.
    bool IsGameOver() const { return flight.IsGameOver(); }
    bool IsFalling() const { return flight.IsFalling(); }
    int BounceCounter() const { return flight.BounceCounter(); }
    float StartBouncePower() const { return flight.StartBouncePower(); }

protected:
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine FallRoutine(float kickForce);
    void OnTouch(VelkTools::TouchInput touchInput);
    void GiveDownForce();
    engine::Routine RiseAgain();
    void Finito();

    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Animator> animator;
    BounceFlight flight;
    float startZ = 0;
    // Set at each landing on the ground: whether the character was pushed down before it, so it may rise.
    bool canRise = false;
    float nextTimeToHaptic = 0;
    // The props this character is passing through, with how many of its colliders are inside each.
    struct PropInside {
        engine::Ref<CrashableObject> prop;
        int colliders = 0;
    };
    std::vector<PropInside> propsInside;
    engine::MissingReference missing;
};
