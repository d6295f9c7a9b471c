/*
 * Runs the character's flight from physics callbacks and a few shared flags. Fall starts a routine
 * that applies the kick and loads the bounce count; a tap then pushes the character down, and the
 * next ground contact either spends a bounce on a new rise or ends the run in Finito. The flags
 * isFalling, isPlayerTap, canRise and isRiseAgain carry the state between taps, collisions and
 * routines. Props met on the way are handled apart from this, through trigger events.
 */
#include "fall/fall_player.h"

#include "data/upgrade_manager.h"
#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "fall/crashable_object.h"
#include "flow/haptic_manager.h"
#include "toolkit/touch_manager.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {
constexpr float MinKickForce = 2;
constexpr float MaxKickForce = 35;
constexpr float LandingSpeed = 5;
constexpr float HapticStep = 0.25f;
// The field of view grows from 55 degrees at the ground to 75 at this height.
constexpr float WideViewHeight = 135;

bool IsGround(const engine::Collision& collision) { return collision.collider.tag() == "Ground"; }
}  // namespace

void FallPlayer::Start() {
    rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    animator = engine::Ref<engine::Animator>(sceneObject().GetComponentInChildren<engine::Animator>());
    if (VelkTools::TouchManager::Instance) {
        VelkTools::TouchManager::Instance->onTouchBegan.Subscribe(this, &FallPlayer::OnTouch);
    } else {
        missing.Report(*this, "no TouchManager in the scene; taps cannot push the character down");
    }
    startZ = transform().position().z;
}

void FallPlayer::Update() {
    engine::Camera* camera = world().mainCamera();
    if (!camera) {
        missing.Report(*this, "no main camera whose field of view follows the height");
        return;
    }
    // Clamped, so a height below zero keeps 55 degrees; at 67.5, t is 0.5 and the view is 65
    // degrees.
    const float t = std::clamp(transform().position().y / WideViewHeight, 0.0f, 1.0f);
    camera->fieldOfView = 55 + 20 * t;
}

void FallPlayer::Fall(float kickForce) { StartRoutine(FallRoutine(kickForce)); }

engine::Routine FallPlayer::FallRoutine(float kickForce) {
    co_await engine::NextPhysicsStep{};
    const UpgradeBase* wagonCount =
        UpgradeManager::Instance ? UpgradeManager::Instance->FindUpgrade(UpgradeTypes::WagonCount) : nullptr;
    // Checked before anything changes, so a skipped kick leaves the flight state as it was.
    if (!rigidbody || !animator || !EmojiSpriteRenderer || !wagonCount) {
        missing.Report(*this, "the kick needs a Rigidbody, an Animator, an EmojiSpriteRenderer and a WagonCount "
                              "upgrade in UpgradeManager; it is skipped");
        co_return;
    }
    EmojiSpriteRenderer->sceneObject().SetActive(false);
    kickForce = std::clamp(kickForce, MinKickForce, MaxKickForce);
    animator->SetInteger("FallNumber", random().Range(0, 9));
    animator->SetTrigger("Fall");
    // Multiplying by the mass makes the gain in speed independent of it: with the multiplier at 2,
    // a kick of 10 adds 20 upwards and 20 towards negative z.
    rigidbody->AddForce(glm::vec3(0, 1, -1) * kickForce * rigidbody->mass() * firstKickMultiplier,
                        engine::ForceMode::Impulse);
    rigidbody->SetUseGravity(true);
    isStart = true;
    isFalling = true;
    bounceCounter = wagonCount->GetCurrentValue();
    // A kick of 10 stores 7.5 here; RiseAgain takes a tenth off before using it, so the first rise
    // works with 6.75.
    startBouncePower = kickForce * 0.75f;
}

void FallPlayer::OnTouch(VelkTools::TouchInput) {
    // One push per flight: GiveDownForce clears isFalling, and it stays cleared until a rise or a
    // new kick sets it. With no bounces left, taps are ignored.
    if (isFalling && bounceCounter >= 1) GiveDownForce();
}

void FallPlayer::GiveDownForce() {
    if (!rigidbody) {
        missing.Report(*this, "no Rigidbody on the character; the push down is skipped");
        return;
    }
    rigidbody->AddForce(glm::vec3(0, -12, -0.5f) * 5.0f * rigidbody->mass(), engine::ForceMode::Impulse);
    isPlayerTap = true;
    isFalling = false;
}

