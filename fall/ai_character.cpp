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
constexpr float MinKickForce = 2;
constexpr float MaxKickForce = 70;
constexpr float SideOffset = 4;
constexpr float LandingSpeed = 5;

bool IsGround(const engine::Collision& collision) { return collision.collider.tag() == "Ground"; }
}  // namespace

void AICharacter::Start() {
    rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    animator = engine::Ref<engine::Animator>(sceneObject().GetComponentInChildren<engine::Animator>());
}

void AICharacter::Update() {
    const float now = time().time;
    if (now > nextDecisionTime && isFalling) {
        // Deliberate: the rival has always logged this marker at each decision; traces rely on it.
        engine::Log::Error("mfemfpmfep");
        nextDecisionTime = random().Range(4.0f, 8.0f) + now;
        // The bounces left do not matter here: the rival is pushed down even without one.
        GiveDownForce();
    }
}

void AICharacter::Fall(float kickForce) { StartRoutine(FallRoutine(kickForce)); }

engine::Routine AICharacter::FallRoutine(float kickForce) {
    co_await engine::NextPhysicsStep{};
    const FallPlayer* player = world().FindObjectOfType<FallPlayer>();
    const UpgradeBase* wagonCount =
        UpgradeManager::Instance ? UpgradeManager::Instance->FindUpgrade(UpgradeTypes::WagonCount) : nullptr;
    if (!rigidbody || !animator || !player || !wagonCount) {
        missing.Report(*this, "the kick needs a Rigidbody, an Animator, a FallPlayer in the scene and a WagonCount "
                              "upgrade in UpgradeManager; it is skipped");
        co_return;
    }
    const glm::vec3 own = transform().position();
    const float playerX = player->transform().position().x;
    transform().SetPosition({isRight ? playerX + SideOffset : playerX - SideOffset, own.y, own.z});
    nextDecisionTime = time().time + random().Range(2.0f, 4.0f);
    randomForceDiff = kickForce * 0.2f;
    kickForce = std::clamp(kickForce, MinKickForce, MaxKickForce) + random().Range(-randomForceDiff, randomForceDiff);
    animator->SetTrigger("Fall");
    rigidbody->AddForce(glm::vec3(0, 1, -1) * kickForce * rigidbody->mass(), engine::ForceMode::Impulse);
    rigidbody->SetUseGravity(true);
    isStart = true;
    isFalling = true;
    bounceCounter = wagonCount->GetCurrentValue();
    startBouncePower = kickForce * 0.5f;
}

void AICharacter::GiveDownForce() {
    if (!rigidbody) {
        missing.Report(*this, "no Rigidbody on the rival; the push down is skipped");
        return;
    }
    rigidbody->AddForce(glm::vec3(0, -8, -0.5f) * 5.0f * rigidbody->mass(), engine::ForceMode::Impulse);
    isPlayerTap = true;
    isFalling = false;
}

void AICharacter::OnCollisionStay(const engine::Collision& collision) {
    if (!IsGround(collision) || isGameOver) return;
    if (bounceCounter > 0 && !isRiseAgain && isPlayerTap) {
        engine::Log::Info("rise again");
        isRiseAgain = true;
        --bounceCounter;
        StartRoutine(RiseAgain());
    } else if (!rigidbody) {
        missing.Report(*this, "no Rigidbody on the rival; it cannot land");
    } else if (glm::length(rigidbody->velocity()) < LandingSpeed) {
        Finito();
    }
}

void AICharacter::OnCollisionExit(const engine::Collision& collision) {
    if (IsGround(collision) && isRiseAgain) isRiseAgain = false;
}

engine::Routine AICharacter::RiseAgain() {
    if (!rigidbody) {
        missing.Report(*this, "no Rigidbody on the rival; the rise is skipped");
        co_return;
    }
    startBouncePower *= 0.5f;
    rigidbody->AddForce(glm::vec3(0, 6, -3) * startBouncePower * rigidbody->mass(), engine::ForceMode::Impulse);
    isFalling = true;
    rigidbody->SetUseGravity(true);
    isPlayerTap = false;
    co_await engine::NextFrame{};
}

void AICharacter::Finito() {
    if (!animator) {
        missing.Report(*this, "no Animator on the rival; the landing is skipped");
        return;
    }
    animator->SetTrigger("HitGround");
    isGameOver = true;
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
    prop->SetKinematic(false);
    const glm::vec3 direction = random().UpwardTilt();
    prop->AddForce(direction * glm::length(rigidbody->velocity()) * 3.0f, engine::ForceMode::Impulse);
}
