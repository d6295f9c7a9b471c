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
#include "fall/bounce_flight.h"

#include <vector>

// Needs a rigid body on its own object (gravity off until the kick), an animator on it or an active
// descendant, a FallPlayer in the scene, a solid collider that meets the "Ground" and a trigger volume.
class AICharacter : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> Characters;
    std::vector<engine::Ref<engine::SceneObject>> Heads;
    // True: placed on the +x side of the falling player; false: on the -x side.
    bool isRight = false;

    AICharacter();

    // The kick: from the next physics step on the rival flies with kickForce clamped to [2, 70] and varied by
    // up to a fifth of the strength as passed.
    void Fall(float kickForce);

    // Read-only views of the flight, for the scene's level end and for tests.
    bool IsGameOver() const { return flight.IsGameOver(); }
    bool IsFalling() const { return flight.IsFalling(); }
    int BounceCounter() const { return flight.BounceCounter(); }
    float StartBouncePower() const { return flight.StartBouncePower(); }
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
    BounceFlight flight;
    float startZ = 0;
    engine::Ref<engine::SceneObject> Head;
    float nextDecisionTime = 0;
    float randomForceDiff = 0;
    engine::MissingReference missing;
};