void FallPlayer::OnCollisionEnter(const engine::Collision& collision) {
    if (!IsGround(collision) || isGameOver) return;
    // Latched at the moment of contact: a tap made before touching the ground earns a rise, while
    // a landing without one leads to Finito on the next stay event.
    canRise = isPlayerTap;
}

void FallPlayer::OnCollisionStay(const engine::Collision& collision) {
    if (!IsGround(collision) || isGameOver) return;
    const float now = time().time;
    if (nextTimeToHaptic < now) {
        nextTimeToHaptic = now + HapticStep;
        // The rub of the ground, felt at most every quarter second.
        if (HapticManager::Instance) HapticManager::Instance->GenerateHaptic(HapticManager::HapticType::LightImpact);
    }
    // Stay events repeat while the contact lasts, so isRiseAgain keeps one landing from spending
    // several bounces.
    if (bounceCounter > 0 && !isRiseAgain && isPlayerTap && canRise) {
        --bounceCounter;
        isRiseAgain = true;
        StartRoutine(RiseAgain());
    } else if (!rigidbody) {
        missing.Report(*this, "no Rigidbody on the character; it cannot land");
    } else if (glm::length(rigidbody->velocity()) < LandingSpeed || !canRise) {
        Finito();
    }
}

void FallPlayer::OnCollisionExit(const engine::Collision& collision) {
    // Leaving the ground without a rise under way changes nothing; after a rise, both flags are
    // cleared so that the next landing has to be earned by a new tap.
    if (!IsGround(collision) || !isRiseAgain) return;
    canRise = false;
    isRiseAgain = false;
}

engine::Routine FallPlayer::RiseAgain() {
    if (!rigidbody) {
        missing.Report(*this, "no Rigidbody on the character; the rise is skipped");
        co_return;
    }
    // Each rise is a tenth weaker than the one before: 7.5 gives 6.75, then 6.075.
    startBouncePower *= 0.9f;
    rigidbody->AddForce(glm::vec3(0, 6, -3) * startBouncePower * rigidbody->mass(), engine::ForceMode::Impulse);
    isFalling = true;
    rigidbody->SetUseGravity(true);
    isPlayerTap = false;
    co_await engine::NextFrame{};
}

void FallPlayer::Finito() {
    if (!rigidbody || !animator) {
        missing.Report(*this, "the landing needs a Rigidbody and an Animator; it is skipped");
        return;
    }
    rigidbody->SetVelocity({1, 1, 1});
    animator->SetTrigger("HitGround");
    // Set only once the landing has gone through; from then on ground contacts are ignored.
    isGameOver = true;
}

void FallPlayer::OnTriggerEnter(engine::Collider& other) {
    if (other.tag() != "CrashableObjects") return;
    CrashableObject* prop = other.sceneObject().GetComponent<CrashableObject>();
    if (!prop) {
        missing.Report(*this, "the prop '" + other.sceneObject().name() + "' is tagged CrashableObjects but has no "
                              "CrashableObject");
        return;
    }
    if (!rigidbody) {
        missing.Report(*this, "no Rigidbody on the character; props cannot be crashed");
        return;
    }
    // Both of the character's colliders enter the prop's trigger: the first one of a pass crashes it.
    std::erase_if(propsInside, [](const PropInside& inside) { return !inside.prop; });
    for (PropInside& inside : propsInside) {
        if (inside.prop.get() == prop) {
            ++inside.colliders;
            return;
        }
    }
    // The velocity is handed over on the first collider's entry only; later colliders just raise
    // the count.
    propsInside.push_back({engine::Ref<CrashableObject>(*prop), 1});
    prop->OnCrash(rigidbody->velocity());
}

void FallPlayer::OnTriggerExit(engine::Collider& other) {
    if (other.tag() != "CrashableObjects") return;
    const CrashableObject* prop = other.sceneObject().GetComponent<CrashableObject>();
    for (auto inside = propsInside.begin(); inside != propsInside.end(); ++inside) {
        if (inside->prop.get() != prop) continue;
        // The entry goes when the last collider has left, so passing through the same prop again
        // crashes it again.
        if (--inside->colliders <= 0) propsInside.erase(inside);
        return;
    }
}
