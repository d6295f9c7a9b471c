/*
 * Applies a flight's impulses and keeps the flags that order them: PushDown allows a bounce,
 * TryTakeBounce claims it, Rise uses it up and LeftGround permits the next claim.
 */
#include "fall/bounce_flight.h"

#include "engine/physics/rigidbody.h"

#include <glm/geometric.hpp>

void BounceFlight::Kick(engine::Rigidbody& body, float kickForce, int bounces) {
    // Multiplying the impulse by the mass gives light and heavy bodies the same change of
    // velocity.
    body.AddForce(KickDirection * kickForce * body.mass() * tuning.kickMultiplier, engine::ForceMode::Impulse);
    body.SetUseGravity(true);
    isStart = true;
    isFalling = true;
    bounceCounter = bounces;
    startBouncePower = kickForce * tuning.bounceShare;
}

void BounceFlight::PushDown(engine::Rigidbody& body) {
    body.AddForce(tuning.downPush * body.mass(), engine::ForceMode::Impulse);
    isPlayerTap = true;
    isFalling = false;
}

bool BounceFlight::TryTakeBounce() {
    if (bounceCounter <= 0 || isRiseAgain || !isPlayerTap) return false;
    --bounceCounter;
    isRiseAgain = true;
    return true;
}

void BounceFlight::Rise(engine::Rigidbody& body) {
    // The decay comes before the force: with a share and a decay of 0.5, a kick of 40 stores 20,
    // and the rises use 10, then 5.
    startBouncePower *= tuning.riseDecay;
    body.AddForce(RiseDirection * startBouncePower * body.mass(), engine::ForceMode::Impulse);
    isFalling = true;
    body.SetUseGravity(true);
    isPlayerTap = false;
}

bool BounceFlight::SlowEnoughToLand(const engine::Rigidbody& body) const {
    return glm::length(body.velocity()) < LandingSpeed;
}
