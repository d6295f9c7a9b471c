/*
 * Runs the rival's flight on top of BounceFlight, which holds the flight's state. Fall starts a
 * routine that places the rival beside the player and kicks it; Update pushes it down on a random
 * timer; ground contact then either takes a bounce and rises or, once slow enough, lands. A rise
 * makes the rival count as falling again, which lets the timer push it once more. A step whose
 * references are missing reports them and is skipped.
 */
#include "fall/ai_character.h"

#include "data/upgrade_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "fall/fall_player.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {
// A plain first kick of a wider range, a softer push down and rises that halve.
constexpr BounceFlightTuning Flight{
    .minKickForce = 2,
    .maxKickForce = 70,
    .kickMultiplier = 1,
    .bounceShare = 0.5f,
    .downPush = {0, -8 * 5.0f, -0.5f * 5.0f},
    .riseDecay = 0.5f,
};
constexpr float SideOffset = 4;

bool IsGround(const engine::Collision& collision) { return collision.collider.tag() == "Ground"; }
}  // namespace

AICharacter::AICharacter() : flight(Flight) { RegisterOperation("Fall", &AICharacter::Fall); }

void AICharacter::Start() {
    rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    animator = engine::Ref<engine::Animator>(sceneObject().GetComponentInChildren<engine::Animator>());
}

void AICharacter::Update() {
    const float now = time().time;
    // The rival's own push down: a timer while it flies.
    if (now > nextDecisionTime && flight.IsFalling()) {
        // Deliberate: the rival has always logged this marker at each decision; traces rely on it.
        engine::Log::Error("mfemfpmfep");
        // A push at 10 s with a draw of 6 allows the next from 16 s on, and only if a rise has
        // made the rival fall again; if that rise comes later, the push follows it at the next
        // Update.
        nextDecisionTime = random().Range(4.0f, 8.0f) + now;
        // The bounces left do not matter here: the rival is pushed down even without one.
        GiveDownForce();
    }
}

void AICharacter::Fall(float kickForce) { StartRoutine(FallRoutine(kickForce)); }

engine::Routine AICharacter::FallRoutine(float kickForce) {
    co_await engine::NextPhysicsStep{};
    // Looked up after the wait, so the player and the upgrade are those of the step in which the
    // kick happens.
    const FallPlayer* player = world().FindObjectOfType<FallPlayer>();
    const UpgradeBase* wagonCount =
        UpgradeManager::Instance ? UpgradeManager::Instance->FindUpgrade(UpgradeTypes::WagonCount) : nullptr;
    // Tested before anything is changed, so a skipped kick leaves the rival where it was and its
    // flight not started.
    if (!rigidbody || !animator || !player || !wagonCount) {
        missing.Report(*this, "the kick needs a Rigidbody, an Animator, a FallPlayer in the scene and a WagonCount "
                              "upgrade in UpgradeManager; it is skipped");
        co_return;
    }
    const glm::vec3 own = transform().position();
    const float playerX = player->transform().position().x;
    transform().SetPosition({isRight ? playerX + SideOffset : playerX - SideOffset, own.y, own.z});
    // The first push comes sooner than the later ones, which wait 4 to 8 s.
    nextDecisionTime = time().time + random().Range(2.0f, 4.0f);
    randomForceDiff = kickForce * 0.2f;
    // The spread comes from the unclamped strength and is added after the clamp, so the result may
    // leave the clamped range: a passed 100 is clamped to 70 and varied by 20, giving 50 to 90.
    kickForce = std::clamp(kickForce, Flight.minKickForce, Flight.maxKickForce) +
                random().Range(-randomForceDiff, randomForceDiff);
    animator->SetTrigger("Fall");
    // The upgrade's current value is the number of rises the rival may take.
    flight.Kick(*rigidbody, kickForce, wagonCount->GetCurrentValue());
}

void AICharacter::GiveDownForce() {
    if (!rigidbody) {
        missing.Report(*this, "no Rigidbody on the rival; the push down is skipped");
        return;
    }
    flight.PushDown(*rigidbody);
}

void AICharacter::OnCollisionStay(const engine::Collision& collision) {
    if (!IsGround(collision) || flight.IsGameOver()) return;
    // The rival rises from any ground contact after a push down.
    if (flight.TryTakeBounce()) {
        engine::Log::Info("rise again");
        StartRoutine(RiseAgain());
    } else if (!rigidbody) {
        missing.Report(*this, "no Rigidbody on the rival; it cannot land");
    } else if (flight.SlowEnoughToLand(*rigidbody)) {
        Finito();
    }
}

void AICharacter::OnCollisionExit(const engine::Collision& collision) {
    if (IsGround(collision)) flight.LeftGround();
}

engine::Routine AICharacter::RiseAgain() {
    if (!rigidbody) {
        missing.Report(*this, "no Rigidbody on the rival; the rise is skipped");
        co_return;
    }
    flight.Rise(*rigidbody);
    co_await engine::NextFrame{};
}

void AICharacter::Finito() {
    // Returning before Land leaves the flight not over, so a later slow contact tries the landing
    // again.
    if (!animator) {
        missing.Report(*this, "no Animator on the rival; the landing is skipped");
        return;
    }
    animator->SetTrigger("HitGround");
    flight.Land();
}

void AICharacter::OnTriggerEnter(engine::Collider& other) {
    if (other.tag() != "CrashableObjects") return;
    // The rival pushes props itself: they neither tumble nor break.
    engine::Rigidbody* prop = other.sceneObject().GetComponent<engine::Rigidbody>();
    if (!prop) {
        missing.Report(*this, "the prop '" + other.sceneObject().name() + "' has no Rigidbody to push");
        return;
    }
    if (!rigidbody) {
        missing.Report(*this, "no Rigidbody on the rival; props cannot be pushed");
        return;
    }
    // The prop must stop being kinematic before the impulse, as a kinematic body does not respond
    // to forces.
    prop->SetKinematic(false);
    const glm::vec3 direction = random().UpwardTilt();
    // Only the rival's speed matters, not its heading: at speed 10 the direction is multiplied by
    // 30. The prop's mass is not factored in, so heavier props gain less speed.
    prop->AddForce(direction * glm::length(rigidbody->velocity()) * 3.0f, engine::ForceMode::Impulse);
}
