// The flight of a kicked character, the same for the falling player and its rival: the kick, the pushes down,
// a rise from the ground while bounces last, and the landing. Each character gives its own constants and keeps
// its own trigger policy (what pushes it down, when it may rise).
#pragma once

#include <glm/vec3.hpp>

namespace engine {
class Rigidbody;
}  // namespace engine

struct BounceFlightTuning {
    float minKickForce;    // the kick's strength is clamped to [minKickForce, maxKickForce]
    float maxKickForce;
    float kickMultiplier;  // the first impulse is KickDirection x strength x this x mass
    float bounceShare;     // the first rise's strength, as a share of the kick's
    glm::vec3 downPush;    // a push down's change of velocity
    float riseDecay;       // each rise's strength is this share of the one before
};

class BounceFlight {
public:
    static constexpr glm::vec3 KickDirection{0, 1, -1};
    static constexpr glm::vec3 RiseDirection{0, 6, -3};
    // Slower than this on the ground, the character lands.
    static constexpr float LandingSpeed = 5;

    explicit BounceFlight(const BounceFlightTuning& tuning) : tuning(tuning) {}

    const BounceFlightTuning& constants() const { return tuning; }

    // The kick, with a strength already clamped (and varied) by the character: flying, gravity on, `bounces` left.
    void Kick(engine::Rigidbody& body, float kickForce, int bounces);
    // A push down: the character stops counting as falling and may rise at its next ground contact.
    void PushDown(engine::Rigidbody& body);
    // Takes one bounce when one is left, the character was pushed down and is not rising already.
    bool TryTakeBounce();
    // The rise a taken bounce gives: weaker than the last, gravity on, falling again.
    void Rise(engine::Rigidbody& body);
    // Contact with the ground has ended: a later contact may take a bounce again.
    void LeftGround() { isRiseAgain = false; }
    bool SlowEnoughToLand(const engine::Rigidbody& body) const;
    void Land() { isGameOver = true; }

    bool IsFalling() const { return isFalling; }
    bool IsGameOver() const { return isGameOver; }
    bool IsRising() const { return isRiseAgain; }
    bool WasPushedDown() const { return isPlayerTap; }
    int BounceCounter() const { return bounceCounter; }
    float StartBouncePower() const { return startBouncePower; }

private:
    BounceFlightTuning tuning;
    bool isStart = false;
    bool isFalling = false;
    bool isGameOver = false;
    bool isPlayerTap = false;
    bool isRiseAgain = false;
    int bounceCounter = 0;
    float startBouncePower = 0;
};
