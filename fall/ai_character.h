// The computer's rival: kicked with the falling player, placed 4 units beside it, pushed down by a timer
// instead of taps, rising and landing by the same scheme with its own constants.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigidbody.h"

#include <vector>

// Needs a rigid body on its own object (gravity off until the kick), an animator on it or an active
// descendant, a FallPlayer in the scene, a solid collider that meets the "Ground" and a trigger volume.
class AICharacter : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> Characters;
    std::vector<engine::Ref<engine::SceneObject>> Heads;
    // True: placed on the +x side of the falling player; false: on the -x side.
    bool isRight = false;

    AICharacter() { RegisterOperation("Fall", &AICharacter::Fall); }

    // The kick: from the next physics step on the rival flies with kickForce clamped to [2, 70] and varied by
    // up to a fifth of the strength as passed.
    void Fall(float kickForce);

    // Read-only views of the flight, for the scene's level end and for tests.
    bool IsGameOver() const { return isGameOver; }
    bool IsFalling() const { return isFalling; }
    int BounceCounter() const { return bounceCounter; }
    float StartBouncePower() const { return startBouncePower; }
    float NextDecisionTime() const { return nextDecisionTime; }
    float RandomForceDiff() const { return randomForceDiff; }

protected:
    void Start() override;
    void Update() override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine FallRoutine(float kickForce);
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
    engine::Ref<engine::SceneObject> Head;
    bool isPlayerTap = false;
    int bounceCounter = 0;
    float nextDecisionTime = 0;
    float randomForceDiff = 0;
    bool isRiseAgain = false;
    engine::MissingReference missing;
};
