// The falling wagon: at the road's end turns the wagon into a thrown physics body, knocks crashable props
// away while it flies, and completes the level 2 s after it lands on the ground.
#pragma once

#include "engine/core/component.h"
#include "engine/core/missing_reference.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "toolkit/touch_input.h"

namespace engine {
class BoxCollider;
class Rigidbody;
class SphereCollider;
}  // namespace engine

class WagonFallDown : public engine::Component {
public:
    bool isRight = false;  // kept for the scene data; nothing reads it
    // The throw off the road's end, along the wagon's forward and up axes; the scene tunes it to the ride.
    float ThrowForward = 15;
    float ThrowUp = 5;

    // Colliders on, body dynamic with its rotation frozen, thrown forward and up.
    void OnRoadFinish();

    bool isGameOver() const { return gameOver; }

protected:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void GiveForce();
    // A push down and slightly forward; no touch list subscribes it, so taps during the fall do nothing.
    void GiveDownForce();
    void OnTouchBegan(VelkTools::TouchInput touch);
    // Completes the level at once; nothing calls it.
    void Finito();
    engine::Routine CompleteLevelRoutine();
    void RestOnTheSurface(const engine::Collision& collision);
    // Landed nose first, it drops its tail onto the ground at `ground` and lies level, so the cars it pulls
    // come down with it instead of standing up into the air behind it.
    void LieLevel(float ground);
    // The top of the ground where the contact touches it (the wagon's own height when no point is given).
    float GroundHeightAt(const engine::Collision& collision) const;

    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::SphereCollider> sphereCollider;
    bool isFalling = false;
    bool gameOver = false;
    float startBouncePower = 0;
    bool isPlayerTap = false;
    int bounceCounter = 0;
    engine::MissingReference missing;
};
