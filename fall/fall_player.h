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

    FallPlayer() {
        RegisterOperation("Fall", &FallPlayer::Fall);
        RegisterOperation("Particle", &FallPlayer::Particle);
    }

    // The kick: from the next physics step on the character flies with kickForce clamped to [2, 35].
    void Fall(float kickForce);
    // A hook for animation events; nothing to do.
    void Particle() {}

    // Read-only views of the flight, for the scene's level end and for tests.
    bool IsGameOver() const { return isGameOver; }
    bool IsFalling() const { return isFalling; }
    int BounceCounter() const { return bounceCounter; }
    float StartBouncePower() const { return startBouncePower; }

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
    bool isFalling = false;
    bool isGameOver = false;
    float startBouncePower = 0;
    bool isStart = false;
    float startZ = 0;
    bool isPlayerTap = false;
    int bounceCounter = 0;
    float firstKickMultiplier = 2;
    bool canRise = false;
    bool isRiseAgain = false;
    float nextTimeToHaptic = 0;
    // The props this character is passing through, with how many of its colliders are inside each.
    struct PropInside {
        engine::Ref<CrashableObject> prop;
        int colliders = 0;
    };
    std::vector<PropInside> propsInside;
    engine::MissingReference missing;
};
