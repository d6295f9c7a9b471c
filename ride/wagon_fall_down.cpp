#include "ride/wagon_fall_down.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "flow/game_play_manager.h"
#include "ride/wagon_anim_version.h"

#include <glm/geometric.hpp>

bool WagonFallDown::Has(bool present, const char* what, bool& reported) const {
    if (!present && !reported) {
        engine::Log::Error(name() + ": WagonFallDown has no " + what);
        reported = true;
    }
    return present;
}

void WagonFallDown::Awake() {
    rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    sphereCollider = engine::Ref<engine::SphereCollider>(GetComponent<engine::SphereCollider>());
    boxCollider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    Has(static_cast<bool>(rigidbody), "Rigidbody on its object", reportedBody);
    // No contacts until the throw (or a failed launch) turns a collider on again.
    if (Has(static_cast<bool>(boxCollider), "BoxCollider on its object", reportedBox)) boxCollider->SetEnabled(false);
    if (Has(static_cast<bool>(sphereCollider), "SphereCollider on its object", reportedSphere)) sphereCollider->SetEnabled(false);
}

void WagonFallDown::OnRoadFinish() { GiveForce(); }

void WagonFallDown::GiveForce() {
    if (Has(static_cast<bool>(boxCollider), "BoxCollider on its object", reportedBox)) boxCollider->SetEnabled(true);
    if (Has(static_cast<bool>(sphereCollider), "SphereCollider on its object", reportedSphere)) sphereCollider->SetEnabled(true);
    if (Has(static_cast<bool>(rigidbody), "Rigidbody on its object", reportedBody)) {
        rigidbody->SetKinematic(false);
        // Physics must not tumble it; the wagon's own rotation tween still turns it.
        rigidbody->SetFreezeRotation(true);
        const engine::Transform& own = transform();
        rigidbody->AddForce(own.forward() * 15.0f + own.up() * 5.0f, engine::ForceMode::Impulse);
    }
    startBouncePower = 10;
    bounceCounter = 2;
}

void WagonFallDown::GiveDownForce() {
    if (Has(static_cast<bool>(rigidbody), "Rigidbody on its object", reportedBody)) {
        const engine::Transform& own = transform();
        rigidbody->AddForce(own.forward() * 5.0f + own.up() * -15.0f, engine::ForceMode::Impulse);
    }
    isPlayerTap = true;
    isFalling = false;
}

void WagonFallDown::OnTouchBegan(VelkTools::TouchInput) { GiveDownForce(); }

void WagonFallDown::Finito() {
    gameOver = true;
    if (Has(static_cast<bool>(GamePlayManager::Instance), "GamePlayManager in the scene", reportedGamePlay)) {
        GamePlayManager::Instance->LevelCompleted();
    }
}

void WagonFallDown::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.collider.tag() != "Ground" || gameOver) return;
    // Stops dead where it touched.
    if (Has(static_cast<bool>(rigidbody), "Rigidbody on its object", reportedBody)) rigidbody->SetKinematic(true);
    WagonAnimVersion* const wagon = GetComponent<WagonAnimVersion>();
    if (Has(wagon != nullptr, "WagonAnimVersion on its object", reportedWagon)) wagon->OnHitGround();
    StartRoutine(CompleteLevelRoutine());
}

engine::Routine WagonFallDown::CompleteLevelRoutine() {
    co_await engine::WaitSeconds{2};
    if (Has(static_cast<bool>(GamePlayManager::Instance), "GamePlayManager in the scene", reportedGamePlay)) {
        GamePlayManager::Instance->LevelCompleted();
    }
}

void WagonFallDown::OnTriggerEnter(engine::Collider& other) {
    if (other.tag() != "CrashableObjects") return;
    engine::Rigidbody* body = other.GetComponent<engine::Rigidbody>();
    if (!body) body = other.attachedRigidbody();
    if (!body) {
        // Each prop is its own piece of scene data, so each one missing its body is named.
        engine::Log::Error(other.name() + ": a CrashableObjects collider without a Rigidbody; " + name() +
                           " cannot knock it away");
        return;
    }
    body->SetKinematic(false);
    // Up and to a random side, as hard as the wagon is moving.
    const float x = random().Range(-1.0f, 1.0f);
    const float z = random().Range(-1.0f, 1.0f);
    const glm::vec3 direction = glm::normalize(glm::vec3(x, 1, z));
    const float wagonSpeed = rigidbody ? glm::length(rigidbody->velocity()) : 0.0f;
    body->AddForce(direction * wagonSpeed, engine::ForceMode::Impulse);
}
